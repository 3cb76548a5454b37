// The grid behind VessaNearestIndex. The nearest-point rule is order dependent (a candidate within
// the working tolerance W of the best replaces it when q lies more squarely across its tangent),
// so the grid cannot just hand back the minimum. It finds the smallest candidate distance m, then
// replays in chain order every candidate within m + band (band: a number of W). That replay is
// the scan's own sequence with the far candidates (beyond m + band) left out, and leaving them out
// changes nothing while the best stays at most m + band - W: a far candidate is then more than W
// further away and loses, and one that won before the first near candidate loses its place to it.
// A query whose replay climbs above that line (a chain of near ties) is answered by the scan.
#include "kernel/indexes/NearestIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/ReferenceScans.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"

using namespace vessa_nearest;

namespace {

// Boxes and cell bounds are widened by this fraction of the coordinates' size, covering rounding
// in the evaluated points and in the cell arithmetic.
constexpr double kRelativeSlack = 1e-9;
// Cells are about twice as wide as an edge's box on average, so that a query near a profile
// looks at a handful of edges; but never more than this many cells per edge (a profile along a
// curve leaves most of its box empty). While edges spanning many cells would register more than
// kRegistrationsPerEdge times the edge count, the cells double.
constexpr double kCellsPerEdgeBox = 2.0;
constexpr double kMostCellsPerEdge = 4.0;
constexpr std::size_t kRegistrationsPerEdge = 8;
// Cell indices of far-away queries are clamped here (far inside 64-bit arithmetic).
constexpr double kIndexLimit = 1e15;
// Up to this many edges a nearer-point question bounds every edge in turn: building the tree of
// their curves would cost more than the few questions asked of an offset's small source.
constexpr std::size_t kTreeAbove = 64;

double BoxDistance(const VessaPoint& q, const VessaBox& b) {
  const double dx = std::fmax(std::fmax(b.minX - q.x, q.x - b.maxX), 0.0);
  const double dy = std::fmax(std::fmax(b.minY - q.y, q.y - b.maxY), 0.0);
  return std::sqrt(dx * dx + dy * dy);
}

double SegmentDistance(const VessaPoint& q, const VessaPoint& a, const VessaPoint& b) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = q.x - a.x, vy = q.y - a.y;
  const double uu = ux * ux + uy * uy;
  const double t = uu > 0.0 ? std::clamp((vx * ux + vy * uy) / uu, 0.0, 1.0) : 0.0;
  const double dx = vx - t * ux, dy = vy - t * uy;
  return std::sqrt(dx * dx + dy * dy);
}

// The curve's hull points (its control points, in the plane) and how far the curve may stray
// beyond their convex hull (a spline's offset). False where no hull is known: paths, corners,
// arcs of half a turn or more or running past their stored half, weights that are not positive.
bool HullOf(const VessaCurve* c, std::vector<VessaPoint>& hull, double& beyond) {
  hull.clear();
  beyond = 0.0;
  if (!c->geometry) return false;
  if (c->kind == kVessaLine) {
    const VessaLine& l = *VessaCurveLine(c);
    for (const double t : {c->start.t, c->end.t}) hull.push_back({l.x0 + t * (l.x1 - l.x0), l.y0 + t * (l.y1 - l.y0)});
    return true;
  }
  if (c->kind == kVessaArc) {
    const VessaArc& arc = *VessaCurveArc(c);
    const double lo = std::fmin(c->start.t, c->end.t), hi = std::fmax(c->start.t, c->end.t);
    if (arc.degenerate || !(std::fabs(arc.bulge) < 1.0) || !(lo >= 0.0 && hi <= 1.0)) return false;
    double cp[9];
    VessaArcControlPoints(VessaArcGeomOf(arc), cp);
    if (!(cp[5] > 0.0)) return false;
    hull = {arc.start, {cp[3] / cp[5], cp[4] / cp[5]}, arc.end};
    return true;
  }
  if (!VessaKindIsSpline(c->kind)) return false;
  const VessaSpline& s = *VessaCurveSpline(c);
  if (!s.points || s.count < 1) return false;
  for (int i = 0; i < s.count; ++i) {
    const double w = s.points[3 * i + 2];
    if (!(w > 0.0)) return false;
    hull.push_back({s.points[3 * i] / w, s.points[3 * i + 1] / w});
  }
  beyond = std::fabs(s.offset);
  return true;
}

