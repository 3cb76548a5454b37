// The records of a DXF drawing held in memory: table entries, block records, the entity header
// every entity shares and the data record of each entity kind. Strings hold Windows-1252 bytes
// (the reader converts at the file boundary); points and lengths are in drawing units.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace dxf {

// Handles number table entries, blocks and entities together; 0 means none.
using DxfHandle = std::uint32_t;
constexpr DxfHandle kDxfNoHandle = 0;
// The block handle of an INSERT whose block the file does not define (-1 as a 32-bit value).
constexpr DxfHandle kDxfMissingBlock = 0xFFFFFFFFu;

// Colours of the entity header and of the layers (DXF group 62).
constexpr std::int16_t kDxfColourByBlock = 0;
constexpr std::int16_t kDxfColourByLayer = 256;
constexpr std::int16_t kDxfColourWhite = 7;
// Lineweight of an entity that gives none (group 370): by layer.
constexpr std::int16_t kDxfLineweightByLayer = -1;

struct DxfPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const DxfPoint&) const = default;
};

// ---- Symbol tables ----------------------------------------------------------------------------

// Layer flags (group 70).
constexpr std::uint8_t kDxfLayerFrozen = 1;
constexpr std::uint8_t kDxfLayerLocked = 4;  // group 70 bit 3: entities cannot be edited

struct DxfLayerRecord {
  DxfHandle handle = kDxfNoHandle;
  std::string name;
  std::uint8_t flags = 0;
  std::int16_t colour = 0;            // colour index 1 to 255
  DxfHandle linetype = kDxfNoHandle;  // the linetype record the layer uses
  std::int16_t lineweight = 0;        // 1/100 mm (group 370)
  std::int32_t visible = 0;           // 1 visible and plotted, 0 off or not plotted
};

struct DxfLinetypeRecord {
  DxfHandle handle = kDxfNoHandle;
  std::string name;
  std::uint8_t flags = 0;
  std::string description;
  // Dash elements in drawing units: positive a dash, negative a gap, 0 a dot.
  std::vector<double> elements;
  double patternLength = 0.0;
};

// Text style generation flags (group 71).
constexpr std::uint8_t kDxfTextBackwards = 2;
constexpr std::uint8_t kDxfTextUpsideDown = 4;

struct DxfTextStyleRecord {
  DxfHandle handle = kDxfNoHandle;
  std::string name;
  std::uint8_t flags = 0;
  std::uint8_t generation = 0;
  std::string fontFile;
  double obliqueAngle = 0.0;  // degrees
  double height = 0.0;        // 0 for a variable height
  double widthFactor = 0.0;
  double lastHeight = 0.0;
};

// The dimension variable set shared by dimension styles and the overrides of a dimension. The
// enumerators index the arrays; the code tables below give each variable's DXF group code.
enum DxfDimString : int { kDimPost, kDimAPost, kDimBlk, kDimBlk1, kDimBlk2, kDimStringCount };
enum DxfDimReal : int {
  kDimScale,
  kDimAsz,
  kDimExo,
  kDimDli,
  kDimExe,
  kDimRnd,
  kDimDle,
  kDimTp,
  kDimTm,
  kDimTxt,
  kDimCen,
  kDimAltF,
  kDimTFac,
  kDimGap,
  kDimAltRnd,
  kDimRealCount
};
enum DxfDimInt : int {
  kDimTol,
  kDimTih,
  kDimSe1,
  kDimSe2,
  kDimTad,
  kDimAlt,
  kDimAltD,
  kDimTofl,
  kDimSoxd,
  kDimClrE,
  kDimClrT,
  kDimADec,
  kDimDec,
  kDimTDec,
  kDimAltU,
  kDimAltTD,
  kDimAUnit,
  kDimLUnit,
  kDimDSep,
  kDimJust,
  kDimSd1,
  kDimSd2,
  kDimTolJ,
  kDimUpt,
  kDimLwd,
  kDimLwe,
  kDimZin,
  kDimIntCount
};
inline constexpr std::array<int, kDimStringCount> kDimStringCodes = {3, 4, 5, 6, 7};
inline constexpr std::array<int, kDimRealCount> kDimRealCodes = {40, 41,  42,  43,  44,  45,  46, 47,
                                                                 48, 140, 141, 143, 146, 147, 148};
inline constexpr std::array<int, kDimIntCount> kDimIntCodes = {71,  73,  75,  76,  77,  170, 171, 172, 175,
                                                               177, 178, 179, 271, 272, 273, 274, 275, 277,
                                                               278, 280, 281, 282, 283, 288, 371, 372, 78};
