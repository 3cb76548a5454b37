// Glyph outlines as polylines: the chords of quadratic and cubic pieces at exact eighths through
// fixed-point midpoints, the whole-pixel conversion (a point at -0.5 uses -1, results cut toward
// zero), a real "O" as two closed contours, the angle, and what a glyph without font or ink gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "annotation/styles/text/GlyphOutlines.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/Records.h"

namespace {

using platform::Contour;
using platform::OutlinePoint;
using platform::OutlineSegment;
using platform::SegmentKind;

// Turns glyph contours into polylines and compares their vertices with values worked out by hand.
// The contour tests pass pieces straight to SetGlyphContourPolyline and read the result back
// through this helper, which gives an empty list when the element holds no path. The glyph tests
// go through a loaded face instead: Load takes the outline, AppendOutline adds one element per
// contour to a container and returns how many it added.
std::vector<OutlinePoint> Vertices(CCadElement& e) {
  std::vector<OutlinePoint> out;
  const VessaCurve* c = e.GetCurve(1);
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& a = VessaCurvePath(c)->main;
  // Vertices lie three doubles apart; only the first two, x and y, are compared.
  for (int i = 0; i < a.count; ++i) out.push_back({a.vertices[3 * i], a.vertices[3 * i + 1]});
  return out;
}

// A piece stores only where it ends; it starts at the end of the piece before, or at the contour's
// start.
OutlineSegment Line(double x, double y) { return {SegmentKind::Line, {OutlinePoint{x, y}}}; }

TEST(GlyphContour, QuadraticPieceBecomesEightChords) {
  Contour c;
  c.start = {0, 0};
  // The curve gives nine points, the start and eight chord ends, and the closing line adds the
  // tenth.
  c.segments = {{SegmentKind::Quadratic, {OutlinePoint{8, 16}, OutlinePoint{16, 0}}}, Line(0, 0)};
  CCadElement e(0);
  ASSERT_TRUE(annotation::SetGlyphContourPolyline(e, c, 1.0, 0, 0));
  EXPECT_EQ(e.GetType(), kTypePolyline);
  // The points at t = k/8, y = 32 t (1 - t) cut to whole units: 3.5 and 7.5 become 3 and 7.
  const std::vector<OutlinePoint> expected = {{0, 0},  {2, 3},  {4, 6},  {6, 7},  {8, 8},
                                              {10, 7}, {12, 6}, {14, 3}, {16, 0}, {0, 0}};
  EXPECT_EQ(Vertices(e), expected);
}

TEST(GlyphContour, CubicPieceBecomesEightChords) {
  Contour c;
  c.start = {0, 0};
  c.segments = {{SegmentKind::Cubic, {OutlinePoint{0, 16}, OutlinePoint{16, 16}, OutlinePoint{16, 0}}}, Line(0, 0)};
  CCadElement e(0);
  ASSERT_TRUE(annotation::SetGlyphContourPolyline(e, c, 1.0, 0, 0));
  // Here x = 48 t²(1 - t) + 16 t³ and y = 48 t (1 - t). At t = 1/4 that is (2.5, 9), cut to (2,
  // 9), and at t = 3/4 it is (13.5, 9), cut to (13, 9), so the cut points are not mirror images.
  const std::vector<OutlinePoint> expected = {{0, 0},   {0, 5},  {2, 9},  {5, 11}, {8, 12},
                                              {10, 11}, {13, 9}, {15, 5}, {16, 0}, {0, 0}};
  EXPECT_EQ(Vertices(e), expected);
}

TEST(GlyphContour, PointsUseTheirWholePixelAndAreCutTowardZero) {
  Contour c;
  // The start becomes pixel (-1, 2) and the corner (3, -2) before scale and offset apply. In the
  // last case the corner gives 3 * 2 + 100 = 106 and -2 * 2 - 50 = -54. With scale 0.75 its y is
  // -1.5, which is cut to -1 where rounding down would give -2.
  c.start = {-0.5, 2.25};
  c.segments = {Line(3.7, -1.2), Line(-0.5, 2.25)};
  struct Case {
    double scale, x0, y0;
    std::vector<OutlinePoint> vertices;
  };
  const Case cases[] = {
      {1.0, 0, 0, {{-1, 2}, {3, -2}, {-1, 2}}},
      {1.0, 0.6, 0, {{0, 2}, {3, -2}, {0, 2}}},  // -1 + 0.6 = -0.4 cuts to 0
      {0.75, 0, 0, {{0, 1}, {2, -1}, {0, 1}}},   // -0.75 cuts to 0, 2 * 0.75 = 1.5 to 1
      {2.0, 100, -50, {{98, -46}, {106, -54}, {98, -46}}},
  };
  for (const Case& k : cases) {
    CCadElement e(0);
    ASSERT_TRUE(annotation::SetGlyphContourPolyline(e, c, k.scale, k.x0, k.y0));
    EXPECT_EQ(Vertices(e), k.vertices) << k.scale << " " << k.x0;
  }
}

TEST(GlyphContour, ContourThatCollapsesOrCannotBePlacedIsRefused) {
  Contour tiny;
  tiny.start = {0.1, 0.1};
  tiny.segments = {Line(0.9, 0.2), Line(0.1, 0.1)};
  CCadElement e(0);
  // Both ends fall into pixel (0, 0), so no line is left to draw.
  EXPECT_FALSE(annotation::SetGlyphContourPolyline(e, tiny, 1.0, 0, 0));  // one whole pixel
  Contour fine;
  fine.start = {0, 0};
  fine.segments = {Line(10, 0), Line(0, 0)};
  EXPECT_FALSE(annotation::SetGlyphContourPolyline(e, fine, 1.0, std::numeric_limits<double>::quiet_NaN(), 0));
  // The placed corner, 10 * 1e300, is still a finite double, so a test for infinity or NaN alone
  // would let it through.
  EXPECT_FALSE(annotation::SetGlyphContourPolyline(e, fine, 1e300, 0, 0));
  fine.segments[0] = Line(1e300, 0);
  EXPECT_FALSE(annotation::SetGlyphContourPolyline(e, fine, 1.0, 0, 0));
}

// Glyphs are loaded through a pointer to this font, which lives as long as the program.
const annotation::GlyphFont kSans{{"Liberation Sans", false, false}, 1000.0};

TEST(Glyph, LetterOGivesTwoClosedOutlines) {
  CGlyph glyph;
  ASSERT_TRUE(glyph.Load(U'O', &kSans));
  CVessaCurves container;
  EXPECT_EQ(glyph.AppendOutline(container, 100, 200), 2);
  // Must stop the test on failure: the loop below reads two elements and fills arrays of two.
  ASSERT_EQ(container.GetSize(), 2);
  double xMin[2], xMax[2];
  for (int i = 0; i < 2; ++i) {
    CCadElement* e = container.GetAt(i);
    EXPECT_EQ(e->GetType(), kTypePolyline);
    const std::vector<OutlinePoint> v = Vertices(*e);
    ASSERT_GT(v.size(), 16u);
    EXPECT_EQ(v.front(), v.back()) << "contour " << i << " is not closed";
    xMin[i] = xMax[i] = v.front().x;
    for (const OutlinePoint& p : v) {
      EXPECT_EQ(p.x, std::trunc(p.x));  // whole units
      xMin[i] = std::min(xMin[i], p.x);
      xMax[i] = std::max(xMax[i], p.x);
    }
  }
  // One contour lies inside the other; the outer one starts right of the origin.
  const int outer = xMax[0] - xMin[0] > xMax[1] - xMin[1] ? 0 : 1;
  EXPECT_LT(xMin[outer], xMin[1 - outer]);
  EXPECT_GT(xMax[outer], xMax[1 - outer]);
  EXPECT_GT(xMin[outer], 100);
}

TEST(Glyph, AngleTurnsTheOutlineCounterClockwise) {
  CGlyph upright, turned;
  // The angle is in degrees and is set before Load.
  turned.angle = 90;
  ASSERT_TRUE(upright.Load(U'L', &kSans));
  ASSERT_TRUE(turned.Load(U'L', &kSans));
  platform::TextOutline a, b;
  a.glyphs = {upright.Outline()};
  b.glyphs = {turned.Outline()};
  const platform::OutlineBox ua = platform::OutlineBounds(a), ub = platform::OutlineBounds(b);
  // A quarter turn counter-clockwise takes (x, y) to (-y, x), so the old top becomes the left edge
  // with its sign changed and the old left becomes the bottom. A clockwise turn would swap these
  // signs.
  EXPECT_NEAR(ub.left, -ua.top, 1e-9);
  EXPECT_NEAR(ub.right, -ua.bottom, 1e-9);
  EXPECT_NEAR(ub.bottom, ua.left, 1e-9);
  EXPECT_NEAR(ub.top, ua.right, 1e-9);
}

TEST(Glyph, WithoutFontOrInkNothingIsAppended) {
  CGlyph glyph;
  CVessaCurves container;
  EXPECT_FALSE(glyph.Load(U'O', nullptr));
  EXPECT_FALSE(glyph.IsValid());
  EXPECT_EQ(glyph.AppendOutline(container, 0, 0), 0);

  ASSERT_TRUE(glyph.Load(U'O', &kSans));
  ASSERT_TRUE(glyph.Load(U' ', &kSans));  // loading another frees the first
  // A blank is a valid glyph with no contours, so validity does not promise that anything will be
  // appended.
  EXPECT_TRUE(glyph.IsValid());
  EXPECT_TRUE(glyph.Outline().contours.empty());
  EXPECT_EQ(glyph.AppendOutline(container, 0, 0), 0);
  EXPECT_EQ(container.GetSize(), 0);

  const annotation::GlyphFont zero{{"Liberation Sans", false, false}, 0};
  EXPECT_FALSE(glyph.Load(U'O', &zero));
  // The blank loaded before was valid, so a failed Load does not leave the earlier glyph in place.
  EXPECT_FALSE(glyph.IsValid());
  EXPECT_FALSE(glyph.Load(0xD800, &kSans));  // a surrogate is no character
  // Free is also allowed on a glyph whose last load failed.
  glyph.Free();
  EXPECT_FALSE(glyph.IsValid());
}

}  // namespace
