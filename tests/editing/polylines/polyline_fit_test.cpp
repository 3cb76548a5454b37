// Arc fitting through polyline points (whole circles, the radius cap, the refusals) and arcs
// replaced by straight segments.
#include <gtest/gtest.h>

#include <numbers>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "editing/polylines/PolylineFit.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Points sampled from known arcs go through FitArcs, and the result is judged by its vertex count
// and bulges. ArcsToLines is tested the other way, by checking that the vertices it produces lie
// on the circle of the arc they replace.
class PolylineFit : public EditingTest {};

// n + 1 points of the arc about centre from angle a0 through sweep (the last on the first for a
// whole turn).
std::vector<TestVertex> ArcPoints(VessaPoint centre, double r, double a0, double sweep, int n) {
  std::vector<TestVertex> out;
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + sweep * k / n;
    out.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  // Rounding in the sine and cosine of a full turn can leave the last point slightly off the
  // first, so it is copied to make the path exactly closed.
  if (std::fabs(sweep) >= 2 * kPi) out.back() = out.front();
  return out;
}

TEST_F(PolylineFit, FullCircleFitsAsTwoArcs) {
  auto e = MakePolyline(ArcPoints({3, 4}, 10, 0, 2 * kPi, 256));  // chords within 0.001 of the circle
  ASSERT_TRUE(FitArcs(*e, 0.01));
  const auto v = VerticesOf(e->GetCurve(0));
  // One bulge cannot describe a whole circle, because its chord would have no length. Two half
  // circles need three vertices, the last on the first.
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[1].x, -7, 1e-9);       // the halfway point
  EXPECT_NEAR(v[0].bulge, 1.0, 1e-9);  // half circles, counter-clockwise
  EXPECT_NEAR(v[1].bulge, 1.0, 1e-9);
  EXPECT_NEAR(VessaCurveLength(e->GetCurve(0)), 20 * kPi, 1e-6);
  EXPECT_EQ(e->GetType(), kTypePolyline);
}

TEST_F(PolylineFit, FitCases) {
  struct Case {
    const char* name;
    std::vector<TestVertex> vertices;
    bool force, changed;
    int arcs;
  };
  std::vector<TestVertex> withArc = ArcPoints({0, 0}, 10, 0, kPi / 2, 64);
  withArc[3].bulge = 0.05;
  // The two flat arcs lie on either side of the radius cap, which the results place between 9000
  // and 20000. The changed flag and the arc count are separate: the zigzag reports a change yet
  // ends with no arc.
  const Case cases[] = {
      {"quarter circle", ArcPoints({0, 0}, 10, 0, kPi / 2, 64), false, true, 1},
      {"radius above the cap stays straight", ArcPoints({0, 0}, 20000, 0, 0.002, 8), false, true, 0},
      {"radius under the cap", ArcPoints({0, 0}, 9000, 0, 0.002, 8), false, true, 1},
      {"zigzag", {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}, false, true, 0},
      {"four segments", ArcPoints({0, 0}, 10, 0, kPi / 2, 4), false, false, 0},
      {"an arc without force", withArc, false, false, 1},
      {"an arc with force", withArc, true, true, 1},
  };
  for (const Case& c : cases) {
    auto e = MakePolyline(c.vertices);
    EXPECT_EQ(FitArcs(*e, 0.01, nullptr, c.force), c.changed) << c.name;
    int arcs = 0;
    for (const auto& v : VerticesOf(e->GetCurve(0))) arcs += std::fabs(v.bulge) > 1e-9 ? 1 : 0;
    EXPECT_EQ(arcs, c.arcs) << c.name;
  }
}

TEST_F(PolylineFit, ArcsBecomeLinesOnTheirCircle) {
  auto e = MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {0, 10}});
  ASSERT_TRUE(ArcsToLines(*e, 0.01));
  const auto v = VerticesOf(e->GetCurve(0));
  // The path starts with four vertices, so this makes sure the loop below has plenty of new ones
  // to check.
  ASSERT_GT(v.size(), 10u);
  // The first and last vertices are the far corners of the straight segments and lie off the
  // circle, so they are skipped. Bulge 1 from (10, 0) to (10, 10) is a half circle about (10, 5)
  // with radius 5.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    EXPECT_EQ(v[i].bulge, 0.0);
    EXPECT_NEAR(std::hypot(v[i].x - 10, v[i].y - 5), 5, 1e-9) << i;
  }
  EXPECT_FALSE(ArcsToLines(*MakeCircle({0, 0}, 3), 0.01));
}

}  // namespace
