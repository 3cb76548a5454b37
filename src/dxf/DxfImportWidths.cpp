// 2-D polylines drawn with a width (a constant width, group 43, or the start and end widths of
// their vertices, groups 40 and 41) as the filled band they cover: regions bounded by the band's
// two sides. Straight segments meet in mitred corners; an arc's sides are arcs about its centre
// (sampled when the width changes along it). A whole band whose outline is simple is one region
// (a closed one with its inner side as a hole); any other band becomes one region per segment.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "dxf/import/DxfImportDetail.h"
#include "kernel/construction/Construct.h"

namespace dxf::importdetail {

namespace {

// The polyline flags of paths that are no 2-D outline: 3-D polylines, polygon and polyface meshes.
constexpr std::int16_t kNotPlanarFlags = 8 | 16 | 64;
// A bulge that is 0 to four decimals is straight, as for the centre line.
constexpr double kStraightBulge = 1e-4;
// Offset sides whose directions differ by less than this (radians) meet without a mitre: their
// crossing lies far away or nowhere.
constexpr double kLeastMitreTurn = 0.0314;
// Points of a sampled arc side per whole turn (at least kLeastArcSamples per arc).
constexpr int kArcSamplesPerTurn = 64;
constexpr int kLeastArcSamples = 3;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Station {
  VessaPoint p;
  double startWidth, endWidth, bulge;
};

// One side of the band along one segment: its points, each with the bulge of the piece that
// leaves it.
struct SideVertex {
  VessaPoint p;
  double bulge = 0.0;
};
using Side = std::vector<SideVertex>;

struct SegmentSides {
  Side left, right;
  bool straight = true;
};

VessaPoint Add(const VessaPoint& a, const VessaPoint& b, double f) { return {a.x + b.x * f, a.y + b.y * f}; }
bool Same(const VessaPoint& a, const VessaPoint& b) { return a.x == b.x && a.y == b.y; }

double WidthOf(double w) { return std::isfinite(w) && Usable(w) ? std::fabs(w) : 0.0; }

// The stations in file order with the widths the polyline draws with: a constant width replaces
// every vertex's own. A vertex at the place of the next one starts a segment of no length: the
// next one's widths and bulge carry on from there.
std::vector<Station> StationsOf(const DxfEntityHeader& header, const DxfPolylineData& polyline, bool closed) {
  const double constant = WidthOf(header.constantWidth);
  std::vector<Station> stations;
  for (auto it = polyline.vertices.rbegin(); it != polyline.vertices.rend(); ++it) {
    if (!Usable(it->x) || !Usable(it->y)) continue;
    Station s{{it->x, it->y}, WidthOf(it->startWidth), WidthOf(it->endWidth), Usable(it->bulge) ? it->bulge : 0.0};
    if (constant > 0.0) s.startWidth = s.endWidth = constant;
    if (std::fabs(s.bulge) < kStraightBulge) s.bulge = 0.0;
    if (!stations.empty() && Same(stations.back().p, s.p)) stations.pop_back();
    stations.push_back(s);
  }
  if (closed && stations.size() > 1 && Same(stations.back().p, stations.front().p)) stations.pop_back();
  return stations;
}

// The sides of the segment from a to b: left and right of the direction of travel, half the
// width away, both running from a's end to b's end.
SegmentSides SidesOf(const Station& a, const VessaPoint& b) {
  SegmentSides sides;
  const double chord = std::hypot(b.x - a.p.x, b.y - a.p.y);
  // The arc: included angle 4 atan(bulge), counter-clockwise when the bulge is positive. One
  // bulged so near a whole turn that its radius leaves the drawing's range is drawn straight.
  const double sweep = 4.0 * std::atan(a.bulge);
  const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  if (a.bulge == 0.0 || !Usable(radius)) {
    const VessaPoint normal{-(b.y - a.p.y) / chord, (b.x - a.p.x) / chord};
    sides.left = {{Add(a.p, normal, a.startWidth / 2)}, {Add(b, normal, a.endWidth / 2)}};
    sides.right = {{Add(a.p, normal, -a.startWidth / 2)}, {Add(b, normal, -a.endWidth / 2)}};
    return sides;
  }
  sides.straight = false;
  const VessaPoint middle{(a.p.x + b.x) / 2, (a.p.y + b.y) / 2};
  const double toCentre = radius * std::cos(sweep / 2.0);  // signed: beyond the chord for a long arc
  const VessaPoint chordLeft{-(b.y - a.p.y) / chord, (b.x - a.p.x) / chord};
  const VessaPoint centre = Add(middle, chordLeft, sweep > 0 ? toCentre : -toCentre);
  const double start = std::atan2(a.p.y - centre.y, a.p.x - centre.x);
  // The left side of a counter-clockwise arc lies towards its centre.
  const double inward = sweep > 0 ? 1.0 : -1.0;
  const auto at = [&](double t, double sign) {
    const double angle = start + sweep * t;
    const double half = (a.startWidth + (a.endWidth - a.startWidth) * t) / 2;
    const double r = radius - sign * inward * half;
    return VessaPoint{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
  };
  const double widest = std::max(a.startWidth, a.endWidth) / 2;
  if (a.startWidth == a.endWidth && widest < radius) {
    // Concentric arcs of the same sweep: the same bulge.
    sides.left = {{at(0, 1), a.bulge}, {at(1, 1)}};
    sides.right = {{at(0, -1), a.bulge}, {at(1, -1)}};
    return sides;
  }
  const int samples =
      std::max(kLeastArcSamples, static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kArcSamplesPerTurn)));
  for (int i = 0; i <= samples; ++i) {
    const double t = static_cast<double>(i) / samples;
    sides.left.push_back({at(t, 1)});
    sides.right.push_back({at(t, -1)});
  }
  return sides;
}

// Where the lines through the two straight sides cross; false when they run (nearly) the same way.
bool Mitre(const Side& into, const Side& out, VessaPoint& corner) {
  const VessaPoint u{into[1].p.x - into[0].p.x, into[1].p.y - into[0].p.y};
  const VessaPoint v{out[1].p.x - out[0].p.x, out[1].p.y - out[0].p.y};
  const double cross = u.x * v.y - u.y * v.x;
  const double turn = std::atan2(std::fabs(cross), u.x * v.x + u.y * v.y);
  if (!(turn >= kLeastMitreTurn) || std::fabs(std::fabs(turn) - std::numbers::pi) < kLeastMitreTurn) return false;
  const VessaPoint w{out[0].p.x - into[0].p.x, out[0].p.y - into[0].p.y};
  const double t = (w.x * v.y - w.y * v.x) / cross;
  corner = Add(into[0].p, u, t);
  return Usable(corner.x) && Usable(corner.y);
}

void JoinMitred(SegmentSides& into, SegmentSides& out) {
  if (!into.straight || !out.straight) return;
  VessaPoint corner{0, 0};
  if (Mitre(into.left, out.left, corner)) into.left.back().p = out.left.front().p = corner;
  if (Mitre(into.right, out.right, corner)) into.right.back().p = out.right.front().p = corner;
}

Side Reversed(const Side& side) {
  Side back;
  for (std::size_t i = side.size(); i-- > 0;) {
    const double bulge = i > 0 ? -side[i - 1].bulge : 0.0;
    back.push_back({side[i].p, bulge});
  }
  return back;
}

// Appends side to ring; a side that starts where the ring ends goes on from there, any other is
// reached by a straight piece.
void Append(Side& ring, const Side& side) {
  for (const SideVertex& v : side) {
    if (!ring.empty() && Same(ring.back().p, v.p)) {
      ring.back().bulge = v.bulge;
      continue;
    }
    ring.push_back(v);
  }
}

// A closed polyline element through the ring, back to its first point.
bool LoopElement(const Side& ring, CCadElement& loop) {
  if (ring.size() < 3) return false;
  VessaCurvePtr path(VessaCurveNewPathAt(ring.front().p, static_cast<int>(ring.size()) + 1));
  if (!path || !loop.SetGeometry(kTypePolyline, std::move(path), std::monostate{})) return false;
  for (std::size_t i = 1; i <= ring.size(); ++i) {
    const VessaPoint& p = ring[i % ring.size()].p;
    loop.AppendVertexBulge(p.x, p.y, ring[i - 1].bulge);
  }
  loop.UpdateCurveExtents();
  return loop.GetCurve() != nullptr;
}

// A region bounded by outer (with inner as its hole when given) appended to target; false, with
// nothing left behind, when the loops do not make one.
bool AppendRegion(CVessaCurves& target, const DxfEntityImporter::Properties& properties, const Side& outer,
                  const Side* inner) {
  CCadElement boundary(0), hole(0);
  if (!LoopElement(outer, boundary) || (inner && !LoopElement(*inner, hole))) return false;
  CCadElement& region = AppendElement(target, properties);
  if (region.SetRegion(boundary, true, false, 0) == 0 || !region.GetCurve() ||
      (inner && region.AddHole(hole, true, false, 0) == 0)) {
    target.RemoveLast();
    return false;
  }
  return true;
}

double RingArea(const Side& ring) {
  CCadElement loop(0);
  return LoopElement(ring, loop) ? std::fabs(RegionPathSignedArea(loop.GetCurve())) : 0.0;
}

// The whole band as one region: an open one round its left side and back along its right; a
// closed one is the ring between its two sides. False, nothing appended, when that outline is not
// simple.
bool AppendWholeBand(CVessaCurves& target, const DxfEntityImporter::Properties& properties,
                     const std::vector<SegmentSides>& segments, bool closed) {
  Side left, right;
  for (const SegmentSides& s : segments) {
    Append(left, s.left);
    Append(right, s.right);
  }
  if (closed) {
    if (left.size() > 1 && Same(left.front().p, left.back().p)) left.pop_back();
    if (right.size() > 1 && Same(right.front().p, right.back().p)) right.pop_back();
    const bool leftOutside = RingArea(left) >= RingArea(right);
    return AppendRegion(target, properties, leftOutside ? left : right, leftOutside ? &right : &left);
  }
  Side ring = left;
  Append(ring, Reversed(right));
  if (Same(ring.front().p, ring.back().p)) ring.pop_back();
  return AppendRegion(target, properties, ring, nullptr);
}

}  // namespace

