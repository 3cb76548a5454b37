// The parts of a raw offset that no answer can hold, found before the crossing search: where a
// raw line or arc lies nearer to the source than d by a clear margin (inside the band of that
// radius about a source line, or the disc about a source edge's end), every point is invalid. On
// a dense outline offset far (spikes closer together than the distance) the raw offset crosses
// itself about n^2 times, nearly all inside such parts; leaving them out of the search keeps the
// crossings near the answer. Validity changes only where a raw curve meets another one at the
// distance, never inside a part nearer than that, so the crossings the search still finds are
// judged as before and the stretches kept are the same.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/offsets/OffsetCleanupInternal.h"
#include "kernel/splines/Spline.h"

using namespace vessa_cleanup;

namespace {

// A part counts as near when it lies this many working tolerances inside the distance: far more
// than the validity test's own reach (a few tolerances), so a pruned point is invalid beyond doubt
// and lies well away from every crossing where validity changes.
constexpr double kClearWidths = 100.0;
// Near parts shorter than this many working tolerances are not cut out of an edge; the edges left
// between two cuts are at least as long.
constexpr double kShortestCutWidths = 1000.0;

using Interval = std::pair<double, double>;

// A raw line or arc as a function of its parameter over [lo, hi], with the parameter intervals
// where it comes nearer than r to a point or a segment, in closed form.
class Carrier {
 public:
  // False for anything but a line or a plain arc within one turn's parameters.
  bool Set(const VessaCurve* c) {
    lo_ = std::fmin(c->start.t, c->end.t);
    hi_ = std::fmax(c->start.t, c->end.t);
    if (!(hi_ > lo_)) return false;
    if (c->kind == kVessaLine && c->geometry) {
      const VessaLine& l = *VessaCurveLine(c);
      line_ = true;
      p0_ = {l.x0, l.y0};
      u_ = {l.x1 - l.x0, l.y1 - l.y0};
      return u_.x != 0.0 || u_.y != 0.0;
    }
    if (c->kind != kVessaArc || !c->geometry || lo_ < 0.0 || hi_ > 1.0) return false;
    const VessaArc& arc = *VessaCurveArc(c);
    if (arc.degenerate) return false;
    line_ = false;
    const VessaArcGeom geom = VessaArcGeomOf(arc);
    radius_ = VessaArcRadius(geom);
    VessaArcCentre(geom, p0_);
    VessaPoint middle{};
    VessaArcPointTangent(geom, 0.5, &middle, nullptr);
    u_ = {(middle.x - p0_.x) / radius_, (middle.y - p0_.y) / radius_};
    // t = 1/2 + tan(phi/2) / (2 tan(sweep/4)), phi the angle from the middle the way the arc runs.
    halfTurn_ = 0.5 / arc.bulge;
    return radius_ > 0.0 && std::isfinite(radius_) && std::isfinite(halfTurn_) && std::isfinite(u_.x) &&
           std::isfinite(u_.y);
  }

  double Lo() const { return lo_; }
  double Hi() const { return hi_; }

