// Chains and chain sets of the kernel turned back into drawing elements (polylines and regions),
// and the two measures the region offset judges its results by. The offsets and the region
// subtraction hand their kernel results to these.
#pragma once
#include "kernel/List.h"
#include "kernel/chains/Chain.h"

class CCadElement;
class CVessaCurves;

// The target becomes a polyline following the chain's edges in order (a backward edge runs from
// its far end). Arc edges shorter than kChainArcAsLine (|r * sweep| < 0.5 mm and |sweep| < 0.1)
// become straight segments; arcs of no sweep are dropped; lines, paths and any other curve (as a
// tessellation within the drawing tolerance) are appended whole. A closed chain gives a closed
// polyline; coincident vertices are removed. 1, or 0 (target reset) when nothing could be appended.
int SetFromChain(const VessaChain* chain, CCadElement& target);

// Each chain set becomes elements of container: its first chain, when closed and accepted as a
// region boundary, a region with every further closed chain as a hole and every open one as a
// polyline beside it; otherwise all its chains as polylines. New elements are on the container's
// current layer. Returns the number of elements added.
int AddRegionsFromChains(CVessaCurves& container, const VessaList* chainSets);

namespace editing {
// Signed sum of the areas of the set's closed chains (counter-clockwise positive).
double ClosedChainsArea(const VessaChainSet* set);
}  // namespace editing
// |sum over the sets of the signed areas of their closed chains|, each set's sum taken absolute.
double ChainSetArea(const VessaList* chainSets);
// Total length of the closed chains of every set.
double ChainSetClosedLength(const VessaList* chainSets);

namespace editing {
// Frees a list of chain sets with every set in it.
void FreeChainSetList(VessaList* chainSets);
}  // namespace editing
namespace editing {
// Owns a list of chain sets (the region offset's result) and frees it with its sets.
class ChainSetList {
 public:
  ChainSetList() = default;
  explicit ChainSetList(VessaList* list) : list_(list) {}
  ~ChainSetList() { FreeChainSetList(list_); }
  ChainSetList(ChainSetList&& other) noexcept : list_(other.Release()) {}
  ChainSetList& operator=(ChainSetList&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ChainSetList(const ChainSetList&) = delete;
  ChainSetList& operator=(const ChainSetList&) = delete;

  VessaList* Get() const { return list_; }
  VessaList* Release() {
    VessaList* l = list_;
    list_ = nullptr;
    return l;
  }
  void Reset(VessaList* list) {
    FreeChainSetList(list_);
    list_ = list;
  }
  int Count() const { return VessaListCount(list_); }
  bool Empty() const { return Count() == 0; }

 private:
  VessaList* list_ = nullptr;
};
}  // namespace editing
