// 3-D polygons: normal, areas and centroid in any plane, containment, closing, aligned middle
// points, the cache that point changes must drop, the checked fan, the convex-piece split and
// the separation of lone outlines from nested ones.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "../Wing3DTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Vector3D.h"

using wingtest::P;

namespace {

// A closed polygon through the (x, y) corners at height z.
void Fill(CPoligono3D& poly, std::initializer_list<std::pair<double, double>> xy, double z = 0.0) {
  for (const auto& [x, y] : xy) poly.AggiungiXYZ(x, y, z);
  poly.Chiudi();
}

const std::initializer_list<std::pair<double, double>> kU = {{0, 0},  {30, 0}, {30, 20}, {25, 20},
                                                             {25, 5}, {5, 5},  {5, 20},  {0, 20}};

// Sum of the triangle areas, each signed by whether it faces along n.
double SignedAreaAlong(const CArrayOggetti3D& triangles, const CPunto3D& n) {
  double sum = 0.0;
  for (int i = 0; i < triangles.GetSize(); ++i) {
    const CTriangolo3D& t = *triangles.GetAt(i);
    CPunto3D c;
    ProdottoVettoriale3D(c, CPunto3D::Differenza(t.v[1], t.v[0]), CPunto3D::Differenza(t.v[2], t.v[0]));
    sum += 0.5 * wing::Dot3D(c, n);
  }
  return sum;
}

}  // namespace

struct PlaneCase {
  const char* name;
  CPunto3D corners[4];
  CPunto3D normal;  // up to sign
  double area;
  CPunto3D centroid;
};

TEST(Polygon3D, MeasuresASquareInAnyPlane) {
  const double r2 = std::sqrt(2.0);
  const PlaneCase cases[] = {
      {"xy at z 5", {P(0, 0, 5), P(10, 0, 5), P(10, 10, 5), P(0, 10, 5)}, P(0, 0, 1), 100, P(5, 5, 5)},
      {"xz at y 3", {P(0, 3, 0), P(10, 3, 0), P(10, 3, 10), P(0, 3, 10)}, P(0, 1, 0), 100, P(5, 3, 5)},
      {"yz at x -2", {P(-2, 0, 0), P(-2, 10, 0), P(-2, 10, 10), P(-2, 0, 10)}, P(1, 0, 0), 100, P(-2, 5, 5)},
      // z = x: the projection on xy shrinks the area by 1/sqrt(2), which the area must undo.
      {"tilted z = x",
       {P(0, 0, 0), P(10, 0, 10), P(10, 10, 10), P(0, 10, 0)},
       P(-1 / r2, 0, 1 / r2),
       100 * r2,
       P(5, 5, 5)},
      // Dominant axis x, with the plane offset so the centroid must be lifted back onto it.
      {"steep x = 2y + 7",
       {P(7, 0, 0), P(27, 10, 0), P(27, 10, 10), P(7, 0, 10)},
       P(1 / std::sqrt(5.0), -2 / std::sqrt(5.0), 0),
       100 * std::sqrt(5.0),
       P(17, 5, 5)},
  };
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPoligono3D poly;
    for (const CPunto3D& p : c.corners) poly.Aggiungi(p);
    poly.Chiudi();
    ASSERT_EQ(poly.GetSize(), 5);
    CPunto3D n;
    ASSERT_TRUE(poly.GetNormale(n));
    EXPECT_NEAR(std::fabs(wing::Dot3D(n, c.normal)), 1.0, 1e-12);
    EXPECT_NEAR(poly.GetAreaAssoluta(), c.area, 1e-9);
    EXPECT_POINT_NEAR(poly.GetBaricentro(), c.centroid.x, c.centroid.y, c.centroid.z, 1e-9);
  }
}

