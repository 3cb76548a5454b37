// Payload records of drawing elements: which record belongs to which type code, and the deep copy
// of each. One short case per type; the records of later element kinds join here.
#include "drawing/element/CadElementPayloads.h"

#include "drawing/element/CadElementTypes.h"

namespace {

// A copy of the record when the slot holds one of this kind, else no payload.
template <typename Record>
ElementPayload CopyRecord(const ElementPayload& payload) {
  if (const auto* record = std::get_if<Record>(&payload)) return *record;
  return std::monostate{};
}

// A dimension payload is copied by its own copy operation, and only into its own type code.
ElementPayload CopyDimension(int type, const ElementPayload& payload) {
  const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&payload);
  if (!dimension || !*dimension || (*dimension)->TypeCode() != type) return std::monostate{};
  return (*dimension)->Clone();
}

}  // namespace

bool PayloadFitsType(int type, const ElementPayload& payload) {
  if (std::holds_alternative<std::monostate>(payload)) return true;
  switch (type) {
    case kTypeSpline:
      return std::holds_alternative<PayloadBox<CSplineData>>(payload);
    case kTypeEllipticalArc:
      return std::holds_alternative<PayloadBox<CEllipticalArcData>>(payload);
    case kTypePoint:
      return std::holds_alternative<PayloadBox<CPointData>>(payload);
    case kTypeSmartShape:
      return std::holds_alternative<PayloadBox<CSmartShapeData>>(payload);
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader: {
      const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&payload);
      return dimension && *dimension && (*dimension)->TypeCode() == type;
    }
    case kTypeRegion:
      return std::holds_alternative<PayloadBox<CRegionData>>(payload);
    case kTypeText:
    case kTypeCurveText:
      return std::holds_alternative<PayloadBox<CTextData>>(payload);
    case kTypeRichText:
      return std::holds_alternative<PayloadBox<CRichTextData>>(payload);
    case kTypeRasterImage:
      return std::holds_alternative<PayloadBox<CRasterImageData>>(payload);
    case kTypeBlockRef:
      return std::holds_alternative<PayloadBox<CBlockRefData>>(payload);
    case kTypeAttribute:
      return std::holds_alternative<PayloadBox<CAttributeData>>(payload);
    case kTypeXRef:
      return std::holds_alternative<PayloadBox<CXRefData>>(payload);
    case kTypePrintArea:
      return std::holds_alternative<PayloadBox<CPrintAreaData>>(payload);
    default:
      return false;
  }
}

ElementPayload CopyPayload(int type, const ElementPayload& payload) {
  switch (type) {
    case kTypeSpline:
      return CopyRecord<PayloadBox<CSplineData>>(payload);
    case kTypeEllipticalArc:
      return CopyRecord<PayloadBox<CEllipticalArcData>>(payload);
    case kTypePoint:
      return CopyRecord<PayloadBox<CPointData>>(payload);
    case kTypeSmartShape:
      return CopyRecord<PayloadBox<CSmartShapeData>>(payload);
    case kTypeDimLinear:
    case kTypeDimArcLength:
    case kTypeDimOrdinate:
    case kTypeDimAngular:
    case kTypeDimRadial:
    case kTypeDimTolerance:
    case kTypeDimLeader:
      return CopyDimension(type, payload);
    case kTypeRegion:
      return CopyRecord<PayloadBox<CRegionData>>(payload);
    case kTypeText:
    case kTypeCurveText:
      return CopyRecord<PayloadBox<CTextData>>(payload);
    case kTypeRichText:
      return CopyRecord<PayloadBox<CRichTextData>>(payload);
    case kTypeRasterImage:
      return CopyRecord<PayloadBox<CRasterImageData>>(payload);
    case kTypeBlockRef:
      return CopyRecord<PayloadBox<CBlockRefData>>(payload);
    case kTypeAttribute:
      return CopyRecord<PayloadBox<CAttributeData>>(payload);
    case kTypeXRef:
      return CopyRecord<PayloadBox<CXRefData>>(payload);
    case kTypePrintArea:
      return CopyRecord<PayloadBox<CPrintAreaData>>(payload);
    default:
      return std::monostate{};
  }
}
