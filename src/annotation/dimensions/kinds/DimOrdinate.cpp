// CDimOrdinateData: storage, copy, maps, the layout that rebuilds the leader, creation, grips and
// the draw (the leader as the element's curve in its own pen and linetype, the feature dot; the
// frame adds the text frame and texts).
#include "annotation/dimensions/kinds/DimOrdinate.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PointList.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Keeps an ordinate dimension as a few defining points and derives its value and a four-point
// leader from them. Reading, mapping and grip moves change only geo; Update then works out the
// value, the text metrics and the leader, in that order, and gives an owner the leader as its
// curve. Drawing follows the element's curve and not the leader field, so a changed geo shows in
// the line only once the curve has been made anew.
constexpr int kLeaderVertices = 4;

void WritePoint(CFile& f, const VessaPoint& p) {
  WriteDouble(f, p.x);
  WriteDouble(f, p.y);
}

bool ReadPoint(CFile& f, VessaPoint& p) { return ReadDouble(f, p.x) && ReadDouble(f, p.y); }

// The extents are computed here, as the path goes straight to an element. When no path could be
// made, the empty pointer is returned as it is.
VessaCurvePtr LeaderCurve(const std::array<VessaPoint, 4>& leader) {
  VessaCurvePtr curve(VessaCurveNewPathFromVertices(leader.data(), kLeaderVertices));
  if (curve) VessaCurveUpdateExtents(curve.get());
  return curve;
}

}  // namespace

int CDimOrdinateData::TypeCode() const { return kTypeDimOrdinate; }

std::unique_ptr<DimensionPayload> CDimOrdinateData::Clone() const {
  auto copy = std::make_unique<CDimOrdinateData>();
  copy->CopyFrom(*this);
  return copy;
}

// The record is six doubles, three 32-bit words, one byte and a last double. ReadKindFields takes
// them in the same order, so both have to change together.
void CDimOrdinateData::WriteKindFields(CFile& f) const {
  WritePoint(f, geo.origin);
  WritePoint(f, geo.feature);
  WritePoint(f, geo.leaderEnd);
  WriteInt32(f, geo.reserved[0]);
  WriteInt32(f, geo.reserved[1]);
  WriteInt32(f, geo.kind);
  WriteUInt8(f, geo.textAngleFixed);
  WriteDouble(f, geo.textAngle);
}

// Reads into a local geometry, so a short or refused record leaves geo as it was.
bool CDimOrdinateData::ReadKindFields(CFile& f) {
  OrdinateDimGeometry g;
  const bool ok = ReadPoint(f, g.origin) && ReadPoint(f, g.feature) && ReadPoint(f, g.leaderEnd) &&
                  ReadInt32(f, g.reserved[0]) && ReadInt32(f, g.reserved[1]) && ReadInt32(f, g.kind) &&
                  ReadUInt8(f, g.textAngleFixed) && ReadDouble(f, g.textAngle);
  // Coordinates and angles a layout could not use make the record unreadable.
  const double numbers[] = {g.origin.x,    g.origin.y,    g.feature.x, g.feature.y,
                            g.leaderEnd.x, g.leaderEnd.y, g.textAngle};
  // ok is tested first, so the values of a short read are not judged. NaN and infinity are
  // refused; the reserved words and the angle flag pass unchecked.
  if (!ok || !std::all_of(std::begin(numbers), std::end(numbers), [](double v) { return std::isfinite(v); }))
    return false;
  // A stored kind that is neither X nor Y gets the one its leader's run gives, as at creation.
  ResolveOrdinateDimKind(g);
  geo = g;
  return true;
}

// The cast is unchecked: source has to be an ordinate payload. The leader is copied as well, so
// the copy agrees with its geo without a new layout.
void CDimOrdinateData::CopyKindFields(const DimensionFrame& source) {
  const auto& from = static_cast<const CDimOrdinateData&>(source);
  geo = from.geo;
  leader = from.leader;
}

// Kind and text angle stay as they are even when the map turns or mirrors. The leader and the
// value are out of date until the next Update.
void CDimOrdinateData::MapDefinition(const DimPlaneMap& map) {
  geo.reserved = {};
  map.Apply(geo.feature);
  map.Apply(geo.leaderEnd);
}

// The value has to be set before the block is measured, because the text to measure shows it, and
// the leader needs the block's width and height. The old text box is dropped because it belonged
// to the former layout.
void CDimOrdinateData::Update(CCadElement* owner) {
  style->kindTextBefore.clear();
  style->kindTextAfter.clear();
  textBox.reset();
  measurement = UpdateOrdinateDimValue(geo);
  const DimTextMetrics metrics = MeasureBlock();
  leader = LayoutOrdinateDim(geo, StyleValues(), metrics.widths[kDimMetricTotal], metrics.heights[kDimMetricTotal]);
  // With no owner only the payload is brought up to date; SetOrdinateDim uses this and makes the
  // curve from leader itself.
  if (owner) owner->SetCurve(LeaderCurve(leader), -1);
}

// The helper gets a copy, so this const query leaves geo alone whatever the helper does to its
// argument.
double CDimOrdinateData::ComputeMeasurement() const {
  OrdinateDimGeometry g = geo;
  return UpdateOrdinateDimValue(g);
}

