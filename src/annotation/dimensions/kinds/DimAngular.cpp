// CDimAngularData: storage, copy, the element operations' maps, the layout run on every edit,
// creation from a parameter record, the derived-point getters and both grip forms. The display
// lists and the draw are in DimAngularDraw.cpp.
#include "annotation/dimensions/kinds/DimAngular.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/render/LinePattern.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Without a drawn text box the text-angle handle sits this fraction of the arc radius out.
constexpr double kHandleRadiusFraction = 0.2;
constexpr int kPathStride = 3;  // x, y, bulge per path vertex
constexpr int kBoxCorners = 4;  // the text box outline repeats its first corner

// ReadPoint takes the coordinates back in this same order, x before y.
void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }

// Covers each floating-point field that ReadKindFields fills. A new one added to the record
// belongs in this list too, or a NaN in it would reach the layout.
bool AllFinite(const AngularDimGeometry& g) {
  const double numbers[] = {g.line1a.x,       g.line1a.y,      g.line1b.x,    g.line1b.y,    g.line2a.x,
                            g.line2a.y,       g.line2b.x,      g.line2b.y,    g.centre.x,    g.centre.y,
                            g.radius,         g.startAngle,    g.endAngle,    g.limit1,      g.limit2,
                            g.leaderStart.x,  g.leaderStart.y, g.leaderEnd.x, g.leaderEnd.y, g.textRotation,
                            g.textPosition.x, g.textPosition.y};
  return std::all_of(std::begin(numbers), std::end(numbers), [](double v) { return std::isfinite(v); });
}

// Half the length of the text box's first side, the text-angle handle's distance.
double HalfFirstSide(const VessaCurve* box) {
  // A length cannot be negative, so -1 tells the caller that there is no usable box.
  if (!box || box->kind != kVessaPath) return -1.0;
  const VessaVertexArray& v = VessaCurvePath(box)->main;
  if (v.count < 2) return -1.0;
  // The first side runs from vertex 0 to vertex 1 and is the full width of the box. Half of a
  // width of 12 puts the handle 6 from the text position, on the middle of the box's end side.
  return std::hypot(v.vertices[kPathStride] - v.vertices[0], v.vertices[kPathStride + 1] - v.vertices[1]) / 2;
}

}  // namespace

CDimAngularData::CDimAngularData()
    : dimLineList(std::make_unique<CLinePattern>()), extLineList(std::make_unique<CLinePattern>()) {}

CDimAngularData::~CDimAngularData() = default;

int CDimAngularData::TypeCode() const { return kTypeDimAngular; }

std::unique_ptr<DimensionPayload> CDimAngularData::Clone() const {
  auto copy = std::make_unique<CDimAngularData>();
  copy->CopyFrom(*this);
  return copy;
}

// The sequence of writes is the record's layout, and ReadKindFields repeats it field by field.
// Adding, dropping or moving a field in only one of the two shifts everything after it.
void CDimAngularData::WriteKindFields(CFile& f) const {
  for (const VessaPoint* p : {&geo.line1a, &geo.line1b, &geo.line2a, &geo.line2b}) WritePoint(f, *p);
  WriteInt16(f, geo.kind);
  for (const std::int32_t word : geo.words) WriteInt32(f, word);
  WriteUInt8(f, geo.linesSwapped);
  WriteUInt8(f, geo.line1Reversed);
  WriteUInt8(f, geo.line2Reversed);
  WritePoint(f, geo.centre);
  for (const double v : {geo.radius, geo.startAngle, geo.endAngle, geo.limit1, geo.limit2}) WriteDouble(f, v);
  WritePoint(f, geo.leaderStart);
  WritePoint(f, geo.leaderEnd);
  WriteUInt8(f, geo.textRotationFixed);
  WriteDouble(f, geo.textRotation);
  WriteUInt8(f, geo.textPlaced);
  WritePoint(f, geo.textPosition);
}

// Reads into a local geometry and copies it to geo only at the end, so a short or unusable record
// leaves the present geometry as it was. Once a read fails, ok stops all later ones.
bool CDimAngularData::ReadKindFields(CFile& f) {
  AngularDimGeometry g;
  bool ok = true;
  for (VessaPoint* p : {&g.line1a, &g.line1b, &g.line2a, &g.line2b}) ok = ok && ReadPoint(f, *p);
  ok = ok && ReadInt16(f, g.kind);
  for (std::int32_t& word : g.words) ok = ok && ReadInt32(f, word);
  ok = ok && ReadUInt8(f, g.linesSwapped) && ReadUInt8(f, g.line1Reversed) && ReadUInt8(f, g.line2Reversed) &&
       ReadPoint(f, g.centre);
  for (double* v : {&g.radius, &g.startAngle, &g.endAngle, &g.limit1, &g.limit2}) ok = ok && ReadDouble(f, *v);
  ok = ok && ReadPoint(f, g.leaderStart) && ReadPoint(f, g.leaderEnd) && ReadUInt8(f, g.textRotationFixed) &&
       ReadDouble(f, g.textRotation) && ReadUInt8(f, g.textPlaced) && ReadPoint(f, g.textPosition);
  // Coordinates and angles a layout could not use make the record unreadable.
  if (!ok || !AllFinite(g)) return false;
  geo = g;
  return true;
}

