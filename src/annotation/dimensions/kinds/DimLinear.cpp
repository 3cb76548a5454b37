// CDimLinearData: storage, copy, maps of the element operations, the layout run on every edit,
// creation from a parameter record and grip moves. The display lists and the draw are in
// DimLinearDraw.cpp.
#include "annotation/dimensions/kinds/DimLinear.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/render/LinePattern.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Keeps a linear dimension's geometry consistent while it is stored, copied, mapped, created or
// moved by its grips. The points, angles and text position live in geo; Update takes its length as
// the measurement, measures the text block and passes the sizes to the layout. SetLinearDimPoints
// is the shared way to place the dimension line: the line first, then the owner's curve, then
// Regenerate. SetLinearDim prepares a new payload that way before it resets the element. Moving P0
// or P1 goes through it and so replaces the payload, while the other grips edit it in place.
void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

// Stops at the first failure: y is not read when x cannot be.
bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }

// The element's own curve: the open path P0, X1, X2, P1 (hit tests, snaps and extents use it).
VessaCurvePtr LinearDimCurve(const LinearDimGeometry& g) {
  const VessaPoint vertices[4] = {g.p0, g.x1, g.x2, g.p1};
  VessaCurvePtr curve(VessaCurveNewPathFromVertices(vertices, 4));
  // The extents are taken here because callers hand the curve straight to an element; a path that
  // could not be made goes back as null.
  if (curve) VessaCurveUpdateExtents(curve.get());
  return curve;
}

}  // namespace

// Both lists start empty and are filled by BuildLines.
CDimLinearData::CDimLinearData()
    : dimLineList(std::make_unique<CLinePattern>()), extLineList(std::make_unique<CLinePattern>()) {}

// Defined here because the header only forward-declares CLinePattern, and unique_ptr needs the
// complete type to delete the lists.
CDimLinearData::~CDimLinearData() = default;

int CDimLinearData::TypeCode() const { return kTypeDimLinear; }

std::unique_ptr<DimensionPayload> CDimLinearData::Clone() const {
  auto copy = std::make_unique<CDimLinearData>();
  copy->CopyFrom(*this);
  return copy;
}

// The field order is the record's format and must match ReadKindFields step by step. The length is
// not written, since reading derives it from X1 and X2.
void CDimLinearData::WriteKindFields(CFile& f) const {
  WritePoint(f, geo.p0);
  WritePoint(f, geo.p1);
  for (const std::int32_t word : geo.reserved) WriteInt32(f, word);
  for (const VessaPoint* p : {&geo.x1, &geo.x2, &geo.b1, &geo.b2, &geo.l1, &geo.l2}) WritePoint(f, *p);
  WriteDouble(f, geo.angle);
  WriteInt16(f, geo.subkind);
  WriteDouble(f, geo.obliqueAngle);
  WriteUInt8(f, geo.obliqueOn);
  WriteUInt8(f, geo.textAngleFixed);
  WriteDouble(f, geo.textAngle);
  WriteUInt8(f, geo.textPlacedByUser);
  WritePoint(f, geo.textPosition);
}

bool CDimLinearData::ReadKindFields(CFile& f) {
  // Reading goes into a local copy, so a short or unusable record leaves geo as it was.
  LinearDimGeometry g;
  bool ok = ReadPoint(f, g.p0) && ReadPoint(f, g.p1);
  // Once ok is false, the short circuit stops further reads here and in the steps below.
  for (std::int32_t& word : g.reserved) ok = ok && ReadInt32(f, word);
  for (VessaPoint* p : {&g.x1, &g.x2, &g.b1, &g.b2, &g.l1, &g.l2}) ok = ok && ReadPoint(f, *p);
  ok = ok && ReadDouble(f, g.angle) && ReadInt16(f, g.subkind) && ReadDouble(f, g.obliqueAngle) &&
       ReadUInt8(f, g.obliqueOn) && ReadUInt8(f, g.textAngleFixed) && ReadDouble(f, g.textAngle) &&
       ReadUInt8(f, g.textPlacedByUser) && ReadPoint(f, g.textPosition);
  // Coordinates and angles a layout could not use make the record unreadable.
  const double numbers[] = {g.p0.x, g.p0.y, g.p1.x,  g.p1.y,         g.x1.x,      g.x1.y,           g.x2.x,
                            g.x2.y, g.b1.x, g.b1.y,  g.b2.x,         g.b2.y,      g.l1.x,           g.l1.y,
                            g.l2.x, g.l2.y, g.angle, g.obliqueAngle, g.textAngle, g.textPosition.x, g.textPosition.y};
  if (!ok || !std::all_of(std::begin(numbers), std::end(numbers), [](double v) { return std::isfinite(v); }))
    return false;
  // The layout reads the line's length; the measured value shown stays 0 until the first draw.
  g.length = DimDistance(g.x1, g.x2);
  geo = g;
  return true;
}