// DIMLUNIT, the linear unit format, counts from 1: scientific, decimal, engineering (feet and
// decimal inches), architectural (feet and fractional inches), fractional, then the operating
// system's own format. A file without it means decimal.
constexpr int kDxfLinearUnitScientific = 1;
constexpr int kDxfLinearUnitDecimal = 2;
constexpr int kDxfLinearUnitFractional = 5;
// DIMALTU, the alternate unit format, counts as DIMLUNIT up to fractional, then has the
// unstacked architectural and fractional forms and the operating system's own format.
constexpr int kDxfAltUnitArchitectural = 6;
constexpr int kDxfAltUnitFractional = 7;
// DIMCLRD, the dimension line colour, kept apart from the set (group 176).
constexpr int kDimClrDCode = 176;

struct DxfDimVars {
  std::array<double, kDimRealCount> reals{};
  std::array<std::int32_t, kDimIntCount> ints{};
  bool operator==(const DxfDimVars&) const = default;
};

struct DxfDimStyleRecord {
  DxfHandle handle = kDxfNoHandle;
  std::string name;
  std::int32_t flags = 0;
  std::int16_t dimClrD = 0;
  DxfHandle textStyle = kDxfNoHandle;
  std::array<std::string, kDimStringCount> strings;
  DxfDimVars vars;
};

// ---- Blocks -----------------------------------------------------------------------------------

// Block flags (group 70).
constexpr std::uint8_t kDxfBlockAnonymous = 1;

// A block's own fields; its entity list is kept by the store beside it.
struct DxfBlockRecord {
  DxfHandle handle = kDxfNoHandle;
  std::string name;
  std::string secondName;  // group 3
  std::uint8_t flags = 0;
  DxfPoint base;
  DxfHandle layer = kDxfNoHandle;
};

// ---- Entities ---------------------------------------------------------------------------------

enum class DxfEntityKind : std::int16_t {
  Line = 1,
  Point = 2,
  Circle = 3,
  Ellipse = 5,
  Spline = 6,
  Text = 7,
  Arc = 8,
  Solid = 11,
  Insert = 14,
  Polyline = 19,  // also LWPOLYLINE and 3DFACE
  Dimension = 23,
  MText = 28,
  Leader = 29,
};

// The small fields first and the doubles last, so the header packs without gaps.
struct DxfEntityHeader {
  DxfEntityKind kind = DxfEntityKind::Line;
  std::int16_t colour = kDxfColourByLayer;
  std::int16_t lineweight = kDxfLineweightByLayer;  // group 370, 1/100 mm
  DxfHandle handle = kDxfNoHandle;
  DxfHandle layer = kDxfNoHandle;
  DxfHandle linetype = kDxfNoHandle;  // none: by layer
  std::int32_t skip = 0;              // not 0: neither written nor copied
  std::int32_t inBlock = 0;           // 1 when read inside a block definition
  std::int32_t paperSpace = 0;        // group 67
  double thickness = 0.0;             // group 39
  double linetypeScale = 1.0;         // group 48
  DxfPoint extrusion{0.0, 0.0, 1.0};  // groups 210, 220, 230
  double constantWidth = 0.0;         // group 43 of polylines
};

struct DxfLineData {
  DxfPoint start;
  DxfPoint end;
};

struct DxfPointData {
  DxfPoint location;
};

struct DxfCircleData {
  DxfPoint centre;
  double radius = 0.0;
};

struct DxfEllipseData {
  DxfPoint centre;
  DxfPoint majorAxis;           // end of the major axis relative to the centre
  double ratio = 0.0;           // minor to major axis
  double startParameter = 0.0;  // radians
  double endParameter = 0.0;    // radians
};

// The values of a record that is used like a plain struct of reference members bound to values
// on the heap (the rare, large kinds: every entity record is as large as the largest kind). Copies
// copy the values; moves move them into values of the record's own, so a record moved from stays
// usable. The moves are noexcept, so that a growing list moves its records instead of copying
// every string and array (the one small allocation failing ends the program at once).
template <typename V>
class DxfHeapValues {
 public:
  const V& Values() const { return *values_; }

 protected:
  DxfHeapValues() : values_(std::make_unique<V>()) {}
  DxfHeapValues(const DxfHeapValues& other) : values_(std::make_unique<V>(*other.values_)) {}
  DxfHeapValues(DxfHeapValues&& other) noexcept : values_(std::make_unique<V>(std::move(*other.values_))) {}
  DxfHeapValues& operator=(const DxfHeapValues& other) {
    *values_ = *other.values_;
    return *this;
  }
  DxfHeapValues& operator=(DxfHeapValues&& other) noexcept {
    *values_ = std::move(*other.values_);
    return *this;
  }
  ~DxfHeapValues() = default;
  V& Held() { return *values_; }

