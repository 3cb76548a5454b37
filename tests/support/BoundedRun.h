// Runs a piece of work in a forked child under a wall-clock limit and reports how long it
// took, how much memory it peaked at and whether it finished: the guard the hostile-input
// tests use, so a reader that hangs or allocates without bound fails one test, not the run.
#pragma once
#include <functional>
#include <string>

namespace testsupport {

struct BoundedResult {
  bool finished = false;   // the child returned from the work (it did not crash or time out)
  bool timedOut = false;   // killed at the wall-clock limit
  int exitCode = -1;       // the work's return value (0..255) when finished
  double seconds = 0.0;    // wall-clock time until the child ended
  long peakMegabytes = 0;  // the child's peak resident set, MiB
  std::string signalName;  // set when the child died of a signal other than the timeout
};

// Forks, runs `work` in the child (its return value becomes the exit code) and waits at most
// `limitSeconds`. The child's address space is capped at `memoryCapMegabytes` above the
// parent's current size where that is meaningful (not under AddressSanitizer, whose shadow
// memory would trip it); 0 leaves it uncapped.
BoundedResult RunBounded(const std::function<int()>& work, double limitSeconds, long memoryCapMegabytes = 0);

// True when the build runs under AddressSanitizer (time and memory limits are then loose).
bool UnderSanitizer();

}  // namespace testsupport
