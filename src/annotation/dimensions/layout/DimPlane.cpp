// Plane helpers of the dimension layouts: text box outline and containment, segment and line
// crossings, and the text-angle wrap. Crossings are found per box edge with a small slack so a
// segment ending exactly on the outline still meets it.
#include "annotation/dimensions/layout/DimPlane.h"

#include <algorithm>
#include <cmath>

using namespace annotation;

namespace {

// A wrap of a value beyond this is not a turned angle but garbage.
constexpr double kWrapLimit = 100.0;

// Positive when b lies counter-clockwise from a, zero when the two are parallel or either has no
// length.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Parameters (s on a-b, t on c-d) where the two segments meet; none when parallel or apart.
std::optional<std::pair<double, double>> SegmentParams(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c,
                                                       const VessaPoint& d) {
  // Solves a + s * r = c + t * q. Taking the cross product of both sides with q drops t and gives
  // s; taking it with r drops s and gives t.
  const double rx = b.x - a.x, ry = b.y - a.y;
  const double qx = d.x - c.x, qy = d.y - c.y;
  const double den = Cross(rx, ry, qx, qy);
  // den is |r| * |q| * sin of the angle between them, so dividing out the lengths makes this a
  // test on the sine alone, equal for short and long segments. The floor keeps scale above zero,
  // so a segment without length is turned away here before the divisions by den.
  const double scale = std::max(std::hypot(rx, ry) * std::hypot(qx, qy), kDimZero);
  if (std::fabs(den) <= kDimZero * scale) return std::nullopt;
  const double s = Cross(c.x - a.x, c.y - a.y, qx, qy) / den;
  const double t = Cross(c.x - a.x, c.y - a.y, rx, ry) / den;
  // kDimZero is a length while s and t are fractions of a segment, so the slack is divided by the
  // segment's length: on a segment 50 long it is kDimZero / 50.
  const double slackS = kDimZero / std::max(std::hypot(rx, ry), kDimZero);
  const double slackT = kDimZero / std::max(std::hypot(qx, qy), kDimZero);
  if (s < -slackS || s > 1.0 + slackS || t < -slackT || t > 1.0 + slackT) return std::nullopt;
  // A hit accepted within the slack is pulled back onto the segment, so points computed from s or
  // t never lie beyond its ends.
  return std::make_pair(std::clamp(s, 0.0, 1.0), std::clamp(t, 0.0, 1.0));
}

}  // namespace

DimBox annotation::MakeDimTextBox(const VessaPoint& centre, double width, double height, double scaledGap,
                                  double angle) {
  // The gap counts in full on both sides: width 10, height 4 and gap 1 give half sizes 6 and 3.
  return {centre, scaledGap + width / 2.0, scaledGap + height / 2.0, angle};
}

std::array<VessaPoint, 5> annotation::DimBoxOutline(const DimBox& box) {
  const double c = std::cos(box.angle), s = std::sin(box.angle);
  const double hw = box.halfWidth, hh = box.halfHeight;
  const VessaPoint local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  std::array<VessaPoint, 5> out{};
  for (int i = 0; i < 4; ++i) {
    out[i] = {box.centre.x + local[i].x * c - local[i].y * s, box.centre.y + local[i].x * s + local[i].y * c};
  }
  // The repeated corner lets callers take edge i as out[i] to out[i + 1] for i from 0 to 3 without
  // wrapping the index.
  out[4] = out[0];
  return out;
}

