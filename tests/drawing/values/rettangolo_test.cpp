// World rectangles and the world-to-pixel view mapping: set-up, containment margins,
// intersections, the stream form and the zoom-to-rectangle fits.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Rettangolo.h"

namespace {
// Any two opposite corners will do, since Set sorts the coordinates.
CRettangolo Rect(double x1, double y1, double x2, double y2) {
  CRettangolo r;
  r.Set(x1, y1, x2, y2);
  return r;
}
}  // namespace

TEST(Rettangolo, SetNormalisesAndWritesLeftRightBottomTop) {
  CRettangolo r = Rect(5, 1, 2, 4);
  // The corners are given as (5, 1) and (2, 4). y points up, so top takes the larger y, 4, and
  // bottom the smaller, 1.
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.right, 5);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.bottom, 1);
  CMioMemFile f;
  ASSERT_EQ(r.Write(f), 1);
  ASSERT_EQ(f.GetLength(), 32u);
  f.SeekToBegin();
  double stored[4];
  for (double& v : stored) ASSERT_TRUE(ReadDouble(f, v));
  // The stream order is left, right, bottom, top, which differs from the corner order that Set
  // takes.
  EXPECT_EQ(stored[0], 2);
  EXPECT_EQ(stored[1], 5);
  EXPECT_EQ(stored[2], 1);
  EXPECT_EQ(stored[3], 4);
  f.SeekToBegin();
  CRettangolo back;
  ASSERT_EQ(back.Read(f), 1);
  EXPECT_EQ(back.left, 2);
  EXPECT_EQ(back.top, 4);
}

TEST(Rettangolo, TruncatedReadFailsAndKeepsTheRectangle) {
  CMioMemFile f;
  Rect(0, 0, 1, 1).Write(f);
  for (std::uint64_t cut : {0u, 8u, 31u}) {
    CMioMemFile g;
    g.Write(f.Data(), cut);
    g.SeekToBegin();
    CRettangolo r = Rect(7, 7, 9, 9);
    EXPECT_EQ(r.Read(g), 0) << cut;
    // With 8 bytes the stored left, 0, can be read in full, yet 7 must remain: the sides may
    // change only after all four values have arrived.
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 9);
  }
}

TEST(Rettangolo, ContainsHasAMarginOfOneThousandth) {
  const CRettangolo r = Rect(0, 0, 10, 5);
  // The margin works outwards on the sides, so 10.0009 counts as inside a rectangle that ends at
  // 10 and 10.0011 does not.
  EXPECT_TRUE(r.Contains(10.0009, 2));
  EXPECT_FALSE(r.Contains(10.0011, 2));
  EXPECT_TRUE(r.Contains(3, -0.0009));
  EXPECT_FALSE(r.Contains(3, -0.0011));
  EXPECT_TRUE(r.ContainsRect(Rect(0, 0, 10, 5)));
  EXPECT_FALSE(r.ContainsRect(Rect(0, 0, 10.1, 5)));
}

TEST(Rettangolo, TouchingRectanglesOverlapAndIntersectToAnEdge) {
  const CRettangolo a = Rect(0, 0, 1, 1);
  const CRettangolo b = Rect(1, 0, 2, 1);
  EXPECT_TRUE(a.Overlaps(b));
  CRettangolo i;
  // The shared edge at x 1 counts as an intersection, with width 0 and height 1, so a result of 1
  // does not promise an area.
  EXPECT_EQ(i.SetIntersection(a, b), 1);
  EXPECT_EQ(i.Width(), 0);
  EXPECT_EQ(i.Height(), 1);

  // The gap of 0.0002 is smaller than the margin used by Contains, but Overlaps has no such
  // margin.
  const CRettangolo c = Rect(1.0002, 0, 2, 1);
  EXPECT_FALSE(a.Overlaps(c));
  // Starting from a real rectangle shows that a failed intersection clears the target instead of
  // keeping its old sides.
  CRettangolo j = Rect(3, 3, 4, 4);
  EXPECT_EQ(j.SetIntersection(a, c), 0);
  EXPECT_TRUE(j.IsZero());

  CRettangolo u;
  u.SetUnion(a, Rect(-1, 2, 0.5, 3));
  EXPECT_EQ(u.left, -1);
  EXPECT_EQ(u.right, 1);
  EXPECT_EQ(u.top, 3);
  EXPECT_EQ(u.bottom, 0);
}

