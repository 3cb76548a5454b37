// Attributes, selection and payload access of a drawing element, and the hooks by which it
// reaches the machining attributes and dimension parts that the libraries above it build.
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"

namespace {

// Gives typed access to what an element carries and applies its colour and selection state. The
// payload accessors follow one rule: the type code must match and the variant must hold that
// record, otherwise the result is null and callers have to test it. Asking for a payload creates
// nothing. Machining attributes can be created on request, through the single hook kept here.
NewElementMachiningHook g_newElementMachining = nullptr;

}  // namespace

// Set this before drawings with machining parts are read: without a hook GetMachining(true)
// returns null and ReadMachining reports the record as broken. The hook is a plain global without
// a lock, and null switches creation off.
void SetNewElementMachiningHook(NewElementMachiningHook hook) { g_newElementMachining = hook; }
NewElementMachiningHook GetNewElementMachiningHook() { return g_newElementMachining; }

bool CCadElement::IsCurveType() const { return drawing::DescribeElementType(type).isCurve; }

void CCadElement::SetColor(std::int16_t value) {
  // An index the 256-colour palette cannot hold (old files, foreign imports) must never reach it:
  // it becomes the default colour 7.
  colour = (value < -2 || value > 255) ? 7 : value;
  // A display list made earlier could still carry the old colour.
  FreeDisplayList();
  // Comes after the assignment, because SetDimensionPartsColour passes on the member and not the
  // argument.
  if (IsDimensionType(type)) SetDimensionPartsColour();
}

// Selecting again replaces the earlier mode: after mode 1, a call with mode 2 clears the grips
// flag and sets kElemSelectedMode2. Other modes set neither.
void CCadElement::Select(bool on, int mode) {
  if (on) {
    flags |= kElemSelected;
    SetFlag(kElemGrips, mode == 1);
  } else {
    // The complement is computed as int, hence the cast back to the flag byte.
    flags &= static_cast<std::uint8_t>(~(kElemSelected | kElemGrips));
  }
  SetFlag(kElemSelectedMode2, on && mode == 2);
  // Deselecting with a nonzero mode leaves the tangents showing.
  if (!on && mode == 0) SetFlag(kElemShowTangents, false);
  // A block reference (25) shows the state through the elements it expands to, which take it
  // when the reference is drawn (DrawBlockRef).
  if (!on)
    if (ElementRare* rare = RareIfAny()) rare->workPoints.RemoveAll();
}

// The setters fill a payload before they assign the type, and until then this accessor may still
// return null. That is why they use PayloadRecord directly.
CSplineData* CCadElement::GetSplineData() {
  return type == kTypeSpline && side ? PayloadRecord<CSplineData>(side->data) : nullptr;
}
// The const form goes through GetData() and so needs no test of side.
const CSplineData* CCadElement::GetSplineData() const {
  return type == kTypeSpline ? PayloadRecord<CSplineData>(GetData()) : nullptr;
}
CEllipticalArcData* CCadElement::GetEllipticalArcData() {
  return type == kTypeEllipticalArc && side ? PayloadRecord<CEllipticalArcData>(side->data) : nullptr;
}
const CEllipticalArcData* CCadElement::GetEllipticalArcData() const {
  return type == kTypeEllipticalArc ? PayloadRecord<CEllipticalArcData>(GetData()) : nullptr;
}
CPointData* CCadElement::GetPointData() {
  return type == kTypePoint && side ? PayloadRecord<CPointData>(side->data) : nullptr;
}
const CPointData* CCadElement::GetPointData() const {
  return type == kTypePoint ? PayloadRecord<CPointData>(GetData()) : nullptr;
}
CSmartShapeData* CCadElement::GetSmartShapeData() {
  return type == kTypeSmartShape && side ? PayloadRecord<CSmartShapeData>(side->data) : nullptr;
}
const CSmartShapeData* CCadElement::GetSmartShapeData() const {
  return type == kTypeSmartShape ? PayloadRecord<CSmartShapeData>(GetData()) : nullptr;
}
// Const, yet the result can be modified, because constness does not pass through the unique_ptr.
// The element keeps ownership, and an empty pointer comes back as null.
DimensionPayload* CCadElement::GetDimensionData() const {
  if (!IsDimensionType(type)) return nullptr;
  const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&GetData());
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
// An element that is no point reports 1.0, the neutral factor, where kind and style fall back to
// 0.
double CCadElement::GetPointScale() const {
  const CPointData* p = GetPointData();
  return p ? p->scale : 1.0;
}

