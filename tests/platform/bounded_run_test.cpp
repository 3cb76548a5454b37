// The forked runner the hostile-input tests lean on: it reports a finished child's exit code, a
// crash's signal, and stops a child that never ends at the limit instead of waiting for it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>

#include "BoundedRun.h"

namespace {

using testsupport::BoundedResult;
using testsupport::RunBounded;

// Limits far above what the quick children need, and one short enough to keep the run quick.
constexpr double kGenerousSeconds = 30.0;
constexpr double kShortSeconds = 0.3;

TEST(BoundedRun, ReportsTheExitCodeOfAFinishedChild) {
  const BoundedResult r = RunBounded([] { return 42; }, kGenerousSeconds);
  EXPECT_TRUE(r.finished);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 42);
  EXPECT_LT(r.seconds, kGenerousSeconds);
}

TEST(BoundedRun, ReportsTheSignalOfACrashedChild) {
  const BoundedResult r = RunBounded([] { return std::raise(SIGABRT); }, kGenerousSeconds);
  EXPECT_FALSE(r.finished);
  EXPECT_FALSE(r.timedOut);
  EXPECT_FALSE(r.signalName.empty());
}

TEST(BoundedRun, StopsAChildThatNeverEndsAtTheLimit) {
  // pause() blocks until a signal: only the runner's kill ends this child.
  const BoundedResult r = RunBounded([] { return pause(); }, kShortSeconds);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.finished);
  EXPECT_GE(r.seconds, kShortSeconds);
  EXPECT_LT(r.seconds, kGenerousSeconds);
}

}  // namespace
