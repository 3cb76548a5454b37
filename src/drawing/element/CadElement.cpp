// Life cycle of a drawing element: construction, reset, deep copy and the freeing of its
// geometry and caches. Everything it owns is held by owning types, so a reset is a release.
#include "drawing/element/CadElement.h"

CCadElement::CCadElement(std::int32_t elementId) : id(elementId) {
  markPoint.flag = 1;
  Reset(false, false);
}

CCadElement::~CCadElement() { Reset(false, false); }

void CCadElement::Reset(bool clearId, bool resetAttributes) {
  FreeGeometry();
  erased = 0;
  if (clearId) id = 0;
  if (resetAttributes) ResetAttributes();
  flags = 0;
  spare = 0;
  data = std::monostate{};
  machining.reset();
  type = kTypeNone;
}

void CCadElement::ResetAttributes() {
  layer = 0;
  linetype = -1;
  lineweight = -1;
  colour = -1;
  linetypeScale = 1.0f;
}

void CCadElement::Copy(const CCadElement& from) {
  if (&from == this) return;  // a reset would destroy the source first
  Reset(false, false);
  curve = CloneCurve(from.curve.get());
  displayCurve = CloneCurve(from.displayCurve.get());
  displayBuildFailed = from.displayBuildFailed;
  ellipseDefinition = from.ellipseDefinition;
  circleDefinition = from.circleDefinition;
  if (from.displayList) displayList = from.displayList->Clone();
  type = from.type;
  layer = from.layer;
  linetype = from.linetype;
  lineweight = from.lineweight;
  colour = from.colour;
  linetypeScale = from.linetypeScale;
  markPoint = from.markPoint;
  gripColour = from.gripColour;
  flags = from.flags;
  spare = from.spare;
  viewWords = from.viewWords;
  penStyle = from.penStyle;
  penWidth = from.penWidth;
  viewValues = from.viewValues;
  viewText = from.viewText;
  viewFlags = from.viewFlags;
  data = CopyPayload(type, from.data);
  if (from.machining) machining = from.machining->Clone();
}

void CCadElement::CopyAttributes(const CCadElement& from) {
  layer = from.layer;
  colour = from.colour;
  linetype = from.linetype;
  lineweight = from.lineweight;
  linetypeScale = from.linetypeScale;
}

void CCadElement::FreeGeometry() {
  curve.reset();
  ellipseDefinition.reset();
  circleDefinition.reset();
  FreeDisplayCurve();
  FreeDisplayList();
  workPoints.RemoveAll();
}

void CCadElement::FreeDisplayCurve() {
  displayCurve.reset();
  displayBuildFailed = false;
}

void CCadElement::FreeDisplayList() {
  displayList.reset();
  switch (type) {
    case kTypeRegion:
      // The region's generated hatch lines live in its payload record.
      if (CRegionData* region = GetRegionData()) region->hatchCache.reset();
      break;
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader:
      if (DimensionPayload* dimension = GetDimensionData()) dimension->FreeDisplayData();
      break;
    default:
      break;
  }
}

void CCadElement::InvalidateCaches() {
  workPoints.RemoveAll();
  FreeDisplayList();
  auxPoints.RemoveAll();
  ResetBridgeFlags();
}

bool CCadElement::SetGeometry(std::int16_t typeCode, VessaCurvePtr newCurve, ElementPayload payload) {
  if (!IsAssignedTypeCode(typeCode) || !PayloadFitsType(typeCode, payload)) return false;
  FreeGeometry();
  type = typeCode;
  curve = std::move(newCurve);
  data = std::move(payload);
  SetModifiedFlag(true);
  InvalidateCaches();
  return true;
}
