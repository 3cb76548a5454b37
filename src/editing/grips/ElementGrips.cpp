// Point grips and radius grips of every element type, in the fixed order the grip movers number
// them by. Dimension-like types (17 to 23) list what their payload's grip hook gives.
#include "editing/grips/ElementGrips.h"

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "editing/grips/GripListSupport.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// The parameter angles of the four axis ends of an ellipse, in grip order.
constexpr double kAxisEndParameters[4] = {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};
// The frame of a rich-text box, raster image or print area: its first four vertices.
constexpr int kFrameCorners = 4;

// Smart-shape kinds and which of the four corners each leaves free to drag.
constexpr int kShapeFree = 0, kShapeMirrorHorizontal = 1, kShapeMirrorVertical = 2;
bool ShapeCornerActive(int corner, int kind) {
  switch (corner) {
    case 0:
      return kind != 3;
    case 1:
      return kind == kShapeFree || kind == kShapeMirrorHorizontal;
    case 2:
      return kind == kShapeFree;
    default:
      return kind == kShapeFree || kind == kShapeMirrorVertical;
  }
}

void EndGrips(const VessaCurve* curve, CPointList& grips) {
  VessaPoint p;
  if (VessaCurveStartPoint(curve, p)) AddGrip(grips, p);
  if (VessaCurveEndPoint(curve, p)) AddGrip(grips, p);
}

void CircleGrips(const VessaCurve* curve, CPointList& grips) {
  VessaPoint c{};
  double r = 0;
  if (!VessaCurveGetArcCentre(curve, c) || !VessaCurveGetArcRadius(curve, r)) return;
  AddGrip(grips, {c.x + r, c.y});
  AddGrip(grips, {c.x, c.y + r});
  AddGrip(grips, {c.x - r, c.y});
  AddGrip(grips, {c.x, c.y - r});
}

void EllipseGrips(CCadElement& element, CPointList& grips) {
  EllipseFrame e;
  if (!GetEllipseFrame(element, e)) return;
  bool limited = false;
  double start = 0, end = 0;
  if (const CEllipticalArcData* arc = element.GetEllipticalArcData()) {
    start = arc->start;
    end = arc->end;
    limited = end - start > std::numbers::pi;
  }
  for (int i = 0; i < 4; ++i) {
    const double t = kAxisEndParameters[i];
    // Only an arc of more than half a turn hides the axis ends it leaves out. An axis end at the
    // arc's start counts as on it, one at its end as past it; the parameter is taken a turn on
    // when it lies before the start.
    bool active = true;
    if (limited) {
      const double u = t < start ? t + 2 * std::numbers::pi : t;
      active = u >= start && u < end;
    }
    AddGrip(grips, e.At(t), active);
  }
}

void SmartShapeGrips(const CCadElement& element, CPointList& grips) {
  double x[5], y[5], rA[4], rB[4], Rx[4], Ry[4], Qx[4], Qy[4];
  const CSmartShapeData* shape = element.GetSmartShapeData();
  if (!shape || !element.GetSmartShapeFrame(x, y, rA, rB, Rx, Ry, Qx, Qy)) return;
  for (int i = 0; i < 4; ++i) AddGrip(grips, {x[i], y[i]}, ShapeCornerActive(i, shape->shapeKind));
  for (int i = 0; i < 4; ++i) AddGrip(grips, {(x[i] + x[i + 1]) / 2, (y[i] + y[i + 1]) / 2});
}

// The boundary's start and every segment end, then each hole's segment ends (a hole's start point
// is its closing vertex, listed last already).
void RegionGrips(CCadElement& element, CPointList& grips) {
  CPointList vertices;
  if (element.GetVertices(vertices, element.GetCurve())) grips.AppendList(vertices, 1);
  for (int h = 0; h < element.GetHoleCount(); ++h) {
    CCadElement* hole = element.GetHole(h);
    if (!hole || !hole->GetVertices(vertices, hole->GetCurve())) continue;
    for (int i = 1; i < vertices.GetSize(); ++i) AddGrip(grips, {vertices[i]->x, vertices[i]->y});
  }
}

void FrameCornerGrips(CCadElement& element, CPointList& grips, bool active) {
  CPointList vertices;
  if (!element.GetVertices(vertices, element.GetCurve())) return;
  for (int i = 0; i < kFrameCorners && i < vertices.GetSize(); ++i)
    AddGrip(grips, {vertices[i]->x, vertices[i]->y}, active);
}

void SplineGrips(const CCadElement& element, CPointList& grips) {
  const CSplineData* spline = element.GetSplineData();
  if (!spline) return;
  for (int i = 0; i < spline->points.GetSize(); ++i) AddGrip(grips, {spline->points[i]->x, spline->points[i]->y});
}

void PathVertexGrips(CCadElement& element, const VessaCurve* curve, CPointList& grips) {
  CPointList vertices;
  if (element.GetVertices(vertices, curve)) grips.AppendList(vertices, 1);
}

// Appends the element's grips for the curve it is gripped by; 0 when it has none to give.
using GripLister = int (*)(CCadElement& element, const VessaCurve* curve, CPointList& grips);

