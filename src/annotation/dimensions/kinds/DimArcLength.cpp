// CDimArcLengthData: storage, copy, the element maps, the regeneration with the arc-length symbol,
// creation from a parameter record and the grip moves. The display lists and the draw are in
// DimArcLengthDraw.cpp.
#include "annotation/dimensions/kinds/DimArcLength.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/render/LinePattern.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"

using namespace annotation;

namespace {

// The mark the style puts before or after the value of an arc length.
constexpr char kArcSymbol[] = "A";

// Writes x before y, the order ReadPoint expects.
void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }

// Takes a list so that the record reader and SetArcLengthDim can each name the values they depend
// on.
bool AllFinite(std::initializer_list<double> numbers) {
  return std::all_of(numbers.begin(), numbers.end(), [](double v) { return std::isfinite(v); });
}

// An arc about a centre needs a radius the layout can divide by.
bool UsableRadius(double radius) { return std::isfinite(radius) && radius > kDimZero; }

}  // namespace

CDimArcLengthData::CDimArcLengthData()
    : dimLineList(std::make_unique<CLinePattern>()), extLineList(std::make_unique<CLinePattern>()) {}

CDimArcLengthData::~CDimArcLengthData() = default;

int CDimArcLengthData::TypeCode() const { return kTypeDimArcLength; }

std::unique_ptr<DimensionPayload> CDimArcLengthData::Clone() const {
  auto copy = std::make_unique<CDimArcLengthData>();
  copy->CopyFrom(*this);
  return copy;
}

// The sequence is the record's layout and ReadKindFields repeats it, so both have to change
// together. The two radii are separate values: radius belongs to the measured arc, arcRadius to
// the dimension arc drawn beside it.
void CDimArcLengthData::WriteKindFields(CFile& f) const {
  WriteDouble(f, geo.radius);
  WriteDouble(f, geo.startAngle);
  WriteDouble(f, geo.endAngle);
  WritePoint(f, geo.centre);
  WriteInt32(f, geo.reserved[0]);
  WriteInt32(f, geo.reserved[1]);
  WriteDouble(f, geo.arcRadius);
  WriteDouble(f, geo.gapStart);
  WriteDouble(f, geo.gapEnd);
  WritePoint(f, geo.leaderStart);
  WritePoint(f, geo.leaderEnd);
  WriteUInt8(f, geo.textRotationFixed);
  WriteDouble(f, geo.textRotation);
  WriteUInt8(f, geo.textPlaced);
  WritePoint(f, geo.textPosition);
}

// Fills a local geometry first, so a failed read leaves geo as it was. The chain stops at the
// first field that cannot be read.
bool CDimArcLengthData::ReadKindFields(CFile& f) {
  ArcLengthDimGeometry g;
  const bool ok = ReadDouble(f, g.radius) && ReadDouble(f, g.startAngle) && ReadDouble(f, g.endAngle) &&
                  ReadPoint(f, g.centre) && ReadInt32(f, g.reserved[0]) && ReadInt32(f, g.reserved[1]) &&
                  ReadDouble(f, g.arcRadius) && ReadDouble(f, g.gapStart) && ReadDouble(f, g.gapEnd) &&
                  ReadPoint(f, g.leaderStart) && ReadPoint(f, g.leaderEnd) && ReadUInt8(f, g.textRotationFixed) &&
                  ReadDouble(f, g.textRotation) && ReadUInt8(f, g.textPlaced) && ReadPoint(f, g.textPosition);
  // This check also covers NaN and infinity for the two radii, which is why they are not in the
  // list below.
  if (!ok || !UsableRadius(g.radius) || !UsableRadius(g.arcRadius)) return false;
  if (!AllFinite({g.startAngle, g.endAngle, g.centre.x, g.centre.y, g.gapStart, g.gapEnd, g.leaderStart.x,
                  g.leaderStart.y, g.leaderEnd.x, g.leaderEnd.y, g.textRotation, g.textPosition.x, g.textPosition.y}))
    return false;
  geo = g;
  return true;
}

// The symbol texts follow from the style's symbol position, so they are set again as soon as the
// frame has been read, before any regeneration.
bool CDimArcLengthData::Read(CFile& f) {
  if (!DimensionFrame::Read(f)) return false;
  ApplyArcSymbol();
  return true;
}

// The cast relies on source being an arc-length dimension. The copy gets line lists of its own and
// shares none with the source.
void CDimArcLengthData::CopyKindFields(const DimensionFrame& source) {
  geo = static_cast<const CDimArcLengthData&>(source).geo;
  dimLineList = std::make_unique<CLinePattern>();
  extLineList = std::make_unique<CLinePattern>();
}

