// The region payload: copying (holes deep, hatch lines never), the hole container and the
// conversion of closed elements into the closed polylines a region keeps as loops.
#include "drawing/payloads/regions/RegionData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/regions/RegionFill.h"

// Flag 0 makes the element's first GetInnerPoint compute a point instead of handing out this unset
// one.
CRegionData::CRegionData() { innerPoint.flag = 0; }
// The special members are defined here because the header only forward-declares CVessaCurves, and
// destroying the unique_ptr to it needs the complete type.
CRegionData::~CRegionData() = default;
CRegionData::CRegionData(CRegionData&&) noexcept = default;
CRegionData& CRegionData::operator=(CRegionData&&) noexcept = default;

// Running the default constructor first gives Copy a null holes pointer and default settings to
// work on.
CRegionData::CRegionData(const CRegionData& other) : CRegionData() { Copy(other); }

CRegionData& CRegionData::operator=(const CRegionData& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CRegionData::Copy(const CRegionData& other) {
  // Without this test a self-copy would empty the hole container it is about to read.
  if (this == &other) return;
  innerPoint = other.innerPoint;
  fillColour = other.fillColour;
  showBoundary = other.showBoundary;
  transparency = other.transparency;
  hatchStyle = other.hatchStyle;
  hatchScale = other.hatchScale;
  hatchAngle = other.hatchAngle;
  // The cache key holds only the pattern and the context scale, so lines made for the old holes,
  // hatch scale or angle would still pass as current.
  hatchCache.reset();
  if (other.GetHoleCount() > 0) {
    if (holes)
      holes->RemoveAll();
    else
      holes = std::make_unique<CVessaCurves>();
    for (int i = 0; i < other.GetHoleCount(); ++i)
      holes->AddCopy(*other.GetHole(i), nullptr, CVessaCurves::kCurrentLayer);
  } else {
    holes.reset();
  }
}

int CRegionData::GetHoleCount() const { return holes ? holes->GetSize() : 0; }

// The container keeps ownership. The pointer dies when the hole is removed or when SortHolesByArea
// replaces the container.
CCadElement* CRegionData::GetHole(int i) const {
  return holes && i >= 0 && i < holes->GetSize() ? holes->GetAt(i) : nullptr;
}

int CRegionData::AddHole(const CCadElement& hole, bool check, bool fitArcs, int fitOption) {
  CCadElement source(0);
  source.Copy(hole);  // the conversion and the checks read curves the source builds on demand
  // The test comes before the container is created, so a refused hole leaves the payload
  // untouched.
  if (check && !RegionIsSimpleClosed(source.GetCurve(0))) return 0;
  if (!holes) holes = std::make_unique<CVessaCurves>();
  CCadElement loop(0);
  ConvertToRegionLoop(source, loop, fitArcs, fitOption);
  // Type none means the conversion found no usable loop, as for a line or an arc; the element is
  // then stored as it is, without the closing step below.
  if (loop.GetType() == kTypeNone) {
    const int index = holes->AddCopy(hole, nullptr, CVessaCurves::kCurrentLayer);
    holes->GetAt(index)->SetLinetype(-1);
  } else {
    RegionPathCloseExactly(loop.GetCurve());
    holes->AddCopy(loop, nullptr, CVessaCurves::kCurrentLayer);
  }
  // A point never computed keeps its 0; only a valid one is marked, since the new hole may now
  // cover it.
  if (innerPoint.flag == 1) innerPoint.flag = 255;
  hatchCache.reset();
  return 1;
}

CCadElement* CRegionData::AddEmptyHole() {
  if (!holes) holes = std::make_unique<CVessaCurves>();
  return holes->NewElement();
}

int CRegionData::RemoveHole(int i) {
  if (!GetHole(i)) return 0;
  // The inner point stays valid here, because a point inside the region is still inside once a
  // hole is gone.
  holes->RemoveAt(i);
  hatchCache.reset();
  return 1;
}

// Areas are compared without sign, so a loop's direction does not matter, and the stable sort
// keeps equal holes in their present order. Areas 4, 9, 4 give 1, 0, 2 for mode 0 and 0, 2, 1
// otherwise.
std::vector<int> CRegionData::HoleOrderByArea(int mode) const {
  const int n = GetHoleCount();
  std::vector<std::pair<double, int>> order;
  for (int i = 0; i < n; ++i) order.emplace_back(std::fabs(RegionPathSignedArea(GetHole(i)->GetCurve(1))), i);
  std::stable_sort(order.begin(), order.end(),
                   [mode](const auto& a, const auto& b) { return mode == 0 ? a.first > b.first : a.first < b.first; });
  std::vector<int> indices;
  indices.reserve(order.size());
  for (const auto& entry : order) indices.push_back(entry.second);
  return indices;
}

void CRegionData::SortHolesByArea(int mode) {
  if (GetHoleCount() < 2) return;
  // The holes are copied in sorted order into a new container that replaces the old one, so
  // pointers from GetHole must be fetched again afterwards.
  auto sorted = std::make_unique<CVessaCurves>();
  for (int i : HoleOrderByArea(mode)) sorted->AddCopyKeepId(*GetHole(i));
  holes = std::move(sorted);
}

namespace {

// What a region loop is made of for each type of source element.
enum class LoopFrom : std::uint8_t { kNothing, kCircleHalves, kOwnCurve, kDisplayCurve };

constexpr drawing::PerTypeTable<LoopFrom> kLoopFrom{{
    {{kTypeCircle}, LoopFrom::kCircleHalves},
    {{kTypePolyline, kTypeRegion, kTypeText, kTypeRichText, kTypeRasterImage, kTypeAttribute}, LoopFrom::kOwnCurve},
    {{kTypeSpline, kTypeEllipse, kTypeSmartShape}, LoopFrom::kDisplayCurve},
    {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeArc, kTypeEllipticalArc, kTypePoint, kTypeCurveText,
      kTypeBlockRef, kTypeXRef, kTypePrintArea},
     LoopFrom::kNothing},
    {drawing::kDimensionTypes, LoopFrom::kNothing},
}};

}  // namespace

void ConvertToRegionLoop(CCadElement& source, CCadElement& out, bool fitArcs, int fitOption) {
  // Arc fitting belongs to the editing operations; loops keep their vertices without it.
  (void)fitArcs, (void)fitOption;
  // Resetting first lets each early return below leave type none, which AddHole and SetRegion test
  // for.
  out.Reset(false, false);
  switch (kLoopFrom[source.GetType()]) {
    case LoopFrom::kCircleHalves: {
      const VessaCurve* c = source.GetCurve(1);
      if (!c) return;
      // Centre and radius come from the extents: a box from 2 to 6 by 1 to 5 gives centre (4, 3)
      // and radius 2, so the loop starts at (6, 3), passes (2, 3) and returns.
      const CRettangolo box = source.GetExtents();
      const VessaPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
      const double radius = box.Width() / 2;
      out.AddVertexXY(centre.x + radius, centre.y);
      out.AddArcSegment(centre, radius, 0, std::numbers::pi, 1, false);
      out.AddArcSegment(centre, radius, std::numbers::pi, std::numbers::pi, 1, false);
      out.SetCurve(out.DetachCurve(), kTypePolyline);
      return;
    }
    case LoopFrom::kOwnCurve:
      if (const VessaCurve* c = source.GetCurve(1)) out.SetCurve(c, kTypePolyline);
      return;
    case LoopFrom::kDisplayCurve:
      if (VessaCurvePtr display = source.BuildDisplayCurve()) out.SetCurve(std::move(display), kTypePolyline);
      return;
    case LoopFrom::kNothing:
      return;
  }
}