constexpr drawing::PerTypeTable<GripLister> kGripListers{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay},
         [](CCadElement&, const VessaCurve* c, CPointList& g) {
           EndGrips(c, g);
           return 1;
         }},
        {{kTypeArc},
         [](CCadElement& e, const VessaCurve* c, CPointList& g) {
           if (c->kind == kVessaPath) {
             PathVertexGrips(e, c, g);
           } else {
             EndGrips(c, g);
           }
           return 1;
         }},
        {{kTypeCircle},
         [](CCadElement&, const VessaCurve* c, CPointList& g) {
           CircleGrips(c, g);
           return 1;
         }},
        {{kTypePolyline, kTypeCurveText},
         [](CCadElement& e, const VessaCurve* c, CPointList& g) {
           PathVertexGrips(e, c, g);
           return 1;
         }},
        {{kTypeSpline},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           SplineGrips(e, g);
           return 1;
         }},
        {{kTypeEllipse, kTypeEllipticalArc},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           EllipseGrips(e, g);
           return 1;
         }},
        {{kTypePoint},
         [](CCadElement&, const VessaCurve* c, CPointList& g) {
           VessaPoint p;
           if (VessaCurveGetArcCentre(c, p)) AddGrip(g, p);
           return 1;
         }},
        {{kTypeSmartShape},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           SmartShapeGrips(e, g);
           return 1;
         }},
        {{kTypeRegion},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           RegionGrips(e, g);
           return 1;
         }},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           FrameCornerGrips(e, g, true);
           return 1;
         }},
        {{kTypePrintArea},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           const CPrintAreaData* area = e.GetPrintAreaData();
           FrameCornerGrips(e, g, !area || area->printAll == 0);
           return 1;
         }},
        // Never a list of our own making: the kind's grips are its payload's to give.
        {drawing::kDimensionTypes,
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           const DimensionPayload* dimension = e.GetDimensionData();
           return dimension && dimension->AppendPointGrips(g) ? 1 : 0;
         }},
        // The types whose grips are plain points of their payload or placement.
        {{kTypeText},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           if (const CTextData* text = e.GetTextData()) AddGrip(g, {text->insertion.x, text->insertion.y});
           return 1;
         }},
        {{kTypeAttribute},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           if (const CAttributeData* a = e.GetAttributeData()) AddGrip(g, {a->position.x, a->position.y});
           return 1;
         }},
        {{kTypeBlockRef},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           const CPunto2D p = e.GetBlockInsertionPoint();
           AddGrip(g, {p.x, p.y});
           return 1;
         }},
        {{kTypeXRef},
         [](CCadElement& e, const VessaCurve*, CPointList& g) {
           const CPunto2D p = e.GetXRefInsertionPoint();
           AddGrip(g, {p.x, p.y});
           return 1;
         }},
    },
    [](CCadElement&, const VessaCurve*, CPointList&) { return 1; }};

// The types whose grips are the vertices of their path or fit points.
constexpr drawing::PerTypeTable<bool> kVertexGrips{{
    {{kTypeLine, kTypeArc, kTypePolyline, kTypeSpline, kTypeRegion, kTypeCurveText, kTypeDimLeader}, true},
    {{kTypeConstructionLine, kTypeRay,         kTypeCircle,     kTypeEllipse,
      kTypeEllipticalArc,    kTypePoint,       kTypeSmartShape, kTypeText,
      kTypeRichText,         kTypeRasterImage, kTypeDimLinear,  kTypeDimArcLength,
      kTypeDimOrdinate,      kTypeDimAngular,  kTypeDimRadial,  kTypeDimTolerance,
      kTypeBlockRef,         kTypeAttribute,   kTypeXRef,       kTypePrintArea},
     false},
}};

}  // namespace

bool editing::GetArcPiece(CCadElement& element, CSegmento& arc) {
  const VessaCurve* curve = element.GetCurve();
  if (!curve) return false;
  if (curve->kind == kVessaPath) return element.GetSegment(arc, 0, true, curve) && arc.IsArc();
  arc = CSegmento{};
  arc.kind = 1;
  if (!VessaCurveGetArcData(curve, &arc.centre, &arc.radius, &arc.startAngle, &arc.sweep, &arc.orientation) ||
      !VessaCurveStartPoint(curve, arc.start) || !VessaCurveEndPoint(curve, arc.end)) {
    return false;
  }
  arc.ComputeMid();
  return true;
}

int GetGrips(CCadElement& element, CPointList& grips, bool clear) {
  if (clear) grips.RemoveAll();
  const int type = element.GetType();
  const VessaCurve* curve = type == kTypeSmartShape ? element.GetCurve(0) : element.GetCurve();
  if (!curve) return 0;
  return kGripListers[type](element, curve, grips);
}

int GetRadiusGrips(CCadElement& element, CPointList& grips, bool clear) {
  if (clear) grips.RemoveAll();
  const VessaCurve* curve = element.GetCurve();
  if (!curve) return 0;
  CSegmento arc;
  if (element.GetType() != kTypeArc || !GetArcPiece(element, arc)) return 1;
  const double direction = arc.orientation >= 0 ? 1.0 : -1.0;
  for (const double share : {0.25, 0.75}) {
    const double a = arc.startAngle + share * std::fabs(arc.sweep) * direction;
    const int index =
        AddGrip(grips, {arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)});
    grips[index]->tag = static_cast<std::int32_t>(a * kGripAngleToTag);
  }
  return 1;
}

bool HasVertexGrips(const CCadElement& element) { return kVertexGrips[element.GetType()]; }

GripView editing::GripViewFor(const CScalaVideo& mapping, bool textRotationHandle, int polylineHandleLimit) {
  GripView view;
  if (mapping.scaleX != 0) view.handleLength = kPointHandlePixels / std::fabs(mapping.scaleX);
  view.textRotationHandle = textRotationHandle;
  view.polylineHandleLimit = polylineHandleLimit < 0 ? 0 : polylineHandleLimit;
  return view;
}

void editing::ListPointGripsForDrawing(CCadElement& element, CPointList& grips) {
  (void)GetGrips(element, grips, false);
}
