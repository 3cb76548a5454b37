// Region offset: the cleaned region as a chain set, the kernel asked under a ladder of base
// tolerances until the area test passes, and the answer handed back as regions or polylines.
#include "editing/offsets/RegionOffset.h"

#include <cmath>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineClose.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/offsets/ProfileOffset.h"

using namespace editing;

namespace {

constexpr double kRegionToleranceFactor = 10.0;
constexpr int kCornerModeArc = 0;
constexpr int kCornerModeSharp = 1;
constexpr int kSmallestHoleFirst = 1;

// The region's loops as one chain set: boundary first, then the holes that lie inside it.
VessaChainSet* ChainSetOfRegion(CCadElement& region) {
  CCadElement clean(0);
  clean.Copy(region);
  SimplifyRegion(clean, GetModelTolerance());
  RemoveRegionSpikes(clean, tolerance::kZeroLength);
  // Loops that close within the drawing tolerance are closed exactly: the chain builder would
  // otherwise see a gap at their start.
  SnapClosePath(clean);
  for (int i = 0; i < clean.GetHoleCount(); ++i)
    if (CCadElement* hole = clean.GetHole(i)) SnapClosePath(*hole);
  VessaList* curves = VessaListNew();
  if (!curves) return nullptr;
  VessaCurve* boundary = clean.GetCurve(1) ? VessaCurveClone(clean.GetCurve(1)) : nullptr;
  if (boundary) VessaListAppend(curves, boundary);
  for (int i = 0; i < clean.GetHoleCount(); ++i) {
    const CCadElement* hole = clean.GetHole(i);
    if (!hole || !hole->GetCurve()) continue;
    if (VessaCurve* loop = VessaCurveClone(hole->GetCurve())) VessaListAppend(curves, loop);
  }
  VessaChainSet* set = boundary ? VessaRegionFromCurves(curves, boundary, tolerance::kZeroLength) : nullptr;
  VessaListFreeAll(curves, VessaCurveFreeData);  // what did not go into a chain
  return set;
}

// The fields a region made by the offset takes from its source.
void TakeRegionFields(CCadElement& target, const CCadElement& source) {
  target.SetLayer(source.GetLayer());
  target.SetColor(source.GetColor());
  target.SetFillColor(source.GetFillColor());
  target.SetFillTransparency(source.GetFillTransparency());
  target.SetHatchStyle(source.GetHatchStyle());
  target.SetHatchAngle(source.GetHatchAngle());
  target.SetHatchScale(source.GetHatchScale());
}

// One polyline keeping the region's fields per loop.
void AddLoopCopies(CCadElement& region, CVessaCurves& container) {
  auto addLoop = [&](const VessaCurve* loop) {
    if (!loop) return;
    CCadElement* e = container.GetAt(container.AddCopy(region, nullptr, CVessaCurves::kKeepLayer));
    e->SetGeometry(kTypePolyline, CloneCurve(loop), ElementPayload{});
  };
  addLoop(region.GetCurve(1));
  for (int i = 0; i < region.GetHoleCount(); ++i)
    if (const CCadElement* hole = region.GetHole(i)) addLoop(hole->GetCurve());
}

// The polylines of the elements [first, end) of regions into container: each region as its holes
// (smallest first) followed by its boundary as a new polyline; anything else copied as it is.
void AddPolylinesOf(CVessaCurves& regions, int first, CVessaCurves& container) {
  for (int i = first; i < regions.GetSize(); ++i) {
    CCadElement& r = *regions.GetAt(i);
    const CRegionData* data = r.GetRegionData();
    if (r.GetType() != kTypeRegion || !data) {
      container.AddCopy(r, nullptr, CVessaCurves::kCurrentLayer);
      continue;
    }
    for (int h : data->HoleOrderByArea(kSmallestHoleFirst))
      if (const CCadElement* hole = r.GetHole(h)) container.AddCopy(*hole, nullptr, CVessaCurves::kCurrentLayer);
    container.NewElement()->SetGeometry(kTypePolyline, CloneCurve(r.GetCurve(1)), ElementPayload{});
  }
}

// Each result region as its holes (smallest first) followed by its boundary as a new polyline;
// anything the chains gave besides regions is copied as it is.
void AddAsPolylines(const ChainSetList& sets, CVessaCurves& container) {
  CVessaCurves regions(CVessaCurves::ShareTables{}, container);
  AddRegionsFromChains(regions, sets.Get());
  AddPolylinesOf(regions, 0, container);
}

}  // namespace

double ExpectedOffsetAreaChange(const VessaChainSet* source, double d) {
  double change = 0;
  bool boundary = true;
  for (VessaListNode* n = VessaListFirst(source ? source->chains : nullptr); n; n = VessaListNext(n)) {
    const double di = boundary ? d : -d;
    boundary = false;
    const double corners = std::numbers::pi * di * di;
    const auto* chain = static_cast<const VessaChain*>(VessaListData(n));
    change += VessaChainLength(chain, nullptr, nullptr) * std::fabs(di) + (di > 0 ? corners : -corners);
  }
  return change;
}