// A chord of the curve and the reach of its hull from it (see VessaNearestIndex::Entry): the
// distance from a segment is convex, so over the hull it is largest at a hull point.
double ChordReach(const VessaCurve* c, std::vector<VessaPoint>& hull, VessaPoint& a, VessaPoint& b) {
  double beyond = 0.0;
  a = b = VessaPoint{0.0, 0.0};
  if (!HullOf(c, hull, beyond)) return HUGE_VAL;
  a = hull.front();
  b = hull.back();
  double reach = 0.0;
  for (const VessaPoint& p : hull) reach = std::fmax(reach, SegmentDistance(p, a, b));
  reach += beyond;
  return std::isfinite(reach) ? reach : HUGE_VAL;
}

long long CellIndex(double v) {
  return static_cast<long long>(std::floor(std::fmax(-kIndexLimit, std::fmin(kIndexLimit, v))));
}

bool FiniteBox(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

}  // namespace

VessaNearestIndex::VessaNearestIndex(const VessaChain* chain, double band, bool grid) : chain_(chain), band_(band) {
  const VessaList* edges = chain ? chain->edges : nullptr;
  entries_.reserve(VessaListCount(edges));
  std::vector<VessaPoint> hull;
  for (VessaListNode* n = VessaListFirst(edges); n; n = VessaListNext(n)) {
    auto* e = static_cast<VessaEdge*>(VessaListData(n));
    if (!e->curve) continue;
    Entry entry{e, e->curve->extents, {}, {}, HUGE_VAL};
    entry.reach = ChordReach(e->curve, hull, entry.a, entry.b);
    entries_.push_back(entry);
  }
  ends_.assign(entries_.size(), Ends{});
  Build(grid);
}

void VessaNearestIndex::CellRange(const VessaBox& b, int& x0, int& y0, int& x1, int& y1) const {
  x0 = static_cast<int>(std::clamp<long long>(CellIndex((b.minX - slack_ - minX_) / cell_), 0, nx_ - 1));
  y0 = static_cast<int>(std::clamp<long long>(CellIndex((b.minY - slack_ - minY_) / cell_), 0, ny_ - 1));
  x1 = static_cast<int>(std::clamp<long long>(CellIndex((b.maxX + slack_ - minX_) / cell_), 0, nx_ - 1));
  y1 = static_cast<int>(std::clamp<long long>(CellIndex((b.maxY + slack_ - minY_) / cell_), 0, ny_ - 1));
}

template <class Fn>
void VessaNearestIndex::ForEachRegistration(Fn&& fn) const {
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    int x0, y0, x1, y1;
    CellRange(entries_[i].box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) fn(static_cast<std::size_t>(y) * nx_ + x, i);
    }
  }
}