// The cast relies on source being an angular dimension too. The line lists are not copied: the
// copy gets new ones of its own, so the two dimensions never share display data.
void CDimAngularData::CopyKindFields(const DimensionFrame& source) {
  geo = static_cast<const CDimAngularData&>(source).geo;
  dimLineList = std::make_unique<CLinePattern>();
  extLineList = std::make_unique<CLinePattern>();
}

// Works in three grades: a move only shifts the points, a turn or equal scale also carries the
// arc's angles and radius, and any other map sets the arc anew from two points kept from the old
// one.
void CDimAngularData::MapDefinition(const DimPlaneMap& map) {
  // The square root of the area factor: an equal scale of 2 has determinant 4 and gives 2, and a
  // map stretching x by 4 and leaving y alone gives 2 as well. The absolute value keeps it real
  // for reflections.
  const double sizeFactor = std::sqrt(std::fabs(map.m.a * map.m.d - map.m.b * map.m.c));
  // The keep points must be taken before the loop below maps the geometry, because onCircle maps
  // them itself. Taken afterwards, they would be mapped twice.
  AngularDimKeep keep = AngularDimKeepAngle(geo, geo.radius);
  for (VessaPoint* p : {&geo.line1a, &geo.line1b, &geo.line2a, &geo.line2b, &geo.centre, &geo.textPosition,
                        &geo.leaderStart, &geo.leaderEnd})
    map.Apply(*p);
  if (map.kind == DimPlaneMap::Kind::Move) return;
  geo.textRotation = map.Direction(geo.textRotation);  // brought upright by the layout
  if (map.kind == DimPlaneMap::Kind::Rotate || map.kind == DimPlaneMap::Kind::Scale) {
    // Only the start direction goes through the map; the end follows at the old sweep, so the
    // measured angle cannot change by a whole turn. An arc from 30 to 90 degrees whose start maps
    // to 120 ends at 180.
    const double start = map.Direction(geo.startAngle);
    geo.endAngle = start + (geo.endAngle - geo.startAngle);
    geo.startAngle = start;
    geo.radius *= sizeFactor;
    return;
  }
  // A reflection or an unequal map changes the angles between directions: the arc is set again
  // through the mapped keep points, put back on a circle of the scaled radius.
  const double radius = geo.radius * sizeFactor;
  // An unequal map turns the circle into an ellipse, so only the direction of the mapped point
  // from the centre is used and the distance is replaced by radius. The centre has already been
  // mapped at this stage.
  auto onCircle = [&](const VessaPoint& p) {
    const double a = AngularDimDirection(geo.centre, map.Point(p));
    return VessaPoint{geo.centre.x + radius * std::cos(a), geo.centre.y + radius * std::sin(a)};
  };
  keep.pick = onCircle(keep.pick);
  keep.grip = onCircle(keep.grip);
  ApplyAngularDimKeep(geo, StyleValues(), keep);
}

// Lays the dimension out again. The steps depend on each other: the measurement is needed to
// measure the text, and the text's size is needed by the layout. Dropping the text box makes the
// next draw rebuild the display.
void CDimAngularData::Update(CCadElement* owner) {
  style->kindTextBefore.clear();
  style->kindTextAfter.clear();
  textBox.reset();
  measurement = ComputeMeasurement();
  const DimTextMetrics metrics = MeasureBlock();
  LayoutAngularDim(geo, StyleValues(), metrics.widths[kDimMetricTotal], metrics.heights[kDimMetricTotal],
                   GetModelTolerance());
  // Taken after the layout so that the curve shows the final arc. Without an owner the geometry is
  // laid out all the same and the caller makes the curve, as SetAngularDim does.
  if (owner) owner->SetCurve(AngularDimPath(geo), -1);
}

