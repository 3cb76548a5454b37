// Point grips and radius grips of every element type, in the fixed order the grip movers number
// them by. Dimension-like types (17 to 23) list what their payload's grip hook gives.
#include "editing/ElementGrips.h"

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "editing/GripListSupport.h"
#include "kernel/Evaluate.h"

namespace {

// The parameter angles of the four axis ends of an ellipse, in grip order.
constexpr double kAxisEndParameters[4] = {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2};
// The frame of a rich-text box, raster image or print area: its first four vertices.
constexpr int kFrameCorners = 4;

// Smart-shape kinds and which of the four corners each leaves free to drag.
constexpr int kShapeFree = 0, kShapeMirrorHorizontal = 1, kShapeMirrorVertical = 2;
bool ShapeCornerActive(int corner, int kind) {
  switch (corner) {
    case 0: return kind != 3;
    case 1: return kind == kShapeFree || kind == kShapeMirrorHorizontal;
    case 2: return kind == kShapeFree;
    default: return kind == kShapeFree || kind == kShapeMirrorVertical;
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

// The types whose grips are plain points of their payload or placement.
void PlacementGrips(CCadElement& element, CPointList& grips) {
  switch (element.GetType()) {
    case kTypeText:
      if (const CTextData* text = element.GetTextData()) AddGrip(grips, {text->insertion.x, text->insertion.y});
      break;
    case kTypeAttribute:
      if (const CAttributeData* a = element.GetAttributeData()) AddGrip(grips, {a->position.x, a->position.y});
      break;
    case kTypeBlockRef: {
      const CPunto2D p = element.GetBlockInsertionPoint();
      AddGrip(grips, {p.x, p.y});
      break;
    }
    case kTypeXRef: {
      const CPunto2D p = element.GetXRefInsertionPoint();
      AddGrip(grips, {p.x, p.y});
      break;
    }
    default: break;
  }
}

}  // namespace

bool GetArcPiece(CCadElement& element, CSegmento& arc) {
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
  switch (type) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay: EndGrips(curve, grips); break;
    case kTypeArc:
      if (curve->kind == kVessaPath) {
        CPointList vertices;
        if (element.GetVertices(vertices, curve)) grips.AppendList(vertices, 1);
      } else {
        EndGrips(curve, grips);
      }
      break;
    case kTypeCircle: CircleGrips(curve, grips); break;
    case kTypePolyline:
    case kTypeCurveText: {
      CPointList vertices;
      if (element.GetVertices(vertices, curve)) grips.AppendList(vertices, 1);
      break;
    }
    case kTypeSpline: SplineGrips(element, grips); break;
    case kTypeEllipse:
    case kTypeEllipticalArc: EllipseGrips(element, grips); break;
    case kTypePoint: {
      VessaPoint p;
      if (VessaCurveGetArcCentre(curve, p)) AddGrip(grips, p);
      break;
    }
    case kTypeSmartShape: SmartShapeGrips(element, grips); break;
    case kTypeRegion: RegionGrips(element, grips); break;
    case kTypeRichText:
    case kTypeRasterImage: FrameCornerGrips(element, grips, true); break;
    case kTypePrintArea: {
      const CPrintAreaData* area = element.GetPrintAreaData();
      FrameCornerGrips(element, grips, !area || area->printAll == 0);
      break;
    }
    default:
      if (IsDimensionType(type)) {
        // Never a list of our own making: the kind's grips are its payload's to give.
        const DimensionPayload* dimension = element.GetDimensionData();
        return dimension && dimension->AppendPointGrips(grips) ? 1 : 0;
      }
      PlacementGrips(element, grips);
      break;
  }
  return 1;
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
    const int index = AddGrip(grips, {arc.centre.x + arc.radius * std::cos(a), arc.centre.y + arc.radius * std::sin(a)});
    grips[index]->tag = static_cast<std::int32_t>(a * kGripAngleToTag);
  }
  return 1;
}

bool HasVertexGrips(const CCadElement& element) {
  switch (element.GetType()) {
    case kTypeLine:
    case kTypeArc:
    case kTypePolyline:
    case kTypeSpline:
    case kTypeRegion:
    case kTypeCurveText:
    case kTypeDimLeader: return true;
    default: return false;
  }
}

GripView GripViewFor(const CScalaVideo& mapping, bool textRotationHandle, int polylineHandleLimit) {
  GripView view;
  if (mapping.scaleX != 0) view.handleLength = kPointHandlePixels / std::fabs(mapping.scaleX);
  view.textRotationHandle = textRotationHandle;
  view.polylineHandleLimit = polylineHandleLimit < 0 ? 0 : polylineHandleLimit;
  return view;
}

void ListPointGripsForDrawing(CCadElement& element, CPointList& grips) { (void)GetGrips(element, grips, false); }