TEST(Polygon3D, NormalFollowsTheWindingAndNeedsAClosedOutlineWithArea) {
  CPoligono3D ccw;
  Fill(ccw, {{0, 0}, {10, 0}, {0, 10}});  // closed triangle: 4 points
  CPunto3D n;
  ASSERT_TRUE(ccw.GetNormale(n));
  EXPECT_POINT_NEAR(n, 0, 0, 1, 1e-12);
  EXPECT_NEAR(ccw.GetArea(), 50.0, 1e-12);
  EXPECT_NEAR(ccw.AreaXY(), 50.0, 1e-12);

  CPoligono3D cw;
  Fill(cw, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  ASSERT_TRUE(cw.GetNormale(n));
  EXPECT_POINT_NEAR(n, 0, 0, -1, 1e-12);
  EXPECT_NEAR(cw.AreaXY(), -100.0, 1e-12);

  CPoligono3D open;  // three points, not closed: no plane yet
  open.AggiungiXYZ(0, 0, 0);
  open.AggiungiXYZ(1, 0, 0);
  open.AggiungiXYZ(0, 1, 0);
  EXPECT_FALSE(open.GetNormale(n));
  EXPECT_EQ(open.GetArea(), 0.0);

  CPoligono3D line;
  Fill(line, {{0, 0}, {5, 0}, {10, 0}, {20, 0}});
  EXPECT_FALSE(line.GetNormale(n));
  EXPECT_EQ(line.GetArea(), 0.0);
  EXPECT_POINT_NEAR(line.GetBaricentro(), 0, 0, 0, 0);  // no plane: the first point
}

TEST(Polygon3D, ChangingThePointsDropsTheCachedMeasures) {
  CPoligono3D poly;
  Fill(poly, {{0, 0}, {10, 0}, {0, 10}});
  ASSERT_NEAR(poly.GetAreaAssoluta(), 50.0, 1e-12);
  ASSERT_EQ(poly.GetBox().xmax, 10.0);
  // Reopen and grow it into the square (0,0)-(10,10).
  poly.RemoveAt(poly.GetSize() - 1);
  poly.InserisciAt(2, P(10, 10, 0));
  poly.Chiudi();
  EXPECT_NEAR(poly.GetAreaAssoluta(), 100.0, 1e-12);
  EXPECT_POINT_NEAR(poly.GetBaricentro(), 5, 5, 0, 1e-12);
  EXPECT_EQ(poly.GetBox().ymax, 10.0);

  CMatrice3D m;
  m.Translate(0, 0, 7, 0);
  poly.Trasforma(m);
  EXPECT_POINT_NEAR(poly.GetBaricentro(), 5, 5, 7, 1e-12);
  EXPECT_EQ(poly.GetBox().zmin, 7.0);
}

TEST(Polygon3D, ContainsPointsByWindingWithTheCallersAnswerOnTheBorder) {
  CPoligono3D u;
  Fill(u, kU, 2.0);
  struct Case {
    const char* name;
    CPunto3D p;
    bool onBorderResult;
    bool inside;
  };
  const Case cases[] = {
      {"in the base", P(15, 2, 2), false, true},
      {"in a leg", P(27, 15, 2), false, true},
      {"in the notch", P(15, 10, 2), true, false},
      {"beyond the box", P(40, 10, 2), true, false},
      {"on an edge, asked true", P(15, 0, 2), true, true},
      {"on an edge, asked false", P(15, 0, 2), false, false},
      {"on a corner, asked true", P(25, 5, 2), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(u.ContienePunto(c.p, c.onBorderResult), c.inside);
  }
  // The same polygon run the other way contains the same points.
  CPoligono3D reversed;
  reversed.AccodaInverso(u);
  EXPECT_TRUE(reversed.ContienePunto(P(15, 2, 2), false));
  EXPECT_FALSE(reversed.ContienePunto(P(15, 10, 2), false));
}

TEST(Polygon3D, ContainsAnotherPolygonOnlyStrictlyInside) {
  CPoligono3D outer, inner, overlapping, same;
  Fill(outer, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Fill(inner, {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  Fill(overlapping, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
  Fill(same, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(outer.Contiene(inner));
  EXPECT_FALSE(inner.Contiene(outer));
  EXPECT_FALSE(outer.Contiene(overlapping));
  EXPECT_FALSE(outer.Contiene(same));  // its points lie on the border
}

TEST(Polygon3D, ClosesOnlyWhenTheEndsAreApart) {
  struct Case {
    double lastX;
    int size;
  };
  // 5e-8 from the first point counts as closed; 1e-6 does not.
  for (const Case& c : {Case{5e-8, 4}, Case{1e-6, 5}, Case{5.0, 5}}) {
    SCOPED_TRACE(c.lastX);
    CPoligono3D poly;
    poly.AggiungiXYZ(0, 0, 0);
    poly.AggiungiXYZ(10, 0, 0);
    poly.AggiungiXYZ(0, 10, 0);
    poly.AggiungiXYZ(c.lastX, 0, 0);
    poly.Chiudi();
    EXPECT_EQ(poly.GetSize(), c.size);
  }
}

TEST(Polygon3D, FindsAnAlignedMiddlePointAlsoAtTheSeam) {
  CPoligono3D plain, side, seam;
  Fill(plain, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Fill(side, {{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}});
  // The first point is the middle of the bottom side: only the triple around the seam shows it.
  Fill(seam, {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_FALSE(plain.HaPuntoIntermedio());
  EXPECT_TRUE(side.HaPuntoIntermedio());
  EXPECT_TRUE(seam.HaPuntoIntermedio());
}

TEST(Polygon3D, DropsPointsTooCloseToThePreviousKeptOne) {
  CPoligono3D poly;
  for (double x : {0.0, 0.05, 0.09, 0.2, 0.25, 1.0}) poly.AggiungiXYZ(x, 0, 0);
  poly.EliminaPuntiVicini(0.1);
  ASSERT_EQ(poly.GetSize(), 3);
  EXPECT_EQ(poly.GetAt(1)->x, 0.2);  // 0.09 lies 0.09 from 0, 0.2 lies 0.2 from it
  EXPECT_EQ(poly.GetAt(2)->x, 1.0);
}

TEST(Polygon3D, FansFromTheCentroid) {
  CPoligono3D triangle, square, lShape, u;
  Fill(triangle, {{0, 0}, {10, 0}, {0, 10}});
  Fill(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  Fill(lShape, {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  Fill(u, kU);

  CArrayOggetti3D t;
  ASSERT_TRUE(triangle.Ventaglio(t, true));
  EXPECT_EQ(t.GetSize(), 1);

  t.RemoveAll();
  ASSERT_TRUE(square.Ventaglio(t, true));
  ASSERT_EQ(t.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_POINT_NEAR(t.GetAt(i)->v[2], 5, 5, 0, 1e-12);

  // The L's centroid sees every edge on its left, so the checked fan is sound.
  t.RemoveAll();
  ASSERT_TRUE(lShape.Ventaglio(t, true));
  EXPECT_EQ(t.GetSize(), 6);
  EXPECT_NEAR(SignedAreaAlong(t, P(0, 0, 1)), 300.0, 1e-9);

  // The U's centroid (15, 7.5) lies in the notch: refused, nothing added.
  t.RemoveAll();
  EXPECT_POINT_NEAR(u.GetBaricentro(), 15, 7.5, 0, 1e-9);
  EXPECT_FALSE(u.Ventaglio(t, true));
  EXPECT_EQ(t.GetSize(), 0);
}

struct SplitCase {
  const char* name;
  std::initializer_list<std::pair<double, double>> corners;
  double area;
};

TEST(Polygon3D, SplitsIntoConvexPiecesThatTileTheOutline) {
  const SplitCase cases[] = {
      {"U", kU, 300},
      {"U clockwise", {{0, 20}, {5, 20}, {5, 5}, {25, 5}, {25, 20}, {30, 20}, {30, 0}, {0, 0}}, 300},
      {"comb",
       {{0, 0}, {40, 0}, {40, 20}, {35, 20}, {35, 5}, {25, 5}, {25, 20}, {15, 20}, {15, 5}, {5, 5}, {5, 20}, {0, 20}},
       40 * 5 + 2 * 5 * 15 + 10 * 15},
      {"spiral",
       {{0, 0},
        {30, 0},
        {30, 30},
        {5, 30},
        {5, 10},
        {20, 10},
        {20, 20},
        {15, 20},
        {15, 15},
        {10, 15},
        {10, 25},
        {25, 25},
        {25, 5},
        {0, 5}},
       0},
      {"arrow", {{0, 0}, {10, 4}, {20, 0}, {10, 20}}, 0},
      // A diagonal from a reflex vertex that looks good by its angle crosses an edge between the
      // reflex vertex and its far end: those edges must be tested too.
      {"tangle",
       {{71.267, 62.240},
        {23.963, 69.072},
        {28.456, 55.761},
        {6.393, 43.630},
        {20.283, 11.312},
        {63.673, 15.861},
        {87.404, 18.217},
        {92.052, 34.116},
        {71.838, 51.357},
        {66.455, 45.222},
        {60.628, 17.679},
        {52.434, 58.689},
        {31.108, 50.153},
        {10.797, 36.296},
        {42.043, 65.433}},
       0},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPoligono3D poly;
    Fill(poly, c.corners, 3.0);
    CPunto3D n;
    ASSERT_TRUE(poly.GetNormale(n));
    CArrayOggetti3D t;
    ASSERT_TRUE(poly.TriangolaConvessi(t));
    const double area = c.area > 0 ? c.area : poly.GetAreaAssoluta();
    // Every triangle faces the outline's way (a flipped one would subtract its area) and every
    // triangle's centroid lies inside the outline: together the pieces tile it.
    EXPECT_NEAR(SignedAreaAlong(t, n), area, 1e-9);
    for (int i = 0; i < t.GetSize(); ++i) {
      const CTriangolo3D& tri = *t.GetAt(i);
      CPunto3D c3;
      ProdottoVettoriale3D(c3, CPunto3D::Differenza(tri.v[1], tri.v[0]), CPunto3D::Differenza(tri.v[2], tri.v[0]));
      EXPECT_GE(wing::Dot3D(c3, n), 0.0) << "triangle " << i;
      EXPECT_TRUE(poly.ContienePunto(tri.GetBaricentro(), true)) << "triangle " << i;
    }
  }
}

TEST(Polygon3D, FailedConvexSplitLeavesTheCallersTrianglesAlone) {
  CPoligono3D flat;  // all on one line: no normal, so no split
  Fill(flat, {{0, 0}, {5, 0}, {10, 0}, {20, 0}});
  CArrayOggetti3D t;
  CTriangolo3D* earlier = t.AggiungiNuovo();
  earlier->v[1] = P(1, 0, 0);
  earlier->v[2] = P(0, 1, 0);
  EXPECT_FALSE(flat.TriangolaConvessi(t));
  ASSERT_EQ(t.GetSize(), 1);
  EXPECT_EQ(t.GetAt(0), earlier);
}

TEST(PolygonList, SortsByAbsoluteArea) {
  CArrayPoligoni3D list;
  for (double side : {3.0, 1.0, 5.0, 2.0, 4.0}) {
    CPoligono3D* p = list.AggiungiNuovo();
    // Alternate the winding: the sort must use the absolute area.
    if (side == 1.0 || side == 5.0)
      Fill(*p, {{0, 0}, {0, side}, {side, side}, {side, 0}});
    else
      Fill(*p, {{0, 0}, {side, 0}, {side, side}, {0, side}});
  }
  list.OrdinaPerArea(true);
  for (int i = 0; i < list.GetSize(); ++i) EXPECT_NEAR(list.GetAt(i)->GetAreaAssoluta(), (i + 1) * (i + 1), 1e-12);
  list.OrdinaPerArea(false);
  for (int i = 0; i < list.GetSize(); ++i) EXPECT_NEAR(list.GetAt(i)->GetAreaAssoluta(), (5 - i) * (5 - i), 1e-12);
}

TEST(PolygonList, SeparatesLoneOutlinesFromNestedOnes) {
  CArrayPoligoni3D list, lone;
  Fill(*list.AggiungiNuovo(), {{100, 0}, {110, 0}, {110, 10}, {100, 10}});
  Fill(*list.AggiungiNuovo(), {{2, 2}, {2, 8}, {8, 8}, {8, 2}});  // the hole, reversed
  Fill(*list.AggiungiNuovo(), {{200, 0}, {205, 0}, {205, 5}, {200, 5}});
  Fill(*list.AggiungiNuovo(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  list.SeparaSemplici(lone);
  ASSERT_EQ(list.GetSize(), 2);
  EXPECT_NEAR(list.GetAt(0)->GetAreaAssoluta(), 100.0, 1e-12);
  EXPECT_EQ(list.GetAt(0)->GetBox().xmax, 10.0);
  EXPECT_NEAR(list.GetAt(1)->GetAreaAssoluta(), 36.0, 1e-12);
  ASSERT_EQ(lone.GetSize(), 2);
  EXPECT_EQ(lone.GetAt(0)->GetAt(0)->x, 100.0);
  EXPECT_EQ(lone.GetAt(1)->GetAt(0)->x, 200.0);

  CArrayPoligoni3D single, out;
  Fill(*single.AggiungiNuovo(), {{0, 0}, {1, 0}, {0, 1}});
  single.SeparaSemplici(out);
  EXPECT_EQ(single.GetSize(), 0);
  EXPECT_EQ(out.GetSize(), 1);
}

TEST(PolygonList, DeletesPolygonsFacingAwayButKeepsThoseWithoutNormal) {
  CArrayPoligoni3D list;
  Fill(*list.AggiungiNuovo(), {{0, 0}, {1, 0}, {0, 1}});          // up
  Fill(*list.AggiungiNuovo(), {{0, 0}, {0, 1}, {1, 0}});          // down
  Fill(*list.AggiungiNuovo(), {{0, 0}, {1, 0}, {2, 0}, {3, 0}});  // no normal
  list.EliminaNonOrientati(P(0, 0, 0));                           // a null direction deletes nothing
  EXPECT_EQ(list.GetSize(), 3);
  list.EliminaNonOrientati(P(0, 0, 2));
  ASSERT_EQ(list.GetSize(), 2);
  CPunto3D n;
  ASSERT_TRUE(list.GetAt(0)->GetNormale(n));
  EXPECT_GT(n.z, 0.0);
  EXPECT_FALSE(list.GetAt(1)->GetNormale(n));
}

TEST(Polygon3D, CopiesAStretchAndClosesIt) {
  CPoligono3D source;
  Fill(source, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  CPoligono3D piece, sliver;
  EXPECT_TRUE(CopiaTratto(piece, source, 0, 2));
  EXPECT_EQ(piece.GetSize(), 4);
  EXPECT_POINT_NEAR(*piece.GetAt(3), 0, 0, 0, 0);
  EXPECT_FALSE(CopiaTratto(sliver, source, 1, 2));  // two points and the closing one
  EXPECT_EQ(sliver.GetSize(), 3);
}

TEST(Polygon3D, CopiesIntoAPolylineDroppingZ) {
  CPoligono3D square;
  square.AggiungiXYZ(0, 0, 4);
  square.AggiungiXYZ(10, 0, 5);
  square.AggiungiXYZ(10, 10, 6);
  square.Chiudi();
  CCadElement element(1);
  square.CopiaInElemento(element);
  EXPECT_EQ(element.GetType(), kTypePolyline);
  CPointList vertices;
  ASSERT_TRUE(element.GetVertices(vertices));
  ASSERT_EQ(vertices.GetSize(), 4);
  EXPECT_EQ(vertices.GetAt(2)->x, 10.0);
  EXPECT_EQ(vertices.GetAt(2)->y, 10.0);
  EXPECT_TRUE(element.IsClosed());

  CPoligono3D single;
  single.AggiungiXYZ(1, 2, 3);
  CCadElement untouched(2);
  single.CopiaInElemento(untouched);
  EXPECT_EQ(untouched.GetType(), 0);
}