void CDimArcLengthData::MapDefinition(const DimPlaneMap& map) {
  // Cleared for every kind of map, a plain move included.
  geo.reserved = {};
  for (VessaPoint* p : {&geo.centre, &geo.textPosition, &geo.leaderStart, &geo.leaderEnd}) map.Apply(*p);
  // Every map that reaches here is a similarity: it keeps the sweep, and a reflection makes the
  // mapped end the new start.
  const double sweep = geo.endAngle - geo.startAngle;
  switch (map.kind) {
    case DimPlaneMap::Kind::Move:
      return;
    case DimPlaneMap::Kind::Rotate:
      // The turn is added to both ends without bringing them back into one turn, so the sweep is
      // untouched: 350 to 380 degrees turned by 20 becomes 370 to 400.
      geo.startAngle += map.turn;
      geo.endAngle += map.turn;
      geo.textRotation += map.turn;
      return;
    // A mirror image keeps its size, so only the angles below are left to do.
    case DimPlaneMap::Kind::Mirror:
      break;
    default: {
      // The root of the absolute determinant stays positive for negative factors too: a scale of
      // -2 has determinant 4 and doubles both radii.
      const double k = std::sqrt(std::fabs(map.m.a * map.m.d - map.m.b * map.m.c));
      geo.radius *= k;
      geo.arcRadius *= k;
      break;
    }
  }
  // Mirrored about the x axis, an arc from 30 to 90 degrees starts at the image of 90, which is
  // -90, and with its sweep of 60 ends at -30, the image of 30.
  geo.startAngle = map.Direction(map.Reflects() ? geo.endAngle : geo.startAngle);
  geo.endAngle = geo.startAngle + sweep;
  geo.textRotation = map.Direction(geo.textRotation);
}

// Each handled position sets both texts, so a symbol changed from before to after does not stay on
// both sides. Calling it again changes nothing, which lets Read and Update both do so.
void CDimArcLengthData::ApplyArcSymbol() {
  switch (style->arcSymbolPosition) {
    case kArcSymbolBefore:
      style->kindTextBefore = kArcSymbol;
      style->kindTextAfter.clear();
      break;
    case kArcSymbolAfter:
      style->kindTextBefore.clear();
      style->kindTextAfter = kArcSymbol;
      break;
    case kArcSymbolNone:
      style->kindTextBefore.clear();
      style->kindTextAfter.clear();
      break;
    default:
      break;  // other positions leave the kind texts as they are
  }
}

// The symbol and the measurement have to be in place before the text block is measured, and the
// layout needs the measured size. The reset text box makes the next draw rebuild the display.
void CDimArcLengthData::Update(CCadElement* owner) {
  ApplyArcSymbol();
  textBox.reset();
  measurement = ArcLengthDimValue(geo);
  const DimTextMetrics metrics = MeasureBlock();
  LayoutArcLengthDim(geo, StyleValues(), metrics.widths[kDimMetricTotal], metrics.heights[kDimMetricTotal],
                     GetModelTolerance());
  if (owner) owner->SetCurve(ArcLengthDimPath(geo), -1);
}

// The sign does not matter here, but a factor near zero is refused: it would shrink the radii to
// values that ReadKindFields rejects.
bool CDimArcLengthData::Scale(const VessaPoint& base, double factor) {
  if (!UsableRadius(std::fabs(factor))) return false;
  return DimensionFrame::Scale(base, factor);
}

// Unequal factors would turn the arc into an ellipse, which a single radius cannot describe. The
// tolerance grows with the factor: at 100 the two may differ by 100 times kDimZero, and below 1 by
// kDimZero itself. Factors 2 and -2 count as unequal.
bool CDimArcLengthData::ScaleXY(const VessaPoint& base, double sx, double sy, double styleScale) {
  if (!UsableRadius(std::fabs(sx)) || std::fabs(sx - sy) > kDimZero * std::max(1.0, std::fabs(sx))) return false;
  return DimensionFrame::ScaleXY(base, sx, sy, styleScale);
}

// Accepts only an equal scale with a positive factor, with or without a move: a and d both 2 with
// b and c zero passes, while a turn by 90 degrees, where a is zero, is refused.
bool CDimArcLengthData::Transform(const VessaMatrix& m, double styleScale) {
  const double tiny = kDimZero * std::max(1.0, std::fabs(m.a));
  const bool uniform = std::fabs(m.b) <= tiny && std::fabs(m.c) <= tiny && std::fabs(m.a - m.d) <= tiny;
  if (!uniform || !UsableRadius(m.a)) return false;
  return DimensionFrame::Transform(m, styleScale);
}

LinearDimStyleValues CDimArcLengthData::StyleValues() const { return LinearDimStyleValuesOf(*style); }

