// The airfoil shape measures and changes on the buffer airfoil: camber line and half-thickness
// (each point against the other surface at the same x), their maxima, and the thickness, camber,
// high-point, leading-edge radius and trailing-edge gap changes, each followed by a re-spline.
#include <algorithm>
#include <cmath>

#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/airfoils/FoilGeometry.h"

namespace {

// Measures camber and thickness by pairing each contour point with the other surface at the same
// x, then reshapes the buffer by moving y values while x stays fixed. The setters turn a wanted
// thickness, camber or nose radius into factors for the scaling routines, while the high-point and
// gap changes work out their shifts directly. The buffer must be splined on entry, since the
// pairing solves on its spline, and each completed change splines it again for the next. Only the
// buffer is altered, so the current airfoil and the stored geometry results stay as they were.
double Value(const wing::FoilContour& c, const std::vector<double>& v, const std::vector<double>& d, double ss) {
  return CFoilGeometry::SplineValue(ss, v.data(), d.data(), c.s.data(), c.Count());
}

// The root of f on [a, b] where f changes sign, by secant steps safeguarded with bisection.
template <typename F>
double Root(F f, double a, double b) {
  // The caller must supply ends where f differs in sign; the loop then keeps the root between a
  // and b.
  double fa = f(a);
  double fb = f(b);
  for (int iter = 0; iter < 80 && std::abs(b - a) > 1e-13; ++iter) {
    double m = (iter % 3 != 2 && fb != fa) ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
    // Falls back to the midpoint when the secant lands on or outside the bracket. The negated test
    // also catches a NaN.
    if (!(m > std::min(a, b) && m < std::max(a, b))) m = 0.5 * (a + b);
    const double fm = f(m);
    if (fm == 0.0) return m;
    if ((fa < 0.0) == (fm < 0.0)) {
      a = m, fa = fm;
    } else {
      b = m, fb = fm;
    }
  }
  return std::abs(fa) < std::abs(fb) ? a : b;
}

// A function y(x) splined over strictly increasing x (repeated x keep their first value).
struct XSpline {
  std::vector<double> x, y, yp;
  XSpline(const std::vector<double>& xs, const std::vector<double>& ys) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      // Keeps x strictly increasing, which the spline's parameter needs; SortPairs can leave equal
      // x with different y.
      if (!x.empty() && xs[i] <= x.back()) continue;
      x.push_back(xs[i]);
      y.push_back(ys[i]);
    }
    yp.resize(x.size());
    if (!x.empty()) {
      CFoilGeometry::splind(y.data(), yp.data(), x.data(), static_cast<int>(x.size()), CFoilGeometry::kZeroThird,
                            CFoilGeometry::kZeroThird);
    }
  }
  double operator()(double at) const {
    if (x.empty()) return 0.0;
    // Outside the sampled range the end value is held, so the cubic is not extrapolated.
    return CFoilGeometry::SplineValue(std::clamp(at, x.front(), x.back()), y.data(), yp.data(), x.data(),
                                      static_cast<int>(x.size()));
  }
};

// The inverse of the piecewise-linear map that sends (x0, from, x1) to (x0, to, x1).
double UnmapHighPoint(double x, double x0, double from, double to, double x1) {
  // The strict bounds keep both divisors below positive; a peak or target outside them means no
  // remapping at all. With x0 = 0, from = 0.3, to = 0.4 and x1 = 1, an x of 0.4 reads the old 0.3,
  // 0.2 reads 0.15 and 0.7 reads 0.65.
  if (!(from > x0 && from < x1 && to > x0 && to < x1)) return x;
  if (x <= to) return x0 + (x - x0) * (from - x0) / (to - x0);
  return from + (x - to) * (x1 - from) / (x1 - to);
}

}  // namespace

// Lists the leading edge and then the nodes of one side in order towards the trailing edge, and
// solves x(s) = x in the first interval that brackets it. Where a surface passes the same x more
// than once, the crossing nearest the leading edge is used.
double CFoilGeometry::SurfaceYAtX(const wing::FoilContour& c, double sleIn, bool upper, double x) {
  const int n = c.Count();
  std::vector<double> params{sleIn};
  if (upper) {
    for (int i = n - 1; i >= 0; --i)
      if (c.s[i] < sleIn) params.push_back(c.s[i]);
  } else {
    for (int i = 0; i < n; ++i)
      if (c.s[i] > sleIn) params.push_back(c.s[i]);
  }
  const auto xAt = [&](double ss) { return Value(c, c.x, c.xp, ss) - x; };
  double nearest = params.front();
  for (std::size_t k = 0; k + 1 < params.size(); ++k) {
    const double fa = xAt(params[k]);
    const double fb = xAt(params[k + 1]);
    if (fa == 0.0) return Value(c, c.y, c.yp, params[k]);
    if ((fa < 0.0) != (fb < 0.0)) return Value(c, c.y, c.yp, Root(xAt, params[k], params[k + 1]));
    // Remembers the node closest in x in case no interval brackets the target, as happens when one
    // surface ends short of the other.
    if (std::abs(fb) < std::abs(xAt(nearest))) nearest = params[k + 1];
  }
  return Value(c, c.y, c.yp, nearest);  // beyond the surface: its nearest end
}

