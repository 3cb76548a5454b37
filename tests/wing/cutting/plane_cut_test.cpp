// Plane cuts of segments and triangles, the common segment of two crossing triangles, and the
// duplicate removal of the cut point lists.
#include <gtest/gtest.h>

#include <cmath>

#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Intersections3D.h"
#include "wing/geometry3d/Triangolo3D.h"

using wingtest::P;

namespace {

// Runs the cutting functions over tables of small hand-computed shapes and compares the yes/no
// answer and the resulting points with the expected ones. T and Right build the triangles. In the
// segment and triangle tables the expected points are read only in rows that expect a cut, so the
// P() entries of the other rows are fillers. The duplicate removal tests fill an array with points
// on the x axis and read what remains as a string of digits through Xs.
CTriangolo3D T(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D t;
  t.v[0] = a;
  t.v[1] = b;
  t.v[2] = c;
  return t;
}

CTriangolo3D Right() { return T(P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)); }

TEST(IntersecaSegmentoPiano, CasesAgainstThePlaneZ0) {
  const CPunto3D origin = P(0, 0, 0), up = P(0, 0, 1);
  struct Case {
    const char* what;
    CPunto3D p0, p1;
    bool adds;
    CPunto3D point;
  };
  // The crossing row climbs from z -1 to z 3, so it meets z 0 a quarter of the way along, at y 4 *
  // 0.25 = 1. The nearly parallel rows rise only 5e-9 over a length of 10: such a segment yields
  // its start point if that lies in the plane, and otherwise nothing. An exactly flat segment adds
  // no point even inside the plane.
  const Case cases[] = {
      {"crossing", P(2, 0, -1), P(2, 4, 3), true, P(2, 1, 0)},
      {"starting in the plane", P(1, 1, 0), P(1, 1, 5), true, P(1, 1, 0)},
      {"ending in the plane", P(1, 1, 5), P(1, 1, 0), true, P(1, 1, 0)},
      {"plane beyond the end", P(0, 0, 1), P(0, 0, 0.5), false, P()},
      {"nearly parallel, start exactly in the plane", P(0, 0, 0), P(10, 0, 5e-9), true, P(0, 0, 0)},
      {"nearly parallel, start off the plane", P(0, 0, 1e-3), P(10, 0, 1e-3 + 5e-9), false, P()},
      {"lying in the plane", P(0, 0, 0), P(1, 0, 0), false, P()},
      {"parallel above the plane", P(0, 0, 2), P(1, 0, 2), false, P()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CArrayPunti3D points;
    points.AggiungiXYZ(9, 9, 9);  // appended to, never cleared
    IntersecaSegmentoPiano(c.p0, c.p1, origin, up, points);
    ASSERT_EQ(points.GetSize(), c.adds ? 2 : 1);
    if (c.adds) EXPECT_POINT_NEAR(*points.GetAt(1), c.point.x, c.point.y, c.point.z, 1e-12);
  }
}

TEST(IntersecaTriangoloPiano, CutSegmentOrNothing) {
  const CTriangolo3D t = Right();
  const double h = std::sqrt(0.5);
  struct Case {
    const char* what;
    CPunto3D q, n;
    bool cuts;
    CPunto3D a, b;
  };
  // The plane x = 1 meets the bottom edge at (1, 0, 0) and the slanted edge x + y = 4 at (1, 3,
  // 0). The plane x = y enters at the corner and leaves at (2, 2, 0); h makes its normal unit
  // length. A single shared vertex gives no segment, so it counts as no cut.
  const Case cases[] = {
      {"across two edges", P(1, 0, 0), P(1, 0, 0), true, P(1, 0, 0), P(1, 3, 0)},
      {"through a vertex and the opposite edge", P(0, 0, 0), P(h, -h, 0), true, P(0, 0, 0), P(2, 2, 0)},
      {"touching a vertex only", P(4, 0, 0), P(1, 0, 0), false, P(), P()},
      {"missing", P(0, 0, 1), P(0, 0, 1), false, P(), P()},
      {"holding the triangle", P(0, 0, 0), P(0, 0, 1), false, P(), P()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPunto3D a, b;
    ASSERT_EQ(IntersecaTriangoloPiano(t, c.q, c.n, a, b), c.cuts);
    if (!c.cuts) continue;
    EXPECT_POINT_NEAR(a, c.a.x, c.a.y, c.a.z, 1e-12);
    EXPECT_POINT_NEAR(b, c.b.x, c.b.y, c.b.z, 1e-12);
  }
}

TEST(IntersecaTriangoli, CommonSegmentOfCrossingTriangles) {
  const CTriangolo3D a = Right();
  struct Case {
    const char* what;
    CTriangolo3D b;
    bool crosses;
    CPunto3D start, end;
  };
  // At y 1 the cut of a runs from x 0 to 3. The second b is cut from x 2 to 4, which leaves 2 to 3
  // in common. In the row with cuts apart the boxes do overlap, so only comparing the cuts, 0 to
  // 2.2 against 3.5 to 4.75, can tell the triangles apart.
  const Case cases[] = {
      {"b's cut inside a's", T(P(1, 1, -1), P(3, 1, -1), P(1, 1, 1)), true, P(1, 1, 0), P(2, 1, 0)},
      {"cuts overlapping over a stretch", T(P(2, 1, -1), P(6, 1, -1), P(2, 1, 1)), true, P(2, 1, 0), P(3, 1, 0)},
      {"boxes apart", T(P(100, 1, -1), P(103, 1, -1), P(100, 1, 1)), false, P(), P()},
      {"cuts on one line but apart", T(P(3.5, 1.8, -1), P(6, 1.8, -1), P(3.5, 1.8, 1)), false, P(), P()},
      {"coplanar", T(P(1, 1, 0), P(5, 1, 0), P(1, 5, 0)), false, P(), P()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPunto3D start, end;
    ASSERT_EQ(IntersecaTriangoli(a, c.b, start, end), c.crosses);
    if (!c.crosses) continue;
    EXPECT_POINT_NEAR(start, c.start.x, c.start.y, c.start.z, 1e-12);
    EXPECT_POINT_NEAR(end, c.end.x, c.end.y, c.end.z, 1e-12);
    CPunto3D again1, again2;  // the same segment with the roles swapped
    // Start and end must come out in the same order too, so the direction of the segment does not
    // depend on which triangle is passed first.
    ASSERT_TRUE(IntersecaTriangoli(c.b, a, again1, again2));
    EXPECT_POINT_NEAR(again1, c.start.x, c.start.y, c.start.z, 1e-12);
    EXPECT_POINT_NEAR(again2, c.end.x, c.end.y, c.end.z, 1e-12);
  }
}

std::string Xs(const CArrayPunti3D& a) {
  std::string s;
  // Rounding matters here: a plain cast would turn 2 - 5e-8 into 1. Only single-digit coordinates
  // keep the string unambiguous.
  for (int i = 0; i < a.GetSize(); ++i) s += std::to_string(static_cast<int>(std::lround(a.GetAt(i)->x)));
  return s;
}

TEST(EliminaDoppi, RemovesLaterEqualPoints) {
  CArrayPunti3D a;
  for (const double x : {1.0, 2.0, 1.0 + 5e-8, 3.0, 2.0 - 5e-8, 1.0}) a.AggiungiXYZ(x, 0, 0);
  EliminaDoppi(a);
  EXPECT_EQ(Xs(a), "123");
  EXPECT_EQ(a.GetAt(0)->x, 1.0);  // the earlier point is the one kept
}

TEST(EliminaDoppiOltreDue, StopsAtTwoPoints) {
  struct Case {
    std::vector<double> xs;
    std::string left;
  };
  // Two is a floor, not a target: five points 1, 2, 1, 2, 1 lose three, while 1, 2, 3 has no
  // duplicates and stays at three.
  const Case cases[] = {
      {{1, 1, 2}, "12"},       {{1, 1}, "11"},  // two points are left as they are
      {{1, 1, 1}, "11"},                        // stops as soon as two remain
      {{1, 2, 1, 2, 1}, "12"}, {{1, 2, 3}, "123"},
  };
  for (const Case& c : cases) {
    CArrayPunti3D a;
    for (const double x : c.xs) a.AggiungiXYZ(x, 0, 0);
    EliminaDoppiOltreDue(a);
    EXPECT_EQ(Xs(a), c.left);
  }
}

}  // namespace
