// Region subtraction through the kernel's region Booleans: regions become chain sets, each
// subject set loses every overlapping tool set, and the answer comes back as region elements.
#include "editing/offsets/RegionSubtract.h"

#include <algorithm>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/curves/Curve.h"
#include "kernel/regions/RegionBoolean.h"

using namespace editing;

namespace {

bool IsLiveRegion(const CCadElement& e) { return e.GetType() == kTypeRegion && !e.IsErased(); }

// The common part of two boxes is wider and higher than the drawing tolerance: boxes that only
// touch along a side (or a sliver narrower than the tolerance) do not overlap.
bool OverlapBeyondTolerance(const CRettangolo& a, const CRettangolo& b) {
  const double tolerance = GetModelTolerance();
  const double width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return width > tolerance && height > tolerance;
}

// A list holding a deep copy of every set of sets (the subtraction consumes the list it is given).
VessaList* CopyOfSets(const ChainSetList& sets) {
  VessaList* copy = VessaListNew();
  if (!copy) return nullptr;
  for (VessaListNode* n = VessaListFirst(sets.Get()); n; n = VessaListNext(n))
    if (VessaChainSet* set = VessaChainSetCopy(static_cast<const VessaChainSet*>(VessaListData(n))))
      VessaListAppend(copy, set);
  return copy;
}

// One subject region less the tools, added to result; the region unchanged when the kernel fails.
void SubtractFromSet(CVessaCurves& result, VessaChainSet* subject, const ChainSetList& tools) {
  ChainSetList difference(VessaRegionsSubtract(subject, CopyOfSets(tools), nullptr));
  if (difference.Get()) {
    AddRegionsFromChains(result, difference.Get());
    return;
  }
  ChainSetList unchanged(VessaListNew());
  if (VessaChainSet* copy = unchanged.Get() ? VessaChainSetCopy(subject) : nullptr) {
    VessaListAppend(unchanged.Get(), copy);
    AddRegionsFromChains(result, unchanged.Get());
  }
}

}  // namespace

void GetRegionChains(CCadElement& region, ChainSetList& out) {
  if (!IsLiveRegion(region) || !region.GetCurve()) return;
  if (!out.Get()) out.Reset(VessaListNew());
  VessaList* curves = VessaListNew();
  if (!curves || !out.Get()) {
    VessaListFreeAll(curves, VessaCurveFreeData);
    return;
  }
  if (VessaCurve* outline = VessaCurveClone(region.GetCurve())) VessaListAppend(curves, outline);
  for (int i = 0; i < region.GetHoleCount(); ++i) {
    const CCadElement* hole = region.GetHole(i);
    if (hole && hole->GetCurve())
      if (VessaCurve* loop = VessaCurveClone(hole->GetCurve())) VessaListAppend(curves, loop);
  }
  VessaChainsFromCurves(curves, nullptr, tolerance::kZeroLength, out.Get());
  VessaListFreeAll(curves, VessaCurveFreeData);  // what went into no chain
}

void GetRegionChains(const CVessaCurves& container, ChainSetList& out) {
  for (int i = 0; i < container.GetSize(); ++i) GetRegionChains(*container.GetAt(i), out);
}

int SubtractRegions(CVessaCurves& result, CVessaCurves& subject, CVessaCurves& tool) {
  subject.RecomputeExtents(false);
  tool.RecomputeExtents(false);
  const CRettangolo box = subject.GetExtents(false);
  std::vector<CCadElement*> tools;
  for (int i = 0; i < tool.GetSize(); ++i) {
    CCadElement& t = *tool.GetAt(i);
    if (!t.IsErased() && OverlapBeyondTolerance(t.GetExtents(), box)) tools.push_back(&t);
  }
  if (tools.empty()) {
    for (int i = 0; i < subject.GetSize(); ++i)
      if (!subject.GetAt(i)->IsErased()) result.AddCopy(*subject.GetAt(i), nullptr, CVessaCurves::kCurrentLayer);
    return 1;
  }
  ChainSetList subjects, cutters;
  GetRegionChains(subject, subjects);
  for (CCadElement* t : tools) GetRegionChains(*t, cutters);
  for (VessaListNode* n = VessaListFirst(subjects.Get()); n; n = VessaListNext(n))
    SubtractFromSet(result, static_cast<VessaChainSet*>(VessaListData(n)), cutters);
  return 1;
}

int SubtractRegionsFromElement(CVessaCurves& result, const CCadElement& element, CVessaCurves& tool) {
  CVessaCurves subject(CVessaCurves::ShareTables{}, result);
  subject.AddCopy(element, nullptr, CVessaCurves::kKeepLayer);
  return SubtractRegions(result, subject, tool);
}
