// Cut triangles: which inner segments and point markers are kept, the merged list, and the face
// tracing that turns border and cut segments into the closed faces of the triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "../Wing3DTestSupport.h"
#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"

using wingtest::P;

namespace {

// The triangle (0,0,0) (12,0,0) (0,12,0), normal +z.
void MakeTriangle(CTriangoloTaglio3D& t) {
  t.v[0] = P(0, 0, 0);
  t.v[1] = P(12, 0, 0);
  t.v[2] = P(0, 12, 0);
  t.Invalida();
}

// Border segments along the given corner chain, closed back to its first point.
void Border(CTriangoloTaglio3D& t, std::initializer_list<CPunto3D> chain) {
  const CPunto3D* prev = nullptr;
  for (const CPunto3D& p : chain) {
    if (prev) t.AggiungiBordo(*prev, p);
    prev = &p;
  }
  t.AggiungiBordo(*prev, *chain.begin());
}

}  // namespace

TEST(CutTriangle, AcceptsOnlyInnerSegmentsThatAddSomething) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  struct Case {
    const char* name;
    CPunto3D a, b;
    bool accepted;
    bool pointOnEdge;
  };
  const Case cases[] = {
      {"vertex to vertex", P(0, 0, 0), P(12, 0, 0), false, false},
      {"vertex to far vertex, across", P(12, 0, 0), P(0, 12, 0), false, false},
      {"along an edge", P(2, 0, 0), P(5, 0, 0), false, false},
      {"along the slanted edge", P(4, 8, 0), P(8, 4, 0), false, false},
      {"a point on an edge", P(3, 0, 0), P(3, 0, 0), true, true},
      {"edge to edge across", P(6, 0, 0), P(0, 6, 0), true, false},
      {"vertex to an inner point", P(0, 0, 0), P(3, 3, 0), true, false},
      {"a point inside", P(3, 3, 0), P(3, 3, 0), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool mark = !c.pointOnEdge;
    EXPECT_EQ(t.AccettaInterno(c.a, c.b, mark), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(mark, c.pointOnEdge);
    }
  }
}

TEST(CutTriangle, StoresEachDirectionOfASegmentOnce) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  EXPECT_TRUE(t.AggiungiInterno(P(6, 0, 0), P(0, 6, 0), false));
  EXPECT_FALSE(t.AggiungiInterno(P(6, 0, 0), P(0, 6, 0), false));
  EXPECT_EQ(t.ContaInterni(), 1);
  EXPECT_TRUE(t.AggiungiInterno(P(0, 6, 0), P(6, 0, 0), false));
  EXPECT_EQ(t.ContaInterni(), 2);

  CTriangoloTaglio3D both;
  MakeTriangle(both);
  both.AggiungiInterno(P(6, 0, 0), P(0, 6, 0), true);
  both.AggiungiInterno(P(6, 0, 0), P(0, 6, 0), true);
  ASSERT_EQ(both.ContaInterni(), 2);
  CPunto3D s, e;
  ASSERT_TRUE(both.GetInterno(1, s, e));
  EXPECT_POINT_NEAR(s, 0, 6, 0, 0);
  EXPECT_POINT_NEAR(e, 6, 0, 0, 0);

  // A point, on an edge or inside, is one marker whichever way it is asked for.
  CTriangoloTaglio3D points;
  MakeTriangle(points);
  points.AggiungiInterno(P(3, 0, 0), P(3, 0, 0), true);
  points.AggiungiInterno(P(3, 3, 0), P(3, 3, 0), true);
  EXPECT_EQ(points.ContaInterni(), 2);
}

TEST(CutTriangle, PointMarkersAreAddedAndThinnedOnlyWhereNothingElseIs) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  t.AggiungiInterno(P(6, 0, 0), P(3, 3, 0), false);
  t.AggiungiPunto(P(0, 0, 0));     // a vertex
  t.AggiungiPunto(P(3, 3, 0));     // the end of the segment
  t.AggiungiPunto(P(6, 0, 5e-8));  // its start, within the point tolerance
  EXPECT_EQ(t.ContaInterni(), 1);
  t.AggiungiPunto(P(2, 2, 0));
  EXPECT_EQ(t.ContaInterni(), 2);

  // A marker stored directly on the segment's end is superfluous; the lone one at (2, 2) is not.
  t.AggiungiInterno(P(3, 3, 0), P(3, 3, 0), false);
  ASSERT_EQ(t.ContaInterni(), 3);
  t.EliminaPuntiSuperflui();
  ASSERT_EQ(t.ContaInterni(), 2);
  CPunto3D s, e;
  t.GetInterno(1, s, e);
  EXPECT_POINT_NEAR(s, 2, 2, 0, 0);
  t.EliminaPunti();
  ASSERT_EQ(t.ContaInterni(), 1);
  t.GetInterno(0, s, e);
  EXPECT_POINT_NEAR(e, 3, 3, 0, 0);
}

