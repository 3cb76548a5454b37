// Which arrowheads a linear dimension draws when the style suppresses outside arrowheads: a line
// broken at its tips (B1 = X1, B2 = X2) has none, while a whole line (B1 = B2 at the origin) keeps
// both wherever its ends lie, the origin included.
#include <gtest/gtest.h>

#include "annotation/dimensions/layout/LinearDimLayout.h"

namespace {

TEST(LinearDimArrowheads, SuppressedOutsideArrowheadsOnlyOnALineBrokenAtItsTips) {
  struct Case {
    const char* name;
    VessaPoint x1, x2, b1, b2;
    bool arrowheads;
  };
  const Case cases[] = {
      {"whole line starting at the origin", {0, 0}, {10, 0}, {0, 0}, {0, 0}, true},
      {"whole line ending at the origin", {-10, 0}, {0, 0}, {0, 0}, {0, 0}, true},
      {"whole line away from the origin", {5, 5}, {15, 5}, {0, 0}, {0, 0}, true},
      {"broken at the tips, from the origin", {0, 0}, {10, 0}, {0, 0}, {10, 0}, false},
      {"broken at the tips, away from the origin", {5, 5}, {15, 5}, {5, 5}, {15, 5}, false},
      {"broken by the text", {0, 0}, {10, 0}, {3, 0}, {7, 0}, true},
  };
  annotation::LinearDimStyleValues style;
  style.suppressOutsideArrowheads = true;
  style.arrowhead1 = 0;
  style.arrowhead2 = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::LinearDimGeometry g;
    g.x1 = c.x1, g.x2 = c.x2, g.b1 = c.b1, g.b2 = c.b2;
    const auto arrows = annotation::LinearDimArrowheads(g, style);
    EXPECT_EQ(arrows[0].has_value(), c.arrowheads);
    EXPECT_EQ(arrows[1].has_value(), c.arrowheads);
    if (!c.arrowheads || !arrows[0] || !arrows[1]) continue;
    EXPECT_EQ(arrows[0]->kind, 0);
    EXPECT_EQ(arrows[1]->kind, 3);
    EXPECT_DOUBLE_EQ(arrows[0]->tip.x, c.x1.x);
    EXPECT_DOUBLE_EQ(arrows[1]->tip.x, c.x2.x);
  }
}

}  // namespace