void VessaNearestIndex::Build(bool grid) {
  if (entries_.empty()) return;
  VessaBox all = entries_.front().box;
  for (const Entry& e : entries_) {
    if (!FiniteBox(e.box)) return;  // no grid: every query takes the scan
    all = VessaBox{std::fmin(all.minX, e.box.minX), std::fmin(all.minY, e.box.minY), std::fmax(all.maxX, e.box.maxX),
                   std::fmax(all.maxY, e.box.maxY)};
  }
  const double size = std::fmax(std::fmax(std::fabs(all.minX), std::fabs(all.maxX)),
                                std::fmax(std::fabs(all.minY), std::fabs(all.maxY)));
  slack_ = kRelativeSlack * (1.0 + size);
  minX_ = all.minX - slack_;
  minY_ = all.minY - slack_;
  const double w = all.maxX - all.minX + 2.0 * slack_, h = all.maxY - all.minY + 2.0 * slack_;
  const double count = static_cast<double>(entries_.size());
  double boxes = 0.0;
  for (const Entry& e : entries_) boxes += std::fmax(e.box.maxX - e.box.minX, e.box.maxY - e.box.minY);
  const double fewest = kMostCellsPerEdge * count;
  cell_ = std::fmax(std::fmax(kCellsPerEdgeBox * boxes / count, std::sqrt(w * h / fewest)),
                    std::fmax(std::fmax(w, h) / fewest, slack_));
  if (!grid) cell_ = 2.0 * std::fmax(std::fmax(w, h), slack_);  // one cell holding every edge
  for (;;) {
    nx_ = static_cast<int>(w / cell_) + 1;
    ny_ = static_cast<int>(h / cell_) + 1;
    std::size_t registrations = 0;
    for (const Entry& e : entries_) {
      int x0, y0, x1, y1;
      CellRange(e.box, x0, y0, x1, y1);
      registrations += static_cast<std::size_t>(x1 - x0 + 1) * (y1 - y0 + 1);
    }
    if (registrations <= kRegistrationsPerEdge * entries_.size() || (nx_ == 1 && ny_ == 1)) break;
    cell_ *= 2.0;
  }
  // Compressed rows: count the registrations per cell, sum the counts into cell ends, then fill
  // each cell from its end backwards, which leaves every entry at its cell's start.
  cellStart_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
  ForEachRegistration([&](std::size_t cell, int) { ++cellStart_[cell]; });
  std::partial_sum(cellStart_.begin(), cellStart_.end(), cellStart_.begin());
  cellEntries_.resize(cellStart_.back());
  ForEachRegistration([&](std::size_t cell, int entry) { cellEntries_[--cellStart_[cell]] = entry; });
  seen_.assign(entries_.size(), 0);
}

const VessaNearestIndex::Ends& VessaNearestIndex::EndsOf(int entry) const {
  Ends& ends = ends_[entry];
  if (!ends.measured) {
    VessaEdge* e = entries_[entry].edge;
    ends.measured = true;
    const VessaPoint origin{0.0, 0.0};
    ends.ok[0] = Measure(origin, e, e->direction < 0 ? e->curve->end : e->curve->start, ends.n[0]);
    ends.ok[1] = Measure(origin, e, e->direction < 0 ? e->curve->start : e->curve->end, ends.n[1]);
  }
  return ends;
}

double VessaNearestIndex::Bound(int entry, const VessaPoint& q) const {
  const Entry& e = entries_[entry];
  return std::fmax(BoxDistance(q, e.box), SegmentDistance(q, e.a, e.b) - e.reach);
}

double VessaNearestIndex::Gather(int entry, const VessaPoint& q, bool withEnds) const {
  VessaEdge* e = entries_[entry].edge;
  double nearest = HUGE_VAL;
  Offer o{entry, 0, {}};
  auto keep = [&] {
    offers_.push_back(o);
    // A distance that is not a number would compare as the scan compares it, not as a minimum.
    nearest = std::isnan(o.n.distance) ? -HUGE_VAL : std::fmin(nearest, o.n.distance);
  };
  VessaParam foot{};
  VessaPoint f;
  if (VessaCurveProject(e->curve, q, &foot, f) && Measure(q, e, foot, o.n)) keep();
  if (withEnds) {
    const Ends& ends = EndsOf(entry);
    for (int k = 0; k < 2; ++k) {
      if (!ends.ok[k]) continue;
      o.order = 1 + k;
      o.n = ends.n[k];
      Remeasure(q, o.n);
      keep();
    }
  }
  return nearest;
}