// Each contour point adds one sample to both lines, so upper and lower points are interleaved
// until SortPairs orders them. Below three points all four arrays come back empty.
wing::FoilCamberThickness CFoilGeometry::GetCamberThickness(const wing::FoilContour& c) const {
  wing::FoilCamberThickness r;
  const int n = c.Count();
  if (n < 3) return r;
  const double sl = FindLeadingEdge(c);
  const double xl = Value(c, c.x, c.xp, sl);
  const double yl = Value(c, c.y, c.yp, sl);
  const double xt = 0.5 * (c.x[0] + c.x[n - 1]);
  const double yt = 0.5 * (c.y[0] + c.y[n - 1]);
  const double slope = xt != xl ? (yt - yl) / (xt - xl) : 0.0;
  // The leading edge opens both lines with value 0, as the surfaces meet there; a node lying
  // exactly on it is skipped in the loop to avoid a second entry.
  r.xCamber.push_back(xl), r.yCamber.push_back(0.0);
  r.xThickness.push_back(xl), r.yThickness.push_back(0.0);
  for (int i = 0; i < n; ++i) {
    if (c.s[i] == sl) continue;
    const bool upper = c.s[i] < sl;
    const double yo = SurfaceYAtX(c, sl, !upper, c.x[i]);
    // With the chord on y = 0, an upper y of 0.08 and a lower y of -0.04 give a camber of 0.02 and
    // a half-thickness of 0.06.
    const double yu = upper ? c.y[i] : yo;
    const double yw = upper ? yo : c.y[i];
    // Camber is measured from the chord line through the leading edge and trailing-edge midpoint.
    r.xCamber.push_back(c.x[i]), r.yCamber.push_back(0.5 * (yu + yw) - (yl + slope * (c.x[i] - xl)));
    r.xThickness.push_back(c.x[i]), r.yThickness.push_back(0.5 * (yu - yw));
  }
  const double tolerance = 1e-7 * std::max(std::abs(xt - xl), 1e-30);
  SortPairs(tolerance, r.xCamber, r.yCamber);
  SortPairs(tolerance, r.xThickness, r.yThickness);
  return r;
}

// Searches by absolute value but returns the signed one, so negative camber keeps its sign. Empty
// input gives 0 for both results.
void CFoilGeometry::GetMaxPoint(const std::vector<double>& x, const std::vector<double>& y, double& xMax,
                                double& yMax) {
  xMax = yMax = 0.0;
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) return;
  std::size_t best = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (std::abs(y[i]) > std::abs(y[best])) best = i;
  xMax = x[best], yMax = y[best];
  // A maximum at either end has only one neighbour, so the sample itself is the answer.
  if (best == 0 || best + 1 >= n) return;
  // The vertex of the parabola through the largest value and its two neighbours.
  const double x0 = x[best - 1], x1 = x[best], x2 = x[best + 1];
  const double y0 = y[best - 1], y1 = y[best], y2 = y[best + 1];
  // Equal x would divide by zero in the slopes below.
  if (!(x0 < x1 && x1 < x2)) return;
  const double d01 = (y1 - y0) / (x1 - x0);
  const double d12 = (y2 - y1) / (x2 - x1);
  const double a = (d12 - d01) / (x2 - x0);
  if (a == 0.0) return;
  // Sets the derivative of the parabola in divided-difference form to zero. Points (0.2, 0.04),
  // (0.3, 0.06), (0.4, 0.06) give d01 = 0.2, d12 = 0 and a = -1, hence a vertex at 0.35 with the
  // value 0.0625.
  const double xv = std::clamp(0.5 * (x0 + x1) - d01 / (2.0 * a), x0, x2);
  xMax = xv;
  yMax = y0 + d01 * (xv - x0) + a * (xv - x0) * (xv - x1);
}