std::vector<VessaPoint> annotation::DimSegmentBoxCrossings(const VessaPoint& a, const VessaPoint& b,
                                                           const DimBox& box) {
  const std::array<VessaPoint, 5> outline = DimBoxOutline(box);
  std::vector<std::pair<double, VessaPoint>> hits;
  for (int i = 0; i < 4; ++i) {
    // A segment running along an edge is parallel to it and gives no hit there; the two
    // neighbouring edges report the corners it reaches.
    const auto params = SegmentParams(a, b, outline[i], outline[i + 1]);
    if (!params) continue;
    const VessaPoint p{a.x + params->first * (b.x - a.x), a.y + params->first * (b.y - a.y)};
    // A corner belongs to two edges and would be found twice. The linear layout tests for exactly
    // two hits, so a duplicate would make a plain crossing look like something else.
    const bool seen =
        std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return DimManhattan(h.second, p) <= kDimZero; });
    if (!seen) hits.emplace_back(params->first, p);
  }
  // Hits arrive in outline order. Sorting by the parameter on a-b puts the one nearest a first,
  // which the text leader relies on when it takes the front hit.
  std::sort(hits.begin(), hits.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<VessaPoint> out;
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}

bool annotation::DimBoxContains(const DimBox& box, const VessaPoint& p) {
  const double c = std::cos(box.angle), s = std::sin(box.angle);
  const double dx = p.x - box.centre.x, dy = p.y - box.centre.y;
  // Projects p onto the box's own axes, which undoes the turn. With angle pi/2 and p 5 above the
  // centre, along is 5 and across is 0, so p is tested against the half width.
  const double along = dx * c + dy * s;
  const double across = -dx * s + dy * c;
  return std::fabs(along) <= box.halfWidth + kDimZero && std::fabs(across) <= box.halfHeight + kDimZero;
}

std::optional<VessaPoint> annotation::DimCrossConstructionLines(const VessaPoint& p, double angleP, double halfLengthP,
                                                                const VessaPoint& q, double angleQ,
                                                                double halfLengthQ) {
  const VessaPoint dp{std::cos(angleP), std::sin(angleP)};
  const VessaPoint dq{std::cos(angleQ), std::sin(angleQ)};
  const VessaPoint a = DimAt(p, dp, -halfLengthP), b = DimAt(p, dp, halfLengthP);
  const VessaPoint c = DimAt(q, dq, -halfLengthQ), d = DimAt(q, dq, halfLengthQ);
  const auto params = SegmentParams(a, b, c, d);
  if (!params) return std::nullopt;
  return VessaPoint{a.x + params->first * (b.x - a.x), a.y + params->first * (b.y - a.y)};
}

bool annotation::DimSegmentsCross(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, const VessaPoint& d) {
  return SegmentParams(a, b, c, d).has_value();
}

double annotation::DimDistanceToSegment(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double rx = b.x - a.x, ry = b.y - a.y;
  const double len2 = rx * rx + ry * ry;
  // len2 is a squared length, hence the squared tolerance. A segment this short counts as the
  // point a, which also avoids dividing by zero.
  if (len2 <= kDimZero * kDimZero) return DimDistance(p, a);
  // Clamping makes the nearer end count when the foot of the perpendicular falls outside. For a
  // (0, 0), b (10, 0) and p (13, 4), t is 1.3, becomes 1, and the distance is 5.
  const double t = std::clamp(((p.x - a.x) * rx + (p.y - a.y) * ry) / len2, 0.0, 1.0);
  return DimDistance(p, {a.x + t * rx, a.y + t * ry});
}

double annotation::DimWrapIntoRange(double value, double low, double high) {
  // Also bounds the stepping below: an infinite value would never come into range.
  if (!std::isfinite(value) || std::fabs(value) > kWrapLimit) return 0.0;
  const double period = std::fabs(high - low);
  // With no width to step by, the loops could run forever, so the value is returned as it is.
  if (period <= kDimZero) return value;
  while (value > high) value -= period;
  while (value < low) value += period;
  return value;
}

double annotation::DimDistance(const VessaPoint& a, const VessaPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double annotation::DimManhattan(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
}

VessaPoint annotation::DimUnit(const VessaPoint& a, const VessaPoint& b) {
  const double len = DimDistance(a, b);
  // Callers may pass the zero vector straight to DimAt, which then returns its start point
  // unmoved.
  if (len <= kDimZero) return {0.0, 0.0};
  return {(b.x - a.x) / len, (b.y - a.y) / len};
}
