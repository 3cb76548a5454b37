// Polyline clean-up: coincident vertices, straight-run merging (against a plain re-check of every
// inner vertex on long noisy runs), spikes, and the shrinking of arcs at smooth joints.
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "../PolylineTestSupport.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/SimplifyRun.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

class PolylineCleanup : public EditingTest {};

TEST_F(PolylineCleanup, CoincidentVerticesShrinkToOne) {
  auto e = MakePolyline({{0, 0}, {5, 0, 0.3}, {5, 1e-8, 0.7}, {5, 0, 0.5}, {10, 0}});
  ASSERT_TRUE(RemoveDuplicateVertices(*e));
  const auto v = VerticesOf(e->GetCurve(0));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_DOUBLE_EQ(v[1].bulge, 0.5);  // the kept vertex keeps the bulge of the segment after it
  EXPECT_EQ(e->GetCurve(0)->end.t, 2.0);
  EXPECT_EQ(e->GetCurve(0)->end.segment, 1);
  EXPECT_FALSE(RemoveDuplicateVertices(*e));

  auto collapsed = MakePolyline({{3, 4}, {3, 4}, {3 + 1e-8, 4}});
  ASSERT_TRUE(RemoveDuplicateVertices(*collapsed));
  EXPECT_EQ(collapsed->GetType(), kTypePoint);
  EXPECT_EQ(collapsed->GetPointScale(), 5.0);
}

TEST_F(PolylineCleanup, SimplifyCases) {
  struct Case {
    const char* name;
    std::vector<TestVertex> vertices;
    double tolerance;
    bool changed;
    std::size_t vertexCount;
  };
  const Case cases[] = {
      {"three segments are left alone", {{0, 0}, {1, 0.001}, {2, 0}, {3, 0}}, 0.01, false, 4},
      {"run merged up to the arc", {{0, 0}, {1, 0.001}, {2, 0}, {3, 0, 0.5}, {4, 0}, {5, 0}}, 0.01, true, 4},
      {"collinear vertex in a closed square's side",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       0.01,
       true,
       5},
      {"a closing vertex alone is no merge", {{0, 5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}, 0.01, false, 6},
      {"bend beyond the tolerance stays", {{0, 0}, {1, 0.1}, {2, 0}, {3, 0.1}, {4, 0}}, 0.01, false, 5},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline(c.vertices);
    EXPECT_EQ(SimplifyPolyline(*e, c.tolerance), c.changed) << c.name;
    EXPECT_EQ(VerticesOf(e->GetCurve(0)).size(), c.vertexCount) << c.name;
    EXPECT_EQ(e->GetType(), kTypePolyline);
  }
}

TEST_F(PolylineCleanup, ClosingVertexGoesOnlyStrictlyWithinTheTolerance) {
  // After the side merge the closing vertex (0, 5 + h) lies h from the chord (0, 10)-(0, 0)...
  for (double h : {0.0, 0.009, 0.01}) {
    auto e = MakePolyline({{h, 5}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {h, 5}});
    ASSERT_TRUE(SimplifyPolyline(*e, 0.01));
    const std::size_t expected = h < 0.01 ? 5u : 6u;
    EXPECT_EQ(VerticesOf(e->GetCurve(0)).size(), expected) << h;
  }
}

// A plain reading of the run rule: every inner vertex re-checked for every candidate end.
std::size_t ReferenceSimplifiedVertices(const std::vector<editing::PathPiece>& pieces, double tolerance) {
  std::size_t out = 1;
  const int count = static_cast<int>(pieces.size());
  for (int l = 0; l < count;) {
    int n = l;
    for (int i = l + 1; l < count - 1 && i < count; ++i) {
      bool holds = true;
      for (int k = l; k < i && holds; ++k) {
        double d = 0;
        holds = editing::ProjectOnChord(pieces[l].start, pieces[i].end, pieces[k].end, d) && d <= tolerance;
      }
      if (!holds) break;
      n = i;
    }
    ++out;
    l = n + 1;
  }
  return out;
}

TEST_F(PolylineCleanup, LongNoisyRunsMergeAsTheRuleSays) {
  std::mt19937 random(7);
  for (double noise : {0.002, 0.006, 0.012}) {
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<TestVertex> vertices;
    for (int i = 0; i <= 3000; ++i) vertices.push_back({i * 0.1, 0.01 * std::sin(i * 0.01) + jitter(random)});
    auto e = MakePolyline(vertices);
    std::vector<editing::PathPiece> pieces;
    editing::ReadPathPieces(e->GetCurve(0), pieces);
    const std::size_t expected = ReferenceSimplifiedVertices(pieces, 0.01);
    ASSERT_TRUE(SimplifyPolyline(*e, 0.01));
    EXPECT_EQ(VerticesOf(e->GetCurve(0)).size(), expected) << noise;
  }
}

TEST_F(PolylineCleanup, SpikesGoOutAndComeBack) {
  auto e = MakePolyline({{0, 0}, {10, 0}, {10, 5}, {10, 0.001}, {20, 0}, {20, 10}});
  ASSERT_TRUE(RemoveSpikes(*e, 0.01));
  const auto v = VerticesOf(e->GetCurve(0));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[2].x, 20);
  auto plain = MakePolyline({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 10}});
  EXPECT_FALSE(RemoveSpikes(*plain, 0.01));
}

TEST_F(PolylineCleanup, SmoothJointsAndShrunkBulges) {
  // A slot: straight, tangent half circle, straight back, tangent half circle home.
  auto slot = MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10, 1.0}, {0, 0}});
  EXPECT_TRUE(IsSmoothJoint(*slot, nullptr, 1, 0.01));
  EXPECT_TRUE(IsSmoothJoint(*slot, nullptr, 0, 0.01));  // closed: the last segment meets the first
  auto open = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_FALSE(IsSmoothJoint(*open, nullptr, 0, 0.01));
  EXPECT_FALSE(IsSmoothJoint(*open, nullptr, 1, 0.01));  // a right angle
  EXPECT_TRUE(IsSmoothJoint(*open, nullptr, 1, 2.0));

  ASSERT_TRUE(ShrinkTangentBulges(*slot, 0.01));
  const auto v = VerticesOf(slot->GetCurve(0));
  // Chord 10, bulge 1: the factor is max(1 - 0.02/10, 0.99) = 0.998.
  EXPECT_NEAR(v[1].bulge, 0.998, 1e-12);
  EXPECT_NEAR(v[3].bulge, 0.998, 1e-12);
  EXPECT_FALSE(ShrinkTangentBulges(*open, 0.01));  // no arcs
}

}  // namespace
