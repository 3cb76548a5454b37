// Bernstein roots (known roots and multiplicities, none, vanishing polynomials, end roots) and the
// curvature extrema of Bezier pieces and splines: parabolas, cubics checked against a sampled
// curvature, a circle arc (constant curvature) and an ellipse at its axis ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Bernstein.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace {

struct Root {
  double t;
  double end;
  int multiplicity;
};

// Runs the root finder and hands the records back as values; the list and records are freed.
std::vector<Root> Roots(const std::vector<double>& c, int* count = nullptr) {
  VessaList* list = VessaListNew();
  const int n = VessaBernsteinRoots(c.data(), static_cast<int>(c.size()), list);
  if (count) *count = n;
  std::vector<Root> out;
  for (VessaListNode* node = list->first; node; node = node->next) {
    const auto* r = static_cast<const VessaBernsteinRoot*>(node->data);
    out.push_back({r->t, r->end, r->multiplicity});
  }
  VessaListFreeAll(list, VessaFree);
  return out;
}

// Bernstein coefficients of scale * prod (t - r_i), multiplied up factor by factor.
std::vector<double> FromRoots(const std::vector<double>& roots, double scale) {
  std::vector<double> c = {scale};
  for (double r : roots) {
    const double factor[2] = {-r, 1.0 - r};
    std::vector<double> next(c.size() + 1);
    VessaBernsteinProduct(c.data(), static_cast<int>(c.size()), factor, 2, next.data());
    c = next;
  }
  return c;
}

std::vector<double> Homogeneous(const std::vector<VessaPoint>& pts) {
  std::vector<double> out;
  for (const VessaPoint& p : pts) out.insert(out.end(), {p.x, p.y, 1.0});
  return out;
}

struct Extremum {
  double t;
  double curvature;
};

std::vector<Extremum> PieceExtrema(const std::vector<double>& piece, bool rational, int* sign = nullptr,
                                   int* count = nullptr) {
  VessaList* cache = VessaListNew();
  int s = sign ? *sign : 0;
  const int k = static_cast<int>(piece.size() / 3);
  const int n = rational ? VessaRationalCurvatureExtrema(piece.data(), k, 0.0, 1.0, 7, s, cache)
                         : VessaBezierCurvatureExtrema(piece.data(), k, 0.0, 1.0, 7, s, cache);
  if (sign) *sign = s;
  if (count) *count = n;
  std::vector<Extremum> out;
  for (VessaListNode* node = cache->first; node; node = node->next) {
    const auto* e = static_cast<const VessaCurvatureExtremum*>(node->data);
    EXPECT_EQ(e->position.segment, 7);
    out.push_back({e->position.t, e->curvature});
  }
  VessaListFreeAll(cache, VessaFree);
  return out;
}

double Curvature(const std::vector<double>& piece, double u) {
  double kappa = NAN;
  EXPECT_TRUE(VessaBezierCurvature(piece.data(), static_cast<int>(piece.size() / 3), 0.0, u, kappa));
  return kappa;
}

// Interior local extrema of the curvature found by dense sampling.
std::vector<double> SampledExtrema(const std::vector<double>& piece) {
  const int steps = 20000;
  std::vector<double> out;
  double before = Curvature(piece, 0.0), here = Curvature(piece, 1.0 / steps);
  for (int i = 1; i < steps; ++i) {
    const double after = Curvature(piece, double(i + 1) / steps);
    if ((here - before) * (after - here) < 0.0) out.push_back(double(i) / steps);
    before = here;
    here = after;
  }
  return out;
}

class BernsteinTest : public kernel_test::KernelFixture {};

