// Numbers typed at the zoom options: the factor's size counts, not its sign, it is at least the
// smallest typed factor, and a text that gives no finite number zooms by 1. Letters are options:
// A and E zoom to the extents, P to the previous view, and one the prompt does not offer is
// refused while the prompt waits again.
#include <gtest/gtest.h>

#include "CommandDriver.h"
#include "platform/messages/Message.h"

namespace zoom_factor_test {

using command_driver::Driver;
namespace c = commands;

TEST(ZoomFactor, TypedFactorsZoomByTheirSize) {
  const struct {
    const char* token;
    const char* zoom;
    std::size_t messages;
  } cases[] = {
      {"2", "ZoomFactor 2.000000", 0},         {"-2", "ZoomFactor 2.000000", 0},  {"0", "ZoomFactor 0.001000", 0},
      {"1/4", "ZoomFactor 0.250000", 0},       {"X+1", "ZoomFactor 1.000000", 1}, {"+LN(0)", "ZoomFactor 1.000000", 1},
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

TEST(ZoomFactor, OptionLettersAndLettersThatAreNoOption) {
  const struct {
    const char* token;
    const char* zoom;  // the host call, none for a refusal
    int state;
  } cases[] = {
      {"A", "ZoomExtents", c::Idle},  {"E", "ZoomExtents", c::Idle},   {"P", "ZoomPrevious", c::Idle},
      {"X", nullptr, c::ZoomOptions}, {"PI", nullptr, c::ZoomOptions}, {"EXTRA", nullptr, c::ZoomOptions},
  };
  for (const auto& t : cases) {
    platform::ScopedRecordingSink sink;
    Driver d;
    d.Type("zoom");
    d.Type(t.token);
    EXPECT_EQ(d.session.stateCode, t.state) << t.token;
    EXPECT_TRUE(sink->Messages().empty()) << t.token << ": the calculator was asked";
    if (t.zoom != nullptr) {
      EXPECT_TRUE(d.host.Called(t.zoom)) << t.token;
      continue;
    }
    EXPECT_FALSE(d.host.Called("ZoomFactor 1.000000")) << t.token << " zoomed";
    const std::string text = d.pane.GetText();
    EXPECT_NE(text.find(std::string("ZOOM has no option \"") + t.token + "\""), std::string::npos) << text;
    EXPECT_EQ(d.LastLine(), "Specify window vertices, a zoom factor or [All/Center/Dynamic/Previous]: ");
  }
}

}  // namespace zoom_factor_test