 private:
  std::unique_ptr<V> values_;
};

// The special members of a record on DxfHeapValues: each one binds the record's own references
// (by their default member initializers) and lets the holder copy or move the values.
#define HALVANE_DXF_HEAP_RECORD(Record, V)                                                     \
  Record() = default;                                                                          \
  Record(const Record& other) : DxfHeapValues<V>(other) {}                                     \
  Record(Record&& other) noexcept : DxfHeapValues<V>(std::move(other)) {}                      \
  Record& operator=(const Record& other) { return DxfHeapValues<V>::operator=(other), *this; } \
  Record& operator=(Record&& other) noexcept { return DxfHeapValues<V>::operator=(std::move(other)), *this; }

// Arrays of the readers hold their items in the reverse of the file's order (the last item read
// first); the import takes them from the last element to the first.
struct DxfSplineValues {
  std::vector<DxfPoint> controlPoints;
  std::vector<DxfPoint> fitPoints;
  std::vector<double> knots;
  std::vector<double> weights;
  std::int16_t flags = 0;   // group 70
  std::int16_t degree = 0;  // group 71
  double knotTolerance = 0.0;
  double controlTolerance = 0.0;
  double fitTolerance = 0.0;
  DxfPoint startTangent;
  DxfPoint endTangent;
};

// The SPLINE record, used like a plain struct of the members below; its values (176 bytes) live on
// the heap.
class DxfSplineData : public DxfHeapValues<DxfSplineValues> {
 public:
  HALVANE_DXF_HEAP_RECORD(DxfSplineData, DxfSplineValues)

  std::vector<DxfPoint>& controlPoints = Held().controlPoints;
  std::vector<DxfPoint>& fitPoints = Held().fitPoints;
  std::vector<double>& knots = Held().knots;
  std::vector<double>& weights = Held().weights;
  std::int16_t& flags = Held().flags;    // group 70
  std::int16_t& degree = Held().degree;  // group 71
  double& knotTolerance = Held().knotTolerance;
  double& controlTolerance = Held().controlTolerance;
  double& fitTolerance = Held().fitTolerance;
  DxfPoint& startTangent = Held().startTangent;
  DxfPoint& endTangent = Held().endTangent;
};

// Text alignment: vertical justification in the high byte (0 baseline, 1 bottom, 2 middle, 3 top),
// horizontal in the low byte (0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit).
constexpr int kDxfVerticalShift = 8;

// TEXT and MTEXT. For MTEXT the alignment point holds the x direction vector and the width factor
// the reference rectangle width.
// The columns of an MTEXT, from its "ACAD" extended data. Dynamic columns share the entity's text:
// its lines fill a column up to the column's height, then go on in the next one, a column width
// and a gutter to the side. (Static columns are MTEXT entities of their own.)
inline constexpr std::int16_t kDxfDynamicColumns = 2;
struct DxfTextColumns {
  std::int16_t kind = 0;   // 0 none, 1 static, 2 dynamic
  std::int16_t count = 0;  // the last column takes what the others leave (0: as many as needed)
  bool autoHeight = false;
  double width = 0.0;
  double gutter = 0.0;
  double definedHeight = 0.0;   // the height of every column when autoHeight is set
  std::vector<double> heights;  // each column's own height otherwise (0: no limit)
};

struct DxfTextData {
  DxfPoint insertion;
  double height = 0.0;
  double rotation = 0.0;     // degrees
  double widthFactor = 0.0;  // MTEXT: the reference rectangle's width, where its lines wrap
  std::uint16_t alignment = 0;
  DxfPoint alignmentPoint;
  DxfHandle style = kDxfNoHandle;
  std::string text;
  DxfTextColumns columns;  // MTEXT
};

struct DxfArcData {
  DxfPoint centre;
  double radius = 0.0;
  double startAngle = 0.0;  // degrees
  double endAngle = 0.0;    // degrees
};

struct DxfSolidData {
  std::array<DxfPoint, 4> corners;
};

// An ATTRIB that follows an INSERT (group 66 = 1): the value it shows, as the text the file
// placed (world coordinates, for the array's first copy).
struct DxfInsertAttribute {
  DxfEntityHeader header;
  DxfTextData text;
};

struct DxfInsertData {
  DxfPoint insertion;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double scaleZ = 1.0;
  double rotation = 0.0;           // degrees
  DxfHandle block = kDxfNoHandle;  // kDxfMissingBlock when the file does not define it
  std::string blockName;
  // An array of copies: columns by rows (groups 70, 71), spaced along the block's rotated axes
  // (groups 44, 45; not scaled).
  std::int32_t columns = 1;
  std::int32_t rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  std::vector<DxfInsertAttribute> attributes;
};

