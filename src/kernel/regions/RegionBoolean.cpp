// The region Booleans: union and difference of two regions (prepare, cut, classify, rebuild),
// subtracting a list from one region, and merging regions one by one (the plain way the grouped
// merge is checked against). Each either hands back a complete, checked answer or fails with null.
#include "kernel/regions/RegionBoolean.h"

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/regions/RegionBooleanInternal.h"

using namespace vessa_boolean;

namespace {

VessaChainSet* SetOf(const VessaListNode* n) { return static_cast<VessaChainSet*>(VessaListData(n)); }
void FreeSetData(void* set) { VessaChainSetFree(static_cast<VessaChainSet*>(set)); }

// Working-tolerance factors of the second and third attempt after a first one under the caller's
// tolerances gave no valid answer. Under W, two outlines crossing at a shallow angle (finely divided
// curves nearly tangent to each other) read as running along each other for a stretch whose ends
// then fall apart on the two regions; a smaller reach sees the crossing itself.
constexpr double kRetryFactors[] = {100.0, 10.0};

// One Boolean under the tolerances in force (the inputs are prepared in place each time).
VessaList* Attempt(VessaChainSet* a, VessaChainSet* b, bool isUnion, VessaList* out) {
  const double base = g_vessaBaseTolerance;
  RemoveShortEdges(a, base);
  RemoveShortEdges(b, base);
  VessaChain* outerA = OuterLoop(a);
  VessaChain* outerB = OuterLoop(b);
  if (outerA && outerB) {
    SnapOuterLoops(outerB, outerA, base);
    SnapOuterLoops(outerA, outerB, base);
  }
  SnapVertices(a, b, base);
  SnapVertices(b, a, base);

  Split sa, sb;
  if (!SplitInit(sa, a)) return nullptr;
  if (!SplitInit(sb, b)) {
    SplitFree(sa);
    return nullptr;
  }
  bool ok = CutRegions(sa, sb, base);
  if (ok) {
    // Pieces lying on the other boundary must read as "on" only when they truly run along it.
    VessaToleranceScope scope;
    SetBaseTolerance(0.01 * base);
    ok = ClassifyPieces(sa, sb, base) && ClassifyPieces(sb, sa, base);
  }
  VessaList* result = ok ? BuildResult(sa, sb, isUnion, base) : nullptr;
  SplitFree(sa);
  SplitFree(sb);
  return result ? Deliver(result, out) : nullptr;
}

VessaList* Boolean(VessaChainSet* a, VessaChainSet* b, bool isUnion, VessaList* out) {
  if (!a || !b || !a->chains || !b->chains) return nullptr;
  VessaList* result = Attempt(a, b, isUnion, out);
  for (double factor : kRetryFactors) {
    if (result || GetToleranceFactor() <= factor) break;
    VessaToleranceScope scope;
    SetToleranceFactor(factor);
    result = Attempt(a, b, isUnion, out);
  }
  return result;
}

bool FewerEdgesFirst(void* x, void* y) {
  return EdgeCount(static_cast<VessaChainSet*>(x)) <= EdgeCount(static_cast<VessaChainSet*>(y));
}

bool OuterBoxesOverlap(const VessaChainSet* r, const VessaChainSet* s) {
  VessaChain* a = OuterLoop(r);
  VessaChain* b = OuterLoop(s);
  if (!a || !b) return false;
  VessaChainUpdateExtents(a);
  VessaChainUpdateExtents(b);
  return VessaBoxOverlapWithin(a->extents, b->extents, g_vessaWorkingTolerance);
}

}  // namespace

namespace vessa_boolean {

VessaChain* OuterLoop(const VessaChainSet* set) {
  return set ? static_cast<VessaChain*>(VessaListFirstData(set->chains)) : nullptr;
}

VessaList* Deliver(VessaList* result, VessaList* out) {
  if (!out) return result;
  VessaListConcat(out, result);
  VessaListFree(result);
  return out;
}

int EdgeCount(const VessaChainSet* set) {
  int n = 0;
  for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c))
    n += VessaListCount(static_cast<VessaChain*>(VessaListData(c))->edges);
  return n;
}