void CDimLinearData::CopyKindFields(const DimensionFrame& source) {
  // The cast is unchecked: source has to be a linear dimension.
  const auto& from = static_cast<const CDimLinearData&>(source);
  geo = from.geo;
  // The copy gets empty lists of its own instead of sharing the source's, which hold lines already
  // laid out.
  dimLineList = std::make_unique<CLinePattern>();
  extLineList = std::make_unique<CLinePattern>();
}

// Maps the points by the plane map and then treats the angles by kind, because a point map alone
// would leave them in the old direction. Kinds not named in the switch keep their angles.
void CDimLinearData::MapDefinition(const DimPlaneMap& map) {
  geo.reserved = {};
  for (VessaPoint* p : {&geo.p0, &geo.p1, &geo.x1, &geo.x2, &geo.textPosition}) map.Apply(*p);
  switch (map.kind) {
    case DimPlaneMap::Kind::Rotate:
      // All three angles are absolute directions and turn together: 0.5 with a turn of 0.25
      // becomes 0.75.
      geo.angle += map.turn;
      geo.textAngle += map.turn;
      geo.obliqueAngle += map.turn;
      break;
    case DimPlaneMap::Kind::Mirror:
      geo.angle = map.Direction(geo.angle);
      geo.textAngle = map.Direction(geo.textAngle);
      geo.obliqueAngle = map.Direction(geo.obliqueAngle);
      break;
    case DimPlaneMap::Kind::ScaleXY:
    case DimPlaneMap::Kind::Transform:
      // A shear or unequal scale moves the line off its extension lines: set it anew through
      // the mapped text position.
      SetLinearDimLine(geo, StyleValues(), geo.textPosition);
      break;
    default:
      break;
  }
  // Taken again for every kind, since a scale changes the distance between X1 and X2 and Update
  // reads the length as it stands.
  geo.length = DimDistance(geo.x1, geo.x2);
}

void CDimLinearData::Update(CCadElement* owner) {
  (void)owner;  // the element's curve follows the points, set with them
  style->kindTextBefore.clear();
  style->kindTextAfter.clear();
  textBox.reset();
  // Nothing in Update derives the length from X1 and X2, so whoever moves those points must
  // refresh it beforehand.
  measurement = geo.length;
  // The block is measured before the layout because its total width and height are inputs to it.
  const DimTextMetrics metrics = MeasureBlock();
  LayoutLinearDim(geo, StyleValues(), metrics.widths[kDimMetricTotal], metrics.heights[kDimMetricTotal],
                  GetModelTolerance());
}

double CDimLinearData::ComputeMeasurement() const { return DimDistance(geo.x1, geo.x2); }

LinearDimStyleValues annotation::LinearDimStyleValuesOf(const CStileQuota& s) {
  // Lengths are passed unscaled with overallScale beside them, so the layout has to apply the
  // scale itself. Stored flags become bools, with any nonzero value counting as set.
  LinearDimStyleValues v;
  v.overallScale = s.overallScale;
  v.arrowSize = s.arrowSize;
  v.textGap = s.textGap;
  v.extensionBeyond = s.extBeyondDimLine;
  v.extensionOffset = s.extLineOffset;
  v.fixedExtension = s.fixedLengthExtLines != 0;
  v.fixedExtensionLength = s.fixedExtLength;
  v.dimLineExtension = s.dimLineExtension;
  v.arrowhead1 = s.arrow1Kind;
  v.arrowhead2 = s.arrow2Kind;
  v.suppressDimLine1 = s.suppressDimLine1 != 0;
  v.suppressDimLine2 = s.suppressDimLine2 != 0;
  v.suppressExtLine1 = s.suppressExtLine1 != 0;
  v.suppressExtLine2 = s.suppressExtLine2 != 0;
  v.suppressOutsideArrowheads = s.suppressOutsideArrows != 0;
  v.verticalPosition = s.textVerticalPosition;
  v.horizontalPosition = s.textHorizontalPosition;
  v.alignment = s.textAlignment;
  v.fitMode = s.fitMode;
  v.textMovement = s.textMovement;
  v.userPlacedText = s.userPlacedText != 0;
  return v;
}

LinearDimStyleValues CDimLinearData::StyleValues() const { return LinearDimStyleValuesOf(*style); }

// The curve must be set here, because Update ignores its owner and would leave the element with
// the old path. A null owner is allowed while the payload belongs to no element yet; the caller
// then makes the curve, as SetLinearDim does.
void CDimLinearData::SetLinearDimPoints(const VessaPoint& location, CCadElement* owner) {
  SetLinearDimLine(geo, StyleValues(), location);
  measurement = geo.length;
  if (owner) owner->SetCurve(LinearDimCurve(geo), -1);
  Regenerate(owner);
}

