// The airfoil panel geometry's set-up and contour measures: loading the buffer into the current
// airfoil, the leading edge (the point farthest from the trailing-edge midpoint), opposite points,
// trailing-edge gap, normals, corner angles, area properties and the buffer's geometry results.
#include "wing/airfoils/FoilGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

// Splines the buffer contour, measures it and copies it into the current contour, whose leading
// edge, chord, trailing-edge gap, normals and panel angles are then derived together. The
// leading-edge and opposite-point searches work on the spline between nodes, so they need a
// contour whose arc lengths and derivatives are up to date; the area and corner measures read only
// the points. Results go to member fields that later steps read, so the order of calls inside
// Preprocess and SplineCurrent matters.
CFoilGeometry::CFoilGeometry() { Initialize(); }

void CFoilGeometry::Initialize() {
  buffer = wing::FoilContour{};
  current = wing::FoilContour{};
  nx.clear(), ny.clear(), apanel.clear();
  sle = xle = yle = xte = yte = chord = 0.0;
  ante = stations = dste = 0.0;
  sharp = false;
  sble = chordb = areab = radble = angbte = 0.0;
  ei11ba = ei22ba = apx1ba = apx2ba = 0.0;
  thickb = xthickb = cambrb = xcambrb = 0.0;
  npan = 140;
  cvpar = 1.0, cterat = 0.15, ctrrat = 0.2;
  // Equal limits leave the refinement ranges empty: PanelCurvature wants a position strictly
  // between them, and nothing lies between 1 and 1.
  xsref1 = xsref2 = xpref1 = xpref2 = 1.0;
  xbf = 1.0, ybf = 0.0, ddef = 0.0;
  lflap = lbflap = false;
}

void CFoilGeometry::Report(const std::string& text) const {
  if (messageSink) messageSink(text);
}

// Below three points it fails before anything changes. The spline must come first, because
// GeometryParameters reads arc lengths and derivatives without computing them.
bool CFoilGeometry::Preprocess() {
  if (buffer.Count() < 3) return false;
  buffer.Spline();
  GeometryParameters();
  xbf = 1.0, ybf = 0.0, ddef = 0.0;
  lflap = lbflap = false;
  return abcopy();
}

// Both refusals return before the current airfoil is touched, so it keeps its former points.
bool CFoilGeometry::abcopy() {
  const int nb = buffer.Count();
  if (nb < 2) {
    platform::ShowMessage(platform::kStrAbcopyNoBuffer);
    return false;
  }
  if (nb > kMaxCurrentNodes) {
    platform::ShowMessage(platform::FormatString(
        platform::kStrAbcopyTooManyPoints, {static_cast<long long>(kMaxCurrentNodes), static_cast<long long>(nb)}));
    return false;
  }
  current = wing::FoilContour{};
  for (int i = 0; i < nb; ++i) {
    const int n = current.Count();
    // Exact repeats of the last kept point are dropped, so a corner doubled in the buffer becomes
    // one node here: (0.5, 0.1), (0.5, 0.1), (0, 0) gives two nodes. Points that differ in the
    // last bit both stay.
    if (n > 0 && current.x[n - 1] == buffer.x[i] && current.y[n - 1] == buffer.y[i]) continue;
    current.x.push_back(buffer.x[i]);
    current.y.push_back(buffer.y[i]);
  }
  current.Resize(current.Count());
  SplineCurrent();
  return true;
}

// The order is binding: chord needs the leading edge, TrailingEdge compares the gap with chord,
// and PanelAngles uses both the sharp flag and the normals. Below two points the old measures stay
// in place.
void CFoilGeometry::SplineCurrent() {
  current.Spline();
  const int n = current.Count();
  if (n < 2) return;
  sle = FindLeadingEdge(current);
  xle = SplineValue(sle, current.x.data(), current.xp.data(), current.s.data(), n);
  yle = SplineValue(sle, current.y.data(), current.yp.data(), current.s.data(), n);
  xte = 0.5 * (current.x[0] + current.x[n - 1]);
  yte = 0.5 * (current.y[0] + current.y[n - 1]);
  chord = std::hypot(xte - xle, yte - yle);
  TrailingEdge();
  Normals();
  PanelAngles();
}