bool VessaNearestIndex::EndsNearer(int entry, const VessaPoint& q, double r) const {
  const Ends& ends = EndsOf(entry);
  for (int k = 0; k < 2; ++k) {
    if (!ends.ok[k]) continue;
    Nearest n = ends.n[k];
    Remeasure(q, n);
    if (n.distance < r) return true;
  }
  return false;
}

bool VessaNearestIndex::FootNearer(int entry, const VessaPoint& q, double r) const {
  VessaEdge* e = entries_[entry].edge;
  VessaParam foot{};
  VessaPoint f;
  Nearest n;
  return VessaCurveProject(e->curve, q, &foot, f) && Measure(q, e, foot, n) && n.distance < r;
}

bool VessaNearestIndex::Replay(double limit, vessa_nearest::Nearest& best) const {
  std::sort(offers_.begin(), offers_.end(),
            [](const Offer& a, const Offer& b) { return a.entry != b.entry ? a.entry < b.entry : a.order < b.order; });
  const double w = g_vessaWorkingTolerance;
  for (const Offer& o : offers_) {
    if (o.n.distance > limit) continue;
    Consider(best, o.n);
    if (!(best.distance <= limit - w)) return false;
  }
  return true;
}

template <class Visit, class RingDone, class Reach>
bool VessaNearestIndex::WalkRings(const VessaPoint& q, double slack, Visit&& visit, RingDone&& ringDone,
                                  Reach&& reach) const {
  if (nx_ == 0 || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    stamp_ = 1;
  }
  const long long cx = CellIndex((q.x - minX_) / cell_), cy = CellIndex((q.y - minY_) / cell_);
  const long long lastX = nx_ - 1, lastY = ny_ - 1;
  const long long first = std::max({0LL, cx - lastX, -cx, cy - lastY, -cy});
  const long long last = std::max({std::llabs(cx), std::llabs(lastX - cx), std::llabs(cy), std::llabs(lastY - cy)});
  auto cell = [&](long long x, long long y) {
    const std::size_t c = static_cast<std::size_t>(y * nx_ + x);
    for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
      const int i = cellEntries_[k];
      if (seen_[i] == stamp_) continue;
      seen_[i] = stamp_;
      visit(i);
    }
  };
  for (long long ring = first; ring <= last; ++ring) {
    // Every cell of this ring and beyond lies at least (ring - 1) cells away from q.
    if (ring >= 1 && static_cast<double>(ring - 1) * cell_ - slack > reach()) break;
    for (long long y : {cy - ring, cy + ring}) {
      if (y < 0 || y > lastY) continue;
      for (long long x = std::max(0LL, cx - ring); x <= std::min(lastX, cx + ring); ++x) cell(x, y);
      if (ring == 0) break;
    }
    if (ring > 0) {
      for (long long x : {cx - ring, cx + ring}) {
        if (x < 0 || x > lastX) continue;
        for (long long y = std::max(0LL, cy - ring + 1); y <= std::min(lastY, cy + ring - 1); ++y) cell(x, y);
      }
    }
    if (!ringDone()) break;
  }
  return true;
}

bool VessaNearestIndex::Search(const VessaPoint& q, bool withEnds, double widen, vessa_nearest::Nearest& best) const {
  if (entries_.empty()) return true;  // no candidate at all, as the scan finds
  const double band = widen * band_ * g_vessaWorkingTolerance;
  const double slack = slack_ + kRelativeSlack * (std::fabs(q.x) + std::fabs(q.y));
  offers_.clear();
  ring_.clear();
  double nearest = HUGE_VAL;
  // A ring's new edges are measured nearest bound first, so that the bound falls early and the
  // farther edges of the ring are passed over unmeasured.
  auto visit = [&](int i) { ring_.push_back({Bound(i, q) - slack, i}); };
  auto measureRing = [&] {
    // Nearest bound first, taken off a heap one at a time: after the first few the bound passes
    // the rest, which are never ordered. (Pairs are unique, so the order is that of a full sort.)
    const auto farther = [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a > b; };
    std::make_heap(ring_.begin(), ring_.end(), farther);
    for (auto end = ring_.end(); end != ring_.begin(); --end) {
      if (ring_.front().first > nearest + band) break;
      std::pop_heap(ring_.begin(), end, farther);
      nearest = std::fmin(nearest, Gather((end - 1)->second, q, withEnds));
    }
    ring_.clear();
    return true;
  };
  if (!WalkRings(q, slack, visit, measureRing, [&] { return nearest + band; })) return false;
  if (nearest == -HUGE_VAL) return false;
  return Replay(nearest + band, best);
}

