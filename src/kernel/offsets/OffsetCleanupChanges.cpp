// Places where a raw offset piece turns from valid to invalid with no crossing to mark it: where
// the source crosses itself, or comes back within the distance of itself on the side no other
// piece reaches. Two neighbouring records that disagree about the stretch between them (valid
// after the first, invalid before the second, or the reverse) have such places between them; they
// are found by sampling the stretch and bisecting, and each gets a lone record.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/NearestIndex.h"
#include "kernel/offsets/OffsetCleanupInternal.h"
#include "kernel/splines/Spline.h"

using namespace vessa_cleanup;

namespace {

// Samples per distance of length along a stretch, and the most per edge.
constexpr double kSamplesPerDistance = 4.0;
constexpr int kMostSamples = 256;
// Halvings of the parameter interval that holds a change at most (the bisection stops sooner once
// the two sides lie within the base tolerance).
constexpr int kBisections = 60;

struct Change {
  VessaEdge* edge;
  double t;
  bool toValid;
};

class ChangeFinder {
 public:
  ChangeFinder(const VessaNearestIndex& source, double d) : source_(source), d_(d) {}

  bool ValidAt(const VessaEdge* e, double t) const {
    VessaPoint q;
    return !PointAt(e, t, q) || VessaOffsetPointValidNear(source_, d_, q);
  }

  // The changes on e between parameters a and b (along the edge), validity `valid` before a.
  void Scan(VessaEdge* e, double a, double b, bool& valid, std::vector<Change>& out) const {
    VessaParam pa{std::fmin(a, b), 0}, pb{std::fmax(a, b), 0};
    VessaCurveParamSegment(e->curve, pa);
    VessaCurveParamSegment(e->curve, pb);
    const double length = VessaCurveLengthBetween(e->curve, &pa, &pb);
    const double wanted = std::ceil(kSamplesPerDistance * length / std::fabs(d_));
    const int n = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMostSamples)));
    // The middles of n equal parts: the stretch's ends are the records' own places, where the
    // validity is only marginal and says nothing about the stretch.
    double previous = a;
    for (int k = 0; k < n; ++k) {
      const double t = a + (b - a) * (k + 0.5) / n;
      const bool now = ValidAt(e, t);
      if (now != valid) {
        out.push_back({e, Bisect(e, previous, t, valid), now});
        valid = now;
      }
      previous = t;
    }
  }

 private:
  // The place between lo (validity `atLo`) and hi (the other) where the validity changes.
  double Bisect(const VessaEdge* e, double lo, double hi, bool atLo) const {
    VessaPoint a, b;
    for (int i = 0; i < kBisections; ++i) {
      if (PointAt(e, lo, a) && PointAt(e, hi, b) && VessaPointDistance(a, b) <= g_vessaBaseTolerance) break;
      const double mid = 0.5 * (lo + hi);
      (ValidAt(e, mid) == atLo ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }

  static bool PointAt(const VessaEdge* e, double t, VessaPoint& q) {
    VessaParam p{t, 0};
    VessaCurveParamSegment(e->curve, p);
    return VessaCurvePointAt(e->curve, p, q);
  }

  const VessaNearestIndex& source_;
  double d_;
};

// The stretch from record s to record r, walked edge by edge.
void ScanStretch(const ChangeFinder& finder, const VessaCrossing* s, const VessaCrossing* r, std::vector<Change>& out) {
  bool valid = (s->flags & kVessaCrossAfterValid) != 0;
  VessaEdge* e = s->edge;
  for (int guard = VessaListCount(e->chain->edges) + 1; e && guard > 0; --guard) {
    const double a = e == s->edge ? s->position.t : EdgeStartParam(e);
    const bool last = e == r->edge && (e != s->edge || (r->position.t - s->position.t) * e->direction >= 0.0);
    const double b = last ? r->position.t : EdgeEndParam(e);
    if (e->curve) finder.Scan(e, a, b, valid, out);
    if (last) break;
    e = VessaEdgeNext(e);
  }
}

bool Disagree(const VessaCrossing* s, const VessaCrossing* r) {
  return ((s->flags & kVessaCrossAfterValid) && (r->flags & kVessaCrossBeforeInvalid)) ||
         ((s->flags & kVessaCrossAfterInvalid) && (r->flags & kVessaCrossBeforeValid));
}

}  // namespace

namespace vessa_cleanup {

bool SplitAtValidityChanges(VessaChain* piece, const VessaNearestIndex& source, double d) {
  const ChangeFinder finder(source, d);
  std::vector<Change> changes;
  for (VessaListNode* n = VessaListFirst(piece->crossings); n && n->next; n = n->next) {
    if (Disagree(Rec(n), Rec(n->next))) ScanStretch(finder, Rec(n), Rec(n->next), changes);
  }
  for (const Change& c : changes) {
    VessaParam at{c.t, 0};
    VessaCurveParamSegment(c.edge->curve, at);
    VessaCrossing* record = VessaCrossingCreate(c.edge, at, nullptr, at, kVessaCrossUnclassified, nullptr);
    if (!record) return false;
    record->flags = c.toValid ? (kVessaCrossBeforeInvalid | kVessaCrossAfterValid)
                              : (kVessaCrossBeforeValid | kVessaCrossAfterInvalid);
  }
  return true;
}

}  // namespace vessa_cleanup
