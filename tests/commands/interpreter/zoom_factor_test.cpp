// Numbers typed at the zoom options: the factor's size counts, not its sign, it is at least the
// smallest typed factor, and a text that gives no finite number zooms by 1.
#include <gtest/gtest.h>

#include "CommandDriver.h"
#include "platform/Message.h"

namespace zoom_factor_test {

using command_driver::Driver;
namespace c = commands;

TEST(ZoomFactor, TypedFactorsZoomByTheirSize) {
  const struct {
    const char* token;
    const char* zoom;
    std::size_t messages;
  } cases[] = {
      {"2", "ZoomFactor 2.000000", 0},      {"-2", "ZoomFactor 2.000000", 0},
      {"0", "ZoomFactor 0.001000", 0},      {"1/4", "ZoomFactor 0.250000", 0},
      {"X", "ZoomFactor 1.000000", 1},      {"+LN(0)", "ZoomFactor 1.000000", 1},
      {"10^308*10", "ZoomFactor 1.000000", 1},
  };
  for (const auto& t : cases) {
    platform::ScopedRecordingSink sink;
    Driver d;
    d.Type("zoom");
    d.Type(t.token);
    EXPECT_TRUE(d.host.Called(t.zoom)) << t.token;
    EXPECT_EQ(d.session.stateCode, c::Idle) << t.token;
    EXPECT_EQ(sink->Messages().size(), t.messages) << t.token;
  }
}

}  // namespace zoom_factor_test
