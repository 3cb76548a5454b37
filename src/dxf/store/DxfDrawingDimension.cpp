// DIMENSION entities made from the dimension elements of a drawing: the DXF dimension type and
// points of each kind, the text, the current dimension style and the element's own style written
// as the dimension's override set. Angles of the drawing model are radians, those of DXF degrees.
#include <numbers>
#include <string>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "dxf/convert/DxfDimStyleLinks.h"
#include "dxf/store/DxfDrawing.h"

namespace dxf {

namespace {

// DXF dimension types (group 70): the kind in the low bits, 64 an ordinate measuring x, 128 a
// text placed by the user.
constexpr std::int32_t kDxfDimRotated = 0;
constexpr std::int32_t kDxfDimAligned = 1;
constexpr std::int32_t kDxfDimAngular3Point = 5;
constexpr std::int32_t kDxfDimOrdinate = 6;
constexpr std::int32_t kDxfDimOrdinateX = 64;
constexpr std::int32_t kDxfDimUserText = 128;
constexpr std::int32_t kDxfDimDiameter = 3;
constexpr std::int32_t kDxfDimRadius = 4;
constexpr double kVerticalDegrees = 90.0;
// Slots of DxfDimensionData::points: group 11, then groups 12 to 16.
constexpr int kText = 0, kP13 = 2, kP14 = 3, kP15 = 4;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
DxfPoint At(const VessaPoint& p) { return {p.x, p.y, 0.0}; }

void FromLinear(const CDimLinearData& linear, DxfDimensionData& d) {
  const annotation::LinearDimGeometry& g = linear.geo;
  switch (g.subkind) {
    case annotation::kLinearDimHorizontal:
      d.type = kDxfDimRotated;
      d.rotation = 0.0;
      break;
    case annotation::kLinearDimVertical:
      d.type = kDxfDimRotated;
      d.rotation = kVerticalDegrees;
      break;
    case annotation::kLinearDimAligned:
    case annotation::kLinearDimRotated:
      d.type = kDxfDimAligned;
      d.rotation = Degrees(g.angle);
      break;
    default:
      d.type = kDxfDimRotated;
      d.rotation = Degrees(g.angle);
      break;  // the direction it chose
  }
  // A text the user moved is marked so readers keep it where it stands.
  if (g.textPlacedByUser) d.type |= kDxfDimUserText;
  d.points[kP13] = At(g.p0);
  d.points[kP14] = At(g.p1);
  d.definition = At(g.x2);
  d.points[kText] = At(g.textPosition);
}

// 14 is the leader end the text stands at, the point the import reads back as the leader end;
// the drawn leader (the element's curve) stops short of the text, so writing its last point
// would move the text toward the feature on every trip.
void FromOrdinate(const CDimOrdinateData& ordinate, DxfDimensionData& d) {
  const annotation::OrdinateDimGeometry& g = ordinate.geo;
  d.type = kDxfDimOrdinate | (g.kind == annotation::kOrdinateDimX ? kDxfDimOrdinateX : 0);
  d.definition = At(g.origin);
  d.points[kP13] = At(g.feature);
  d.points[kText] = At(g.leaderEnd);
  d.points[kP14] = At(g.leaderEnd);
}

void FromAngular(const CCadElement& element, DxfDimensionData& d) {
  d.type = kDxfDimAngular3Point;
  d.definition = At(GetAngularDimArcEnd(element));
  d.points[kP13] = At(GetAngularDimExtPoint1(element));
  d.points[kP14] = At(GetAngularDimExtPoint2(element));
  d.points[kP15] = At(GetAngularDimCentre(element));
}

void FromRadial(const CCadElement& element, const CDimRadialData& radial, DxfDimensionData& d) {
  const VessaPoint arrow = GetRadialDimArrowPoint(element);
  const VessaPoint& c = radial.geo.centre;
  if (radial.geo.diameter) {
    d.type = kDxfDimDiameter | kDxfDimUserText;
    d.definition = {2.0 * c.x - arrow.x, 2.0 * c.y - arrow.y, 0.0};
  } else {
    d.type = kDxfDimRadius | kDxfDimUserText;
    d.definition = At(c);
  }
  d.points[kP15] = At(arrow);
}

}  // namespace

DxfHandle DxfDrawing::AddDimension(const CCadElement& element, std::string_view blockName) {
  if (!store_) return kDxfNoHandle;
  DxfDimensionData d;
  const annotation::DimensionFrame* frame = annotation::GetDimensionFrame(element);
  // Each kind's payload gives its geometry; other kinds keep type 0 and no geometry.
  if (const CDimLinearData* linear = GetLinearDimData(element)) {
    FromLinear(*linear, d);
  } else if (const CDimOrdinateData* ordinate = GetOrdinateDimData(element)) {
    FromOrdinate(*ordinate, d);
  } else if (GetAngularDimData(element)) {
    FromAngular(element, d);
  } else if (const CDimRadialData* radial = GetRadialDimData(element)) {
    FromRadial(element, *radial, d);
  }
  if (frame) {
    if (element.GetType() != kTypeDimLinear && element.GetType() != kTypeDimOrdinate)
      d.points[kText] = At(frame->TextPosition());
    d.textRotation = Degrees(frame->TextAngle());
    d.text = frame->textOverride;
  }
  d.block = FindBlock(blockName);
  d.style = dimStyle_;
  const int styleIndex = store_->DimStyleIndexByHandle(dimStyle_);
  if (styleIndex >= 0) d.styleName = store_->DimStyles()[styleIndex].name;
  if (const CStileQuota* style = GetDimStyle(element)) DxfDimSettingsFromStyle(*style, d.overrides);
  return AddToCurrent(DxfEntityKind::Dimension, d);
}

}  // namespace dxf
