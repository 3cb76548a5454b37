// Tessellation of planar outlines: the route each outline takes (centroid fan, convex split,
// GLU), rings from outlines with reversed holes, triangles that face along the outline's normal,
// a GLU error failing the route, the primitive conversion, and two tessellations at once.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/tessellation/Tessellate.h"

using wingtest::P;

namespace {

void Fill(CPoligono3D& poly, std::initializer_list<CPunto3D> points) {
  for (const CPunto3D& p : points) poly.Aggiungi(p);
  poly.Chiudi();
}

void FillXY(CPoligono3D& poly, std::initializer_list<std::pair<double, double>> xy) {
  for (const auto& [x, y] : xy) poly.AggiungiXYZ(x, y, 0);
  poly.Chiudi();
}

CPunto3D Cross(const CTriangolo3D& t) {
  CPunto3D c;
  ProdottoVettoriale3D(c, CPunto3D::Differenza(t.v[1], t.v[0]), CPunto3D::Differenza(t.v[2], t.v[0]));
  return c;
}

// Sum of triangle areas signed by facing along n; also fails on any triangle facing against n.
double AreaAlong(const CArrayOggetti3D& triangles, const CPunto3D& n) {
  double sum = 0.0;
  for (int i = 0; i < triangles.GetSize(); ++i) {
    const double twice = wing::Dot3D(Cross(*triangles.GetAt(i)), n);
    EXPECT_GT(twice, 0.0) << "triangle " << i << " faces against the outline";
    sum += 0.5 * twice;
  }
  return sum;
}

}  // namespace

