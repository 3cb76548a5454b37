// The sorted vertex index: x, then y, then z with a 0.00001 key tolerance, binary search with its
// insertion index, and inserts that copy the two points but not the caller's list.
#include <gtest/gtest.h>

#include "../Wing3DTestSupport.h"
#include "wing/mesh/IndiceVertici3D.h"

using wingtest::P;

namespace {

wing::VertexRecord3D V(double x, double y, double z) {
  wing::VertexRecord3D r;
  r.point = P(x, y, z);
  return r;
}

TEST(IndiceVertici3D, KeepsVerticesSortedAndFindsThem) {
  CIndiceVertici3D index;
  bool found = true;
  EXPECT_EQ(index.Trova(V(1, 1, 1), found), 0);
  EXPECT_FALSE(found);

  for (const auto& p : {P(3, 0, 0), P(1, 0, 0), P(2, 0, 0), P(1, 5, 0), P(1, -5, 0), P(1, 0, -2), P(1, 0, 7)})
    index.Inserisci(V(p.x, p.y, p.z));
  const CPunto3D order[] = {P(1, -5, 0), P(1, 0, -2), P(1, 0, 0), P(1, 0, 7), P(1, 5, 0), P(2, 0, 0), P(3, 0, 0)};
  ASSERT_EQ(index.GetSize(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(index.GetAt(i)->point.DistanzaManhattan(order[i]), 0.0) << i;

  struct Case {
    wing::VertexRecord3D key;
    int at;
    bool found;
  };
  const Case cases[] = {
      {V(1 + 9e-6, 9e-6, -9e-6), 2, true},  // within the key tolerance on every axis
      {V(3, 0, 0), 6, true},
      {V(1 + 2e-5, 0, 0), 5, false},  // after every x = 1 vertex
      {V(0, 100, 100), 0, false},
      {V(4, 0, 0), 7, false},
      {V(1, 0, 3), 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.Trova(c.key, found), c.at) << c.key.point.x << " " << c.key.point.z;
    EXPECT_EQ(found, c.found) << c.key.point.x << " " << c.key.point.z;
  }
}

TEST(IndiceVertici3D, InsertCopiesThePointsButNotTheList) {
  CIndiceVertici3D index;
  wing::VertexRecord3D r = V(1, 2, 3);
  r.accumulated = P(0, 0, 1);
  r.values = {4, 5};
  index.Inserisci(r);
  index.Inserisci(V(1.000009, 2.000009, 3.000009));  // equal: nothing added
  ASSERT_EQ(index.GetSize(), 1);
  EXPECT_EQ(index.GetAt(0)->accumulated.z, 1.0);
  EXPECT_TRUE(index.GetAt(0)->values.empty());
  EXPECT_EQ(index.GetAt(1), nullptr);
  index.RemoveAll();
  EXPECT_EQ(index.GetSize(), 0);
}

}  // namespace