// The order is the grip numbering: each position must match its kLinearGrip constant, from P0 at 0
// to the text at 4, or a drag would move another point than the one shown.
std::array<VessaPoint, 5> CDimLinearData::Grips() const { return {geo.p0, geo.p1, geo.x1, geo.x2, geo.textPosition}; }

bool CDimLinearData::AppendPointGrips(CPointList& grips) const {
  for (const VessaPoint& p : Grips()) grips.AddXY(p.x, p.y, kDimGripActive);
  return true;
}

bool CDimLinearData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;  // no grip of a linear dimension has a fixed point
  return MoveLinearDimGrip(element, grip, cursor);
}

void SetLinearDim(CCadElement& element, const LinearDimParams& params) {
  // The payload is completed before the element is touched, so everything in params is read before
  // Reset.
  auto payload = std::make_unique<CDimLinearData>();
  CDimLinearData& d = *payload;
  d.textOverride = params.textOverride;
  // Expanded before the layout below, so that the text is measured in its final form.
  ExpandTextControlCodes(d.textOverride);
  // The style is copied by value; later changes to the caller's style do not reach this dimension.
  if (params.style) *d.style = *params.style;
  d.geo.p0 = params.p0;
  d.geo.p1 = params.p1;
  d.geo.reserved = params.words;
  d.geo.angle = params.angle;
  d.geo.subkind = params.subkind;
  d.geo.textAngle = params.textAngle;
  d.geo.textAngleFixed = params.textAngleFixed;
  d.SetLinearDimPoints(params.location, nullptr);
  // Made after the layout, from the final points, since no owner was given above to receive it.
  VessaCurvePtr curve = LinearDimCurve(d.geo);
  element.Reset(false, false);
  element.SetGeometry(kTypeDimLinear, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
}

CDimLinearData* GetLinearDimData(const CCadElement& element) {
  if (element.GetType() != kTypeDimLinear) return nullptr;
  // A type match alone is not enough: a payload of another class also gives null, so callers test
  // the result.
  return dynamic_cast<CDimLinearData*>(element.GetDimensionData());
}

bool annotation::MoveLinearDimGrip(CCadElement& element, int index, const VessaPoint& point) {
  CDimLinearData* d = GetLinearDimData(element);
  if (!d) return false;
  switch (index) {
    case kLinearGripP0:
    case kLinearGripP1: {
      // Rebuilt from a copy with the point replaced and the line through the old X1; a text the
      // user placed is written back and kept only when the style keeps user-placed texts.
      const LinearDimGeometry old = d->geo;
      // The style is copied because params holds only a pointer to it, and the one in d goes away
      // with the old payload.
      const CStileQuota oldStyle = *d->style;
      // Only the dragged end changes: with P0 (0, 0) and P1 (10, 0), dragging grip 0 to (5, 0)
      // passes (5, 0) and (10, 0).
      LinearDimParams params{index == kLinearGripP0 ? point : old.p0,
                             index == kLinearGripP1 ? point : old.p1,
                             old.x1,
                             old.angle,
                             old.subkind,
                             old.textAngle,
                             old.textAngleFixed,
                             d->textOverride,
                             &oldStyle,
                             old.reserved};
      // Carried over by hand, since LinearDimParams has no place for the measurer and the new
      // payload would lose it.
      const DimTextMeasurer* measurer = d->measurer;
      SetLinearDim(element, params);
      // From here on d points to the replaced payload and must not be used; the new one is fetched
      // from the element.
      CDimLinearData* rebuilt = GetLinearDimData(element);
      rebuilt->measurer = measurer;
      if (old.textPlacedByUser) rebuilt->geo.textPosition = old.textPosition;
      rebuilt->Regenerate(&element);
      return true;
    }
    case kLinearGripX1:
    case kLinearGripX2: {
      const VessaPoint oldX1 = d->geo.x1;
      // Either grip moves the whole dimension line through the cursor; X1 and X2 are not moved
      // separately.
      d->SetLinearDimPoints(point, &element);
      if (d->geo.textPlacedByUser) {
        // Text placed by the user follows the line by the shift of X1: from (0, 5) to (0, 8) it
        // moves up by 3. The layout above ran with the old position, hence the second Regenerate.
        d->geo.textPosition.x += d->geo.x1.x - oldX1.x;
        d->geo.textPosition.y += d->geo.x1.y - oldX1.y;
        d->Regenerate(&element);
      }
      return true;
    }
    case kLinearGripText:
      d->geo.textPosition = point;
      // Marks the position as the user's, which makes later moves of the line carry the text
      // along.
      d->geo.textPlacedByUser = 1;
      d->Regenerate(&element);
      return true;
    default:
      return false;
  }
}