double CFoilGeometry::FindLeadingEdge(const wing::FoilContour& c) {
  const int n = c.Count();
  if (n < 3) return n > 0 ? c.s[0] : 0.0;
  const double xt = 0.5 * (c.x[0] + c.x[n - 1]);
  const double yt = 0.5 * (c.y[0] + c.y[n - 1]);
  int far = 1;
  double best = -1.0;
  // The end points are left out so that far always has a neighbour on each side to bound the
  // Newton search.
  for (int i = 1; i + 1 < n; ++i) {
    const double d = std::hypot(c.x[i] - xt, c.y[i] - yt);
    if (d > best) best = d, far = i;
  }
  // Newton on (r - r_te) . r' = 0, kept between the far point's neighbours.
  const double lo = c.s[far - 1];
  const double hi = c.s[far + 1];
  double ss = c.s[far];
  const double tolerance = 1e-9 * std::max(c.s[n - 1], 1e-30);
  for (int iter = 0; iter < 50; ++iter) {
    const double x = SplineValue(ss, c.x.data(), c.xp.data(), c.s.data(), n);
    const double y = SplineValue(ss, c.y.data(), c.yp.data(), c.s.data(), n);
    const double dx = SplineDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
    const double dy = SplineDerivative(ss, c.y.data(), c.yp.data(), c.s.data(), n);
    const double ddx = SplineSecondDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
    const double ddy = SplineSecondDerivative(ss, c.y.data(), c.yp.data(), c.s.data(), n);
    // This is half the derivative of the squared distance to the trailing-edge midpoint; it is
    // zero where the tangent is square to the line from that midpoint.
    const double res = (x - xt) * dx + (y - yt) * dy;
    const double dres = dx * dx + dy * dy + (x - xt) * ddx + (y - yt) * ddy;
    if (dres == 0.0) break;
    const double step = -res / dres;
    // The clamp keeps a wild step from reaching another extremum of the distance, such as one near
    // the trailing edge.
    ss = std::clamp(ss + step, lo, hi);
    if (std::abs(step) < tolerance) break;
  }
  return ss;
}

// Solves dx/ds = 0 near the interior node of smallest x. On a rotated airfoil this differs from
// FindLeadingEdge, which goes by distance from the trailing edge.
double CFoilGeometry::FindLeftmostPoint(const wing::FoilContour& c) {
  const int n = c.Count();
  if (n < 3) return n > 0 ? c.s[0] : 0.0;
  int left = 1;
  for (int i = 1; i + 1 < n; ++i) {
    if (c.x[i] < c.x[left]) left = i;
  }
  const double lo = c.s[left - 1];
  const double hi = c.s[left + 1];
  double ss = c.s[left];
  for (int iter = 0; iter < 50; ++iter) {
    const double dx = SplineDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
    const double ddx = SplineSecondDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
    if (ddx == 0.0) break;
    const double step = -dx / ddx;
    ss = std::clamp(ss + step, lo, hi);
    if (std::abs(step) < 1e-9 * c.s[n - 1]) break;
  }
  return ss;
}

// Finds the point on the other side with the same chordwise position, measured along the chord
// line as 0 at the leading edge and 1 at the trailing-edge midpoint. Rotation of the airfoil
// therefore does not matter.
double CFoilGeometry::OppositePoint(const wing::FoilContour& c, double sleIn, double si) {
  const int n = c.Count();
  if (n < 2) return si;
  const double* s = c.s.data();
  const double xl = SplineValue(sleIn, c.x.data(), c.xp.data(), s, n);
  const double yl = SplineValue(sleIn, c.y.data(), c.yp.data(), s, n);
  const double ux = 0.5 * (c.x[0] + c.x[n - 1]) - xl;
  const double uy = 0.5 * (c.y[0] + c.y[n - 1]) - yl;
  const double len2 = std::max(ux * ux + uy * uy, 1e-30);
  const auto chordwise = [&](double ss) {
    return ((SplineValue(ss, c.x.data(), c.xp.data(), s, n) - xl) * ux +
            (SplineValue(ss, c.y.data(), c.yp.data(), s, n) - yl) * uy) /
           len2;
  };
  const double target = chordwise(si);
  // The other side runs from the leading edge to the far end: bracket, then secant steps.
  double a = sleIn;
  double b = si < sleIn ? s[n - 1] : s[0];
  // The chordwise position at the leading edge is 0 by definition, so the residual there is just
  // minus the target.
  double fa = -target;
  double fb = chordwise(b) - target;
  // Without a sign change the other side never reaches the target, and the closer end is returned.
  // With a target of 1.002 and a far end at 0.998 the residuals are -1.002 and -0.004, so b wins.
  if (fa * fb > 0.0) return std::abs(fb) < std::abs(fa) ? b : a;
  for (int iter = 0; iter < 12 + 48; ++iter) {
    // Even passes take a secant step and odd passes bisect, so the bracket is halved at least
    // every second pass even when the secant stalls at one end.
    const double m = (iter % 2 == 0 && fb != fa) ? b - fb * (b - a) / (fb - fa) : 0.5 * (a + b);
    const double fm = chordwise(m) - target;
    if (std::abs(fm) < 1e-12) return m;
    if (fa * fm <= 0.0) {
      b = m, fb = fm;
    } else {
      a = m, fa = fm;
    }
  }
  return 0.5 * (a + b);
}