// The bulge is the tangent of a quarter of the included angle of the arc to the next vertex; the
// widths (groups 40 and 41) are those of the segment that leaves the vertex, at its start and at
// its end.
struct DxfPolylineVertex {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  bool operator==(const DxfPolylineVertex&) const = default;
};

// Polyline flags (group 70).
constexpr std::int16_t kDxfPolylineClosed = 1;

struct DxfPolylineData {
  std::vector<DxfPolylineVertex> vertices;
  std::int16_t flags = 0;
  double elevation = 0.0;
  // A POLYLINE's groups 40 and 41: the widths of its vertices that give none of their own.
  double startWidth = 0.0;
  double endWidth = 0.0;
};

// The overrides a dimension carries in its extended data, with one presence byte for each
// variable: DIMCLRD, the strings, the reals, the integers, in that order.
constexpr int kDimPresentClrD = 0;
constexpr int kDimPresentStrings = 1;
constexpr int kDimPresentReals = kDimPresentStrings + kDimStringCount;
constexpr int kDimPresentInts = kDimPresentReals + kDimRealCount;
constexpr int kDimPresentCount = kDimPresentInts + kDimIntCount;

struct DxfDimOverrides {
  std::int16_t dimClrD = 0;
  std::array<std::string, kDimStringCount> strings;
  DxfDimVars vars;
  std::array<std::uint8_t, kDimPresentCount> present{};
  // Set by the reader: only the slots marked present hold overrides (none when the file gave no
  // DSTYLE data). Without it and without presence bytes every slot holds a value, as in a
  // dimension the program builds.
  bool readFromFile = false;
};

// Points of a dimension besides the definition point: the text middle point (group 11), then
// those of groups 12 to 16.
constexpr int kDxfDimensionPointCount = 6;

// The dimension's kind is in the low four bits of its type (group 70). An ARC_DIMENSION is stored
// as a DIMENSION of kind 8, whatever its own group 70 says.
constexpr std::int32_t kDxfDimensionKindMask = 0x0F;
constexpr std::int32_t kDxfDimensionArcLength = 8;

// The values of a DIMENSION record.
struct DxfDimensionValues {
  std::array<DxfPoint, kDxfDimensionPointCount> points;
  double rotation = 0.0;      // group 50, degrees
  double textRotation = 0.0;  // group 53, degrees
  DxfPoint definition;        // group 10
  DxfHandle block = kDxfNoHandle;
  std::string blockName;
  DxfHandle style = kDxfNoHandle;
  std::string styleName;
  std::string text;
  std::int32_t type = 0;  // group 70
  DxfDimOverrides overrides;
};

// The DIMENSION record, used like a plain struct of the members below; its values (some 700 bytes
// with the override set) live on the heap, and a drawing of a million lines does not pay for the
// rare dimension.
class DxfDimensionData : public DxfHeapValues<DxfDimensionValues> {
 public:
  HALVANE_DXF_HEAP_RECORD(DxfDimensionData, DxfDimensionValues)

  std::array<DxfPoint, kDxfDimensionPointCount>& points = Held().points;  // text middle point (11), then 12 to 16
  double& rotation = Held().rotation;
  double& textRotation = Held().textRotation;
  DxfPoint& definition = Held().definition;
  DxfHandle& block = Held().block;
  std::string& blockName = Held().blockName;  // empty in the store: the block handle names it
  DxfHandle& style = Held().style;
  std::string& styleName = Held().styleName;
  std::string& text = Held().text;
  std::int32_t& type = Held().type;
  DxfDimOverrides& overrides = Held().overrides;
};

#undef HALVANE_DXF_HEAP_RECORD

struct DxfLeaderData {
  std::vector<DxfPolylineVertex> vertices;
  std::int16_t flags = 0;
  double arrowSize = 0.0;     // the last real of the extended data
  std::int32_t pathType = 0;  // group 72
};

// The data record of an entity; TEXT and MTEXT share one.
using DxfEntityData =
    std::variant<DxfLineData, DxfPointData, DxfCircleData, DxfEllipseData, DxfSplineData, DxfTextData, DxfArcData,
                 DxfSolidData, DxfInsertData, DxfPolylineData, DxfDimensionData, DxfLeaderData>;

struct DxfEntity {
  DxfEntityHeader header;
  DxfEntityData data;
};

// True when data holds the record of kind (TEXT and MTEXT the text record); false for a kind the
// store does not know.
bool DxfDataFitsKind(DxfEntityKind kind, const DxfEntityData& data);

}  // namespace dxf
