// The dimension payloads by type code for the element record reader, and the shared operations
// that callers holding an element reach any built dimension kind through.
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"

using namespace annotation;

namespace {

// Every instantiation has the same signature, so payload classes of different types fit one
// constexpr table of plain function pointers.
template <typename Payload>
std::unique_ptr<DimensionPayload> MakeDimension() {
  return std::make_unique<Payload>();
}

// The payload class of each dimension code. Any other code has none, so such a record is
// refused as unknown.
constexpr drawing::PerTypeTable<std::unique_ptr<DimensionPayload> (*)()> kDimensionPayloads{{
    {{kTypeDimLinear}, MakeDimension<CDimLinearData>},
    {{kTypeDimOrdinate}, MakeDimension<CDimOrdinateData>},
    {{kTypeDimArcLength}, MakeDimension<CDimArcLengthData>},
    {{kTypeDimAngular}, MakeDimension<CDimAngularData>},
    {{kTypeDimRadial}, MakeDimension<CDimRadialData>},
    {{kTypeDimTolerance}, MakeDimension<CDimToleranceData>},
    {{kTypeDimLeader}, MakeDimension<CDimLeaderData>},
    {{kTypeLine,     kTypeConstructionLine, kTypeRay,      kTypeArc,        kTypeCircle, kTypePolyline, kTypeSpline,
      kTypeEllipse,  kTypeEllipticalArc,    kTypePoint,    kTypeSmartShape, kTypeRegion, kTypeText,     kTypeCurveText,
      kTypeRichText, kTypeRasterImage,      kTypeBlockRef, kTypeAttribute,  kTypeXRef,   kTypePrintArea},
     nullptr},
}};

}  // namespace

// The caller owns the fresh, default-constructed payload. The table entry is tested before it is
// called, so a line or text code gives an empty pointer instead of a call through null.
std::unique_ptr<DimensionPayload> annotation::NewDimensionPayload(int typeCode) {
  const auto make = kDimensionPayloads[typeCode];
  return make ? make() : nullptr;
}

// The type code is tested first, then the cast turns a missing payload or one of another class
// into null. The accessors below rely on this and need just one null test. A const element still
// yields a frame that can be changed.
DimensionFrame* annotation::GetDimensionFrame(const CCadElement& element) {
  if (!IsDimensionType(element.GetType())) return nullptr;
  return dynamic_cast<DimensionFrame*>(element.GetDimensionData());
}

// An empty result can mean either another element type or a style whose name is empty. The style
// pointer is dereferenced untested, so a frame must hold a style by the time it gets here.
std::string GetDimStyleName(const CCadElement& element) {
  const DimensionFrame* frame = GetDimensionFrame(element);
  return frame ? frame->style->name : std::string();
}

// Hands out the frame's own style rather than a copy, so a change made through it bypasses the
// frame's SetDimStyle. Null for an element without a dimension frame.
CStileQuota* GetDimStyle(const CCadElement& element) {
  DimensionFrame* frame = GetDimensionFrame(element);
  return frame ? frame->style.get() : nullptr;
}

// The element goes along as the frame's owner; an element without a frame is left as it is, with
// no report to the caller.
void SetDimStyle(CCadElement& element, const CStileQuota& style) {
  if (DimensionFrame* frame = GetDimensionFrame(element)) frame->SetDimStyle(style, &element);
}

std::string GetDimTextOverride(const CCadElement& element) {
  const DimensionFrame* frame = GetDimensionFrame(element);
  return frame ? frame->textOverride : std::string();
}

void SetDimTextOverride(CCadElement& element, const std::string& text) {
  // Tolerance frames and leaders show their own texts: they have no override.
  if (element.GetType() == kTypeDimTolerance || element.GetType() == kTypeDimLeader) return;
  // Only the string is stored: nothing is laid out again here, so a caller that wants the new text
  // shown has to update the frame.
  if (DimensionFrame* frame = GetDimensionFrame(element)) frame->textOverride = text;
}

// Returns the stored measurement without computing it again. isAngle is written before the frame
// is looked up, so it is defined for other elements too.
double GetDimMeasurement(const CCadElement& element, int& isAngle) {
  isAngle = 0;
  const DimensionFrame* frame = GetDimensionFrame(element);
  if (!frame) return 0.0;
  isAngle = frame->MeasuresAngle() ? 1 : 0;
  return frame->measurement;
}

// Both reports are reset first, so a caller reusing them does not keep the values of an earlier
// element when this one has no frame.
void GetDimArrowheads(const CCadElement& element, DimArrowheadReport& first, DimArrowheadReport& second) {
  first = DimArrowheadReport{};
  second = DimArrowheadReport{};
  if (const DimensionFrame* frame = GetDimensionFrame(element)) frame->GetArrowheads(first, second);
}