// Even with create set the result can be null, when no hook is installed or the hook returns
// nothing. Existing attributes are never replaced.
ElementMachining* CCadElement::GetMachining(bool create) {
  ElementRare* rare = RareIfAny();
  if ((!rare || !rare->machining) && create && g_newElementMachining) {
    Rare().machining = g_newElementMachining();
    // Fetched again, since the rare block may not have existed before Rare() was called.
    rare = RareIfAny();
  }
  return rare ? rare->machining.get() : nullptr;
}

// Looks only at what exists, so resetting never creates machining attributes.
void CCadElement::ResetBridgeFlags() {
  if (ElementRare* rare = RareIfAny(); rare && rare->machining) rare->machining->ResetBridgeFlags();
}

void CCadElement::SetDimensionPartsColour() {
  if (DimensionPayload* dimension = GetDimensionData()) dimension->SetPartsColour(colour);
}

// Payload records of the later kinds, each only for its own type codes.
namespace {
// The two overloads mirror the accessors above: the mutable one starts from side, which may be
// null, and the const one from a payload reference.
template <typename T>
T* BoxedPayload(ElementSide* side) {
  return side ? PayloadRecord<T>(side->data) : nullptr;
}
template <typename T>
const T* BoxedPayload(const ElementPayload& data) {
  return PayloadRecord<T>(data);
}
}  // namespace

CRegionData* CCadElement::GetRegionData() {
  return type == kTypeRegion ? BoxedPayload<CRegionData>(side.get()) : nullptr;
}
const CRegionData* CCadElement::GetRegionData() const {
  return type == kTypeRegion ? BoxedPayload<CRegionData>(GetData()) : nullptr;
}
// Plain text and curve text share one payload record, so both codes are accepted.
CTextData* CCadElement::GetTextData() {
  return (type == kTypeText || type == kTypeCurveText) ? BoxedPayload<CTextData>(side.get()) : nullptr;
}
const CTextData* CCadElement::GetTextData() const {
  return (type == kTypeText || type == kTypeCurveText) ? BoxedPayload<CTextData>(GetData()) : nullptr;
}
CRichTextData* CCadElement::GetRichTextData() {
  return type == kTypeRichText ? BoxedPayload<CRichTextData>(side.get()) : nullptr;
}
const CRichTextData* CCadElement::GetRichTextData() const {
  return type == kTypeRichText ? BoxedPayload<CRichTextData>(GetData()) : nullptr;
}
CRasterImageData* CCadElement::GetRasterImageData() {
  return type == kTypeRasterImage ? BoxedPayload<CRasterImageData>(side.get()) : nullptr;
}
const CRasterImageData* CCadElement::GetRasterImageData() const {
  return type == kTypeRasterImage ? BoxedPayload<CRasterImageData>(GetData()) : nullptr;
}
// As with the other accessors, the pointer belongs to the element and must not be kept across a
// setter or Reset, which may replace the payload.
CBlockRefData* CCadElement::GetBlockRefData() {
  return type == kTypeBlockRef ? BoxedPayload<CBlockRefData>(side.get()) : nullptr;
}
const CBlockRefData* CCadElement::GetBlockRefData() const {
  return type == kTypeBlockRef ? BoxedPayload<CBlockRefData>(GetData()) : nullptr;
}
CAttributeData* CCadElement::GetAttributeData() {
  return type == kTypeAttribute ? BoxedPayload<CAttributeData>(side.get()) : nullptr;
}
const CAttributeData* CCadElement::GetAttributeData() const {
  return type == kTypeAttribute ? BoxedPayload<CAttributeData>(GetData()) : nullptr;
}
CXRefData* CCadElement::GetXRefData() { return type == kTypeXRef ? BoxedPayload<CXRefData>(side.get()) : nullptr; }
const CXRefData* CCadElement::GetXRefData() const {
  return type == kTypeXRef ? BoxedPayload<CXRefData>(GetData()) : nullptr;
}
CPrintAreaData* CCadElement::GetPrintAreaData() {
  return type == kTypePrintArea ? BoxedPayload<CPrintAreaData>(side.get()) : nullptr;
}
const CPrintAreaData* CCadElement::GetPrintAreaData() const {
  return type == kTypePrintArea ? BoxedPayload<CPrintAreaData>(GetData()) : nullptr;
}
