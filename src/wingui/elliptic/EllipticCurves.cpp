// The curves of the two elliptic wizards: elliptical arcs sampled into points, sheared and scaled
// so their ends land exactly on the panel points, and fitted with a spline. Planform units are mm
// (x along the span, y along the chord); the dihedral arc lives in the front view.
#include "wingui/elliptic/EllipticCurves.h"
#include "kernel/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/values/PointList.h"
#include "wing/panels/PanelChain.h"
#include "wing/panels/WingPanel.h"

namespace wingui {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;
constexpr double kThreeQuarterTurn = 3.0 * std::numbers::pi / 2.0;
constexpr double kTurn = 2.0 * std::numbers::pi;
// Points taken along an arc; they become the fit points of the result spline.
constexpr int kArcSegments = 32;
// A distance (mm) below which a scale factor that must carry one point onto another is undefined.
constexpr double kZeroDistance = 1e-6;

struct Point {
  double x, y;
};

// The parameter range [from, to] of the ellipse of centre (cx, cy) and semi-axes ix, iy.
std::vector<Point> SampleArc(double cx, double cy, double ix, double iy, double from, double to) {
  std::vector<Point> points;
  points.reserve(kArcSegments + 1);
  for (int k = 0; k <= kArcSegments; ++k) {
    const double t = from + (to - from) * k / kArcSegments;
    points.push_back({cx + ix * std::cos(t), cy + iy * std::sin(t)});
  }
  return points;
}

// Scales the points about `fixed` so that `moving` (one of them) lands on `target`. False when a
// factor is undefined: the moving point level with the fixed one or at its x.
bool ScaleOnPoint(std::vector<Point>& points, Point fixed, Point moving, Point target) {
  const double dx = moving.x - fixed.x, dy = moving.y - fixed.y;
  if (std::fabs(dx) < kZeroDistance || std::fabs(dy) < kZeroDistance) return false;
  const double sx = (target.x - fixed.x) / dx, sy = (target.y - fixed.y) / dy;
  for (Point& p : points) p = {fixed.x + (p.x - fixed.x) * sx, fixed.y + (p.y - fixed.y) * sy};
  return true;
}

bool SplineFromPoints(const std::vector<Point>& points, CCadElement& out) {
  CPointList fit;
  for (const Point& p : points) fit.AddXY(p.x, p.y, 1);
  return out.SetSplineFitPoints(&fit) == 1;
}

// The frame both planform edges share: the selected panel's root and the common tip point.
struct PlanformFrame {
  double x0, c, yT0, yL0, ym, xt, yt, F;
};

// One edge's quarter ellipse; leading selects the LE (tip to root) or the TE (root to tip).
bool EdgeCurve(const PlanformFrame& f, bool leading, double angle, int type, CCadElement& out) {
  const double t = std::tan(angle) * f.c / 2.0;
  const double ix = t + (f.xt - f.x0);
  const double d = leading ? kQuarterTurn - angle : kThreeQuarterTurn - angle;
  double iy = std::fabs((f.c / 2.0) / std::sin(d));
  double cy = f.ym;
  if (type == kEllipticSweep) {
    // The tip point moves down with the centre; the LE axis grows and the TE one shrinks by as much.
    iy += leading ? f.F : -f.F;
    cy = f.ym - f.F;
  }
  std::vector<Point> points =
      leading ? SampleArc(f.x0 - t, cy, ix, iy, 0.0, d) : SampleArc(f.x0 - t, cy, ix, iy, d, kTurn);
  if (type == kLinearSweep && std::fabs(f.F) > tolerance::kZeroLength) {
    // Shear about x = x0: the root stays, the tip end comes down by F.
    for (Point& p : points) p.y -= f.F * (p.x - f.x0) / (f.xt - f.x0);
  }
  const Point root = leading ? points.back() : points.front();
  const Point target{f.x0, leading ? f.yL0 : f.yT0};
  if (!ScaleOnPoint(points, {f.xt, f.yt}, root, target)) return false;
  return SplineFromPoints(points, out);
}

}  // namespace

double ReadEdgeStartAngle(double degrees) {
  return std::clamp(degrees * kRadiansPerDegree, kMinEdgeStartAngle, kMaxEdgeStartAngle);
}

bool ComputeEllipticPlanform(const CArrayPannelli& panels, int selected, const EllipticPlanformParameters& p,
                             EllipticPlanformCurves& out) {
  out.le.Reset(false, false);
  out.te.Reset(false, false);
  const CPannello* b = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!b || !last) return false;
  PlanformFrame f{};
  f.x0 = b->xStartMM;
  f.yT0 = b->yTEStartMM;
  f.yL0 = b->yLEStartMM;
  f.c = f.yL0 - f.yT0;
  f.ym = f.yT0 + f.c / 2.0;
  f.F = p.sweepMM;
  f.xt = last->xEndMM + p.extraMM;
  f.yt = f.ym - f.F;
  const bool ok =
      (p.edgeChoice == kTrailingEdgeOnly || EdgeCurve(f, true, p.leadingEdgeAngle, p.leadingEdgeType, out.le)) &&
      (p.edgeChoice == kLeadingEdgeOnly || EdgeCurve(f, false, p.trailingEdgeAngle, p.trailingEdgeType, out.te));
  if (!ok) {
    // Half a result would apply one edge while the other one failed.
    out.le.Reset(false, false);
    out.te.Reset(false, false);
  }
  return ok;
}

EllipticDihedralAngles ReadDihedralAngles(double startDegrees, double endDegrees) {
  const double start = std::clamp(startDegrees, -kMaxDihedralStartDegrees, kMaxDihedralStartDegrees);
  const double end = std::min(std::max(endDegrees, start + kEndDegreesAfterStart), kMaxDihedralEndDegrees);
  return {start * kRadiansPerDegree, end * kRadiansPerDegree};
}

bool ComputeEllipticDihedral(const CArrayPannelli& panels, int selected, const EllipticDihedralAngles& angles,
                             double tipHeightMM, CCadElement& out) {
  out.Reset(false, false);
  const CPannello* b = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!b || !last) return false;
  const double x0 = b->xStartMM, hR = b->elevationStartMM;
  const double xT = last->xEndMM, hT = tipHeightMM;
  const double m = std::fabs(hT - hR);
  if (m < kZeroDistance) return false;
  const double o = m * std::tan(angles.startRad);
  // From the ellipse's lowest point (start angle 0) up toward its vertical end.
  std::vector<Point> points =
      SampleArc(x0 - o, hT, xT - x0 + o, m, angles.startRad + kThreeQuarterTurn, angles.endRad + kThreeQuarterTurn);
  const double dx = x0 - points.front().x, dy = hR - points.front().y;
  for (Point& p : points) p = {p.x + dx, p.y + dy};
  // A tip below the root gives a negative height factor: the curve then falls toward the tip.
  if (!ScaleOnPoint(points, {x0, hR}, points.back(), {xT, hT})) return false;
  return SplineFromPoints(points, out);
}

}  // namespace wingui