// Sorts by x and drops a pair only when both x and y are within tolerance of the last kept pair.
// Equal x with different y both survive, so callers get non-decreasing x, not strictly increasing
// x. The y array must be at least as long as x.
void CFoilGeometry::SortPairs(double tolerance, std::vector<double>& x, std::vector<double>& y) {
  std::vector<std::size_t> order(x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  std::vector<double> xs, ys;
  for (std::size_t k : order) {
    if (!xs.empty() && std::abs(x[k] - xs.back()) < tolerance && std::abs(y[k] - ys.back()) < tolerance) continue;
    xs.push_back(x[k]);
    ys.push_back(y[k]);
  }
  x.swap(xs);
  y.swap(ys);
}

// The enclosed area is signed: positive for a contour running anticlockwise, as upper surface
// first and lower surface second does. The points (1, 0), (0.5, 0.1), (0, 0), (0.5, -0.1) give
// cross terms 0.1, 0, 0, 0.1, hence an area of 0.1.
CFoilGeometry::AreaResult CFoilGeometry::AreaProperties(const wing::FoilContour& c, bool skinOnly) {
  AreaResult r;
  const int n = c.Count();
  if (n < 2) return r;
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;  // the trailing-edge gap closes the contour
    const double x0 = c.x[i], y0 = c.y[i], x1 = c.x[j], y1 = c.y[j];
    if (skinOnly) {
      // A thin skin of unit thickness: line integrals over the contour length.
      const double ds = std::hypot(x1 - x0, y1 - y0);
      const double xm = 0.5 * (x0 + x1), ym = 0.5 * (y0 + y1);
      r.area += ds, sx += xm * ds, sy += ym * ds;
      sxx += ym * ym * ds, syy += xm * xm * ds, sxy += xm * ym * ds;
      continue;
    }
    const double cross = x0 * y1 - x1 * y0;
    r.area += 0.5 * cross;
    sx += (x0 + x1) * cross / 6.0;
    sy += (y0 + y1) * cross / 6.0;
    sxx += (y0 * y0 + y0 * y1 + y1 * y1) * cross / 12.0;
    syy += (x0 * x0 + x0 * x1 + x1 * x1) * cross / 12.0;
    sxy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * cross / 24.0;
  }
  // Avoids dividing by zero for the centroid; two points, for example, enclose nothing and return
  // zeros.
  if (r.area == 0.0) return r;
  r.xCentroid = sx / r.area;
  r.yCentroid = sy / r.area;
  // The sums so far are about the origin; the parallel-axis terms move them to the centroid.
  r.ixx = sxx - r.area * r.yCentroid * r.yCentroid;
  r.iyy = syy - r.area * r.xCentroid * r.xCentroid;
  r.ixy = sxy - r.area * r.xCentroid * r.yCentroid;
  return r;
}

void CFoilGeometry::TrailingEdge() {
  const int n = current.Count();
  if (n < 2) return;
  const double dxte = current.x[0] - current.x[n - 1];
  const double dyte = current.y[0] - current.y[n - 1];
  // The bisector of the two trailing-edge tangents splits the gap into its normal and along parts.
  const double dxs = 0.5 * (-current.xp[0] + current.xp[n - 1]);
  const double dys = 0.5 * (-current.yp[0] + current.yp[n - 1]);
  // The start tangent was negated because it leaves the trailing edge, so both averaged tangents
  // point aft. With a bisector of (1, 0) and a vertical gap of 0.002, ante is 0.002 and stations
  // is 0.
  ante = dxs * dyte - dys * dxte;
  stations = dxs * dxte + dys * dyte;
  dste = std::hypot(dxte, dyte);
  // On a chord of 1 a gap of 0.00005 counts as sharp and one of 0.002 does not.
  sharp = dste < 0.0001 * chord;
}

