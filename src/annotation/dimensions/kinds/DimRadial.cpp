// CDimRadialData: storage, copy, maps of the element operations, the regeneration, creation from
// a parameter record and grip moves. The display lists and the draw are in DimRadialDraw.cpp.
#include "annotation/dimensions/kinds/DimRadial.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/render/LinePattern.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PointList.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Describes a radius or diameter dimension by its centre, the angle of a ray and the distances of
// the arrow point and the text point along it. Creation, maps and grip moves edit these values;
// Update then derives the mark, the value, the text metrics and the layout, and last the owner's
// curve. The two line lists are neither stored nor copied: a read or cloned payload has them empty
// until the display is built.
constexpr int kCurveVertices = 2;

void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }

// The element's own curve: the dimension line from the arrow point to the text point (picking,
// snaps and extents use it).
VessaCurvePtr RadialDimCurve(const RadialDimGeometry& g) {
  // The arrow point comes first, so the path runs from the arrow towards the text.
  const VessaPoint vertices[kCurveVertices] = {RadialDimArrowPoint(g), RadialDimTextPoint(g)};
  VessaCurvePtr curve(VessaCurveNewPathFromVertices(vertices, kCurveVertices));
  if (curve) VessaCurveUpdateExtents(curve.get());
  return curve;
}

}  // namespace

// Both lists exist from the start, empty. Constructor and destructor are defined in this source
// because the header only declares CLinePattern, and a unique_ptr needs the complete type to
// delete it.
CDimRadialData::CDimRadialData()
    : dimLineList(std::make_unique<CLinePattern>()), centreMarkList(std::make_unique<CLinePattern>()) {}

CDimRadialData::~CDimRadialData() = default;

int CDimRadialData::TypeCode() const { return kTypeDimRadial; }

std::unique_ptr<DimensionPayload> CDimRadialData::Clone() const {
  auto copy = std::make_unique<CDimRadialData>();
  copy->CopyFrom(*this);
  return copy;
}

// The reserved words stand between the diameter flag and the text point. ReadKindFields relies on
// this order and on the width of each field.
void CDimRadialData::WriteKindFields(CFile& f) const {
  WriteDouble(f, geo.radius);
  WriteDouble(f, geo.textDistance);
  WriteDouble(f, geo.angle);
  WritePoint(f, geo.centre);
  WriteUInt8(f, geo.diameter);
  for (const std::int32_t word : geo.reserved) WriteInt32(f, word);
  WritePoint(f, geo.textPoint);
  WritePoint(f, geo.leaderEnd);
  WriteUInt8(f, geo.textRotationFixed);
  WriteDouble(f, geo.textRotation);
  WriteUInt8(f, geo.textPlaced);
  WritePoint(f, geo.textPosition);
}

// Fills a local geometry and assigns it only when the whole record was read and its numbers are
// finite, so a failure leaves geo unchanged.
bool CDimRadialData::ReadKindFields(CFile& f) {
  RadialDimGeometry g;
  bool ok = ReadDouble(f, g.radius) && ReadDouble(f, g.textDistance) && ReadDouble(f, g.angle) &&
            ReadPoint(f, g.centre) && ReadUInt8(f, g.diameter);
  // Testing ok first stops the reading at the first word that fails; the fields after it are then
  // not read either.
  for (std::int32_t& word : g.reserved) ok = ok && ReadInt32(f, word);
  ok = ok && ReadPoint(f, g.textPoint) && ReadPoint(f, g.leaderEnd) && ReadUInt8(f, g.textRotationFixed) &&
       ReadDouble(f, g.textRotation) && ReadUInt8(f, g.textPlaced) && ReadPoint(f, g.textPosition);
  // Lengths, coordinates and angles a layout could not use make the record unreadable.
  const double numbers[] = {g.radius,      g.textDistance, g.angle,          g.centre.x,
                            g.centre.y,    g.textPoint.x,  g.textPoint.y,    g.leaderEnd.x,
                            g.leaderEnd.y, g.textRotation, g.textPosition.x, g.textPosition.y};
  if (!ok || !std::all_of(std::begin(numbers), std::end(numbers), [](double v) { return std::isfinite(v); }))
    return false;
  geo = g;
  return true;
}

