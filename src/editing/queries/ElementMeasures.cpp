// Lengths and areas of elements and the signed area of a path. The path area is the chord
// polygon's shoelace sum plus the circular segment of every arc, each signed by the way the arc
// turns, all measured from the path's start point so that far-off drawings keep their digits.
#include "editing/queries/ElementMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Area between an arc of radius r and included angle theta (0..2*pi) and its chord. The half-angle
// form below pi and the complement above keep the digits that theta - sin(theta) would lose.
double CircularSegmentArea(double r, double theta) {
  auto small = [r](double t) { return t * r * r / 2.0 - r * r * std::sin(t / 2.0) * std::cos(t / 2.0); };
  return theta < kPi ? small(theta) : kPi * r * r - small(2.0 * kPi - theta);
}

// Radius of a circle or arc curve (kind 1); false when the curve holds none.
bool CircleRadius(const VessaCurve* curve, double& radius) {
  return curve && VessaCurveGetArcData(curve, nullptr, &radius, nullptr, nullptr, nullptr);
}

double CurveLength(const VessaCurve* curve) { return curve ? VessaCurveLength(curve) : 0.0; }

double MeasuredDimensionValue(const CCadElement& element) {
  const DimensionPayload* dimension = element.GetDimensionData();
  return dimension ? dimension->GetMeasuredValue() : 0.0;
}

using Measure = double (*)(CCadElement& element);

double NoMeasure(CCadElement&) { return 0.0; }
double ShownCurveLength(CCadElement& e) { return CurveLength(e.GetCurve(0)); }
double ShownCurveArea(CCadElement& e) { return GetPathSignedArea(e.GetCurve(0), true); }

constexpr drawing::PerTypeTable<Measure> kLengths{
    {
        // A region's curve is its outer boundary; the holes are in the payload.
        {{kTypeLine, kTypeArc, kTypePolyline, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape,
          kTypeRegion, kTypeRichText, kTypeRasterImage, kTypeDimLeader, kTypeBlockRef, kTypeXRef},
         ShownCurveLength},
        {{kTypeCircle},
         [](CCadElement& e) {
           double radius = 0;
           return CircleRadius(e.GetCurve(1), radius) ? 2.0 * kPi * radius : 0.0;
         }},
        {{kTypeText, kTypeCurveText},
         [](CCadElement& e) {
           const CTextData* text = e.GetTextData();
           return text ? text->width : 0.0;
         }},
        {{kTypeAttribute},
         [](CCadElement& e) {
           const CAttributeData* attribute = e.GetAttributeData();
           return attribute ? attribute->textWidth : 0.0;
         }},
        {{kTypeDimLinear, kTypeDimArcLength, kTypeDimOrdinate, kTypeDimAngular, kTypeDimRadial},
         [](CCadElement& e) { return MeasuredDimensionValue(e); }},
        {{kTypeDimTolerance},
         [](CCadElement& e) {
           // The leader text's second segment is its leader line.
           CSegmento segment;
           const VessaCurve* curve = e.GetCurve(0);
           return curve && e.GetSegment(segment, 1, false, curve) ? segment.GetLength() : 0.0;
         }},
        {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypePrintArea}, NoMeasure},
    },
    NoMeasure};

constexpr drawing::PerTypeTable<Measure> kAreas{
    {
        {{kTypeArc, kTypePolyline, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape}, ShownCurveArea},
        {{kTypeCircle},
         [](CCadElement& e) {
           double radius = 0;
           return CircleRadius(e.GetCurve(1), radius) ? kPi * radius * radius : 0.0;
         }},
        {{kTypeRegion},
         [](CCadElement& e) {
           double area = GetPathSignedArea(e.GetCurve(1), true);
           for (int i = 0; i < e.GetHoleCount(); ++i) {
             if (const CCadElement* hole = e.GetHole(i)) area -= GetPathSignedArea(hole->GetCurve(), true);
           }
           return std::max(area, 0.0);
         }},
        {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypePoint, kTypeText, kTypeCurveText, kTypeRichText,
          kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
         NoMeasure},
        {drawing::kDimensionTypes, NoMeasure},
    },
    NoMeasure};

}  // namespace

double GetPathSignedArea(const VessaCurve* path, bool absolute) {
  if (!path || path->kind != kVessaPath || !path->geometry) return 0.0;
  VessaPoint origin;
  if (!VessaCurveStartPoint(path, origin)) return 0.0;
  // Relative to the start point the closing chord (end -> start) adds x_end*0 - 0*y_end = 0, so an
  // open path is closed by its chord without a term of its own.
  double twiceChordArea = 0.0;
  double arcArea = 0.0;
  VessaPoint start{0.0, 0.0};
  for (int i = 0;; ++i) {
    bool isArc = false;
    VessaPoint centre, end;
    double radius = 0, startAngle = 0, sweep = 0;
    int direction = 1;
    if (!VessaCurveGetPathSegment(path, i, &isArc, &centre, &end, &radius, &startAngle, &sweep, &direction)) break;
    const VessaPoint e{end.x - origin.x, end.y - origin.y};
    twiceChordArea += e.x * start.y - start.x * e.y;
    // A counter-clockwise arc adds its segment to the area on its left: negative in the drawing
    // convention, whichever way the whole path runs.
    if (isArc) arcArea += direction * CircularSegmentArea(radius, std::fabs(sweep));
    start = e;
  }
  const double signedArea = twiceChordArea / 2.0 - arcArea;
  return absolute ? std::fabs(signedArea) : signedArea;
}

bool IsPathClockwise(const VessaCurve* path) {
  if (!path || path->kind != kVessaPath || !path->geometry) return true;
  return GetPathSignedArea(path, false) > 0.0;
}

double GetLength(CCadElement& element) { return kLengths[element.GetType()](element); }

double GetArea(CCadElement& element) { return kAreas[element.GetType()](element); }