TEST(CutTriangle, MergesBorderThenInnerSegmentsWithTheirKinds) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  Border(t, {t.v[0], t.v[1], t.v[2]});
  t.AggiungiInterno(P(6, 0, 0), P(0, 6, 0), false);
  t.UnisciSegmenti();
  ASSERT_EQ(t.ContaSegmenti(), 4);
  CPunto3D s, e;
  std::uint32_t kind = 99;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t.GetSegmento(i, s, e, kind));
    EXPECT_EQ(kind, wing::kEdgeSegment);
  }
  ASSERT_TRUE(t.GetSegmento(3, s, e, kind));
  EXPECT_EQ(kind, wing::kInnerSegment);
  EXPECT_FALSE(t.GetSegmento(4, s, e, kind));
  t.UnisciSegmenti();  // appends again: the merged list is not emptied first
  EXPECT_EQ(t.ContaSegmenti(), 8);
}

TEST(CutTriangle, TracesTheUncutTriangleAsOneFace) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  Border(t, {t.v[0], t.v[1], t.v[2]});
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  ASSERT_EQ(t.TracciaFacce(faces, true), 1);
  const CPoligono3D& f = *faces.GetAt(0);
  ASSERT_EQ(f.GetSize(), 4);
  EXPECT_POINT_NEAR(*f.GetAt(0), 0, 0, 0, 0);
  EXPECT_POINT_NEAR(*f.GetAt(1), 12, 0, 0, 0);
  EXPECT_POINT_NEAR(*f.GetAt(2), 0, 12, 0, 0);
  EXPECT_POINT_NEAR(*f.GetAt(3), 0, 0, 0, 0);
  EXPECT_EQ(t.ContaSegmenti(), 0);
}

TEST(CutTriangle, ACutFromEdgeToEdgeGivesTwoFacesTurningTheTrianglesWay) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  const CPunto3D a = P(6, 0, 0), b = P(0, 6, 0);
  Border(t, {t.v[0], a, t.v[1], t.v[2], b});
  t.AggiungiInterno(a, b, true);
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  ASSERT_EQ(t.TracciaFacce(faces, true), 2);
  double sum = 0.0;
  for (int i = 0; i < 2; ++i) {
    const CPoligono3D& f = *faces.GetAt(i);
    CPunto3D n;
    ASSERT_TRUE(f.GetNormale(n));
    EXPECT_GT(n.z, 0.0) << "face " << i;
    sum += f.GetAreaAssoluta();
  }
  EXPECT_NEAR(faces.GetAt(0)->GetAreaAssoluta() * faces.GetAt(1)->GetAreaAssoluta(), 18.0 * 54.0, 1e-9);
  EXPECT_NEAR(sum, 72.0, 1e-9);
  EXPECT_EQ(t.ContaSegmenti(), 0);
}

TEST(CutTriangle, StopsAtTheFirstInnerSegmentWhenTracingFromTheBorderOnly) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  t.AggiungiInterno(P(2, 2, 0), P(4, 2, 0), false);
  t.AggiungiInterno(P(4, 2, 0), P(2, 4, 0), false);
  t.AggiungiInterno(P(2, 4, 0), P(2, 2, 0), false);
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  EXPECT_EQ(t.TracciaFacce(faces, true), 0);
  EXPECT_EQ(t.ContaSegmenti(), 3);
  EXPECT_EQ(t.TracciaFacce(faces, false), 1);  // the inner loop, traced from what remains
}

TEST(CutTriangle, AnOpenChainAddsNoFace) {
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  t.AggiungiBordo(t.v[0], t.v[1]);
  t.AggiungiBordo(t.v[1], t.v[2]);
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  EXPECT_EQ(t.TracciaFacce(faces, false), 0);
  EXPECT_EQ(faces.GetSize(), 0);
}

TEST(CutTriangle, AWalkBackWithinThePointToleranceOfItsStartIsClosed) {
  // The last border end lies 5e-8 from the first start: the same point for every 3-D test, so
  // the face closes there instead of being lost as an open walk.
  CTriangoloTaglio3D t;
  MakeTriangle(t);
  t.AggiungiBordo(t.v[0], t.v[1]);
  t.AggiungiBordo(t.v[1], t.v[2]);
  t.AggiungiBordo(t.v[2], P(0, 0, 5e-8));
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  EXPECT_EQ(t.TracciaFacce(faces, false), 1);
}

TEST(CutTriangleList, OwnsItsTrianglesAndBoxesTheirVertices) {
  CArrayTriangoliTaglio3D list;
  EXPECT_TRUE(list.GetBox().IsVuoto());
  CTriangoloTaglio3D* t = list.AggiungiNuovo();
  EXPECT_EQ(t->region, -1);
  MakeTriangle(*t);
  CTriangoloTaglio3D* u = list.AggiungiNuovo();
  u->v[0] = P(-1, 2, 3);
  u->v[1] = P(1, 2, 3);
  u->v[2] = P(0, 20, -4);
  const CBox3D& box = list.GetBox();
  EXPECT_EQ(box.xmin, -1.0);
  EXPECT_EQ(box.xmax, 12.0);
  EXPECT_EQ(box.ymax, 20.0);
  EXPECT_EQ(box.zmin, -4.0);
  EXPECT_EQ(box.zmax, 3.0);
  EXPECT_EQ(list.GetAt(1), u);
  EXPECT_EQ(list.GetAt(2), nullptr);
}
