// The descriptor table of the element types, one row per type code in code order: the payload
// record each keeps, its record part and its query answers. A new type code gets its row here;
// the checks below and the element type test refuse a table that misses one.
#include "drawing/element/ElementTypeTable.h"

#include <array>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementRecords.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace drawing {
namespace {

// ---- payloads

bool FitsNoPayload(int, const ElementPayload& payload) { return std::holds_alternative<std::monostate>(payload); }

template <typename Record>
bool FitsRecord(int, const ElementPayload& payload) {
  return std::holds_alternative<std::monostate>(payload) || std::holds_alternative<PayloadBox<Record>>(payload);
}

// A dimension payload fits only the type code it reports.
bool FitsDimension(int type, const ElementPayload& payload) {
  if (std::holds_alternative<std::monostate>(payload)) return true;
  const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&payload);
  return dimension && *dimension && (*dimension)->TypeCode() == type;
}

ElementPayload CopyNoPayload(int, const ElementPayload&) { return std::monostate{}; }

// A copy of the record when the slot holds one of this kind, else no payload.
template <typename Record>
ElementPayload CopyRecord(int, const ElementPayload& payload) {
  if (const auto* record = std::get_if<PayloadBox<Record>>(&payload)) return *record;
  return std::monostate{};
}

// A dimension payload is copied by its own copy operation, and only into its own type code.
ElementPayload CopyDimension(int type, const ElementPayload& payload) {
  const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&payload);
  if (!dimension || !*dimension || (*dimension)->TypeCode() != type) return std::monostate{};
  return (*dimension)->Clone();
}

void FreeRegionHatch(CCadElement& element) {
  // The region's generated hatch lines live in its payload record.
  if (CRegionData* region = element.GetRegionData()) region->hatchCache.reset();
}

void FreeDimensionDisplay(CCadElement& element) {
  if (DimensionPayload* dimension = element.GetDimensionData()) dimension->FreeDisplayData();
}

// ---- record parts

template <int (*Read)(CCadElement&, CFile&)>
int ReadPart(CCadElement& element, CFile& f, const ElementReadPlace&) {
  return Read(element, f);
}

int ReadBlockRefPart(CCadElement& element, CFile& f, const ElementReadPlace& place) {
  return ReadBlockRefRecord(element, f, place.container);
}

int ReadXRefPart(CCadElement& element, CFile& f, const ElementReadPlace& place) {
  return ReadXRefRecord(element, f, place.baseFolderFromFile);
}

// Only undo snapshots hold an element not yet given geometry: its record ends after the common
// fields. Anywhere else a 0 is a damaged type code, and 24 is never assigned; both are refused,
// since reading on from the wrong place would take the next records' bytes for phantom headers.
bool StoresNothingMore(int type, const CFile& f) { return type == kTypeNone && CarriesEraseMarks(f); }

// Any other code has no form a reader could find the end of.
int WriteNothing(const CCadElement& element, CFile& f) { return StoresNothingMore(element.GetType(), f) ? 1 : 0; }

// A type code without a stored form: the record's length is unknown, so nothing after it can be
// located. A flipped byte must not read on as phantom elements.
int ReadNothing(CCadElement& element, CFile& f, const ElementReadPlace&) {
  if (StoresNothingMore(element.GetType(), f)) return 1;
  platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
  return CCadElement::kRecordBroken;
}

// ---- the rows

using enum TypeClosure;
using enum TypeKeyPoints;
using enum TypeOutline;

constexpr ElementTypeDescriptor Unassigned(int code, const char* name, TypeClosure closure) {
  return {.code = code,
          .name = name,
          .assigned = false,
          .payloadFits = FitsNoPayload,
          .copyPayload = CopyNoPayload,
          .writeRecord = WriteNothing,
          .readRecord = ReadNothing,
          .closure = closure};
}

// A type whose geometry is all in its curve.
constexpr ElementTypeDescriptor Plain(int code, const char* name, int (*write)(const CCadElement&, CFile&),
                                      int (*read)(CCadElement&, CFile&, const ElementReadPlace&), TypeClosure closure,
                                      TypeKeyPoints keyPoints) {
  return {.code = code,
          .name = name,
          .assigned = true,
          .payloadFits = FitsNoPayload,
          .copyPayload = CopyNoPayload,
          .writeRecord = write,
          .readRecord = read,
          .buildsOnlyItsCurve = true,
          .closure = closure,
          .keyPoints = keyPoints};
}

// A type that keeps a payload record of its own kind.
template <typename Record>
constexpr ElementTypeDescriptor WithRecord(int code, const char* name, int (*write)(const CCadElement&, CFile&),
                                           int (*read)(CCadElement&, CFile&, const ElementReadPlace&),
                                           TypeClosure closure, bool isCurve = true) {
  return {.code = code,
          .name = name,
          .assigned = true,
          .payloadFits = FitsRecord<Record>,
          .copyPayload = CopyRecord<Record>,
          .writeRecord = write,
          .readRecord = read,
          .closure = closure,
          .isCurve = isCurve};
}

constexpr ElementTypeDescriptor Dimension(int code, const char* name, TypeClosure closure) {
  return {.code = code,
          .name = name,
          .assigned = true,
          .payloadFits = FitsDimension,
          .copyPayload = CopyDimension,
          .writeRecord = WriteDimensionRecord,
          .readRecord = ReadPart<ReadDimensionRecord>,
          .closure = closure,
          .isCurve = false,
          .freePayloadDisplay = FreeDimensionDisplay};
}