TEST(Tessellate, ATriangleWithEdgePointsBecomesAFanFromItsCentroid) {
  CTriangolo3D t;
  t.v[0] = P(0, 0, 1);
  t.v[1] = P(12, 0, 1);
  t.v[2] = P(0, 12, 1);
  CPoligono3D outline;
  Fill(outline, {t.v[0], P(6, 0, 1), t.v[1], P(6, 6, 1), t.v[2]});
  CTassellatore3D tess;
  ASSERT_TRUE(tess.Triangola(outline, &t, false));
  const CArrayOggetti3D& out = tess.TriangoliTassellati();
  ASSERT_EQ(out.GetSize(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_POINT_NEAR(out.GetAt(i)->v[2], 4, 4, 1, 1e-12);
  EXPECT_NEAR(AreaAlong(out, P(0, 0, 1)), 72.0, 1e-9);

  // Without the triangle the same outline has aligned middle points: the convex route, whose fan
  // centre is the outline's centroid (the same point here).
  CTassellatore3D other;
  ASSERT_TRUE(other.Triangola(outline, nullptr, false));
  EXPECT_EQ(other.TriangoliTassellati().GetSize(), 5);
}

TEST(Tessellate, APlainOutlineGoesToGluAndFacesAlongItsNormalInAnyPlane) {
  struct Case {
    const char* name;
    std::initializer_list<CPunto3D> corners;
    CPunto3D normal;
    double area;
  };
  const double r2 = std::sqrt(2.0);
  const Case cases[] = {
      {"xy counter-clockwise", {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 10, 0)}, P(0, 0, 1), 100},
      {"xy clockwise", {P(0, 0, 0), P(0, 10, 0), P(10, 10, 0), P(10, 0, 0)}, P(0, 0, -1), 100},
      {"xz", {P(0, 2, 0), P(0, 2, 10), P(10, 2, 10), P(10, 2, 0)}, P(0, 1, 0), 100},
      {"tilted z = x", {P(0, 0, 0), P(10, 0, 10), P(10, 10, 10), P(0, 10, 0)}, P(-1 / r2, 0, 1 / r2), 100 * r2},
      {"L in yz", {P(0, 0, 0), P(0, 20, 0), P(0, 20, 10), P(0, 10, 10), P(0, 10, 20), P(0, 0, 20)}, P(1, 0, 0), 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPoligono3D outline;
    Fill(outline, c.corners);
    CTassellatore3D tess;
    ASSERT_TRUE(tess.Triangola(outline, nullptr, false));
    const CArrayOggetti3D& out = tess.TriangoliTassellati();
    EXPECT_EQ(out.GetSize(), outline.GetSize() - 3);  // n corners give n - 2 triangles
    EXPECT_NEAR(AreaAlong(out, c.normal), c.area, 1e-9);
  }
}

TEST(Tessellate, ASquareWithAMiddlePointTakesTheConvexRoute) {
  CPoligono3D outline;
  FillXY(outline, {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  CTassellatore3D tess;
  ASSERT_TRUE(tess.Triangola(outline, nullptr, false));
  const CArrayOggetti3D& out = tess.TriangoliTassellati();
  ASSERT_EQ(out.GetSize(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_POINT_NEAR(out.GetAt(i)->v[2], 5, 5, 0, 1e-12);
}

TEST(Tessellate, ASquareWithAReversedInnerSquareBecomesARing) {
  for (bool holeFirst : {false, true}) {
    SCOPED_TRACE(holeFirst ? "hole listed first" : "outer listed first");
    CArrayPoligoni3D outlines;
    CPoligono3D outer, hole;
    FillXY(outer, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    FillXY(hole, {{3, 3}, {3, 7}, {7, 7}, {7, 3}});
    outlines.AggiungiCopia(holeFirst ? hole : outer);
    outlines.AggiungiCopia(holeFirst ? outer : hole);
    CTassellatore3D tess;
    ASSERT_TRUE(tess.TriangolaConBuchi(outlines, nullptr));
    const CArrayOggetti3D& out = tess.TriangoliTassellati();
    EXPECT_NEAR(AreaAlong(out, P(0, 0, 1)), 100.0 - 16.0, 1e-9);
    for (int i = 0; i < out.GetSize(); ++i) {
      const CPunto3D& c = out.GetAt(i)->GetBaricentro();
      EXPECT_FALSE(c.x > 3 && c.x < 7 && c.y > 3 && c.y < 7) << "triangle " << i << " lies in the hole";
    }
  }
}

TEST(Tessellate, FurtherOutlinesOfTheGluRouteCutHolesWithThePositiveRule) {
  CPoligono3D outer;
  FillXY(outer, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  CArrayPoligoni3D holes;
  FillXY(*holes.AggiungiNuovo(), {{1, 1}, {1, 3}, {3, 3}, {3, 1}});
  FillXY(*holes.AggiungiNuovo(), {{6, 6}, {6, 9}, {9, 9}, {9, 6}});
  CTassellatore3D tess;
  ASSERT_TRUE(tess.TriangolaGlu(outer, &holes));
  EXPECT_NEAR(AreaAlong(tess.TriangoliTassellati(), P(0, 0, 1)), 100.0 - 4.0 - 9.0, 1e-9);
}

TEST(Tessellate, WithATriangleOutlinesFacingAwayAreDropped) {
  CTriangolo3D t;
  t.v[0] = P(-50, -50, 0);
  t.v[1] = P(50, -50, 0);
  t.v[2] = P(0, 50, 0);
  CArrayPoligoni3D outlines;
  FillXY(*outlines.AggiungiNuovo(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  FillXY(*outlines.AggiungiNuovo(), {{20, 0}, {20, 10}, {30, 10}, {30, 0}});  // faces -z
  CTassellatore3D tess;
  ASSERT_TRUE(tess.TriangolaConBuchi(outlines, &t));
  EXPECT_EQ(outlines.GetSize(), 1);
  EXPECT_NEAR(AreaAlong(tess.TriangoliTassellati(), P(0, 0, 1)), 100.0, 1e-9);
}

TEST(Tessellate, AGluErrorFailsTheRouteAndLeavesNoOutput) {
  // GLU refuses coordinates beyond its range (1e150) with an error.
  CPoligono3D outline;
  FillXY(outline, {{0, 0}, {1, 0}, {1, 2e150}, {0, 1}});
  CTassellatore3D tess;
  tess.TriangoliTassellati().AggiungiNuovo();  // left from an earlier call
  EXPECT_FALSE(tess.TriangolaGlu(outline, nullptr));
  EXPECT_EQ(tess.TriangoliTassellati().GetSize(), 0);
}

TEST(Tessellate, GluOutputHasNoFlatTriangles) {
  // Several points along each side: the sweep may join three of them into a flat triangle.
  CPoligono3D outline;
  FillXY(outline, {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {8, 3}, {8, 6}, {4, 6}, {0, 6}, {0, 3}});
  CTassellatore3D tess;
  ASSERT_TRUE(tess.TriangolaGlu(outline, nullptr));
  const CArrayOggetti3D& out = tess.TriangoliTassellati();
  EXPECT_NEAR(AreaAlong(out, P(0, 0, 1)), 48.0, 1e-9);
  for (int i = 0; i < out.GetSize(); ++i) EXPECT_GT(Lunghezza3D(Cross(*out.GetAt(i))), 1e-9) << "triangle " << i;
}

TEST(Tessellate, ConvertsGluPrimitives) {
  // A strip zig-zags between two rows; a fan turns about its first vertex.
  const std::vector<CPunto3D> v = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0), P(0, 2, 0)};
  const std::vector<CPunto3D> fan = {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(-1, 1, 0)};
  struct Case {
    const char* name;
    unsigned type;
    const std::vector<CPunto3D>* vertices;
    int triangles;
    int loops;
  };
  const Case cases[] = {
      {"triangles: whole groups of three", GL_TRIANGLES, &v, 1, 0},
      {"strip", GL_TRIANGLE_STRIP, &v, 3, 0},
      {"fan", GL_TRIANGLE_FAN, &fan, 3, 0},
      {"line loop", GL_LINE_LOOP, &v, 0, 1},
      {"points", GL_POINTS, &v, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CArrayOggetti3D triangles;
    CArrayPoligoni3D loops;
    wing::ConvertGluPrimitive(c.type, *c.vertices, triangles, loops);
    ASSERT_EQ(triangles.GetSize(), c.triangles);
    ASSERT_EQ(loops.GetSize(), c.loops);
    // Every triangle of the strip and the fan turns the same way as the first.
    for (int i = 0; i < triangles.GetSize(); ++i) EXPECT_GT(Cross(*triangles.GetAt(i)).z, 0.0) << "triangle " << i;
  }
  // The strip's second triangle is (V2, V1, V3), its third (V2, V3, V4).
  CArrayOggetti3D strip;
  CArrayPoligoni3D none;
  wing::ConvertGluPrimitive(GL_TRIANGLE_STRIP, v, strip, none);
  EXPECT_POINT_NEAR(strip.GetAt(1)->v[0], 0, 1, 0, 0);
  EXPECT_POINT_NEAR(strip.GetAt(1)->v[1], 1, 0, 0, 0);
  EXPECT_POINT_NEAR(strip.GetAt(2)->v[2], 0, 2, 0, 0);
  // A loop closes; a triangle with two equal vertices is dropped.
  CArrayOggetti3D t2;
  CArrayPoligoni3D loops;
  wing::ConvertGluPrimitive(GL_LINE_LOOP, v, t2, loops);
  EXPECT_EQ(loops.GetAt(0)->GetSize(), 6);
  wing::ConvertGluPrimitive(GL_TRIANGLES, {P(0, 0, 0), P(1, 0, 0), P(1, 0, 0)}, t2, loops);
  EXPECT_EQ(t2.GetSize(), 0);
}

TEST(Tessellate, TwoThreadsTessellateAtOnceWithoutMeetingEachOther) {
  // Each thread repeats its own outline; with output shared between tessellators the triangle
  // counts and areas would mix.
  auto work = [](bool ring, int& wrong) {
    for (int round = 0; round < 300; ++round) {
      CTassellatore3D tess;
      CArrayPoligoni3D outlines;
      FillXY(*outlines.AggiungiNuovo(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
      if (ring) FillXY(*outlines.AggiungiNuovo(), {{3, 3}, {3, 7}, {7, 7}, {7, 3}});
      if (!tess.TriangolaConBuchi(outlines, nullptr)) ++wrong;
      double area = 0.0;
      for (int i = 0; i < tess.TriangoliTassellati().GetSize(); ++i)
        area += 0.5 * Cross(*tess.TriangoliTassellati().GetAt(i)).z;
      if (std::fabs(area - (ring ? 84.0 : 100.0)) > 1e-9) ++wrong;
    }
  };
  int wrongRing = 0, wrongSquare = 0;
  std::thread a(work, true, std::ref(wrongRing));
  std::thread b(work, false, std::ref(wrongSquare));
  a.join();
  b.join();
  EXPECT_EQ(wrongRing, 0);
  EXPECT_EQ(wrongSquare, 0);
}