// The frame's read has to come first, as the mark is derived from the geometry it brings in.
bool CDimRadialData::Read(CFile& f) {
  if (!DimensionFrame::Read(f)) return false;
  // The mark before the value is scratch that the style record does not keep: without it the
  // first draw after reading would show the bare number.
  style->kindTextBefore = RadialDimKindText(geo);
  style->kindTextAfter.clear();
  return true;
}

// The copy gets new empty lists and shares none with the source; BuildLines fills them for the
// copy. The cast needs source to be a radial payload.
void CDimRadialData::CopyKindFields(const DimensionFrame& source) {
  const auto& from = static_cast<const CDimRadialData&>(source);
  geo = from.geo;
  dimLineList = std::make_unique<CLinePattern>();
  centreMarkList = std::make_unique<CLinePattern>();
}

void CDimRadialData::MapDefinition(const DimPlaneMap& map) {
  // Both points are computed from geo, so they have to be taken before the loop below moves the
  // centre they depend on.
  const VessaPoint arrow = map.Point(RadialDimArrowPoint(geo));
  const VessaPoint text = map.Point(RadialDimTextPoint(geo));
  for (VessaPoint* p : {&geo.centre, &geo.textPoint, &geo.leaderEnd, &geo.textPosition}) map.Apply(*p);
  // A move leaves angle and distances as they are, so the mapped points are enough. The other
  // kinds also have to correct the ray.
  switch (map.kind) {
    case DimPlaneMap::Kind::Move:
      break;
    case DimPlaneMap::Kind::Rotate:
      // An angle of 0.5 with a turn of 0.25 becomes 0.75. The text turns along only when its
      // rotation is fixed.
      geo.angle += map.turn;
      if (geo.textRotationFixed) geo.textRotation += map.turn;
      break;
    case DimPlaneMap::Kind::Mirror:
      // A mirror reverses the sense of angles, so adding a turn would not do: mirrored about a
      // horizontal line, a ray at 0.5 runs at -0.5.
      geo.angle = map.Direction(geo.angle);
      if (geo.textRotationFixed) geo.textRotation = map.Direction(geo.textRotation);
      break;
    default:
      // Scales and general maps change the radius: the circle point's image gives it, and the
      // dimension line ends anew at the text point's image.
      geo.radius = DimDistance(geo.centre, arrow);
      SetRadialDimTextPoint(geo, StyleValues(), text);
      break;
  }
}

// Mark and value come before the measuring because both are part of the text. The curve is made
// last, so that it ends where the layout has left the text point.
void CDimRadialData::Update(CCadElement* owner) {
  style->kindTextBefore = RadialDimKindText(geo);
  style->kindTextAfter.clear();
  textBox.reset();
  measurement = RadialDimValue(geo);
  const DimTextMetrics metrics = MeasureBlock();
  LayoutRadialDim(geo, StyleValues(), metrics.widths[kDimMetricTotal], metrics.heights[kDimMetricTotal]);
  if (owner) owner->SetCurve(RadialDimCurve(geo), -1);
}

RadialDimStyleValues CDimRadialData::StyleValues() const {
  const CStileQuota& s = *style;
  RadialDimStyleValues v;
  v.overallScale = s.overallScale;
  v.arrowSize = s.arrowSize;
  v.textGap = s.textGap;
  v.alignment = s.textAlignment;
  v.verticalPosition = s.textVerticalPosition;
  // Only the value 1 counts as user placed; any other number, nonzero ones too, gives false.
  v.userPlacedText = s.userPlacedText == 1;
  v.centreMarkKind = s.centreMarkKind;
  v.centreMarkSize = s.centreMarkSize;
  return v;
}

// The text point is set first, because value and curve are read from the geometry it leaves. With
// a null owner no curve is made here, and the caller has to make one.
void CDimRadialData::SetRadialDimPoints(const VessaPoint& p, CCadElement* owner) {
  SetRadialDimTextPoint(geo, StyleValues(), p);
  measurement = RadialDimValue(geo);
  if (owner) owner->SetCurve(RadialDimCurve(geo), -1);
  Regenerate(owner);
}

// The order has to match the kRadialGrip constants 0, 1 and 2, by which MoveRadialDimGrip picks
// the value to change.
bool CDimRadialData::AppendPointGrips(CPointList& grips) const {
  for (const VessaPoint& p : {RadialDimArrowPoint(geo), RadialDimTextPoint(geo), geo.textPosition})
    grips.AddXY(p.x, p.y, kDimGripActive);
  return true;
}