  // The parts nearer than r to the point c, appended (clipped to [lo, hi]).
  void NearPoint(const VessaPoint& c, double r, std::vector<Interval>& out) const {
    if (line_) {
      const VessaPoint w{p0_.x - c.x, p0_.y - c.y};
      const double a = u_.x * u_.x + u_.y * u_.y, b = u_.x * w.x + u_.y * w.y;
      const double disc = b * b - a * (w.x * w.x + w.y * w.y - r * r);
      if (!(disc > 0.0)) return;
      const double root = std::sqrt(disc);
      Add((-b - root) / a, (-b + root) / a, out);
      return;
    }
    const VessaPoint w{c.x - p0_.x, c.y - p0_.y};
    const double D = std::sqrt(w.x * w.x + w.y * w.y);
    if (!(D > 0.0)) {
      if (radius_ < r) Add(lo_, hi_, out);
      return;
    }
    // The circle's points nearer than r to c: those within angle phi of the direction to c.
    const double cosPhi = (radius_ * radius_ + D * D - r * r) / (2.0 * radius_ * D);
    if (!(cosPhi < 1.0)) return;
    if (!(cosPhi > -1.0)) {
      Add(lo_, hi_, out);
      return;
    }
    const double sinPhi = std::sqrt(1.0 - cosPhi * cosPhi);
    const VessaPoint a{w.x / D, w.y / D};
    const VessaPoint e1{a.x * cosPhi + a.y * sinPhi, a.y * cosPhi - a.x * sinPhi};
    const VessaPoint e2{a.x * cosPhi - a.y * sinPhi, a.y * cosPhi + a.x * sinPhi};
    double t1 = 0.0, t2 = 0.0;
    if (!ParamOf(e1, t1) || !ParamOf(e2, t2)) return;
    if (t1 > t2) std::swap(t1, t2);
    // The window holds the direction opposite the arc's middle: it covers both ends' sides.
    if (-(a.x * u_.x + a.y * u_.y) > cosPhi) {
      Add(-HUGE_VAL, t1, out);
      Add(t2, HUGE_VAL, out);
    } else {
      Add(t1, t2, out);
    }
  }

  // The parts nearer than r to the segment a-b. An arc asks the segment's start only (on a closed
  // source the end starts the next edge, asked in its turn).
  void NearSegment(const VessaPoint& a, const VessaPoint& b, double r, std::vector<Interval>& out) const {
    if (!line_) {
      NearPoint(a, r, out);
      return;
    }
    // The band is convex: the parts near its two end discs and its middle rectangle join into
    // one interval, their hull.
    std::vector<Interval>& parts = scratch_;
    parts.clear();
    NearPoint(a, r, parts);
    NearPoint(b, r, parts);
    const double length = VessaPointDistance(a, b);
    if (length > 0.0) {
      const VessaPoint v{(b.x - a.x) / length, (b.y - a.y) / length};
      const VessaPoint w{p0_.x - a.x, p0_.y - a.y};
      double lo = lo_, hi = hi_;
      Between(w.x * v.x + w.y * v.y, u_.x * v.x + u_.y * v.y, 0.0, length, lo, hi);
      Between(w.y * v.x - w.x * v.y, u_.y * v.x - u_.x * v.y, -r, r, lo, hi);
      if (hi > lo) parts.push_back({lo, hi});
    }
    if (parts.empty()) return;
    Interval hull = parts[0];
    for (const Interval& p : parts) hull = {std::fmin(hull.first, p.first), std::fmax(hull.second, p.second)};
    out.push_back(hull);
  }

 private:
  void Add(double a, double b, std::vector<Interval>& out) const {
    a = std::fmax(a, lo_);
    b = std::fmin(b, hi_);
    if (b > a) out.push_back({a, b});
  }

  // Narrows [lo, hi] to the t with f0 + f1 t strictly between low and high.
  static void Between(double f0, double f1, double low, double high, double& lo, double& hi) {
    if (f1 == 0.0) {
      if (!(f0 > low && f0 < high)) hi = lo;
      return;
    }
    double a = (low - f0) / f1, b = (high - f0) / f1;
    if (a > b) std::swap(a, b);
    lo = std::fmax(lo, a);
    hi = std::fmin(hi, b);
  }

  // The arc parameter of the circle point in direction e (unit); false straight opposite the
  // middle, where no finite parameter reaches.
  bool ParamOf(const VessaPoint& e, double& t) const {
    const double along = 1.0 + (e.x * u_.x + e.y * u_.y);
    if (!(along > 1e-12)) return false;
    t = 0.5 + halfTurn_ * (u_.x * e.y - u_.y * e.x) / along;
    return std::isfinite(t);
  }