TEST_F(BernsteinTest, RootTable) {
  struct Case {
    const char* name;
    std::vector<double> coefficients;
    std::vector<Root> roots;
  };
  const Case cases[] = {
      {"linear", {1, -1}, {{0.5, 0.5, 1}}},
      {"linear outside", {1, 2}, {}},
      {"quadratic", {1, 0, -1}, {{0.5, 0.5, 1}}},
      {"quadratic double root at 1", {1, 0, 0}, {{1, 1, 2}}},
      {"three simple roots", FromRoots({0.2, 0.5, 0.9}, 100), {{0.2, 0.2, 1}, {0.5, 0.5, 1}, {0.9, 0.9, 1}}},
      {"quartic, two close roots",
       FromRoots({0.1, 0.12, 0.6, 0.95}, 1000),
       {{0.1, 0.1, 1}, {0.12, 0.12, 1}, {0.6, 0.6, 1}, {0.95, 0.95, 1}}},
      {"roots outside [0, 1] only", FromRoots({-0.5, 1.5, 2.0}, 10), {}},
      {"no sign change", {1, 2, 3, 4}, {}},
      {"double root at 0", {0, 0, 1, 2}, {{0, 0, 2}}},
      {"double root at 1", {3, 1, 0, 0}, {{1, 1, 2}}},
      {"end roots and an interior one", FromRoots({0.0, 0.4, 1.0}, 100), {{0, 0, 1}, {0.4, 0.4, 1}, {1, 1, 1}}},
      {"vanishing within the working tolerance", {0.001, -0.002, 0.003, 0.0}, {{0, 1, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = -99;
    const std::vector<Root> got = Roots(c.coefficients, &count);
    EXPECT_EQ(count, static_cast<int>(got.size()));
    ASSERT_EQ(got.size(), c.roots.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].t, c.roots[i].t, 1e-6);
      EXPECT_NEAR(got[i].end, c.roots[i].end, 1e-6);
      EXPECT_EQ(got[i].multiplicity, c.roots[i].multiplicity);
    }
  }
}

TEST_F(BernsteinTest, InteriorDoubleRootTouches) {
  // Near a double root |p| stays within the working tolerance over a short stretch, so it is
  // reported either as a point root of multiplicity 2 or as a stretch at which p keeps its sign.
  for (double scale : {1e3, 1e4}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    const std::vector<Root> got = Roots(FromRoots({0.3, 0.3, 0.8}, scale));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_LE(got[0].t, 0.3 + 1e-6);
    EXPECT_GE(got[0].end, 0.3 - 1e-6);
    EXPECT_LE(got[0].end - got[0].t, 0.01);
    EXPECT_TRUE(got[0].multiplicity == 2 || got[0].multiplicity == -2) << got[0].multiplicity;
    EXPECT_NEAR(got[1].t, 0.8, 1e-6);
    EXPECT_EQ(got[1].multiplicity, 1);
  }
}

TEST_F(BernsteinTest, SignChangesWithoutRootsGiveNone) {
  // (t - 0.5)^2 + 0.01 elevated to degree 3: the coefficients change sign twice, the polynomial
  // never vanishes; the search must split, fail to converge and end.
  const double quadratic[3] = {0.26, -0.24, 0.26};
  const double one[2] = {1, 1};
  std::vector<double> c(4);
  VessaBernsteinProduct(quadratic, 3, one, 2, c.data());
  for (double& v : c) v *= 100.0;
  EXPECT_TRUE(Roots(c).empty());
}

TEST_F(BernsteinTest, ParabolaExtremumIsWhereTheDerivativeMeetsTheSecondAtRightAngles) {
  // For P0 P1 P2 the hodograph is (1-u) D0 + u D1; |P'| is smallest (curvature largest) at
  // u = D0.(D0 - D1) / |D0 - D1|^2.
  struct Case {
    std::vector<VessaPoint> points;
    double u;
  };
  const Case cases[] = {
      {{{-1, 1}, {0, -1}, {1, 1}}, 0.5},
      {{{0, 0}, {3, 0}, {4, 2}}, 0.75},
      {{{0, 0}, {1, 1}, {5, 1}}, 0.0},  // the vertex lies before the piece: no extremum inside
  };
  for (const Case& c : cases) {
    const std::vector<double> piece = Homogeneous(c.points);
    int count = -1;
    const std::vector<Extremum> got = PieceExtrema(piece, false, nullptr, &count);
    if (c.u <= 0.0) {
      // D0.(D0 - D1) = -2 < 0: the curvature falls all along the piece.
      EXPECT_EQ(count, 0);
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(got[0].t, c.u, 1e-9);
    EXPECT_TRUE(std::isfinite(got[0].curvature));
    EXPECT_NEAR(got[0].curvature, Curvature(piece, c.u), 1e-12);
    EXPECT_GT(std::fabs(got[0].curvature), std::fabs(Curvature(piece, c.u - 0.01)));
    EXPECT_GT(std::fabs(got[0].curvature), std::fabs(Curvature(piece, c.u + 0.01)));
  }
}

TEST_F(BernsteinTest, ParabolaRationalFormAgrees) {
  // The same parabola through the rational search (weights 1 taken as rational).
  const std::vector<double> piece = Homogeneous({{0, 0}, {3, 0}, {4, 2}});
  const std::vector<Extremum> got = PieceExtrema(piece, true);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].t, 0.75, 1e-9);
}

TEST_F(BernsteinTest, CubicExtremaMatchSampledCurvature) {
  const std::vector<std::vector<VessaPoint>> cubics = {
      {{0, 0}, {1, 1}, {2, 1}, {3, 0}},       // symmetric arch: one maximum in the middle
      {{0, 0}, {1, 2}, {3, -2}, {4, 0}},      // S curve: inflection between two extrema
      {{0, 0}, {10, 0}, {10, 1}, {0, 1}},     // a tight U
      {{0, 0}, {2, 0.1}, {4, -0.1}, {6, 0}},  // nearly straight
  };
  for (const auto& cubic : cubics) {
    SCOPED_TRACE(::testing::Message() << "cubic ending at (" << cubic[3].x << ", " << cubic[3].y << ")");
    const std::vector<double> piece = Homogeneous(cubic);
    const std::vector<double> expected = SampledExtrema(piece);
    const std::vector<Extremum> got = PieceExtrema(piece, false);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i].t, expected[i], 2e-4);
    // The rational search finds the same parameters.
    const std::vector<Extremum> rational = PieceExtrema(piece, true);
    ASSERT_EQ(rational.size(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(rational[i].t, got[i].t, 1e-6);
  }
}