bool CDimRadialData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;  // no grip of a radial dimension has a fixed point
  return MoveRadialDimGrip(element, grip, cursor);
}

void SetRadialDim(CCadElement& element, const RadialDimParams& params) {
  auto payload = std::make_unique<CDimRadialData>();
  CDimRadialData& d = *payload;
  d.textOverride = params.textOverride;
  ExpandTextControlCodes(d.textOverride);
  if (params.style) *d.style = *params.style;
  d.geo.centre = params.centre;
  // A centre at (1, 1) and a circle point at (4, 5) give a radius of 5.
  d.geo.radius = DimDistance(params.centre, params.circlePoint);
  d.geo.reserved = {};
  d.geo.diameter = params.diameter;
  d.geo.textPosition = params.textPosition;
  d.geo.textPlaced = 1;
  d.geo.textRotation = params.textRotation;
  d.geo.textRotationFixed = params.textRotationFixed;
  // The ray has no parameter of its own and is set through this text point. Style, centre, radius
  // and diameter flag have to be in place before, as the call uses them. The owner is null because
  // the element still holds its former content.
  d.SetRadialDimPoints(RadialDimCreationTextPoint(params.centre, params.circlePoint, params.textPosition), nullptr);
  // Taken after the layout and before the payload is moved into the element.
  VessaCurvePtr curve = RadialDimCurve(d.geo);
  element.Reset(false, false);
  element.SetGeometry(kTypeDimRadial, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
}

// Checks the element type and then the class of the payload, and gives null when either does not
// fit. The payload still belongs to the element.
CDimRadialData* GetRadialDimData(const CCadElement& element) {
  if (element.GetType() != kTypeDimRadial) return nullptr;
  return dynamic_cast<CDimRadialData*>(element.GetDimensionData());
}

// A real arrow point can also lie at (0, 0), so a caller who must know the difference has to ask
// GetRadialDimData.
VessaPoint GetRadialDimArrowPoint(const CCadElement& element) {
  const CDimRadialData* d = GetRadialDimData(element);
  return d ? RadialDimArrowPoint(d->geo) : VessaPoint{0.0, 0.0};
}

VessaPoint GetRadialDimTextPoint(const CCadElement& element) {
  const CDimRadialData* d = GetRadialDimData(element);
  return d ? RadialDimTextPoint(d->geo) : VessaPoint{0.0, 0.0};
}

bool UpdateRadialDim(CCadElement& element) {
  CDimRadialData* d = GetRadialDimData(element);
  if (!d) return false;
  d->Regenerate(&element);
  return true;
}

// Given metrics are used as they stand. Without them the value is refreshed before measuring,
// since it is part of the text, so this query writes to the payload although the element is const.
VessaCurvePtr GetRadialDimTextBox(const CCadElement& element, const DimTextMetrics* metrics) {
  CDimRadialData* d = GetRadialDimData(element);
  if (!d) return nullptr;
  if (metrics) return d->MakeTextBox(*metrics);
  d->measurement = RadialDimValue(d->geo);
  return d->MakeTextBox(d->MeasureBlock());
}

bool annotation::MoveRadialDimGrip(CCadElement& element, int index, const VessaPoint& point) {
  CDimRadialData* d = GetRadialDimData(element);
  if (!d) return false;
  RadialDimGeometry& g = d->geo;
  // With the centre at (0, 0), a cursor at (3, 3) gives a quarter of pi. A cursor exactly on the
  // centre gives 0.
  const double direction = std::atan2(point.y - g.centre.y, point.x - g.centre.x);
  switch (index) {
    // Radius and ray follow the cursor while the text distance stays, so the text point swings
    // round with the arrow.
    case kRadialGripArrow:
      g.radius = DimDistance(g.centre, point);
      g.angle = direction;
      g.reserved = {};
      break;
    // The radius is kept, so dragging this grip turns the ray and changes the line's reach but not
    // the measured value.
    case kRadialGripTextPoint:
      // The text point is set anew, so the reserved words clear as they do for a new radius.
      g.textDistance = DimDistance(g.centre, point);
      g.angle = direction;
      g.reserved = {};
      break;
    // Only the text moves. The ray is left alone, and the flag records that the text now has a
    // place of its own.
    case kRadialGripTextPosition:
      g.textPosition = point;
      g.textPlaced = 1;
      break;
    // Leaves before the regeneration, with nothing changed.
    default:
      return false;
  }
  d->Regenerate(&element);
  return true;
}