int TryMerge(const VessaChainSet* r, const VessaChainSet* s, VessaChainSet** merged) {
  VessaChainSet* cr = VessaChainSetCopy(r);
  VessaChainSet* cs = VessaChainSetCopy(s);
  VessaList* u = cr && cs ? VessaRegionUnion(cr, cs, nullptr) : nullptr;
  VessaChainSetFree(cr);
  VessaChainSetFree(cs);
  if (!u) return -1;
  const int n = VessaListCount(u);
  if (n != 1) {
    VessaRegionListFree(u);
    // Two overlapping regions unite into one; two regions back mean they only touched or were
    // apart. Anything else is no valid union, and keeping just a part of it would lose area.
    return n == 2 ? 0 : -1;
  }
  *merged = SetOf(VessaListFirst(u));
  VessaListFree(u);
  return 1;
}

VessaList* MergeOneByOne(VessaList* regions, VessaList* out) {
  VessaList* done = VessaListNew();
  if (!done) {
    VessaRegionListFree(regions);
    return nullptr;
  }
  // Each round either merges two regions into one or settles one: 2n rounds always suffice.
  const int rounds = 2 * VessaListCount(regions) + 2;
  bool failed = false;
  for (int round = 0; VessaListCount(regions) > 1 && !failed; ++round) {
    if (round >= rounds) {
      failed = true;
      break;
    }
    VessaListSort(regions, FewerEdgesFirst);
    VessaListNode* rn = VessaListFirst(regions);
    VessaChainSet* r = SetOf(rn);
    bool mergedOne = false;
    for (VessaListNode* sn = VessaListNext(rn); sn && !failed; sn = VessaListNext(sn)) {
      VessaChainSet* s = SetOf(sn);
      if (!OuterBoxesOverlap(r, s)) continue;
      VessaChainSet* merged = nullptr;
      const int code = TryMerge(r, s, &merged);
      if (code < 0) failed = true;
      if (code <= 0) continue;
      VessaListRemoveNode(regions, sn);
      VessaListRemoveNode(regions, rn);
      VessaChainSetFree(r);
      VessaChainSetFree(s);
      if (!VessaListAdd(regions, merged, true)) {
        VessaChainSetFree(merged);
        failed = true;
      }
      mergedOne = true;
      break;
    }
    if (!mergedOne && !failed) {
      VessaListRemoveNode(regions, rn);
      VessaListAppend(done, r);
    }
  }
  if (failed) {
    VessaRegionListFree(regions);
    VessaRegionListFree(done);
    return nullptr;
  }
  if (VessaListCount(regions) == 1) VessaListAppend(done, VessaListFirstData(regions));
  VessaListFree(regions);
  return Deliver(done, out);
}

}  // namespace vessa_boolean

void VessaRegionListFree(VessaList* regions) { VessaListFreeAll(regions, FreeSetData); }

VessaList* VessaRegionUnion(VessaChainSet* a, VessaChainSet* b, VessaList* out) { return Boolean(a, b, true, out); }

VessaList* VessaRegionDifference(VessaChainSet* a, VessaChainSet* b, VessaList* out) {
  return Boolean(a, b, false, out);
}

VessaList* VessaRegionsSubtract(const VessaChainSet* a, VessaList* list, VessaList* out) {
  VessaList* merged = VessaRegionsMerge(list, nullptr);
  VessaList* current = merged ? VessaListNew() : nullptr;
  VessaChainSet* first = current ? VessaChainSetCopy(a) : nullptr;
  if (!first || !VessaListAppend(current, first)) {
    VessaChainSetFree(first);
    VessaRegionListFree(current);
    VessaRegionListFree(merged);
    return nullptr;
  }
  for (VessaListNode* m = VessaListFirst(merged); m && current; m = VessaListNext(m)) {
    VessaList* next = VessaListNew();
    for (VessaListNode* n = VessaListFirst(current); n && next; n = VessaListNext(n)) {
      // The difference changes both inputs; the current region is discarded afterwards anyway.
      VessaChainSet* s = VessaChainSetCopy(SetOf(m));
      if (!s || !VessaRegionDifference(SetOf(n), s, next)) {
        VessaRegionListFree(next);
        next = nullptr;
      }
      VessaChainSetFree(s);
    }
    VessaRegionListFree(current);
    current = next;
  }
  VessaRegionListFree(merged);
  return current ? Deliver(current, out) : nullptr;
}