TEST(Rettangolo, InflatePercentMovesEachSideByThePercentOfItsSize) {
  CRettangolo r = Rect(0, 0, 100, 50);
  // Each side moves by 10 percent of the full size, 10 across and 5 up or down. The width
  // therefore grows from 100 to 120 and the centre stays.
  r.InflatePercent(10);
  EXPECT_DOUBLE_EQ(r.left, -10);
  EXPECT_DOUBLE_EQ(r.right, 110);
  EXPECT_DOUBLE_EQ(r.bottom, -5);
  EXPECT_DOUBLE_EQ(r.top, 55);
  const CPunto2D c = r.GetCenter();
  EXPECT_DOUBLE_EQ(c.x, 50);
  EXPECT_DOUBLE_EQ(c.y, 25);
  EXPECT_EQ(c.flag, 1);
  EXPECT_TRUE(CRettangolo().IsEmpty());
  // IsEmpty overlooks a width of one millionth, while IsZero does not.
  EXPECT_TRUE(Rect(5, 5, 5.000001, 5).IsEmpty());
  EXPECT_FALSE(Rect(5, 5, 5.000001, 5).IsZero());
}

TEST(ScalaVideo, ZoomToRectCases) {
  struct Case {
    const char* name;
    PixelRect pixels;
    CRettangolo world;
    int uniform, offsetRows;
    // The origin is the world point shown at pixel (0, 0). scaleY is negative because pixel rows
    // count downwards while world y points up.
    double scaleX, scaleY, originX, originY;
  };
  // In the first case the scales that fit are 100 / 10 and 100 / 20, and the smaller, 5, is used.
  // At that scale 20 units fit across, so half of the spare 10 lies left of the world and originX
  // is -5. In the third case ten rows are 10 / 5 = 2 units, which raises originY from 20 to 22.
  const Case cases[] = {
      {"tall world centred across", {0, 0, 100, 100}, Rect(0, 0, 10, 20), 1, 0, 5, -5, -5, 20},
      {"wide world centred down", {0, 0, 100, 100}, Rect(0, 0, 20, 10), 1, 0, 5, -5, 0, 15},
      {"tall world moved down by rows", {0, 0, 100, 100}, Rect(0, 0, 10, 20), 1, 10, 5, -5, -5, 22},
      {"non-uniform keeps both scales", {0, 0, 100, 100}, Rect(0, 0, 20, 10), 0, 0, 5, -10, 0, 10},
      {"zero width becomes a square", {0, 0, 100, 100}, Rect(3, 0, 3, 4), 1, 0, 25, -25, 1, 4},
      {"zero height becomes a square", {0, 0, 100, 100}, Rect(0, 2, 4, 2), 1, 0, 25, -25, 0, 4},
      {"offset device rectangle", {50, 20, 150, 120}, Rect(0, 0, 10, 10), 1, 0, 10, -10, -5, 12},
  };
  for (const Case& c : cases) {
    CScalaVideo v;
    v.ZoomToRect(c.pixels, c.world, c.uniform, c.offsetRows);
    EXPECT_DOUBLE_EQ(v.scaleX, c.scaleX) << c.name;
    EXPECT_DOUBLE_EQ(v.scaleY, c.scaleY) << c.name;
    EXPECT_DOUBLE_EQ(v.originX, c.originX) << c.name;
    EXPECT_DOUBLE_EQ(v.originY, c.originY) << c.name;
  }
}

