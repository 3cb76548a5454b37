// One triangle: the cached normal, box, centroid and diagonal and what invalidates them, the
// degenerate and flat tests, equality in any vertex order, the point and containment tests and
// the ray test.
#include <gtest/gtest.h>

#include <cmath>

#include "../Wing3DTestSupport.h"
#include "drawing/values/Matrice.h"
#include "wing/geometry3d/Triangolo3D.h"

using wingtest::P;

namespace {

// Builds triangles from three points and compares the answers of one triangle's methods with
// values worked out by hand, mostly on a right triangle with legs of 4. The helper writes the
// vertices before any getter has run, so the first getter computes from them; a later direct write
// needs Invalida before the getters see it. The tables cover points, contained triangles and rays,
// with rows on, just beside and far from each limit.
CTriangolo3D T(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  CTriangolo3D t;
  t.v[0] = a;
  t.v[1] = b;
  t.v[2] = c;
  return t;
}

// The right triangle (0,0,0) (4,0,0) (0,4,0) in the plane z = 0, normal +z.
CTriangolo3D Right() { return T(P(0, 0, 0), P(4, 0, 0), P(0, 4, 0)); }

TEST(Triangolo3D, CachedValuesStayUntilInvalidated) {
  CTriangolo3D t = Right();
  // These four reads also fill the caches. Without them the checks after the write to v[1] would
  // compute from the new vertices and fail.
  EXPECT_POINT_NEAR(t.GetNormale(), 0, 0, 1, 0);
  // The diagonal of the box, 4 by 4 by 0: the root of 16 + 16.
  EXPECT_DOUBLE_EQ(t.GetDiagonale(), std::sqrt(32.0));
  EXPECT_POINT_NEAR(t.GetBaricentro(), 4 * 0.3333333333333333, 4 * 0.3333333333333333, 0, 0);
  EXPECT_EQ(t.GetBox().xmax, 4.0);

  t.v[1] = P(-4, 0, 0);  // written directly: the caches still answer for the old vertices
  EXPECT_POINT_NEAR(t.GetNormale(), 0, 0, 1, 0);
  EXPECT_EQ(t.GetBox().xmax, 4.0);
  t.SetMark(3);
  t.UserValue(1) = 5;
  t.UserValue(2) = 6;
  t.Extra(0) = P(1, 2, 3);
  t.Invalida();
  // With V1 at (-4, 0, 0) the edges from V0 are (-4, 0, 0) and (0, 4, 0); their cross product has
  // z = -16, so the normal turns over.
  EXPECT_POINT_NEAR(t.GetNormale(), 0, 0, -1, 0);
  EXPECT_EQ(t.GetBox().xmax, 0.0);
  EXPECT_EQ(t.GetBox().xmin, -4.0);
  EXPECT_EQ(t.Mark(), 0);
  // Invalida does not treat the user values alike: the one at index 1 survives, the one at index 2
  // goes back to 0 together with the mark.
  EXPECT_EQ(t.UserValue(1), 5);
  EXPECT_EQ(t.UserValue(2), 0);
  EXPECT_EQ(t.Extra(0).y, 2.0);  // not a cached value

  CMatrice3D m;
  m.Translate(0, 0, 10, 0);
  t.Trasforma(m);  // invalidates by itself
  EXPECT_EQ(t.GetBox().zmin, 10.0);
  EXPECT_EQ(t.GetMinZ(), 10.0);

  CTriangolo3D copy;
  copy = t;  // cached values come along
  copy.v[0] = P(100, 100, 100);
  // The x values of t are 0, -4 and 0. A box computed from the copy's own vertices would give 100;
  // the 0 shows that the cached box was copied.
  EXPECT_EQ(copy.GetBox().xmax, 0.0);
}

TEST(Triangolo3D, DegenerateAndFlatTriangles) {
  struct Case {
    const char* what;
    CTriangolo3D t;
    bool coincident, nullNormal;
    int middle;  // -1: GetVerticeIntermedio answers false
  };
  const Case cases[] = {
      {"proper", Right(), false, false, -1},
      {"two vertices 5e-8 apart", T(P(0, 0, 0), P(5e-8, 0, 0), P(0, 1, 0)), true, false, -1},
      {"collinear, middle is V1", T(P(0, 0, 0), P(1, 1, 1), P(3, 3, 3)), false, true, 1},
      {"collinear, middle is V0", T(P(1, 0, 0), P(0, 0, 0), P(3, 0, 0)), false, true, 0},
      {"collinear, middle is V2", T(P(0, 0, 0), P(0, 0, 4), P(0, 0, 1)), false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.t.HaVerticiCoincidenti(), c.coincident);
    EXPECT_EQ(c.t.IsNormaleNulla(), c.nullNormal);
    // Either defect alone is enough: the row with vertices 5e-8 apart still has a usable normal,
    // and the collinear rows have distinct vertices.
    EXPECT_EQ(c.t.IsDegenere(), c.coincident || c.nullNormal);
    int middle = -1;
    EXPECT_EQ(c.t.GetVerticeIntermedio(middle), c.middle >= 0);
    if (c.middle >= 0) {
      EXPECT_EQ(middle, c.middle);
    }
  }
}

// Orientation is ignored, so two triangles facing opposite ways compare equal. Code that cares
// about facing must compare the normals as well.
TEST(Triangolo3D, EqualInAnyOrderAndOrientation) {
  const CTriangolo3D t = Right();
  EXPECT_TRUE(t.Uguale(T(P(4, 0, 0), P(0, 4, 0), P(0, 0, 0))));
  EXPECT_TRUE(t.Uguale(T(P(0, 4, 0), P(4, 0, 0), P(0, 0, 0))));  // reversed
  EXPECT_TRUE(t.Uguale(T(P(0, 0, 3e-8), P(4, 0, 0), P(0, 4, 0))));
  EXPECT_FALSE(t.Uguale(T(P(0, 0, 0), P(4, 0, 0), P(0, 4.001, 0))));
}

TEST(Triangolo3D, PointTests) {
  const CTriangolo3D t = Right();
  struct Case {
    const char* what;
    CPunto3D p;
    bool inside, onEdge, coplanar;
  };
  // The inside test works on the projection: (1, 1, 5) counts as inside although it is 5 above the
  // plane, so a caller who needs the point in the plane must ask IsComplanare too. The inside test
  // can also be looser than the edge test, as the row just outside an edge shows.
  const Case cases[] = {
      {"a vertex", P(4, 0, 0), true, true, true},
      {"on edge V0 V1", P(2, 0, 0), true, true, true},
      {"on the hypotenuse", P(2, 2, 0), true, true, true},
      {"1e-10 outside an edge", P(2, -4e-10, 0), true, false, true},  // s, t slack 1e-9
      {"inside", P(1, 1, 0), true, false, true},
      {"above the inside (projected)", P(1, 1, 5), true, false, false},
      {"clearly outside", P(3, 3, 0), false, false, true},
      {"beyond a vertex", P(-0.1, 0, 0), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t.ContienePunto(c.p), c.inside);
    EXPECT_EQ(t.PuntoSuBordo(c.p), c.onEdge);
    EXPECT_EQ(t.IsComplanare(c.p), c.coplanar);
  }
  EXPECT_FALSE(T(P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)).ContienePunto(P(1, 0, 0)));  // flat: nothing inside

