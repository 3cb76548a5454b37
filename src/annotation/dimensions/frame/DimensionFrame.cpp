// The dimension frame's life cycle: construction with a default style and empty parts, storage
// (kind fields, text override, named style record), copy, the display-stale protocol, extents,
// and the element operations mapped onto the kind's definition before it regenerates.
#include "annotation/dimensions/frame/DimensionFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "kernel/curves/Curve.h"

using namespace annotation;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

const DimTextMeasurer& DefaultMeasurer() {
  static const FontServiceMeasurer measurer;
  return measurer;
}
}  // namespace

double annotation::DimPlaneMap::Direction(double angle) const {
  const double x = std::cos(angle), y = std::sin(angle);
  double mapped = std::atan2(m.c * x + m.d * y, m.a * x + m.b * y);
  if (mapped < 0) mapped += kTwoPi;
  return mapped;
}

DimPlaneMap annotation::DimPlaneMap::Translation(double dx, double dy) {
  DimPlaneMap map;
  map.kind = Kind::Move;
  map.m = {1, 0, dx, 0, 1, dy};
  return map;
}

DimPlaneMap annotation::DimPlaneMap::Rotation(VessaPoint c, double angle) {
  DimPlaneMap map;
  map.kind = Kind::Rotate;
  map.turn = angle;
  const double cs = std::cos(angle), sn = std::sin(angle);
  map.m = {cs, -sn, c.x - cs * c.x + sn * c.y, sn, cs, c.y - sn * c.x - cs * c.y};
  return map;
}

DimPlaneMap annotation::DimPlaneMap::Reflection(VessaPoint p1, VessaPoint p2) {
  DimPlaneMap map;
  map.kind = Kind::Mirror;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return map;  // no line to reflect in: the identity
  // Reflection in a line through the origin of direction (dx, dy), conjugated by the move to p1.
  const double a = (dx * dx - dy * dy) / len2, b = 2 * dx * dy / len2;
  map.m = {a, b, p1.x - a * p1.x - b * p1.y, b, -a, p1.y - b * p1.x + a * p1.y};
  return map;
}

DimPlaneMap annotation::DimPlaneMap::Scaling(VessaPoint base, double sx, double sy) {
  DimPlaneMap map;
  map.kind = sx == sy ? Kind::Scale : Kind::ScaleXY;
  map.m = {sx, 0, base.x - sx * base.x, 0, sy, base.y - sy * base.y};
  return map;
}

DimPlaneMap annotation::DimPlaneMap::Affine(const VessaMatrix& m) {
  DimPlaneMap map;
  map.kind = Kind::Transform;
  map.m = m;
  return map;
}

annotation::DimensionFrame::DimensionFrame()
    : style(std::make_unique<CStileQuota>()), parts(std::make_unique<CVessaCurves>()), measurer(&DefaultMeasurer()) {}

annotation::DimensionFrame::~DimensionFrame() = default;

void annotation::DimensionFrame::GetArrowheads(DimArrowheadReport& first, DimArrowheadReport& second) const {
  first = DimArrowheadReport{};
  second = DimArrowheadReport{};
}

void annotation::DimensionFrame::FreeObjects() {
  textBox.reset();
  style = std::make_unique<CStileQuota>();
  parts = std::make_unique<CVessaCurves>();
}

void annotation::DimensionFrame::CopyFrom(const DimensionFrame& source) {
  FreeObjects();
  CopyKindFields(source);
  textOverride = source.textOverride;
  measurement = source.measurement;
  measurer = source.measurer;
  *style = *source.style;
  if (source.parts) parts->AppendFrom(*source.parts, false, nullptr, false);
}

void annotation::DimensionFrame::Regenerate(CCadElement* owner) {
  textBox.reset();
  Update(owner);
}

void annotation::DimensionFrame::SetDimStyle(const CStileQuota& newStyle, CCadElement* owner) {
  *style = newStyle;
  Regenerate(owner);
}

void annotation::DimensionFrame::Write(CFile& f) const {
  WriteKindFields(f);
  ScriviStringaArchivio(f, textOverride);
  style->Write(f, true);
}

bool annotation::DimensionFrame::Read(CFile& f) {
  if (!ReadKindFields(f)) return false;
  std::string text;
  if (!LeggiStringaArchivio(f, text)) return false;
  CStileQuota read;
  if (!read.Read(f, true)) return false;
  textOverride = std::move(text);
  *style = read;
  textBox.reset();  // nothing is laid out at load time: the first draw builds the display
  return true;
}

void annotation::DimensionFrame::ExtendExtents(VessaBox& box) {
  const VessaCurve* curve = textBox.get();
  VessaCurvePtr temporary;
  if (!curve) {
    // The extents never build the display: a temporary box after a fresh layout, measured with
    // the value the points give now (a payload just read has not computed it yet).
    Update(nullptr);
    measurement = ComputeMeasurement();
    temporary = MakeTextBox(MeasureBlock());
    curve = temporary.get();
  }
  if (!curve) return;
  const VessaBox own = curve->extents;
  box.minX = std::min(box.minX, own.minX);
  box.minY = std::min(box.minY, own.minY);
  box.maxX = std::max(box.maxX, own.maxX);
  box.maxY = std::max(box.maxY, own.maxY);
}

bool annotation::DimensionFrame::MapAndRegenerate(const DimPlaneMap& map, double styleScale) {
  style->overallScale = static_cast<float>(style->overallScale * styleScale);
  MapDefinition(map);
  Regenerate(nullptr);
  return true;
}

bool annotation::DimensionFrame::Move(double dx, double dy) {
  return MapAndRegenerate(DimPlaneMap::Translation(dx, dy), 1.0);
}

bool annotation::DimensionFrame::Rotate(const VessaPoint& centre, double angle) {
  return MapAndRegenerate(DimPlaneMap::Rotation(centre, angle), 1.0);
}

bool annotation::DimensionFrame::Scale(const VessaPoint& base, double factor) {
  return MapAndRegenerate(DimPlaneMap::Scaling(base, factor, factor), std::abs(factor));
}

bool annotation::DimensionFrame::Mirror(const VessaPoint& p1, const VessaPoint& p2) {
  return MapAndRegenerate(DimPlaneMap::Reflection(p1, p2), 1.0);
}

bool annotation::DimensionFrame::ScaleXY(const VessaPoint& base, double sx, double sy, double styleScale) {
  return MapAndRegenerate(DimPlaneMap::Scaling(base, sx, sy), styleScale);
}

bool annotation::DimensionFrame::Transform(const VessaMatrix& matrix, double styleScale) {
  return MapAndRegenerate(DimPlaneMap::Affine(matrix), styleScale);
}