bool CFoilGeometry::SetThicknessCamber(double newThickness, double newCamber) {
  const wing::FoilCamberThickness ct = GetCamberThickness(buffer);
  double xc = 0, camber = 0, xt = 0, half = 0;
  GetMaxPoint(ct.xCamber, ct.yCamber, xc, camber);
  GetMaxPoint(ct.xThickness, ct.yThickness, xt, half);
  const double thickness = 2.0 * half;
  // No factor can give a flat plate thickness or a symmetric section camber: refused, unchanged.
  const bool noThickness = std::abs(thickness) < tolerance::kZeroFactor;
  const bool noCamber = std::abs(camber) < tolerance::kZeroFactor;
  if ((noThickness && std::abs(newThickness - thickness) > tolerance::kZeroFactor) ||
      (noCamber && std::abs(newCamber - camber) > tolerance::kZeroFactor))
    return false;
  // A vanishing measure that was asked to stay so gets factor 1, which avoids the division. Going
  // from 0.12 to 0.15 gives 1.25.
  const double tfac = noThickness ? 1.0 : newThickness / thickness;
  const double cfac = noCamber ? 1.0 : newCamber / camber;
  ScaleThicknessCamber(tfac, cfac);
  return true;
}

void CFoilGeometry::ScaleThicknessCamber(double thicknessFactor, double camberFactor) {
  const int n = buffer.Count();
  if (n < 3) return;
  const double sl = FindLeadingEdge(buffer);
  const double xl = Value(buffer, buffer.x, buffer.xp, sl);
  const double yl = Value(buffer, buffer.y, buffer.yp, sl);
  const double xt = 0.5 * (buffer.x[0] + buffer.x[n - 1]);
  const double yt = 0.5 * (buffer.y[0] + buffer.y[n - 1]);
  const double slope = xt != xl ? (yt - yl) / (xt - xl) : 0.0;
  // New values go to a separate array because SurfaceYAtX reads the old y and its spline for every
  // later point.
  std::vector<double> ynew(n);
  for (int i = 0; i < n; ++i) {
    const bool upper = buffer.s[i] < sl;
    const double yo = SurfaceYAtX(buffer, sl, !upper, buffer.x[i]);
    const double base = yl + slope * (buffer.x[i] - xl);
    const double camber = 0.5 * (buffer.y[i] + yo) - base;
    const double half = 0.5 * (buffer.y[i] - yo);  // signed: this point's side
    // For a lower point at -0.04 facing 0.08, with the chord on y = 0, camber is 0.02 and half is
    // -0.06. A thickness factor of 1.5 moves it to -0.07 and its partner to 0.11, so the camber
    // stays at 0.02.
    ynew[i] = base + camberFactor * camber + thicknessFactor * half;
  }
  buffer.y = ynew;
  buffer.Spline();
}

// The new positions are x values in buffer coordinates, not fractions of the chord. A chord tilted
// by more than one degree brings up a message, but the change still goes ahead.
bool CFoilGeometry::MoveHighPoints(double newCamberX, double newThicknessX) {
  const int n = buffer.Count();
  if (n < 3) return false;
  const double sl = FindLeadingEdge(buffer);
  const double xl = Value(buffer, buffer.x, buffer.xp, sl);
  const double yl = Value(buffer, buffer.y, buffer.yp, sl);
  const double xt = 0.5 * (buffer.x[0] + buffer.x[n - 1]);
  const double yt = 0.5 * (buffer.y[0] + buffer.y[n - 1]);
  const double angle = std::atan2(yt - yl, xt - xl) * 180.0 / kPi;
  if (std::abs(angle) > 1.0)
    platform::ShowMessage(platform::FormatString(platform::kStrHighPointRotated, {platform::FormatFixed(angle, 2)}));
  const wing::FoilCamberThickness ct = GetCamberThickness(buffer);
  double xc = 0, camber = 0, xth = 0, half = 0;
  GetMaxPoint(ct.xCamber, ct.yCamber, xc, camber);
  GetMaxPoint(ct.xThickness, ct.yThickness, xth, half);
  const XSpline camberLine(ct.xCamber, ct.yCamber);
  const XSpline thicknessLine(ct.xThickness, ct.yThickness);
  // Without real camber the position of its maximum is only rounding noise, so the camber line is
  // left alone.
  const bool hasCamber = std::abs(camber) >= tolerance::kZeroFactor;
  std::vector<double> ynew(n);
  for (int i = 0; i < n; ++i) {
    const double x = buffer.x[i];
    const double side = buffer.s[i] < sl ? 1.0 : -1.0;
    // Only the difference between the remapped and the present line is added, so a target equal to
    // the old position changes nothing.
    const double dc = hasCamber ? camberLine(UnmapHighPoint(x, xl, xc, newCamberX, xt)) - camberLine(x) : 0.0;
    const double dt = thicknessLine(UnmapHighPoint(x, xl, xth, newThicknessX, xt)) - thicknessLine(x);
    // A thickness change moves the two surfaces in opposite directions, whereas a camber change
    // moves them together.
    ynew[i] = buffer.y[i] + dc + side * dt;
  }
  buffer.y = ynew;
  buffer.Spline();
  return true;
}