bool VessaNearestIndex::AnyNearer(const VessaPoint& q, double r) const {
  if (!(r > 0.0) || entries_.empty()) return false;
  const double slack = slack_ + kRelativeSlack * (std::fabs(q.x) + std::fabs(q.y));
  ring_.clear();
  bool found = false;
  // The ends cost no projection: all of a ring's ends are asked before its nearest feet.
  auto visit = [&](int i) {
    if (found) return;
    // The box alone passes over most edges without the chord's distance (the bound is never
    // below the box's distance; a box without one leaves it to the bound).
    if (BoxDistance(q, entries_[static_cast<std::size_t>(i)].box) - slack >= r) return;
    const double bound = Bound(i, q) - slack;
    if (!(bound < r)) return;
    if (EndsNearer(i, q, r))
      found = true;
    else
      ring_.push_back({bound, i});
  };
  auto feet = [&] {
    std::sort(ring_.begin(), ring_.end());
    for (const auto& [bound, i] : ring_) {
      if (found) break;
      found = FootNearer(i, q, r);
    }
    ring_.clear();
    return !found;
  };
  if (!g_vessaReferenceScans && entries_.size() <= kTreeAbove) {
    // Every edge bounded: the tree would leave out only edges the bound leaves out.
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) visit(i);
    feet();
    return found;
  }
  if (!g_vessaReferenceScans) {
    if (!tree_) {
      std::vector<const VessaCurve*> curves;
      for (const Entry& e : entries_) curves.push_back(e.edge->curve);
      tree_ = std::make_unique<VessaCurveTree>(std::move(curves));
    }
    // Every candidate nearer than r lies on a curve whose box comes within r of q.
    VessaBox at;
    VessaBoxFromPoint(at, q);
    tree_->QueryBox(at, r + slack, near_);
    for (int i : near_) visit(i);
    feet();
    return found;
  }
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (EndsNearer(i, q, r) || FootNearer(i, q, r)) return true;
  }
  return false;
}

void VessaNearestIndex::Find(const VessaPoint& q, bool withEnds, vessa_nearest::Nearest& best) const {
  // A replay fails when the first candidate in chain order lies within the working tolerance of
  // the band's edge; a wider band moves that edge, so a retry or two settles all but a few of
  // those queries for a handful of edges more instead of every edge of the chain.
  for (const double widen : {1.0, kRetryWidening, kRetryWidening * kRetryWidening}) {
    best = vessa_nearest::Nearest{};
    if (g_vessaReferenceScans || (widen > 1.0 && !(band_ > 0.0))) break;
    if (Search(q, withEnds, widen, best)) return;
  }
  if (!g_vessaReferenceScans) ++fallbacks_;
  best = vessa_nearest::Nearest{};
  ChainNearest(chain_, q, withEnds, best);
}

bool VessaNearestIndex::NearestPoint(const VessaPoint& q, bool withEnds, VessaChainPosition* position,
                                     VessaPoint& point) const {
  vessa_nearest::Nearest best;
  Find(q, withEnds, best);
  if (!best.found) return false;
  if (position) *position = best.position;
  point = best.point;
  return true;
}
