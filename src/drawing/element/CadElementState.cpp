// Attributes, selection and payload access of a drawing element, and the hooks by which it
// reaches the machining attributes and dimension parts that the libraries above it build.
#include "drawing/element/CadElement.h"

namespace {

NewElementMachiningHook g_newElementMachining = nullptr;

}  // namespace

void SetNewElementMachiningHook(NewElementMachiningHook hook) { g_newElementMachining = hook; }
NewElementMachiningHook GetNewElementMachiningHook() { return g_newElementMachining; }

bool CCadElement::IsCurveType() const {
  switch (type) {
    case kTypePoint:
    case kTypeCurveText:
    case kTypeBlockRef:
    case kTypeAttribute:
    case kTypeXRef:
      return false;
    default:
      return !IsDimensionType(type);
  }
}

void CCadElement::SetColor(std::int16_t value) {
  // An index the 256-colour palette cannot hold (old files, foreign imports) must never reach it:
  // it becomes the default colour 7.
  colour = (value < -2 || value > 255) ? 7 : value;
  FreeDisplayList();
  if (IsDimensionType(type)) SetDimensionPartsColour();
}

void CCadElement::Select(bool on, int mode) {
  if (on) {
    flags |= kElemSelected;
    SetFlag(kElemGrips, mode == 1);
  } else {
    flags &= static_cast<std::uint8_t>(~(kElemSelected | kElemGrips));
  }
  SetFlag(kElemSelectedMode2, on && mode == 2);
  if (!on && mode == 0) SetFlag(kElemShowTangents, false);
  // Block references (25) and external references (27) pass the call on to the elements they
  // expand to; their payload records are not built yet, so there is nothing to pass it to.
  if (!on) workPoints.RemoveAll();
}

CSplineData* CCadElement::GetSplineData() { return type == kTypeSpline ? std::get_if<CSplineData>(&data) : nullptr; }
const CSplineData* CCadElement::GetSplineData() const {
  return type == kTypeSpline ? std::get_if<CSplineData>(&data) : nullptr;
}
CEllipticalArcData* CCadElement::GetEllipticalArcData() {
  return type == kTypeEllipticalArc ? std::get_if<CEllipticalArcData>(&data) : nullptr;
}
const CEllipticalArcData* CCadElement::GetEllipticalArcData() const {
  return type == kTypeEllipticalArc ? std::get_if<CEllipticalArcData>(&data) : nullptr;
}
CPointData* CCadElement::GetPointData() { return type == kTypePoint ? std::get_if<CPointData>(&data) : nullptr; }
const CPointData* CCadElement::GetPointData() const {
  return type == kTypePoint ? std::get_if<CPointData>(&data) : nullptr;
}
CSmartShapeData* CCadElement::GetSmartShapeData() {
  return type == kTypeSmartShape ? std::get_if<CSmartShapeData>(&data) : nullptr;
}
const CSmartShapeData* CCadElement::GetSmartShapeData() const {
  return type == kTypeSmartShape ? std::get_if<CSmartShapeData>(&data) : nullptr;
}
DimensionPayload* CCadElement::GetDimensionData() const {
  if (!IsDimensionType(type)) return nullptr;
  const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&data);
  return dimension ? dimension->get() : nullptr;
}

std::int32_t CCadElement::GetPointKind() const {
  const CPointData* p = GetPointData();
  return p ? p->kind : 0;
}
std::string CCadElement::GetPointSymbolName() const {
  const CPointData* p = GetPointData();
  return p ? p->symbolName : std::string();
}
std::int32_t CCadElement::GetPointStyle() const {
  const CPointData* p = GetPointData();
  return p ? p->style : 0;
}
double CCadElement::GetPointScale() const {
  const CPointData* p = GetPointData();
  return p ? p->scale : 1.0;
}

ElementMachining* CCadElement::GetMachining(bool create) {
  if (!machining && create && g_newElementMachining) machining = g_newElementMachining();
  return machining.get();
}

void CCadElement::ResetBridgeFlags() {
  if (machining) machining->ResetBridgeFlags();
}

void CCadElement::SetDimensionPartsColour() {
  if (DimensionPayload* dimension = GetDimensionData()) dimension->SetPartsColour(colour);
}

// Payload records of the later kinds, each only for its own type codes.
namespace {
template <typename T>
T* BoxedPayload(ElementPayload& data) {
  auto* box = std::get_if<PayloadBox<T>>(&data);
  return box ? box->get() : nullptr;
}
template <typename T>
const T* BoxedPayload(const ElementPayload& data) {
  const auto* box = std::get_if<PayloadBox<T>>(&data);
  return box ? box->get() : nullptr;
}
}  // namespace

CRegionData* CCadElement::GetRegionData() { return type == kTypeRegion ? BoxedPayload<CRegionData>(data) : nullptr; }
const CRegionData* CCadElement::GetRegionData() const {
  return type == kTypeRegion ? BoxedPayload<CRegionData>(data) : nullptr;
}
CTextData* CCadElement::GetTextData() { return (type == kTypeText || type == kTypeCurveText) ? BoxedPayload<CTextData>(data) : nullptr; }
const CTextData* CCadElement::GetTextData() const {
  return (type == kTypeText || type == kTypeCurveText) ? BoxedPayload<CTextData>(data) : nullptr;
}
CRichTextData* CCadElement::GetRichTextData() { return type == kTypeRichText ? BoxedPayload<CRichTextData>(data) : nullptr; }
const CRichTextData* CCadElement::GetRichTextData() const {
  return type == kTypeRichText ? BoxedPayload<CRichTextData>(data) : nullptr;
}
CRasterImageData* CCadElement::GetRasterImageData() { return type == kTypeRasterImage ? BoxedPayload<CRasterImageData>(data) : nullptr; }
const CRasterImageData* CCadElement::GetRasterImageData() const {
  return type == kTypeRasterImage ? BoxedPayload<CRasterImageData>(data) : nullptr;
}
CBlockRefData* CCadElement::GetBlockRefData() { return type == kTypeBlockRef ? BoxedPayload<CBlockRefData>(data) : nullptr; }
const CBlockRefData* CCadElement::GetBlockRefData() const {
  return type == kTypeBlockRef ? BoxedPayload<CBlockRefData>(data) : nullptr;
}
CAttributeData* CCadElement::GetAttributeData() { return type == kTypeAttribute ? BoxedPayload<CAttributeData>(data) : nullptr; }
const CAttributeData* CCadElement::GetAttributeData() const {
  return type == kTypeAttribute ? BoxedPayload<CAttributeData>(data) : nullptr;
}
CXRefData* CCadElement::GetXRefData() { return type == kTypeXRef ? BoxedPayload<CXRefData>(data) : nullptr; }
const CXRefData* CCadElement::GetXRefData() const {
  return type == kTypeXRef ? BoxedPayload<CXRefData>(data) : nullptr;
}
CPrintAreaData* CCadElement::GetPrintAreaData() { return type == kTypePrintArea ? BoxedPayload<CPrintAreaData>(data) : nullptr; }
const CPrintAreaData* CCadElement::GetPrintAreaData() const {
  return type == kTypePrintArea ? BoxedPayload<CPrintAreaData>(data) : nullptr;
}
