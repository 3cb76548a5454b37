// Dimensions and leaders as DXF: an anonymous *B block holding the dimension's lines, a nested
// block with its texts, INSERTs of the arrowhead blocks, its curve and definition points; then a
// DIMENSION entity drawn by the block (an INSERT of it for arc-length dimensions and leaders).
#include <cmath>
#include <numbers>
#include <vector>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/render/LinePattern.h"
#include "drawing/container/VessaCurves.h"
#include "dxf/export/DxfExportDetail.h"
#include "platform/strings/Text.h"

namespace dxf {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The arrowhead blocks are named by the kind's DXF name after this prefix.
constexpr const char* kArrowBlockPrefix = "_";

struct DimensionLists {
  const CLinePattern* first = nullptr;
  const CLinePattern* second = nullptr;
};

// The dimension's display lists (built by the payload's display build) and its definition points.
DimensionLists ListsAndPoints(const CCadElement& element, std::vector<VessaPoint>& points) {
  // Each kind's payload, found by its own getter, holds its lists.
  if (const CDimLinearData* d = GetLinearDimData(element)) {
    points = {d->geo.p0, d->geo.p1};
    return {d->dimLineList.get(), d->extLineList.get()};
  }
  if (const CDimArcLengthData* d = annotation::GetArcLengthDimData(element)) {
    const annotation::ArcLengthDimGeometry& g = d->geo;
    points = {{g.centre.x + g.radius * std::cos(g.startAngle), g.centre.y + g.radius * std::sin(g.startAngle)},
              {g.centre.x + g.radius * std::cos(g.endAngle), g.centre.y + g.radius * std::sin(g.endAngle)}};
    return {d->dimLineList.get(), d->extLineList.get()};
  }
  if (const CDimOrdinateData* d = GetOrdinateDimData(element)) {
    points = {d->geo.feature};
    return {};
  }
  if (const CDimAngularData* d = GetAngularDimData(element)) {
    points = {GetAngularDimExtPoint1(element), GetAngularDimExtPoint2(element), GetAngularDimCentre(element)};
    return {d->dimLineList.get(), d->extLineList.get()};
  }
  if (const CDimRadialData* d = GetRadialDimData(element)) {
    points = {GetRadialDimArrowPoint(element)};
    return {d->dimLineList.get(), d->centreMarkList.get()};
  }
  if (const CDimLeaderData* d = annotation::GetLeaderData(element)) return {d->displayList.get(), nullptr};
  return {};
}

// Builds the display (lines, texts) of a dimension that has not been drawn yet.
void EnsureDisplay(annotation::DimensionFrame& frame, CCadDC& dc, CCadElement& element) {
  if (CDimLeaderData* leader = annotation::GetLeaderData(element)) {
    if (!leader->displayList || leader->displayList->IsEmpty()) leader->BuildLines(dc, element);
    return;
  }
  frame.BuildDisplay(dc, element);
}

}  // namespace

void DxfExporter::ExportDimension(CCadElement& element) {
  annotation::DimensionFrame* frame = annotation::GetDimensionFrame(element);
  if (!frame) return;
  EnsureDisplay(*frame, dc_, element);
  const int type = element.GetType();
  const bool plainInsert = type == kTypeDimArcLength || type == kTypeDimLeader;
  dxf_.SetDimStyle(platform::Utf8ToCp1252(GetDimStyleName(element)));

  // 1. The block, based at the centre of the generated elements.
  double baseX = 0.0, baseY = 0.0;
  CVessaCurves* parts = frame->parts.get();
  if (parts && parts->GetSize() > 0 && type != kTypeDimArcLength) {
    parts->RecomputeExtents(false);
    const CRettangolo box = parts->GetExtents(false);
    baseX = (box.left + box.right) / 2;
    baseY = (box.bottom + box.top) / 2;
  }
  DxfHandle block = kDxfNoHandle;
  const DxfHandle previous = BeginAnonymousBlock("B", baseX, baseY, block);
  if (!block) return;
  const std::string blockName =
      dxf_.Store()->Blocks()[static_cast<std::size_t>(dxf_.Store()->BlockIndexByHandle(block))].record.name;

  // 2. Generated elements other than texts, then the display lists.
  std::vector<CCadElement*> texts;
  for (int i = 0; parts && i < parts->GetSize(); ++i) {
    CCadElement* part = parts->GetAt(i);
    if (!part || part->IsErased()) continue;
    if (part->GetType() == kTypeText)
      texts.push_back(part);
    else
      ExportElement(*part);
  }
  SetCommonProperties(element);
  std::vector<VessaPoint> points;
  const DimensionLists lists = ListsAndPoints(element, points);
  if (lists.first) WriteDisplayList(*lists.first, nullptr);
  if (lists.second) WriteDisplayList(*lists.second, nullptr);

  // 3. The texts in a nested block on the dimension's layer.
  if (!texts.empty()) {
    DxfHandle textBlock = kDxfNoHandle;
    BeginAnonymousBlock("B", 0.0, 0.0, textBlock);
    for (CCadElement* text : texts) {
      const std::int16_t own = text->GetLayer();
      text->SetLayer(element.GetLayer());
      ExportElement(*text);
      text->SetLayer(own);
    }
    dxf_.SetCurrentBlock(block);
    SetCommonProperties(element);
    if (textBlock) dxf_.AddInsert(textBlock, 0.0, 0.0, 1.0, 1.0, 0.0);
  }

  // 4. The arrowheads, as inserts of the unit-size arrowhead blocks.
  annotation::DimArrowheadReport arrows[2];
  GetDimArrowheads(element, arrows[0], arrows[1]);
  const CTipiFreccia kinds;
  for (const annotation::DimArrowheadReport& arrow : arrows) {
    if (arrow.kind < 0) continue;
    dxf_.AddInsertByName(kArrowBlockPrefix + kinds.GetDxfName(static_cast<std::int16_t>(arrow.kind)), arrow.tip.x,
                         arrow.tip.y, arrow.size, arrow.size, arrow.angle * kDegreesPerRadian);
  }

  // 5. The ordinate's and the leader's curve, and the definition points.
  if (type == kTypeDimOrdinate || type == kTypeDimLeader) ExportPath(element.GetCurve(1));
  for (const VessaPoint& p : points) dxf_.AddPoint(p.x, p.y);

  // 6. The dimension itself in the block the element belongs to.
  dxf_.SetCurrentBlock(previous);
  if (plainInsert)
    dxf_.AddInsert(block, baseX, baseY, 1.0, 1.0, 0.0);
  else
    dxf_.AddDimension(element, blockName);
}

}  // namespace dxf