// The values are matched by position, so their order has to stay that of the fields of
// OrdinateDimStyleValues.
OrdinateDimStyleValues CDimOrdinateData::StyleValues() const {
  return {double(style->overallScale), double(style->arrowSize), double(style->textGap), double(style->extLineOffset)};
}

// The order of adding gives the grip indices: the feature is 0 and the leader end 1, the numbers
// MoveOrdinateDimGrip tests for.
bool CDimOrdinateData::AppendPointGrips(CPointList& grips) const {
  grips.AddXY(geo.feature.x, geo.feature.y, kDimGripActive);
  grips.AddXY(geo.leaderEnd.x, geo.leaderEnd.y, kDimGripActive);
  return true;
}

bool CDimOrdinateData::MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;
  return MoveOrdinateDimGrip(element, grip, cursor);
}

void CDimOrdinateData::BuildLines(CCadDC& dc, const CCadElement& element) { (void)dc, (void)element; }

void CDimOrdinateData::DrawLines(CCadDC& dc, const CCadElement& element) {
  const VessaCurve* curve = element.GetCurve();
  if (curve) {
    const CTipoLinea* linetype = dc.GetElementLinetype(element);
    // A plain solid line goes out in one piece. A solid linetype that carries symbols still needs
    // the pattern, and a curve that is no path has no vertices to lay one along.
    if (!linetype || (linetype->solid && linetype->symbols.empty()) || curve->kind != kVessaPath) {
      dc.DrawPath(curve);
    } else {
      // A dashed leader: its pieces laid with the element's linetype for this draw only (the
      // ordinate keeps no display list of its own).
      dc.m_crColoreFisso = dc.GetElementColour(element);
      // An element scale of 2, a linetype scale of 0.5, device factors of 1 and 10 mm per unit
      // give 2 * 0.5 / 10 = 0.1.
      const double scale =
          element.GetLinetypeScale() * linetype->scale * dc.m_dScalaTipiLinea / dc.m_dMmPerUnita * dc.m_dScalaSpessori;
      const VessaVertexArray& v = VessaCurvePath(curve)->main;
      constexpr int kStride = 3;  // x, y, bulge per path vertex
      CLinePattern dashes;
      // Four leader vertices give three pieces. For i = 2 the start is read at indices 3 and 4 and
      // the end at 6 and 7; the bulges are skipped, as the leader is made of straight runs.
      for (int i = 1; i < v.count; ++i) {
        const VessaPoint a{v.vertices[kStride * (i - 1)], v.vertices[kStride * (i - 1) + 1]};
        const VessaPoint b{v.vertices[kStride * i], v.vertices[kStride * i + 1]};
        dashes.AddLineWithLinetype(a, b, linetype, scale, element.GetColor());
      }
      dashes.Draw(dc, &element);
    }
  }
  // Stands outside the curve test, so the feature dot is drawn even for an element without a
  // curve.
  DrawDimDefPoint(dc, geo.feature);
}

// The payload and the curve are finished before the element is reset, so params.style may point
// into the element's former payload.
void SetOrdinateDim(CCadElement& element, const OrdinateDimParams& params) {
  auto payload = std::make_unique<CDimOrdinateData>();
  CDimOrdinateData& d = *payload;
  d.textOverride = params.textOverride;
  ExpandTextControlCodes(d.textOverride);
  if (params.style) *d.style = *params.style;
  d.geo.origin = params.origin;
  d.geo.feature = params.feature;
  d.geo.leaderEnd = params.leaderEnd;
  d.geo.reserved = {};
  d.geo.kind = params.kind;
  d.geo.textAngle = params.textAngle;
  d.geo.textAngleFixed = params.textAngleFixed;
  // Has to come before the regeneration, which lays the leader out by the kind.
  ResolveOrdinateDimKind(d.geo);
  // No owner is given, as the element still holds its former content; the next line needs the
  // leader this fills in.
  d.Regenerate(nullptr);
  VessaCurvePtr curve = LeaderCurve(d.leader);
  element.Reset(false, false);
  element.SetGeometry(kTypeDimOrdinate, std::move(curve),
                      ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload))));
}

// Null for an element of another type and for one whose payload is of another class. The element
// keeps ownership of the payload.
CDimOrdinateData* GetOrdinateDimData(const CCadElement& element) {
  if (element.GetType() != kTypeDimOrdinate) return nullptr;
  return dynamic_cast<CDimOrdinateData*>(element.GetDimensionData());
}

VessaPoint GetOrdinateDimFeaturePoint(const CCadElement& element) {
  const CDimOrdinateData* d = GetOrdinateDimData(element);
  return d ? d->geo.feature : VessaPoint{0.0, 0.0};
}

// An unknown index returns before anything is changed or regenerated. Only a move of the feature
// clears the reserved words; a new leader end keeps them.
bool annotation::MoveOrdinateDimGrip(CCadElement& element, int index, const VessaPoint& point) {
  CDimOrdinateData* d = GetOrdinateDimData(element);
  if (!d) return false;
  if (index == kOrdinateGripFeature) {
    d->geo.feature = point;
    d->geo.reserved = {};
  } else if (index == kOrdinateGripLeaderEnd) {
    d->geo.leaderEnd = point;
  } else {
    return false;
  }
  d->Regenerate(&element);
  return true;
}