bool ImportWidePolyline(const DxfEntityImporter& importer, CVessaCurves& target, const DxfEntityHeader& header,
                        const DxfPolylineData& polyline) {
  if ((polyline.flags & kNotPlanarFlags) != 0) return false;
  const bool closed = (polyline.flags & kDxfPolylineClosed) != 0;
  const std::vector<Station> stations = StationsOf(header, polyline, closed);
  const std::size_t segmentCount =
      closed ? stations.size() : stations.size() - std::min<std::size_t>(1, stations.size());
  if (stations.size() < 2 || segmentCount == 0) return false;
  const bool wide = std::any_of(stations.begin(), stations.begin() + static_cast<long>(segmentCount),
                                [](const Station& s) { return s.startWidth > 0.0 || s.endWidth > 0.0; });
  if (!wide) return false;

  std::vector<SegmentSides> segments;
  for (std::size_t i = 0; i < segmentCount; ++i)
    segments.push_back(SidesOf(stations[i], stations[(i + 1) % stations.size()].p));
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) JoinMitred(segments[i], segments[i + 1]);
  if (closed && segments.size() > 2) JoinMitred(segments.back(), segments.front());

  const DxfEntityImporter::Properties properties = importer.PropertiesOf(header);
  if (AppendWholeBand(target, properties, segments, closed)) return true;
  // A band that crosses or touches itself: each segment's piece on its own.
  bool any = false;
  for (const SegmentSides& s : segments) {
    Side ring = s.left;
    Append(ring, Reversed(s.right));
    if (ring.size() > 1 && Same(ring.front().p, ring.back().p)) ring.pop_back();
    any = AppendRegion(target, properties, ring, nullptr) || any;
  }
  return any;
}

}  // namespace dxf::importdetail