// Turns the tangent a quarter turn clockwise, which points outward for this contour direction: on
// the upper surface the tangent (-1, 0) gives (0, 1).
void CFoilGeometry::Normals() {
  const int n = current.Count();
  nx.assign(n, 0.0);
  ny.assign(n, 0.0);
  for (int i = 0; i < n; ++i) {
    const double sx = current.yp[i];
    const double sy = -current.xp[i];
    const double len = std::max(std::hypot(sx, sy), 1e-30);
    nx[i] = sx / len;
    ny[i] = sy / len;
  }
  // At a corner both coincident points take the mean normal.
  for (int i = 0; i + 1 < n; ++i) {
    // Equal arc lengths mark a doubled point, whose two one-sided normals are averaged.
    if (current.s[i] != current.s[i + 1]) continue;
    const double mx = 0.5 * (nx[i] + nx[i + 1]);
    const double my = 0.5 * (ny[i] + ny[i + 1]);
    const double len = std::max(std::hypot(mx, my), 1e-30);
    nx[i] = nx[i + 1] = mx / len;
    ny[i] = ny[i + 1] = my / len;
  }
}

void CFoilGeometry::PanelAngles() {
  const int n = current.Count();
  apanel.assign(n, 0.0);
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = current.x[i + 1] - current.x[i];
    const double dy = current.y[i + 1] - current.y[i];
    // The angle is that of the inward normal, so a zero-length panel can borrow it by negating the
    // node's outward normal.
    apanel[i] = (dx == 0.0 && dy == 0.0) ? std::atan2(-ny[i], -nx[i]) : std::atan2(dx, -dy);
  }
  if (n >= 2) {
    // The closing panel across the trailing-edge gap, or the bisector direction when it is sharp.
    const double dx = current.x[0] - current.x[n - 1];
    const double dy = current.y[0] - current.y[n - 1];
    // Pi is also what a vertical gap yields: dx = 0 and dy = 0.002 give atan2(0, -0.002).
    apanel[n - 1] = sharp ? kPi : std::atan2(dx, -dy);
  }
}

// Returns the signed turn of largest size in degrees, positive to the left, with node 0 when no
// point bends. The trailing edge itself is not examined.
double CFoilGeometry::MaxCornerAngle(const wing::FoilContour& c, int& node) {
  double worst = 0.0;
  node = 0;
  for (int i = 1; i + 1 < c.Count(); ++i) {
    const double ax = c.x[i] - c.x[i - 1], ay = c.y[i] - c.y[i - 1];
    const double bx = c.x[i + 1] - c.x[i], by = c.y[i + 1] - c.y[i];
    const double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180.0 / kPi;
    if (std::abs(angle) > std::abs(worst)) worst = angle, node = i;
  }
  return worst;
}

// True means that some bend exceeds the tolerance, in either direction.
bool CFoilGeometry::CheckAngles() {
  int node = 0;
  return std::abs(MaxCornerAngle(current, node)) > kCornerAngleTolerance;
}

void CFoilGeometry::GeometryParameters() {
  const int n = buffer.Count();
  if (n < 3) return;
  sble = FindLeadingEdge(buffer);
  const double xl = SplineValue(sble, buffer.x.data(), buffer.xp.data(), buffer.s.data(), n);
  const double yl = SplineValue(sble, buffer.y.data(), buffer.yp.data(), buffer.s.data(), n);
  chordb = std::hypot(0.5 * (buffer.x[0] + buffer.x[n - 1]) - xl, 0.5 * (buffer.y[0] + buffer.y[n - 1]) - yl);
  const double curvature = std::abs(Curvature(sble, buffer));
  // A nearly flat nose reports radius 0 instead of a huge quotient; a curvature of 50 gives 0.02.
  radble = curvature < 0.001 * buffer.s[n - 1] ? 0.0 : 1.0 / curvature;
  // Trailing-edge angle: between the two end tangents, pointing back into the airfoil.
  const double a0 = std::atan2(buffer.yp[0], buffer.xp[0]);
  const double a1 = std::atan2(-buffer.yp[n - 1], -buffer.xp[n - 1]);
  // Taking the sine and cosine of the difference removes whole turns. End directions of 3.04 and
  // -3.04 differ by -6.08, which is 0.203 radians or about 11.6 degrees.
  angbte = std::abs(ContinuousAtan(std::sin(a1 - a0), std::cos(a1 - a0), 0.0)) * 180.0 / kPi;
  const AreaResult area = AreaProperties(buffer, false);
  areab = area.area;
  ei11ba = area.ixx, ei22ba = area.iyy;
  apx1ba = area.xCentroid, apx2ba = area.yCentroid;
  const wing::FoilCamberThickness ct = GetCamberThickness(buffer);
  GetMaxPoint(ct.xCamber, ct.yCamber, xcambrb, cambrb);
  double halfThickness = 0.0;
  GetMaxPoint(ct.xThickness, ct.yThickness, xthickb, halfThickness);
  // The thickness line stores half the distance between the surfaces, so 0.06 there means a
  // thickness of 0.12.
  thickb = 2.0 * halfThickness;
}
