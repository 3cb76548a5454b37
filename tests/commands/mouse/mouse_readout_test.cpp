// The cursor readout of the status bar, in the drawing's own unit, before and after a click.
#include <gtest/gtest.h>

#include "commands/mouse/MouseReadout.h"

namespace mouse_readout_test {

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

TEST(MouseReadout, CoordinatesAloneUntilAClickThenOffsetDistanceAndAngle) {
  struct Case {
    const char* unit;
    bool clicked;
    const char* expected;
  };
  const Case cases[] = {
      {"mm", false, "x = 13.0000 mm, y = 14.0000 mm"},
      {"mm", true,
       "x = 13.0000 mm, y = 14.0000 mm; dx = 3.0000 mm, dy = 4.0000 mm, d = 5.0000 mm, alpha = 53.13\xC2\xB0"},
      {"in", true,
       "x = 13.0000 in, y = 14.0000 in; dx = 3.0000 in, dy = 4.0000 in, d = 5.0000 in, alpha = 53.13\xC2\xB0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(commands::mouse::ReadoutText(At(13, 14), c.unit, c.clicked, At(10, 10)), c.expected);
}

}  // namespace mouse_readout_test