// The dimension arc is placed through p first, because the layout run by the regeneration starts
// from its radius.
void CDimArcLengthData::SetArcLengthDimPoints(const VessaPoint& p, CCadElement* owner) {
  PlaceArcLengthDimArc(geo, StyleValues(), p);
  measurement = ArcLengthDimValue(geo);
  Regenerate(owner);
}

// Reads the stored measurement through MeasureBlock, so the fit is right only when that field
// matches the geometry, as it does after an update.
DimFit CDimArcLengthData::CurrentFit() const {
  const DimTextMetrics m = MeasureBlock();
  return ArcLengthDimFit(geo, StyleValues(), m.widths[kDimMetricTotal], m.heights[kDimMetricTotal]);
}

std::array<std::optional<DimArcArrowhead>, 2> CDimArcLengthData::Arrowheads() const {
  // The dimension arc seen as the arc of an angle about the same centre, with the gap angles as
  // its limits.
  AngularDimGeometry arc;
  arc.centre = geo.centre;
  arc.radius = geo.arcRadius;
  arc.startAngle = geo.startAngle;
  arc.endAngle = geo.endAngle;
  arc.limit1 = geo.gapStart;
  arc.limit2 = geo.gapEnd;
  return AngularDimArrowheads(arc, StyleValues(), CurrentFit());
}

// The order given here numbers the grips, so it has to agree with the kArcLengthGrip constants.
bool CDimArcLengthData::AppendPointGrips(CPointList& grips) const {
  for (const VessaPoint& p : {ArcLengthDimDefPoint1(geo), ArcLengthDimDefPoint2(geo), ArcLengthDimArcStart(geo),
                              ArcLengthDimArcEnd(geo), ArcLengthDimArcGrip(geo), geo.textPosition})
    grips.AddXY(p.x, p.y, kDimGripActive);
  return true;
}

// The anchor is set before the move because most grips rebuild the element, which replaces this
// payload. No member may be read after the call.
bool CDimArcLengthData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  if (grip == kArcLengthGripArcStart || grip == kArcLengthGripArcEnd || grip == kArcLengthGripArc) anchor = geo.centre;
  return MoveArcLengthDimGrip(element, grip, cursor);
}