LinearDimStyleValues CDimAngularData::StyleValues() const {
  LinearDimStyleValues v = LinearDimStyleValuesOf(*style);
  // The angular kind takes fixed-length extension lines and user-placed text only at the value 1.
  v.fixedExtension = style->fixedLengthExtLines == 1;
  v.userPlacedText = style->userPlacedText == 1;
  return v;
}

// The arc has to be set before the regeneration, because the measurement is the difference of its
// two angles.
void CDimAngularData::SetAngularDimPoints(const VessaPoint& pick, bool reflex, CCadElement* owner) {
  SetAngularDimArc(geo, StyleValues(), pick, reflex);
  Regenerate(owner);
}

// When a grip move calls this, geo already has the moved line point but still the angles of the
// last layout. The points to keep come from that state, at the new radius.
void CDimAngularData::SetKeepingAngle(double radius, CCadElement* owner) {
  ApplyAngularDimKeep(geo, StyleValues(), AngularDimKeepAngle(geo, radius));
  Regenerate(owner);
}

// Computes the measurement afresh instead of reading the stored field, so the answer does not
// depend on an earlier Update.
DimFit CDimAngularData::CurrentFit() const {
  const DimTextMetrics m = style->MeasureText(*measurer, textOverride, ComputeMeasurement(), true);
  return AngularDimFit(geo, StyleValues(), m.widths[kDimMetricTotal], m.heights[kDimMetricTotal]);
}

// The order is the grip numbering: it must match kAngularGripExt1 to kAngularGripText, 0 to 5, by
// which MoveAngularDimGrip picks its case.
bool CDimAngularData::AppendPointGrips(CPointList& grips) const {
  for (const VessaPoint& p : {AngularDimExtPoint1(geo), AngularDimExtPoint2(geo), AngularDimArcStart(geo),
                              AngularDimArcEnd(geo), AngularDimArcGrip(geo), geo.textPosition})
    grips.AddXY(p.x, p.y, kDimGripActive);
  return true;
}

// The text-angle handle must come before the vertex, matching the handle constants 0 and 1.
bool CDimAngularData::AppendHandleGrips(CPointList& grips) const {
  double reach = HalfFirstSide(textBox.get());
  // No box exists between an update and the next display build. With radius 50 the handle then
  // sits 10 from the text position.
  if (reach < 0) reach = kHandleRadiusFraction * geo.radius;
  const VessaPoint& t = geo.textPosition;
  grips.AddXY(t.x + reach * std::cos(geo.textRotation), t.y + reach * std::sin(geo.textRotation), kDimGripActive);
  grips.AddXY(geo.centre.x, geo.centre.y, kDimGripActive);
  return true;
}

bool CDimAngularData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  return MoveAngularDimGrip(element, grip, cursor, anchor);
}

bool CDimAngularData::MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;  // neither handle has a fixed point
  return MoveAngularDimHandle(element, grip, cursor);
}

