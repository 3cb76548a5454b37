// The handles of an arc-length dimension (the text-angle handle and the centre that carries the
// whole dimension) and its pick test beyond its own curve (the text box, its frame, the centre).
#include <cmath>

#include "annotation/dimensions/kinds/DimArcLength.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Without a drawn text box the text-angle handle stands this share of the radius out.
constexpr double kHandleRadiusShare = 0.2;
constexpr int kPathStride = 3;  // x, y, bulge per path vertex
constexpr int kBoxCorners = 4;

// The drawn text box as a box about the text position; none before the display is built.
std::optional<DimBox> DrawnTextBox(const VessaCurve* curve, const ArcLengthDimGeometry& g) {
  if (!curve || curve->kind != kVessaPath) return std::nullopt;
  const VessaVertexArray& v = VessaCurvePath(curve)->main;
  if (v.count < kBoxCorners) return std::nullopt;
  auto corner = [&v](int i) { return VessaPoint{v.vertices[kPathStride * i], v.vertices[kPathStride * i + 1]}; };
  return DimBox{g.textPosition, DimDistance(corner(0), corner(1)) / 2, DimDistance(corner(1), corner(2)) / 2,
                g.textRotation};
}

}  // namespace

bool CDimArcLengthData::AppendHandleGrips(CPointList& grips) const {
  const auto box = DrawnTextBox(textBox.get(), geo);
  const double reach = box ? box->halfWidth : kHandleRadiusShare * geo.radius;
  const VessaPoint& t = geo.textPosition;
  grips.AddXY(t.x + reach * std::cos(geo.textRotation), t.y + reach * std::sin(geo.textRotation), kDimGripActive);
  grips.AddXY(geo.centre.x, geo.centre.y, kDimGripActive);
  return true;
}

bool CDimArcLengthData::MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
  (void)anchor;  // neither handle has a fixed point
  if (grip == kArcLengthHandleTextAngle) {
    if (DimManhattan(cursor, geo.textPosition) <= kDimZero) return false;  // no direction to take
    geo.textRotation = std::atan2(cursor.y - geo.textPosition.y, cursor.x - geo.textPosition.x);
    geo.textRotationFixed = 1;
  } else if (grip == kArcLengthHandleCentre) {
    MapDefinition(DimPlaneMap::Translation(cursor.x - geo.centre.x, cursor.y - geo.centre.y));
  } else {
    return false;
  }
  Regenerate(&element);
  return true;
}

bool CDimArcLengthData::HitTestBeyondCurve(double x, double y, double distance) const {
  const VessaPoint p{x, y};
  if (DimManhattan(p, geo.centre) < distance) return true;
  const auto box = DrawnTextBox(textBox.get(), geo);
  if (!box) return false;
  if (DimBoxContains(*box, p)) return true;
  if (style->textFrame != 1) return false;
  const auto outline = DimBoxOutline(*box);
  for (int i = 0; i < kBoxCorners; ++i)
    if (DimDistanceToSegment(p, outline[i], outline[i + 1]) <= distance) return true;
  return false;
}