// The parameters are checked before anything changes, so a false result leaves the element as it
// was.
bool SetArcLengthDim(CCadElement& element, const ArcLengthDimParams& params) {
  if (!UsableRadius(params.radius) || !AllFinite({params.centre.x, params.centre.y, params.startAngle, params.endAngle,
                                                  params.arcPoint.x, params.arcPoint.y, params.textRotation}))
    return false;
  auto payload = std::make_unique<CDimArcLengthData>();
  CDimArcLengthData& d = *payload;
  d.textOverride = params.textOverride;
  ExpandTextControlCodes(d.textOverride);
  // Copied while the element still has its old payload, so the source style may belong to that.
  if (params.style) *d.style = *params.style;
  d.geo.centre = params.centre;
  d.geo.startAngle = params.startAngle;
  d.geo.endAngle = params.endAngle;
  // This is the measured arc's radius. The dimension arc gets its own from arcPoint, in
  // SetArcLengthDimPoints.
  d.geo.radius = params.radius;
  d.geo.textRotation = params.textRotation;
  d.geo.textRotationFixed = params.textRotationFixed;
  // The element does not hold the payload yet, so no owner is passed and the curve is made by the
  // next statement.
  d.SetArcLengthDimPoints(params.arcPoint, nullptr);
  VessaCurvePtr curve = ArcLengthDimPath(d.geo);
  element.Reset(false, false);
  element.SetGeometry(kTypeDimArcLength, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
  return true;
}

// The element keeps ownership; a rebuild through SetArcLengthDim ends the life of the payload
// returned here.
CDimArcLengthData* annotation::GetArcLengthDimData(const CCadElement& element) {
  if (element.GetType() != kTypeDimArcLength) return nullptr;
  return dynamic_cast<CDimArcLengthData*>(element.GetDimensionData());
}

namespace {

VessaPoint PointOf(const CCadElement& element, VessaPoint (*derive)(const ArcLengthDimGeometry&)) {
  const CDimArcLengthData* d = GetArcLengthDimData(element);
  return d ? derive(d->geo) : VessaPoint{0.0, 0.0};
}

// The dimension made again from its present values with one change, a text the user placed put
// back where it was.
bool Recreate(CCadElement& element, CDimArcLengthData& d, ArcLengthDimParams params) {
  // Whatever is needed later is copied now, since SetArcLengthDim destroys the payload d refers
  // to. After that call d must not be used.
  const ArcLengthDimGeometry old = d.geo;
  const CStileQuota oldStyle = *d.style;
  const DimTextMeasurer* measurer = d.measurer;
  params.centre = old.centre;
  params.textRotation = old.textRotation;
  params.textRotationFixed = old.textRotationFixed;
  params.textOverride = d.textOverride;
  // Points to the local copy, which outlives the old payload.
  params.style = &oldStyle;
  if (!SetArcLengthDim(element, params)) return false;
  CDimArcLengthData* rebuilt = GetArcLengthDimData(element);
  // The measurer is not among the parameters, so it is handed over here, ahead of the regeneration
  // that measures the text with it.
  rebuilt->measurer = measurer;
  // The creation laid the text out by itself; the user's position and its flag go back in before
  // the second layout, which then works with them.
  if (old.textPlaced) {
    rebuilt->geo.textPosition = old.textPosition;
    rebuilt->geo.textPlaced = 1;
  }
  rebuilt->Regenerate(&element);
  return true;
}

}  // namespace

bool UpdateArcLengthDim(CCadElement& element) {
  CDimArcLengthData* d = GetArcLengthDimData(element);
  if (!d) return false;
  d->Regenerate(&element);
  return true;
}

// With metrics given, the payload is not changed. Without them the measurement is renewed first,
// because MeasureBlock reads it. The box belongs to the caller and is not stored as the
// dimension's own textBox.
VessaCurvePtr GetArcLengthDimTextBox(const CCadElement& element, const DimTextMetrics* metrics) {
  CDimArcLengthData* d = GetArcLengthDimData(element);
  if (!d) return nullptr;
  if (metrics) return d->MakeTextBox(*metrics);
  d->measurement = ArcLengthDimValue(d->geo);
  return d->MakeTextBox(d->MeasureBlock());
}

VessaPoint GetArcLengthDimDefPoint1(const CCadElement& element) { return PointOf(element, ArcLengthDimDefPoint1); }
VessaPoint GetArcLengthDimDefPoint2(const CCadElement& element) { return PointOf(element, ArcLengthDimDefPoint2); }
VessaPoint GetArcLengthDimArcStart(const CCadElement& element) { return PointOf(element, ArcLengthDimArcStart); }
VessaPoint GetArcLengthDimArcEnd(const CCadElement& element) { return PointOf(element, ArcLengthDimArcEnd); }
VessaPoint GetArcLengthDimArcGrip(const CCadElement& element) { return PointOf(element, ArcLengthDimArcGrip); }

// Collects the present values as parameters, changes what the grip stands for and has the
// dimension made again. After Recreate succeeds, d and g refer to a payload that no longer exists.
bool annotation::MoveArcLengthDimGrip(CCadElement& element, int index, const VessaPoint& point) {
  CDimArcLengthData* d = GetArcLengthDimData(element);
  if (!d) return false;
  const ArcLengthDimGeometry& g = d->geo;
  ArcLengthDimParams params;
  params.startAngle = g.startAngle;
  params.endAngle = g.endAngle;
  params.radius = g.radius;
  // By default the new dimension arc passes through its present grip point, so moving a definition
  // point does not pull it to the cursor.
  params.arcPoint = ArcLengthDimArcGrip(g);
  switch (index) {
    case kArcLengthGripDefPoint1:
    case kArcLengthGripDefPoint2: {
      // The result lies within half a turn either side of zero, while the stored angles may lie
      // beyond that, hence the corrections below.
      double angle = std::atan2(point.y - g.centre.y, point.x - g.centre.x);
      // Whole turns keep the arc counter-clockwise from start to end.
      if (index == kArcLengthGripDefPoint1) {
        // With the end at 90 degrees and the cursor at 170, the excess of 80 rounds up to one turn
        // and the start becomes -190, a sweep of 280.
        if (angle > g.endAngle) angle -= std::ceil((angle - g.endAngle) / kDimTwoPi) * kDimTwoPi;
        params.startAngle = angle;
      } else {
        // With the start at 300 degrees and the cursor at 30, the shortfall of 270 rounds up to
        // one turn and the end becomes 390, a sweep of 90.
        if (angle < g.startAngle) angle += std::ceil((g.startAngle - angle) / kDimTwoPi) * kDimTwoPi;
        params.endAngle = angle;
      }
      // Either definition point sets the radius of the whole measured arc. A cursor on the centre
      // gives radius 0, which SetArcLengthDim refuses, so the dimension stays as it was.
      params.radius = DimDistance(g.centre, point);
      return Recreate(element, *d, params);
    }
    case kArcLengthGripArcStart:
    case kArcLengthGripArcEnd:
    case kArcLengthGripArc:
      // Only the dimension arc moves; the measured arc's angles and radius are passed on
      // unchanged.
      params.arcPoint = point;
      return Recreate(element, *d, params);
    case kArcLengthGripText:
      // The text moves within the present payload, without a rebuild, so d stays valid for the
      // regeneration.
      d->geo.textPosition = point;
      d->geo.textPlaced = 1;
      d->Regenerate(&element);
      return true;
    default:
      return false;
  }
}