bool CFoilGeometry::SetLeadingEdgeRadius(double newRadius, double blendDistance) {
  if (buffer.Count() < 3) return false;
  const double curvature = std::abs(Curvature(FindLeadingEdge(buffer), buffer));
  // Curvature is one over the radius, so this product is new radius over old: 0.03 times 50 gives
  // 1.5.
  const double radiusFactor = newRadius * curvature;
  // Refuses zero, negative, infinite and NaN factors before the square root is taken.
  if (!(radiusFactor > 0.0) || !std::isfinite(radiusFactor)) return false;
  // The lower limit on the blend distance keeps the division in the fade from meeting zero.
  ScaleLeadingEdge(radiusFactor, std::max(blendDistance, 0.001));
  return true;
}

void CFoilGeometry::ScaleLeadingEdge(double radiusFactor, double blendDistance) {
  const int n = buffer.Count();
  const double sl = FindLeadingEdge(buffer);
  const double xl = Value(buffer, buffer.x, buffer.xp, sl);
  const double xt = 0.5 * (buffer.x[0] + buffer.x[n - 1]);
  const double length = std::max(std::abs(xt - xl), 1e-30);
  // A round nose y^2 = 2 r x scaled in thickness by g has the radius g^2 r.
  const double noseFactor = std::sqrt(radiusFactor);
  std::vector<double> ynew(n);
  for (int i = 0; i < n; ++i) {
    const bool upper = buffer.s[i] < sl;
    const double yo = SurfaceYAtX(buffer, sl, !upper, buffer.x[i]);
    const double half = 0.5 * (buffer.y[i] - yo);
    // Points ahead of the leading edge in x count as lying on it and get the full change.
    const double xi = std::max(0.0, (buffer.x[i] - xl) / length);
    // The fade falls from 1 at the nose to 0 at the blend distance, reaching it with zero slope so
    // that no kink forms. At half the blend distance it is 0.25, so a nose factor of 1.2 thickens
    // the section there by 5 percent.
    const double fade = xi < blendDistance ? (1.0 - xi / blendDistance) * (1.0 - xi / blendDistance) : 0.0;
    ynew[i] = buffer.y[i] + (noseFactor - 1.0) * fade * half;
  }
  buffer.y = ynew;
  buffer.Spline();
}

// The gap is taken as the difference in y between the first and last points; their x values stay
// put.
bool CFoilGeometry::SetTrailingEdgeGap(double newGap, double blendDistance) {
  const int n = buffer.Count();
  if (n < 3) return false;
  const double sl = FindLeadingEdge(buffer);
  const double xl = Value(buffer, buffer.x, buffer.xp, sl);
  const double upperLength = buffer.x[0] - xl;
  const double lowerLength = buffer.x[n - 1] - xl;
  if (!(upperLength > 0.0 && lowerLength > 0.0)) return false;
  // The range keeps 1/d finite and the exponent below from turning positive. At d = 1 the exponent
  // vanishes and the fade is linear in x.
  const double d = std::clamp(blendDistance, 0.001, 1.0);
  const double change = newGap - (buffer.y[0] - buffer.y[n - 1]);
  for (int i = 0; i < n; ++i) {
    const bool upper = buffer.s[i] < sl;
    const double xi = std::clamp((buffer.x[i] - xl) / (upper ? upperLength : lowerLength), 0.0, 1.0);
    // At the trailing edge the fade is 1 whatever d is, so the gap is met in full. With d = 0.5 a
    // point at half length gets 0.5 * exp(-0.5), about 0.30.
    const double fade = xi * std::exp(-std::min((1.0 - xi) * (1.0 / d - 1.0), 15.0));
    // Each surface takes half the change: from 0.002 to 0.006 the upper end rises by 0.002 and the
    // lower end drops by as much. Writing in place works because the loop reads only x and s, and
    // the old gap was taken beforehand.
    buffer.y[i] += (upper ? 0.5 : -0.5) * change * fade;
  }
  buffer.Spline();
  return true;
}