bool IsValidRegionOffset(const VessaChainSet* source, const VessaList* result, double d, const VessaBox& extents) {
  const double a0 = std::fabs(ClosedChainsArea(source));
  const double a1 = ChainSetArea(result);
  const double expected = kRegionOffsetAreaSlack * ExpectedOffsetAreaChange(source, d);
  if (d > 0) return VessaListCount(result) > 0 && a0 < a1 && a1 < a0 + expected;
  if (VessaListCount(result) == 0) {
    const double vanishing = 2.0 * std::fabs(d) - tolerance::kZeroLength;
    return extents.maxX - extents.minX < vanishing || extents.maxY - extents.minY < vanishing;
  }
  return a0 - expected < a1 && a1 < a0;
}

namespace {

// The kernel's offset of source by d under the ladder of base tolerances: the first answer that
// passes the area test (extents: the source's box), else the failed one whose closed chains are
// longest.
ChainSetList OffsetSource(VessaChainSet* source, const VessaBox& extents, double d, bool option) {
  VessaOffsetOptions* options = VessaOffsetOptionsSet(nullptr, option ? kCornerModeSharp : kCornerModeArc);
  VessaToleranceScope keep;
  SetToleranceFactor(kRegionToleranceFactor);
  ChainSetList answer, bestFailed;
  bool valid = false;
  for (double base : kRegionOffsetBases) {
    SetBaseTolerance(base);
    ChainSetList attempt(VessaOffsetChainSet(source, d, options, nullptr));
    if (attempt.Get() && IsValidRegionOffset(source, attempt.Get(), d, extents)) {
      answer = std::move(attempt);
      valid = true;
      break;
    }
    if (!bestFailed.Get() || ChainSetClosedLength(attempt.Get()) > ChainSetClosedLength(bestFailed.Get()))
      bestFailed = std::move(attempt);
  }
  VessaOffsetOptionsFree(options);
  return valid ? std::move(answer) : std::move(bestFailed);
}

// The regions of sets into container with the source region's fields; with outlines, their
// polylines as AddAsPolylines gives them too, from the same elements.
void AddRegions(const ChainSetList& sets, CCadElement& source, CVessaCurves& container,
                CVessaCurves* outlines = nullptr) {
  const int first = container.GetSize();
  AddRegionsFromChains(container, sets.Get());
  if (outlines) AddPolylinesOf(container, first, *outlines);
  for (int i = first; i < container.GetSize(); ++i) TakeRegionFields(*container.GetAt(i), source);
}

}  // namespace

ChainSetList OffsetRegion(CCadElement& region, double d, bool option) {
  if (region.GetType() != kTypeRegion || !region.GetCurve(1) || !std::isfinite(d)) return {};
  VessaChainSet* source = ChainSetOfRegion(region);
  if (!source) return {};
  ChainSetList answer = OffsetSource(source, region.GetCurve(1)->extents, d, option);
  VessaChainSetFree(source);
  return answer;
}

int OffsetRegionTwice(CCadElement& region, double d, double further, CVessaCurves& regions, CVessaCurves& outlines,
                      CVessaCurves& furtherOutlines) {
  if (region.GetType() != kTypeRegion || !std::isfinite(d) || !std::isfinite(further)) return 0;
  if (std::fabs(d) < kRegionOffsetZero || std::fabs(further) < kRegionOffsetZero) {
    Offset(region, regions, d, true, false);
    Offset(region, outlines, d, false, false);
    return Offset(region, furtherOutlines, d + further, false, false);
  }
  const ChainSetList sets = OffsetRegion(region, d, false);
  AddRegions(sets, region, regions, &outlines);
  for (VessaListNode* n = VessaListFirst(sets.Get()); n; n = VessaListNext(n)) {
    auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    const auto* outer = static_cast<const VessaChain*>(VessaListFirstData(set->chains));
    if (!outer || !outer->closed) continue;
    AddAsPolylines(OffsetSource(set, outer->extents, further, false), furtherOutlines);
  }
  return 1;
}

int Offset(CCadElement& region, CVessaCurves& container, double d, bool asRegions, bool option) {
  if (region.GetType() != kTypeRegion || !std::isfinite(d)) return 0;
  if (std::fabs(d) < kRegionOffsetZero) {
    if (asRegions) {
      container.AddCopy(region, nullptr, CVessaCurves::kCurrentLayer);
    } else {
      AddLoopCopies(region, container);
    }
    return 1;
  }
  const ChainSetList sets = OffsetRegion(region, d, option);
  if (!asRegions) {
    AddAsPolylines(sets, container);
    return 1;
  }
  AddRegions(sets, region, container);
  return 1;
}

int OffsetRegionToPolylines(CCadElement& region, CVessaCurves& container, double d, bool option) {
  return Offset(region, container, d, false, option);
}

int OffsetRegionToRegions(CCadElement& region, CVessaCurves& container, double d, bool option) {
  return Offset(region, container, d, true, option);
}