TEST_F(BernsteinTest, CircleArcHasConstantCurvatureAndNoPointExtrema) {
  VessaArcGeom arc;
  VessaArcFromBulge({10, 0}, {0, 10}, std::tan(M_PI / 8), arc);  // quarter of radius 10
  std::vector<double> piece(9);
  VessaArcControlPoints(arc, piece.data());
  int sign = 0, count = -1;
  EXPECT_TRUE(PieceExtrema(piece, true, &sign, &count).empty());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(sign, 0);
}

TEST_F(BernsteinTest, SignFlipAtTheSpanStartIsAnExtremum) {
  // The arch turns clockwise: its signed curvature falls to its most negative value in the
  // middle and rises again. Entering it from a span whose curvature was rising (sign +1) makes
  // the span start an extremum too; entering with a falling one (-1) does not.
  const std::vector<double> piece = Homogeneous({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
  int sign = 1;
  std::vector<Extremum> got = PieceExtrema(piece, false, &sign);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0].t, 0.0);
  EXPECT_NEAR(got[1].t, 0.5, 1e-9);
  EXPECT_EQ(sign, 1) << "the curvature rises at the end of the arch";
  sign = -1;
  got = PieceExtrema(piece, false, &sign);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].t, 0.5, 1e-9);
}

TEST_F(BernsteinTest, EllipseExtremaAtTheAxisEnds) {
  const double a = 10, b = 5;
  VessaCurvePtr ellipse(VessaCurveNewEllipse({3, -2}, a, b, 0.4));
  ASSERT_TRUE(ellipse);
  VessaSpline* spline = VessaCurveSpline(ellipse.get());
  ASSERT_EQ(VessaSplineComputeExtrema(spline), 5);
  const double tips = a / (b * b), flanks = b / (a * a);
  const double expected[5][2] = {{0, tips}, {0.5, flanks}, {1, tips}, {1.5, flanks}, {2, tips}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(spline->extrema[i].position.t, expected[i][0], 1e-9);
    EXPECT_NEAR(spline->extrema[i].curvature, expected[i][1], 1e-9);
  }
  // Computed once: a second call returns the stored count without touching the cache.
  const VessaCurvatureExtremum* cache = spline->extrema;
  EXPECT_EQ(VessaSplineComputeExtrema(spline), 5);
  EXPECT_EQ(spline->extrema, cache);
}

TEST_F(BernsteinTest, QuadraticSplineHandsTheSignOnAcrossKnots) {
  // A clamped order-3 spline of five points: three parabolic spans joined with continuous
  // tangents. Every cached entry must be a local extremum of the sampled curvature.
  VessaCurvePtr curve(VessaCurveNewSpline(5, 3, 2));
  ASSERT_TRUE(curve);
  const VessaPoint pts[5] = {{0, 0}, {2, 3}, {5, -1}, {8, 3}, {10, 0}};
  VessaSpline* spline = VessaCurveSpline(curve.get());
  VessaSplineSetPoints(spline, pts);
  const int n = VessaSplineComputeExtrema(spline);
  ASSERT_GT(n, 0);
  VessaSpline plain = *spline;
  auto kappa = [&](double t, int span, double& out) {
    VessaParam p{t, span};
    return VessaSplineCurvature(&plain, p, out);
  };
  for (int i = 0; i < n; ++i) {
    const VessaCurvatureExtremum& e = spline->extrema[i];
    SCOPED_TRACE(::testing::Message() << "entry " << i << " at t = " << e.position.t);
    ASSERT_TRUE(std::isfinite(e.curvature));
    double k1 = 0;
    ASSERT_TRUE(kappa(e.position.t, e.position.segment, k1));
    EXPECT_NEAR(k1, e.curvature, 1e-9);
    if (i > 0) {
      EXPECT_GT(e.position.t, spline->extrema[i - 1].position.t);
    }
    // One-sided slopes (the curvature may jump at a knot): falling on one side, rising on the other.
    double far0 = 0, near0 = 0, near2 = 0, far2 = 0;
    const double t = e.position.t;
    if (!kappa(t - 1e-3, e.position.segment, far0) || !kappa(t + 1e-3, e.position.segment, far2)) continue;
    ASSERT_TRUE(kappa(t - 1e-7, e.position.segment, near0));
    ASSERT_TRUE(kappa(t + 1e-7, e.position.segment, near2));
    EXPECT_LE((near0 - far0) * (far2 - near2), 1e-12);
  }
}

}  // namespace
