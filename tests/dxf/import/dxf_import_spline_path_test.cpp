// A SPLINE given by control points imports as a polyline on the curve whose chords keep within
// the model tolerance of it, however long its knot spans: here quadratic Bezier arcs, whose
// points are known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../DxfImportSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/Text.h"

using namespace dxftest;

namespace {

struct Bezier {
  VessaPoint p0, p1, p2;
  VessaPoint At(double t) const {
    const double u = 1 - t;
    return {u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x, u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y};
  }
};

Groups Spline(const Bezier& b) {
  Groups g{{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "2"}, {72, "6"}, {73, "3"}};
  for (const char* k : {"0", "0", "0", "1", "1", "1"}) g.push_back({40, k});
  for (const VessaPoint& p : {b.p0, b.p1, b.p2})
    g.insert(g.end(), {{10, platform::FormatDouble(p.x)}, {20, platform::FormatDouble(p.y)}});
  return g;
}

double DistanceToPolyline(const VessaPoint& p, const CPointList& v) {
  double best = 1e300;
  for (int i = 0; i + 1 < v.GetSize(); ++i) {
    const CPunto2D &a = *v[i], &b = *v[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

}  // namespace

class DxfImportSplinePath : public DxfImportTest {};

TEST_F(DxfImportSplinePath, ControlPointSplinesKeepWithinTheModelTolerance) {
  const double tolerance = GetModelTolerance();
  for (const Bezier& b : {Bezier{{0, 0}, {2500, 1000}, {5000, 0}}, Bezier{{0, 0}, {10, 5}, {20, 0}},
                          Bezier{{-300, 40}, {0, -900}, {300, 40}}}) {
    auto d = Import(Spline(b));
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u);
    ASSERT_EQ(e[0]->GetType(), kTypePolyline);
    CPointList v;
    ASSERT_TRUE(e[0]->GetVertices(v));
    double worst = 0;
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) worst = std::max(worst, DistanceToPolyline(b.At(double(i) / kSamples), v));
    EXPECT_LE(worst, tolerance) << b.p1.y << ": " << v.GetSize() << " vertices";
    // Not finer than it must be: the middle of the arc is still cut into pieces of some length.
    EXPECT_LT(v.GetSize(), 4 * 16 * 64) << b.p1.y;
  }
}