TEST(ScalaVideo, FittedWorldSpansTheCentredPixels) {
  CScalaVideo v;
  v.ZoomToRect({0, 0, 100, 100}, Rect(0, 0, 10, 20), 1, 0);
  // A pixel is (world - origin) * scale: (0 + 5) * 5 = 25 across, and (0 - 20) * -5 = 100 down.
  EXPECT_EQ(v.WorldToScreenX(0), 25);
  EXPECT_EQ(v.WorldToScreenX(10), 75);
  EXPECT_EQ(v.WorldToScreenY(20), 0);
  EXPECT_EQ(v.WorldToScreenY(0), 100);
  const PixelRect px = v.WorldToScreenRect(Rect(0, 0, 10, 20));
  EXPECT_EQ(px, (PixelRect{25, 0, 75, 100}));
  const CRettangolo back = v.ScreenToWorldRect(px);
  EXPECT_DOUBLE_EQ(back.left, 0);
  EXPECT_DOUBLE_EQ(back.top, 20);
  EXPECT_DOUBLE_EQ(back.right, 10);
  EXPECT_DOUBLE_EQ(back.bottom, 0);
}

TEST(ScalaVideo, DegenerateInputsLeaveTheMappingUnchanged) {
  struct Case {
    const char* name;
    PixelRect pixels;
    CRettangolo world;
    int uniform;
  };
  const Case cases[] = {
      {"world of no size", {0, 0, 100, 100}, Rect(4, 4, 4, 4), 1},
      {"device of no width, uniform", {0, 0, 0, 100}, Rect(0, 0, 10, 10), 1},
      {"device of no size, non-uniform", {10, 10, 10, 10}, Rect(0, 0, 10, 10), 0},
  };
  for (const Case& c : cases) {
    CScalaVideo v;
    // The four values differ from each other and from the defaults, so a partial update or a reset
    // would show.
    v.scaleX = 2;
    v.scaleY = -3;
    v.originX = 4;
    v.originY = 5;
    v.ZoomToRect(c.pixels, c.world, c.uniform, 0);
    EXPECT_EQ(v.scaleX, 2) << c.name;
    EXPECT_EQ(v.scaleY, -3) << c.name;
    EXPECT_EQ(v.originX, 4) << c.name;
    EXPECT_EQ(v.originY, 5) << c.name;
  }
}

TEST(ScalaVideo, RoundingTruncatesTowardZero) {
  CScalaVideo v;  // scale 1, origin 0
  // A half is added and the fraction is then cut off: -1.6 + 0.5 = -1.1 gives -1, while 1.6 + 0.5
  // = 2.1 gives 2.
  EXPECT_EQ(v.WorldToScreenX(-1.6), -1);
  EXPECT_EQ(v.WorldToScreenX(1.6), 2);
  EXPECT_EQ(v.WorldToScreenY(0.6), 1);
  v.scaleX = -2;
  // 1.3 * -2 = -2.6, and taking away a half gives -3.1, so -3. The next length is 2.6 - 0.5 = 2.1,
  // so 2, because the term does not depend on the sign of the length.
  EXPECT_EQ(v.WorldToScreenLength(1.3), -3) << "the rounding term follows the scale's sign";
  EXPECT_EQ(v.WorldToScreenLength(-1.3), 2);
  v.scaleY = 0.5;
  // 3 * 0.5 = 1.5 must give 1, where adding a half would give 2.
  EXPECT_EQ(v.WorldToScreenLengthY(3), 1);
  EXPECT_DOUBLE_EQ(v.ScreenToWorldLengthX(4), -2);
}

TEST(ScalaVideo, FarPointsAreClampedInsteadOfOverflowing) {
  CScalaVideo v;
  v.scaleX = 1e12;
  // The product is 1e18, far beyond an int, and converting such a double is undefined in C++.
  // Results are therefore held within a thousand million either way, and a value that is not a
  // number gives 0.
  EXPECT_EQ(v.WorldToScreenX(1e6), 1000000000);
  EXPECT_EQ(v.WorldToScreenX(-1e6), -1000000000);
  EXPECT_EQ(v.WorldToScreenX(std::nan("")), 0);
}