bool CDimAngularData::HitTestBeyondCurve(double x, double y, double distance) const {
  const VessaPoint p{x, y};
  // The sum of the two offsets bounds a diamond, not a circle. With distance 5, a point 3 right of
  // and 3 above the vertex adds up to 6 and misses, though it is only about 4.2 away in a straight
  // line.
  if (DimManhattan(p, geo.centre) < distance) return true;
  const VessaCurve* box = textBox.get();
  if (!box || box->kind != kVessaPath) return false;
  const VessaVertexArray& v = VessaCurvePath(box)->main;
  // The loops below read corner(i + 1) up to index 4, so all five vertices have to be there.
  if (v.count < kBoxCorners + 1) return false;
  auto corner = [&v](int i) { return VessaPoint{v.vertices[kPathStride * i], v.vertices[kPathStride * i + 1]}; };
  // Inside: on the inner side of every edge of the counter-clockwise outline.
  bool inside = true;
  for (int i = 0; i < kBoxCorners; ++i) {
    const VessaPoint a = corner(i), b = corner(i + 1);
    // The cross product is positive on the left of an edge. For an edge from (0, 0) to (4, 0), the
    // point (1, 1) gives 4 and is inside, while (1, -1) gives -4 and is outside. Zero, a point on
    // the edge itself, counts as inside.
    inside = inside && (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0;
  }
  if (inside) return true;
  // Outside the box only a drawn frame can be hit, so unframed text ends the test here.
  if (style->textFrame != 1) return false;
  for (int i = 0; i < kBoxCorners; ++i)
    if (DimDistanceToSegment(p, corner(i), corner(i + 1)) <= distance) return true;
  return false;
}

// Completes the new payload before touching the element. The style is copied before Reset, so
// params.style may even point into the dimension that element holds now.
void SetAngularDim(CCadElement& element, const AngularDimParams& params) {
  auto payload = std::make_unique<CDimAngularData>();
  CDimAngularData& d = *payload;
  d.textOverride = params.textOverride;
  // Expanded before SetAngularDimPoints, which measures the text during its layout.
  ExpandTextControlCodes(d.textOverride);
  if (params.style) *d.style = *params.style;
  d.geo.kind = kAngularDimVertex;
  // In the vertex form both lines begin at the vertex, and each leg point gives its line the
  // direction.
  d.geo.line1a = d.geo.line2a = params.vertex;
  d.geo.line1b = params.firstLeg;
  d.geo.line2b = params.secondLeg;
  d.geo.textRotation = params.textRotation;
  d.geo.textRotationFixed = params.textRotationFixed;
  // No owner is passed because the element does not hold this payload yet; the curve is made
  // separately below.
  d.SetAngularDimPoints(params.arcPoint, false, nullptr);
  VessaCurvePtr curve = AngularDimPath(d.geo);
  element.Reset(false, false);
  element.SetGeometry(kTypeDimAngular, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
}

// The payload stays owned by the element, so the pointer must not be used after the element gets
// new geometry.
CDimAngularData* GetAngularDimData(const CCadElement& element) {
  if (element.GetType() != kTypeDimAngular) return nullptr;
  return dynamic_cast<CDimAngularData*>(element.GetDimensionData());
}

namespace {
// A template so that it takes the lambda of GetAngularDimCentre as well as the plain functions.
template <typename Point>
VessaPoint PointOf(const CCadElement& element, Point point) {
  const CDimAngularData* d = GetAngularDimData(element);
  return d ? point(d->geo) : VessaPoint{0.0, 0.0};
}
}  // namespace

VessaPoint GetAngularDimExtPoint1(const CCadElement& e) { return PointOf(e, AngularDimExtPoint1); }
VessaPoint GetAngularDimExtPoint2(const CCadElement& e) { return PointOf(e, AngularDimExtPoint2); }
VessaPoint GetAngularDimArcStart(const CCadElement& e) { return PointOf(e, AngularDimArcStart); }
VessaPoint GetAngularDimArcEnd(const CCadElement& e) { return PointOf(e, AngularDimArcEnd); }
VessaPoint GetAngularDimArcGrip(const CCadElement& e) { return PointOf(e, AngularDimArcGrip); }
VessaPoint GetAngularDimCentre(const CCadElement& e) {
  return PointOf(e, [](const AngularDimGeometry& g) { return g.centre; });
}

bool annotation::MoveAngularDimGrip(CCadElement& element, int index, const VessaPoint& point, VessaPoint& anchor) {
  CDimAngularData* d = GetAngularDimData(element);
  if (!d) return false;
  AngularDimGeometry& g = d->geo;
  switch (index) {
    case kAngularGripExt1:
    case kAngularGripExt2:
      (index == kAngularGripExt1 ? g.line1b : g.line2b) = point;
      // Moving a line point, here or with the vertex handle, clears these words. The arc and text
      // grips leave them alone.
      g.words = {};
      d->SetKeepingAngle(g.radius, &element);
      return true;
    case kAngularGripArcStart:
    case kAngularGripArcEnd:
    case kAngularGripArc:
      // Only the cursor's distance from the vertex counts, so the three arc grips act alike: they
      // change the radius and keep the angle. A vertex at (0, 0) and a cursor at (30, 40) give
      // radius 50.
      d->SetKeepingAngle(DimDistance(g.centre, point), &element);
      anchor = g.centre;
      return true;
    case kAngularGripText:
      g.textPosition = point;
      // Set before the regeneration so that the layout already sees the text as placed by the
      // user.
      g.textPlaced = 1;
      d->Regenerate(&element);
      return true;
    default:
      return false;
  }
}

bool annotation::MoveAngularDimHandle(CCadElement& element, int index, const VessaPoint& point) {
  CDimAngularData* d = GetAngularDimData(element);
  if (!d) return false;
  AngularDimGeometry& g = d->geo;
  if (index == kAngularHandleTextAngle) {
    // The direction runs from the text position to the cursor, so a cursor straight above the text
    // asks for 90 degrees.
    g.textRotation = AngularDimDirection(g.textPosition, point);
    g.textRotationFixed = 1;
    d->Regenerate(&element);
    return true;
  }
  if (index == kAngularHandleVertex) {
    g.words = {};
    // Both first points go to the cursor while the second points stay, so the lines now run from
    // the new vertex to their old far points.
    g.line1a = g.line2a = point;
    d->SetKeepingAngle(g.radius, &element);
    return true;
  }
  return false;
}
