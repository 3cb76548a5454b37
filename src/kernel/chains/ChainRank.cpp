// Ranking closed chains for grouping into regions: by how far they reach in +x, then by size. The
// rank order compares within the working tolerance, which is no strict weak order in general; the
// list's neighbour-exchange sort defines the answer then, and a fast stable sort gives the very
// same order whenever the records at hand do form one (checked first, in n log n).
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/curves/Curve.h"

namespace {

bool RankInOrder(void* pa, void* pb) {
  const auto* a = static_cast<const VessaChainRank*>(pa);
  const auto* b = static_cast<const VessaChainRank*>(pb);
  const double w = g_vessaWorkingTolerance;
  if (a->rightmost > b->rightmost + w) return true;
  if (b->rightmost > a->rightmost + w) return false;
  if (std::fabs(std::fabs(a->area) - std::fabs(b->area)) <= w) return a->counterClockwise || !b->counterClockwise;
  return a->area >= b->area;
}

using Ranks = std::vector<VessaChainRank*>;

Ranks RanksOf(const VessaList* records) {
  Ranks ranks;
  for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n))
    ranks.push_back(static_cast<VessaChainRank*>(VessaListData(n)));
  return ranks;
}

// Splits records sorted by key into runs where a record lies clearly beyond the one before
// (apart(next, previous)); false when some run is not alike from its first to its last record.
template <class Key, class Apart, class Alike>
bool Runs(const Ranks& sorted, Key key, Apart apart, Alike alike, std::vector<Ranks>& runs) {
  runs.clear();
  for (VessaChainRank* r : sorted) {
    if (runs.empty() || apart(key(r), key(runs.back().back()))) runs.emplace_back();
    runs.back().push_back(r);
  }
  for (const Ranks& run : runs)
    if (!alike(key(run.back()), key(run.front()))) return false;
  return true;
}

// Within a run of equal reach: loops of alike size (|area| within W) and the same orientation
// are equals; the comparison is consistent when the signed areas of these classes form intervals
// that do not interleave, a counter-clockwise class above the other one of its size.
bool SizesConsistent(Ranks& run, double w) {
  auto size = [](const VessaChainRank* r) { return std::fabs(r->area); };
  std::sort(run.begin(), run.end(), [&](auto* x, auto* y) { return size(x) < size(y); });
  std::vector<Ranks> sizes;
  auto apart = [w](double x, double y) { return !(std::fabs(x - y) <= w); };
  auto alike = [w](double x, double y) { return std::fabs(x - y) <= w; };
  if (!Runs(run, size, apart, alike, sizes)) return false;
  struct Interval {
    double low = HUGE_VAL, high = -HUGE_VAL;
  };
  std::vector<Interval> classes;
  for (const Ranks& alikeSize : sizes) {
    Interval byTurn[2];  // counter-clockwise, other
    for (const VessaChainRank* r : alikeSize) {
      Interval& in = byTurn[r->counterClockwise ? 0 : 1];
      in.low = std::fmin(in.low, r->area);
      in.high = std::fmax(in.high, r->area);
    }
    const bool both = byTurn[0].low <= byTurn[0].high && byTurn[1].low <= byTurn[1].high;
    if (both && !(byTurn[0].low > byTurn[1].high)) return false;
    for (const Interval& in : byTurn)
      if (in.low <= in.high) classes.push_back(in);
  }
  std::sort(classes.begin(), classes.end(), [](const Interval& x, const Interval& y) { return x.low < y.low; });
  for (std::size_t i = 1; i < classes.size(); ++i)
    if (!(classes[i - 1].high < classes[i].low)) return false;
  return true;
}

// Whether RankInOrder is a strict weak order on these records: reaches fall in runs no wider
// than W, further apart than W, and each run's sizes are consistent.
bool RankIsWeakOrder(Ranks ranks, double w) {
  for (const VessaChainRank* r : ranks)
    if (!std::isfinite(r->rightmost) || !std::isfinite(r->area)) return false;
  auto reach = [](const VessaChainRank* r) { return r->rightmost; };
  std::sort(ranks.begin(), ranks.end(), [](auto* x, auto* y) { return x->rightmost < y->rightmost; });
  std::vector<Ranks> runs;
  auto apart = [w](double next, double previous) { return next > previous + w; };
  auto alike = [w](double last, double first) { return !(last > first + w); };
  if (!Runs(ranks, reach, apart, alike, runs)) return false;
  for (Ranks& run : runs)
    if (!SizesConsistent(run, w)) return false;
  return true;
}

// The neighbour-exchange sort's order: a stable sort never passes equals over each other and, on
// a weak order, ends in the one sorted arrangement that keeps equals in their first order.
void SortRanks(VessaList* records) {
  if (!RankIsWeakOrder(RanksOf(records), g_vessaWorkingTolerance)) {
    VessaListSort(records, RankInOrder);
    return;
  }
  Ranks ranks = RanksOf(records);
  std::stable_sort(ranks.begin(), ranks.end(), [](VessaChainRank* x, VessaChainRank* y) { return !RankInOrder(y, x); });
  // The records go back into the list's own nodes, as the exchange sort leaves them.
  std::size_t i = 0;
  for (VessaListNode* n = VessaListFirst(records); n; n = VessaListNext(n)) n->data = ranks[i++];
}

}  // namespace

VessaList* VessaChainsRank(const VessaList* chains) {
  VessaList* records = VessaListNew();
  if (!records) return nullptr;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    if (!chain || !chain->closed) continue;
    auto* r = static_cast<VessaChainRank*>(VessaAlloc(sizeof(VessaChainRank)));
    if (!r || !VessaListAppend(records, r)) {
      VessaFree(r);
      VessaListFreeAll(records, VessaFree);
      return nullptr;
    }
    VessaChainPosition at{};
    r->chain = chain;
    r->rightmost = VessaChainRightmostPoint(chain, &at);
    r->edge = at.edge;
    r->area = VessaChainArea(chain);
    // VessaChainOrientation's rule on the area just measured (the chain is closed).
    r->counterClockwise = std::fabs(r->area) > g_vessaWorkingTolerance && r->area > 0.0;
  }
  SortRanks(records);
  return records;
}