  int edge = -1;
  // Edge i runs from Vi to the next vertex, so edge 1 is the hypotenuse x + y = 4, which holds
  // both points.
  EXPECT_TRUE(t.LatoConDuePunti(P(1, 3, 0), P(3, 1, 0), edge));
  EXPECT_EQ(edge, 1);
  // The second point decides. Stopping at the first edge that holds V0 would answer 0.
  EXPECT_TRUE(t.LatoConDuePunti(P(0, 0, 0), P(0, 1, 0), edge));  // V0 lies on edges 0 and 2
  EXPECT_EQ(edge, 2);
  EXPECT_TRUE(t.LatoConDuePunti(P(0, 0, 0), P(1, 0, 0), edge));
  EXPECT_EQ(edge, 0);
  EXPECT_FALSE(t.LatoConDuePunti(P(1, 0, 0), P(0, 1, 0), edge));
}

TEST(Triangolo3D, ContainedTriangles) {
  const CTriangolo3D t = Right();
  const CTriangolo3D inner = T(P(0.5, 0.5, 0), P(2, 0.5, 0), P(0.5, 2, 0));
  const CTriangolo3D touching = T(P(1, 0, 0), P(2, 0.5, 0), P(0.5, 2, 0));  // a vertex on edge 0
  // The flag asks for strict containment: with true, a vertex on the border is enough to refuse,
  // as the touching triangle shows.
  EXPECT_TRUE(t.ContieneTriangolo(inner, true));
  EXPECT_TRUE(t.ContieneTriangolo(touching, false));
  EXPECT_FALSE(t.ContieneTriangolo(touching, true));
  EXPECT_FALSE(t.ContieneTriangolo(T(P(1, 1, 0), P(5, 1, 0), P(1, 2, 0)), false));
  // This is the inner triangle raised by 1. The projected point test alone would accept its
  // vertices.
  EXPECT_FALSE(t.ContieneTriangolo(T(P(0.5, 0.5, 1), P(2, 0.5, 1), P(0.5, 2, 1)), false));  // box apart in z
}

TEST(Triangolo3D, RayTest) {
  const CTriangolo3D t = Right();
  struct Case {
    const char* what;
    CPunto3D origin, direction;
    bool hits;
    // Kept apart from hits because a ray that meets the plane outside the triangle returns false
    // and still writes the point. A changed output is therefore no sign of a hit.
    bool hitWritten;
    CPunto3D hit;
  };
  // Makes the slanted direction a unit vector: from (0, 1, 1) the ray drops 1 and moves 1 along x,
  // reaching (1, 1, 0).
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"straight down onto the inside", P(1, 1, 10), P(0, 0, -1), true, true, P(1, 1, 0)},
      {"from below", P(1, 1, -10), P(0, 0, 1), true, true, P(1, 1, 0)},
      {"slanted", P(0, 1, 1), P(r, 0, -r), true, true, P(1, 1, 0)},
      {"plane hit outside the triangle", P(3, 3, 1), P(0, 0, -1), false, true, P(3, 3, 0)},
      {"behind the origin", P(1, 1, 10), P(0, 0, 1), false, false, P()},
      {"parallel to the plane", P(1, 1, 1), P(1, 0, 0), false, false, P()},
      {"far away, pointing elsewhere", P(1000, 1000, 10), P(0, 0, -1), false, false, P()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPunto3D hit(-7, -7, -7);
    EXPECT_EQ(t.IntersecaRaggio(c.origin, c.direction, hit), c.hits);
    if (c.hitWritten)
      EXPECT_POINT_NEAR(hit, c.hit.x, c.hit.y, c.hit.z, 1e-12);
    else
      EXPECT_POINT_NEAR(hit, -7, -7, -7, 0);
  }
  CPunto3D unused;
  EXPECT_FALSE(T(P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)).IntersecaRaggio(P(1, 0, 5), P(0, 0, -1), unused));
}

}  // namespace