constexpr std::array<ElementTypeDescriptor, kTypeCodeLimit> kTypes = [] {
  std::array<ElementTypeDescriptor, kTypeCodeLimit> t{
      Unassigned(kTypeNone, "none", kOpen),
      Plain(kTypeLine, "line", WriteLineRecord, ReadPart<ReadLineRecord>, kOpen, kDefiningPoints),
      Plain(kTypeConstructionLine, "construction line", WriteLineRecord, ReadPart<ReadLineRecord>, kOpen,
            kDefiningPoints),
      Plain(kTypeRay, "ray", WriteLineRecord, ReadPart<ReadLineRecord>, kOpen, kDefiningPoints),
      Plain(kTypeArc, "arc", WriteArcOrPolylineRecord, ReadPart<ReadArcOrPolylineRecord>, kByEnds, kVertices),
      Plain(kTypeCircle, "circle", WriteCircleRecord, ReadPart<ReadCircleRecord>, kClosed, kCentre),
      Plain(kTypePolyline, "polyline", WriteArcOrPolylineRecord, ReadPart<ReadArcOrPolylineRecord>, kByEnds, kVertices),
      WithRecord<CSplineData>(kTypeSpline, "spline", WriteSplineRecord, ReadPart<ReadSplineRecord>, kSplineFlag),
      Plain(kTypeEllipse, "ellipse", WriteEllipseRecord, ReadPart<ReadEllipseRecord>, kClosed, kVertices),
      WithRecord<CEllipticalArcData>(kTypeEllipticalArc, "elliptical arc", WriteEllipticalArcRecord,
                                     ReadPart<ReadEllipticalArcRecord>, kByEnds),
      WithRecord<CPointData>(kTypePoint, "point", WritePointRecord, ReadPart<ReadPointRecord>, kClosed, false),
      WithRecord<CSmartShapeData>(kTypeSmartShape, "smart shape", WriteSmartShapeRecord, ReadPart<ReadSmartShapeRecord>,
                                  kClosed),
      WithRecord<CRegionData>(kTypeRegion, "region", WriteRegionRecord, ReadPart<ReadRegionRecord>, kByEnds),
      WithRecord<CTextData>(kTypeText, "text", WriteTextRecord, ReadPart<ReadTextRecord>, kClosed),
      WithRecord<CTextData>(kTypeCurveText, "curve text", WriteTextRecord, ReadPart<ReadTextRecord>, kByEnds, false),
      WithRecord<CRichTextData>(kTypeRichText, "rich text", WriteRichTextRecord, ReadPart<ReadRichTextRecord>, kClosed),
      WithRecord<CRasterImageData>(kTypeRasterImage, "raster image", WriteRasterImageRecord,
                                   ReadPart<ReadRasterImageRecord>, kClosed),
      Dimension(kTypeDimLinear, "linear dimension", kOpen),
      Dimension(kTypeDimArcLength, "arc length dimension", kOpen),
      Dimension(kTypeDimOrdinate, "ordinate dimension", kOpen),
      Dimension(kTypeDimAngular, "angular dimension", kOpen),
      Dimension(kTypeDimRadial, "radial dimension", kOpen),
      Dimension(kTypeDimTolerance, "tolerance dimension", kClosed),
      Dimension(kTypeDimLeader, "leader dimension", kOpen),
      Unassigned(24, "unassigned", kByEnds),
      WithRecord<CBlockRefData>(kTypeBlockRef, "block reference", WriteBlockRefRecord, ReadBlockRefPart, kOpen, false),
      WithRecord<CAttributeData>(kTypeAttribute, "attribute", WriteAttributeRecord, ReadPart<ReadAttributeRecord>,
                                 kClosed, false),
      WithRecord<CXRefData>(kTypeXRef, "external reference", WriteXRefRecord, ReadXRefPart, kOpen, false),
      WithRecord<CPrintAreaData>(kTypePrintArea, "print area", WritePrintAreaRecord, ReadPart<ReadPrintAreaRecord>,
                                 kOpen),
  };
  // The rows a type departs from its kind's defaults in.
  t[kTypePoint].buildsOnlyItsCurve = true;
  t[kTypePoint].keyPoints = kCentre;
  t[kTypeSpline].keyPoints = kFitPoints;
  t[kTypeSmartShape].keyPoints = kShownVertices;
  t[kTypeEllipse].buildsOnlyItsCurve = false;
  t[kTypeRegion].freePayloadDisplay = FreeRegionHatch;
  t[kTypeLine].outline = kLine;
  t[kTypeArc].outline = kPath;
  t[kTypePolyline].outline = kPath;
  t[kTypeCircle].outline = kCircle;
  for (const int shown : {kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape})
    t[shown].outline = kShownCurve;
  t[kTypeRegion].outline = kRegion;
  t[kTypePoint].outline = kPoint;
  return t;
}();

// Row i describes code i, and exactly the assigned codes are marked assigned. (That every row has
// its operations is the type walk test's: the sanitizing compilers do not take a function
// pointer's comparison with null as a constant.)
constexpr bool RowsInCodeOrder() {
  for (int i = 0; i < kTypeCodeLimit; ++i) {
    const ElementTypeDescriptor& d = kTypes[static_cast<std::size_t>(i)];
    if (d.code != i || d.assigned != IsAssignedTypeCode(i) || !*d.name) return false;
  }
  return !IsAssignedTypeCode(kTypeCodeLimit);
}
static_assert(RowsInCodeOrder(), "every type code needs its row, in code order");

const ElementTypeDescriptor kOutOfRange = Unassigned(-1, "unassigned", kByEnds);

}  // namespace

const ElementTypeDescriptor& DescribeElementType(int code) {
  if (code < 0 || code >= kTypeCodeLimit) return kOutOfRange;
  return kTypes[static_cast<std::size_t>(code)];
}

}  // namespace drawing