  bool line_ = true;
  // Line: p0 + t u. Arc: p0 the centre, u the unit direction to the middle.
  VessaPoint p0_{}, u_{};
  double radius_ = 0.0, halfTurn_ = 0.0;
  double lo_ = 0.0, hi_ = 0.0;
  mutable std::vector<Interval> scratch_;
};

// Sorted, disjoint union of the intervals.
void Merge(std::vector<Interval>& parts) {
  std::sort(parts.begin(), parts.end());
  std::size_t kept = 0;
  for (const Interval& p : parts) {
    if (kept > 0 && p.first <= parts[kept - 1].second) {
      parts[kept - 1].second = std::fmax(parts[kept - 1].second, p.second);
    } else {
      parts[kept++] = p;
    }
  }
  parts.resize(kept);
}

bool Whole(const std::vector<Interval>& merged, const Carrier& k) {
  return merged.size() == 1 && merged[0].first <= k.Lo() && merged[0].second >= k.Hi();
}

// The source's edges as features (a line's band, any other edge's start: on a closed source every
// corner starts an edge), and a tree over their curves to find those near a raw curve.
class SourceFeatures {
 public:
  explicit SourceFeatures(const VessaChain* source) {
    std::vector<const VessaCurve*> curves;
    for (VessaListNode* n = VessaListFirst(source->edges); n; n = VessaListNext(n)) {
      const VessaEdge* e = EdgeOf(n);
      VessaPoint a{}, b{};
      if (!e->curve || !VessaEdgeStartPoint(e, a) || !VessaEdgeEndPoint(e, b)) continue;
      curves.push_back(e->curve);
      features_.push_back({a, b, e->curve->kind == kVessaLine});
    }
    tree_ = std::make_unique<VessaCurveTree>(std::move(curves));
  }

  // The parts of the raw curve nearer than r to the source (sorted, disjoint), as far as the
  // source edges within reach of it tell. Raw curves come in the order they run, and the edges
  // near one are mostly near the next: those round the last one that held a curve whole are
  // asked first, and settle most curves without a search.
  void Near(const VessaCurve* raw, const Carrier& k, double reach, double r, std::vector<Interval>& parts) {
    parts.clear();
    const int count = static_cast<int>(features_.size());
    if (hint_ >= 0) {
      for (int i = std::max(0, hint_ - kHintWindow); i <= std::min(count - 1, hint_ + kHintWindow); ++i)
        Offer(i, k, r, parts);
      Merge(parts);
      if (Whole(parts, k)) return;
    }
    tree_->Query(raw, reach, near_);
    for (int i : near_) {
      const std::size_t before = parts.size();
      Offer(i, k, r, parts);
      for (std::size_t j = before; j < parts.size(); ++j) {
        if (parts[j].first <= k.Lo() && parts[j].second >= k.Hi()) {
          hint_ = i;
          parts.assign(1, {k.Lo(), k.Hi()});
          return;
        }
      }
    }
    Merge(parts);
    if (Whole(parts, k) && !near_.empty()) hint_ = near_[near_.size() / 2];
  }

 private:
  // Edges either side of the hint asked before the search.
  static constexpr int kHintWindow = 4;

  struct Feature {
    VessaPoint a, b;
    bool segment;
  };

  void Offer(int i, const Carrier& k, double r, std::vector<Interval>& parts) const {
    const Feature& f = features_[static_cast<std::size_t>(i)];
    if (f.segment)
      k.NearSegment(f.a, f.b, r, parts);
    else
      k.NearPoint(f.a, r, parts);
  }

