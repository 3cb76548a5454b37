// Offsetting a region: the outer loop and every island offset on their own, the results cleaned
// against each other (what lies on the left of all of them survives), and the closed loops
// grouped again into regions of one counter-clockwise outer loop with clockwise islands.
#include <cmath>
#include <vector>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/OffsetCleanup.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/Classify.h"

namespace {

VessaChain* ChainOf(const VessaListNode* n) { return static_cast<VessaChain*>(VessaListData(n)); }

// Inside or on: the inner point of `other` against the loop `outer` (either orientation).
bool Encloses(const VessaChain* outer, const VessaChain* other) {
  VessaPoint p;
  if (!VessaChainInnerPoint(other, p, nullptr)) return false;
  const int side = VessaChainClassifyPoint(outer, p);
  const int inside = VessaChainOrientation(outer) == 0 ? 0 : 1;
  return side == inside || side == kVessaSideOn;
}

// Groups the closed chains of the list (taken) into regions appended to out. False on memory
// failure (every chain is freed either way).
bool GroupRegions(VessaList* chains, VessaList* out) {
  const double w = g_vessaWorkingTolerance;
  VessaList* ranked = VessaChainsRank(chains);
  if (!ranked) {
    VessaListFreeAll(chains, VessaChainFreeData);
    return false;
  }
  std::vector<VessaChainRank> order;
  for (VessaListNode* n = VessaListFirst(ranked); n; n = VessaListNext(n))
    order.push_back(*static_cast<VessaChainRank*>(VessaListData(n)));
  VessaListFreeAll(ranked, VessaFree);
  std::vector<bool> used(order.size(), false);
  bool ok = true;
  // A leading clockwise loop has no outer loop around it: it and all it holds go.
  for (std::size_t i = 0; i < order.size() && !order[i].counterClockwise; ++i) {
    if (used[i]) continue;
    used[i] = true;
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (!used[j] && Encloses(order[i].chain, order[j].chain)) used[j] = true;
    }
  }
  for (std::size_t guard = order.size(); guard > 0; --guard) {
    std::size_t k = order.size();
    for (std::size_t i = order.size(); i-- > 0;) {
      if (!used[i] && order[i].counterClockwise) {
        k = i;
        break;
      }
    }
    if (k == order.size()) break;
    used[k] = true;
    VessaList* loops = VessaListNew();
    if (!loops) {
      ok = false;
      break;
    }
    VessaListAppend(loops, order[k].chain);
    VessaListRemoveData(chains, order[k].chain);
    for (std::size_t j = k + 1; j < order.size(); ++j) {
      if (used[j] || !Encloses(order[k].chain, order[j].chain)) continue;
      used[j] = true;
      VessaListAppend(loops, order[j].chain);
      VessaListRemoveData(chains, order[j].chain);
    }
    if (!(VessaChainsArea(loops) > w)) {
      VessaListFreeAll(loops, VessaChainFreeData);
      continue;
    }
    VessaChainSet* set = VessaChainSetNew(loops);
    if (!set || !VessaListAppend(out, set)) {
      if (set)
        VessaChainSetFree(set);
      else
        VessaListFreeAll(loops, VessaChainFreeData);
      ok = false;
      break;
    }
  }
  VessaListFreeAll(chains, VessaChainFreeData);
  return ok;
}

// One closed counter-clockwise chain and nothing else.
bool LoneLoop(const VessaList* chains) {
  return VessaListCount(chains) == 1 && VessaChainOrientation(ChainOf(VessaListFirst(chains))) == 0;
}

// An open result chain goes to out as a set of its own; it is freed when the set cannot be made.
void AppendAsOneChainSet(VessaList* out, VessaChain* chain) {
  VessaChainSet* single = VessaChainSetFromChain(chain);
  if (!single)
    VessaChainFree(chain);
  else
    VessaListAppend(out, single);
}

}  // namespace

VessaList* VessaOffsetChainSet(VessaChainSet* set, double distance, const VessaOffsetOptions* options, VessaList* out) {
  if (!set) return nullptr;
  const double w = g_vessaWorkingTolerance;
  const bool ownOut = out == nullptr;
  if (ownOut && !(out = VessaListNew())) return nullptr;
  VessaList* mainList = VessaListNew();
  VessaList* second = VessaListNew();
  auto fail = [&]() -> VessaList* {
    VessaListFreeAll(mainList, VessaChainFreeData);
    VessaListFreeAll(second, VessaChainFreeData);
    if (ownOut) VessaListFree(out);
    return nullptr;
  };
  if (!mainList || !second) return fail();
  VessaChain* outer = static_cast<VessaChain*>(VessaListFirstData(set->chains));
  if (!outer) {
    VessaListFree(mainList);
    VessaListFree(second);
    return out;
  }
  if (!VessaOffsetChain(outer, distance, options, mainList)) return fail();
  for (VessaListNode* n = VessaListNext(VessaListFirst(set->chains)); n; n = VessaListNext(n)) {
    VessaList* results = VessaOffsetChain(ChainOf(n), distance, options, nullptr);
    if (!results) return fail();
    for (VessaListNode* r = VessaListFirst(results); r; r = VessaListNext(r))
      VessaListAppend(VessaChainOrientation(ChainOf(r)) == 1 ? mainList : second, ChainOf(r));
    VessaListFree(results);
  }
  VessaList* cleaned = nullptr;
  if (LoneLoop(mainList)) {
    // The region cleanup keeps all of a lone counter-clockwise loop: it is taken as it stands, as
    // a new chain of the cleanup's would be (no origin, tidied already).
    cleaned = mainList;
    ChainOf(VessaListFirst(cleaned))->origin = nullptr;
    ChainOf(VessaListFirst(cleaned))->flags = kVessaChainTidied;
  } else {
    cleaned = VessaRegionCleanup(mainList);
    VessaListFreeAll(mainList, VessaChainFreeData);
  }
  mainList = nullptr;
  if (!cleaned) return fail();
  VessaList* closed = VessaListNew();
  if (!closed) {
    VessaListFreeAll(cleaned, VessaChainFreeData);
    return fail();
  }
  for (VessaListNode* n = VessaListFirst(cleaned); n; n = VessaListNext(n)) {
    VessaChain* chain = ChainOf(n);
    VessaChainTidy(chain, 100.0 * w);
    if (chain->closed) {
      VessaListAppend(closed, chain);
    } else if (outer->closed) {
      VessaChainFree(chain);
    } else {
      AppendAsOneChainSet(out, chain);
    }
  }
  VessaListFree(cleaned);
  const bool grouped = GroupRegions(closed, out);
  VessaList* secondClosed = VessaListNew();
  for (VessaListNode* n = VessaListFirst(second); n; n = VessaListNext(n)) {
    if (ChainOf(n)->closed && secondClosed)
      VessaListAppend(secondClosed, ChainOf(n));
    else
      VessaChainFree(ChainOf(n));
  }
  VessaListFree(second);
  second = nullptr;
  const bool groupedSecond = secondClosed && GroupRegions(secondClosed, out);
  if (!grouped || !groupedSecond) {
    // out may already hold sets made here; a caller-owned list keeps them for the caller to free.
    if (ownOut) {
      VessaListFreeAll(out, [](void* s) { VessaChainSetFree(static_cast<VessaChainSet*>(s)); });
    }
    return nullptr;
  }
  return out;
}
