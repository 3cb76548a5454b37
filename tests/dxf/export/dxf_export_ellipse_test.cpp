// Ellipses and elliptical arcs against the true curve: an element's extents are those of the
// curve itself (symmetric about a whole ellipse's centre), and the polyline the DXF export writes
// for it has its vertices on the curve and no chord farther from it than the model tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../DxfExportFixture.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementShapeArgs.h"
#include "drawing/values/ModelTolerances.h"

using namespace dxf;

namespace {

constexpr double kPi = std::numbers::pi;

struct Ellipse {
  const char* what;
  VessaPoint centre;
  double a, b, rotation;
  double start, end;  // parameters; a whole turn for the whole ellipse
  bool whole;
};

const Ellipse kEllipses[] = {
    {"round-ish ellipse", {3, -2}, 10, 8, 0.3, 0, 2 * kPi, true},
    {"slender ellipse", {0, 0}, 50, 2, 0.7, 0, 2 * kPi, true},
    {"large ellipse", {1000, 500}, 800, 300, -0.2, 0, 2 * kPi, true},
    {"small ellipse", {0, 0}, 1, 0.5, 1.0, 0, 2 * kPi, true},
    {"short arc of a large ellipse", {0, 0}, 400, 100, 0.1, 0.2, 0.45, false},
    {"short arc at the tip of a slender ellipse", {5, 5}, 60, 3, 0.0, -0.2, 0.25, false},
    {"half of a large ellipse", {0, 0}, 800, 300, 0.5, 0.5, 0.5 + kPi, false},
    {"most of an ellipse", {0, 0}, 20, 12, 0.0, 1.0, 1.0 + 1.9 * kPi, false},
};

VessaPoint At(const Ellipse& e, double u) {
  const double x = e.a * std::cos(u), y = e.b * std::sin(u);
  const double c = std::cos(e.rotation), s = std::sin(e.rotation);
  return {e.centre.x + x * c - y * s, e.centre.y + x * s + y * c};
}

// The parameter of a point on the ellipse.
double ParameterOf(const Ellipse& e, double x, double y) {
  const double dx = x - e.centre.x, dy = y - e.centre.y;
  const double c = std::cos(e.rotation), s = std::sin(e.rotation);
  return std::atan2((-dx * s + dy * c) / e.b, (dx * c + dy * s) / e.a);
}

double DistanceToSegment(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// A densely sampled box of the curve between the parameters.
CRettangolo SampledBox(const Ellipse& e) {
  CRettangolo r;
  r.left = r.bottom = 1e300;
  r.right = r.top = -1e300;
  constexpr int kSamples = 200000;
  for (int i = 0; i <= kSamples; ++i) {
    const VessaPoint p = At(e, e.start + (e.end - e.start) * i / kSamples);
    r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y), r.top = std::max(r.top, p.y);
  }
  return r;
}

CCadElement& Add(CVessaCurves& drawing, const Ellipse& e) {
  CCadElement& element = *drawing.NewElement();
  if (e.whole) {
    element.SetEllipse(e.centre, e.a, e.b, e.rotation);
  } else {
    EllipticalArcArgs args;
    args.centre = e.centre;
    args.a = e.a;
    args.b = e.b;
    args.rotation = e.rotation;
    args.start = e.start;
    args.end = e.end;
    args.startIsParameter = args.endIsParameter = true;
    element.SetEllipticalArc(args);
  }
  return element;
}

}  // namespace

class DxfExportEllipse : public dxfexporttest::DxfExportTest {};

TEST_F(DxfExportEllipse, ExtentsAreThoseOfTheTrueCurve) {
  for (const Ellipse& e : kEllipses) {
    CCadElement& element = Add(drawing, e);
    const CRettangolo got = element.GetExtents(), expected = SampledBox(e);
    // The sampled box lies within a few millionths inside the true one.
    constexpr double kSlack = 1e-5;
    EXPECT_NEAR(got.left, expected.left, kSlack * e.a) << e.what;
    EXPECT_NEAR(got.right, expected.right, kSlack * e.a) << e.what;
    EXPECT_NEAR(got.bottom, expected.bottom, kSlack * e.a) << e.what;
    EXPECT_NEAR(got.top, expected.top, kSlack * e.a) << e.what;
    if (e.whole) {
      EXPECT_NEAR(got.left + got.right, 2 * e.centre.x, 1e-9 * e.a) << e.what << ": symmetric";
      EXPECT_NEAR(got.bottom + got.top, 2 * e.centre.y, 1e-9 * e.a) << e.what << ": symmetric";
    }
  }
}

TEST_F(DxfExportEllipse, ExportedPolylinesKeepWithinTheModelToleranceOfTheCurve) {
  const double tolerance = GetModelTolerance();
  for (const Ellipse& e : kEllipses) Add(drawing, e);
  const DxfStore& out = Export();
  std::vector<const DxfEntity*> polylines;
  for (const DxfEntity& entity : out.Entities().entities)
    if (entity.header.kind == DxfEntityKind::Polyline) polylines.push_back(&entity);
  ASSERT_EQ(polylines.size(), std::size(kEllipses));
  for (size_t i = 0; i < std::size(kEllipses); ++i) {
    const Ellipse& e = kEllipses[i];
    const auto& data = std::get<DxfPolylineData>(polylines[i]->data);
    std::vector<DxfPolylineVertex> v(data.vertices.rbegin(), data.vertices.rend());  // stored last first
    ASSERT_GE(v.size(), 2u) << e.what;
    // A whole ellipse is written closed: its closing segment runs back to the first vertex.
    EXPECT_EQ((data.flags & kDxfPolylineClosed) != 0, e.whole) << e.what;
    if ((data.flags & kDxfPolylineClosed) != 0) v.push_back(v.front());
    // The ends are the arc's ends; every vertex lies on the curve.
    const VessaPoint first = At(e, e.start), last = At(e, e.end);
    EXPECT_NEAR(v.front().x, first.x, 1e-6) << e.what;
    EXPECT_NEAR(v.front().y, first.y, 1e-6) << e.what;
    EXPECT_NEAR(v.back().x, last.x, 1e-6) << e.what;
    EXPECT_NEAR(v.back().y, last.y, 1e-6) << e.what;
    double worst = 0;
    double u0 = e.start;
    for (size_t k = 1; k < v.size(); ++k) {
      EXPECT_EQ(v[k - 1].bulge, 0.0) << e.what;
      // The parameter of the vertex, unwrapped to follow the one before it.
      double u1 = ParameterOf(e, v[k].x, v[k].y);
      while (u1 < u0 - 1e-9) u1 += 2 * kPi;
      if (k + 1 == v.size()) u1 = e.end;
      const VessaPoint a{v[k - 1].x, v[k - 1].y}, b{v[k].x, v[k].y};
      const VessaPoint onCurve = At(e, u1);
      EXPECT_NEAR(std::hypot(onCurve.x - b.x, onCurve.y - b.y), 0.0, 1e-6) << e.what << " vertex " << k;
      constexpr int kSamples = 64;
      for (int j = 1; j < kSamples; ++j)
        worst = std::max(worst, DistanceToSegment(At(e, u0 + (u1 - u0) * j / kSamples), a, b));
      u0 = u1;
    }
    EXPECT_LE(worst, tolerance) << e.what << " with " << v.size() << " vertices";
  }
}