  std::vector<Feature> features_;  // per curve of the tree
  std::unique_ptr<VessaCurveTree> tree_;
  std::vector<int> near_;
  int hint_ = -1;
};

// Mean length per unit of parameter, for turning lengths into parameter steps (an arc's parameter
// runs at most about twice as fast at its middle as at its ends: near enough for a guard).
double Speed(const VessaCurve* c, const Carrier& k) { return VessaCurveLength(c) / (k.Hi() - k.Lo()); }

// Replaces the edge (at node n of its chain) by its pieces between the cuts, in the order the
// edge runs; pieces over the near parts are filed in pruned. False (the edge left as it was) when
// memory runs out.
bool SplitEdge(VessaChain* chain, VessaListNode* n, const std::vector<Interval>& near, const Carrier& k,
               VessaPrunedEdges& pruned) {
  VessaEdge* e = EdgeOf(n);
  struct Piece {
    double a, b;
    bool near;
  };
  std::vector<Piece> pieces;
  double at = k.Lo();
  for (const Interval& p : near) {
    if (p.first > at) pieces.push_back({at, p.first, false});
    pieces.push_back({p.first, p.second, true});
    at = p.second;
  }
  if (at < k.Hi()) pieces.push_back({at, k.Hi(), false});
  if (e->direction < 0) std::reverse(pieces.begin(), pieces.end());
  std::vector<VessaEdge*> made;
  for (const Piece& p : pieces) {
    VessaEdge* s = VessaEdgeCopy(e);
    VessaParam from{p.a, 0}, to{p.b, 0};
    if (s) {
      VessaCurveParamSegment(s->curve, from);
      VessaCurveParamSegment(s->curve, to);
    }
    if (!s || !VessaCurveSetRange(s->curve, &from, &to)) {
      VessaEdgeFree(s);
      for (VessaEdge* m : made) VessaEdgeFree(m);
      return false;
    }
    s->chain = chain;
    s->corner = kVessaCornerTangent;
    made.push_back(s);
  }
  made.back()->corner = e->corner;
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (!VessaListInsertBefore(chain->edges, n, made[i])) {
      // The pieces inserted so far go back out; the edge stays.
      for (std::size_t j = 0; j < i; ++j) VessaListRemoveNode(chain->edges, VessaListFind(chain->edges, made[j]));
      for (VessaEdge* m : made) VessaEdgeFree(m);
      return false;
    }
  }
  for (std::size_t i = 0; i < made.size(); ++i)
    if (pieces[i].near) pruned.insert(made[i]);
  VessaListRemoveNode(chain->edges, n);
  VessaEdgeFree(e);
  return true;
}

}  // namespace

namespace vessa_cleanup {

bool PruneNearSource(const VessaChain* source, double d, const VessaList* pieces, VessaPrunedEdges& pruned) {
  const double W = g_vessaWorkingTolerance;
  const double r = d - kClearWidths * W;
  if (!source || !source->closed || !(r > 0.0) || VessaListCount(source->edges) == 0) return true;
  SourceFeatures features(source);
  const double shortest = kShortestCutWidths * W;
  std::vector<Interval> near, cuts;
  Carrier k;
  pruned.reserve(static_cast<std::size_t>(VessaListCount(source->edges)));
  for (VessaListNode* c = VessaListFirst(pieces); c; c = VessaListNext(c)) {
    VessaChain* chain = ChainOf(c);
    for (VessaListNode* n = VessaListFirst(chain->edges); n;) {
      VessaListNode* next = VessaListNext(n);
      const VessaEdge* e = EdgeOf(n);
      if (!e->curve || (e->flags & kVessaEdgeEndCap) || !k.Set(e->curve)) {
        n = next;
        continue;
      }
      features.Near(e->curve, k, d, r, near);
      if (Whole(near, k)) {
        pruned.insert(e);
        n = next;
        continue;
      }
      // A piece's first and last edges stay whole: the crossing at the concave corner between two
      // pieces is looked for between them.
      if (near.empty() || n == chain->edges->first || !next) {
        n = next;
        continue;
      }
      // Cuts away from the edge's ends keep a guard each side, so no piece left is very short.
      const double guard = 0.5 * shortest / Speed(e->curve, k);
      cuts.clear();
      for (Interval p : near) {
        if (p.first > k.Lo()) p.first += guard;
        if (p.second < k.Hi()) p.second -= guard;
        if (p.second - p.first > 2.0 * guard) cuts.push_back(p);
      }
      if (!cuts.empty() && !SplitEdge(chain, n, cuts, k, pruned)) return false;
      n = next;
    }
  }
  return true;
}

}  // namespace vessa_cleanup
