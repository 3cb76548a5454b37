// Handle grips of every element type: segment middles, centres and rotation handles, built into
// the element's work points and kept there until a geometry change empties that list.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/grips/ElementGrips.h"
#include "editing/grips/GripListSupport.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// The ellipse handles sit this share of the major semi-axis from the centre.
constexpr double kEllipseHandleShare = 0.7;
// A box's rotation handle sits this share of its width from its centre.
constexpr double kBoxRotationShare = 1.0 / 3.0;
// A reference's rotation handle without a frame segment to measure it by (drawing units).
constexpr double kDefaultRotationHandle = 10.0;
// FrameHandles pairs each vertex with the next, so four edge middles need at least five vertices
// in the list; with four vertices it finds three.
constexpr int kFrameEdges = 4;

// Polar offset from (x, y), with the angle in radians counter-clockwise from the x axis. From (10,
// 5) at pi/2 with length 3 the result is (10, 8); a length of zero gives the starting point back.
VessaPoint Along(double x, double y, double angle, double length) {
  return {x + length * std::cos(angle), y + length * std::sin(angle)};
}

// Adds nothing unless both ends can be read. A line from (0, 0) to (10, 4) gets its handle at (5,
// 2).
void LineHandles(const VessaCurve* curve, CPointList& grips) {
  VessaPoint a, b;
  if (VessaCurveStartPoint(curve, a) && VessaCurveEndPoint(curve, b))
    AddGrip(grips, {(a.x + b.x) / 2, (a.y + b.y) / 2});
}

// The middle comes first and the centre second, and this order is their grip number. GetArcPiece
// reads both a plain arc curve and a path whose first segment is an arc; when it fails, neither
// handle is added.
void ArcHandles(CCadElement& element, CPointList& grips) {
  CSegmento arc;
  if (!GetArcPiece(element, arc)) return;
  AddGrip(grips, arc.mid);
  AddGrip(grips, arc.centre);
}

void CircleHandles(const VessaCurve* curve, CPointList& grips) {
  VessaPoint p;
  if (VessaCurveGetArcCentre(curve, p)) AddGrip(grips, p);
}

// One handle per segment (on the arc for an arc segment). Long paths keep only their arc handles,
// so a dense polyline is not buried under squares.
void SegmentHandles(CCadElement& element, const VessaCurve* curve, int pathSegments, const GripView& view,
                    CPointList& grips) {
  CElencoSegmenti segments;
  if (!curve || !element.GetSegments(segments, true, curve)) return;
  // The caller passes the count, because a region's loops are judged by their common total and not
  // by their own length. The comparison is strict: with a limit of 100, a path of 99 segments
  // shows every handle and one of 100 only those on arcs. A limit of 0 always leaves just the
  // arcs.
  const bool all = pathSegments < view.polylineHandleLimit;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento* s = segments.GetAt(i);
    // A straight segment of a long path still gets its entry, only inactive, so the handle's
    // position in the list keeps matching the segment's index.
    AddGrip(grips, s->mid, all || s->IsArc());
  }
}

// The outer boundary and all holes are counted before any handle is added, so they switch to arc
// handles together. With a limit of 100, a boundary of 60 segments and two holes of 25 make 110,
// and straight handles go inactive on all three loops. Handles follow boundary first, then holes
// by index.
void RegionHandles(CCadElement& element, const GripView& view, CPointList& grips) {
  int total = element.GetSegmentCount(element.GetCurve());
  for (int h = 0; h < element.GetHoleCount(); ++h)
    if (CCadElement* hole = element.GetHole(h)) total += hole->GetSegmentCount(hole->GetCurve());
  SegmentHandles(element, element.GetCurve(), total, view, grips);
  for (int h = 0; h < element.GetHoleCount(); ++h)
    if (CCadElement* hole = element.GetHole(h)) SegmentHandles(*hole, hole->GetCurve(), total, view, grips);
}

void SplineHandles(const CCadElement& element, CPointList& grips) {
  const CSplineData* spline = element.GetSplineData();
  // The check for an empty list also protects the access to the last point below, whose index
  // would otherwise be -1.
  if (!spline || !spline->hasTangents || spline->points.IsEmpty()) return;
  const CPunto2D* first = spline->points[0];
  const CPunto2D* last = spline->points[spline->points.GetSize() - 1];
  // Both handles lie outside the curve: the start tangent is subtracted, the end tangent added. A
  // first point (0, 0) with tangent (2, 1) gives (-2, -1); a last point (10, 0) with tangent (3,
  // 0) gives (13, 0).
  AddGrip(grips, {first->x - spline->startTangent.x, first->y - spline->startTangent.y});
  AddGrip(grips, {last->x + spline->endTangent.x, last->y + spline->endTangent.y});
}

// A full ellipse gets three handles, an elliptical arc five. With a semi-axis of 10 and no
// rotation, the second and third sit 7 units right and left of the centre.
void EllipseHandles(const CCadElement& element, CPointList& grips) {
  EllipseFrame e;
  if (!GetEllipseFrame(element, e)) return;
  const double dx = kEllipseHandleShare * e.a * std::cos(e.phi), dy = kEllipseHandleShare * e.a * std::sin(e.phi);
  AddGrip(grips, e.centre);
  AddGrip(grips, {e.centre.x + dx, e.centre.y + dy});
  AddGrip(grips, {e.centre.x - dx, e.centre.y - dy});
  if (const CEllipticalArcData* arc = element.GetEllipticalArcData()) {
    // The stored start and end are ellipse parameters, not directions from the centre, so the
    // frame has to turn them into points.
    AddGrip(grips, e.At(arc->start));
    AddGrip(grips, e.At(arc->end));
  }
}

// The two ends of each corner's rounding, corner by corner (8 and 9 repeat 6 and 7), then the
// move handle.
void SmartShapeHandles(const CCadElement& element, CPointList& grips) {
  double x[5], y[5], rA[4], rB[4], Rx[4], Ry[4], Qx[4], Qy[4];
  const CSmartShapeData* shape = element.GetSmartShapeData();
  if (!shape || !element.GetSmartShapeFrame(x, y, rA, rB, Rx, Ry, Qx, Qy)) return;
  if (shape->showHandles) {
    const int kind = shape->shapeKind;
    // Kind 0 frees all four roundings, kind 1 those of corners 2 and 3, kind 2 those of corners 1
    // and 2, and any other kind corner 2 alone. The corner point grips use a separate table,
    // ShapeCornerActive.
    const bool active[4] = {kind == 0, kind == 0 || kind == 2, true, kind == 0 || kind == 1};
    for (int i = 0; i < 4; ++i) {
      // Corner i takes indices 2i and 2i + 1. Locked roundings are added as inactive so that later
      // numbers do not shift.
      AddGrip(grips, {Rx[i], Ry[i]}, active[i]);
      AddGrip(grips, {Qx[i], Qy[i]}, active[i]);
    }
    AddGrip(grips, {Rx[3], Ry[3]}, active[3]);
    AddGrip(grips, {Qx[3], Qy[3]}, active[3]);
  }
  // This handle has index 10 after the rounding handles, but index 0 when showHandles is off.
  AddGrip(grips, {(x[0] + x[1]) / 2, (y[0] + y[3]) / 2});
}

// The middles of a frame's first four edges; a box adds its centre and its rotation handle.
void FrameHandles(CCadElement& element, CPointList& grips) {
  CPointList v;
  if (!element.GetVertices(v, element.GetCurve())) return;
  for (int i = 0; i < kFrameEdges && i + 1 < v.GetSize(); ++i)
    AddGrip(grips, {(v[i]->x + v[i + 1]->x) / 2, (v[i]->y + v[i + 1]->y) / 2});
  double cx = 0, cy = 0, width = 0, angle = 0;
  if (const CRichTextData* box = element.GetRichTextData()) {
    cx = box->insertion.x, cy = box->insertion.y, width = box->width, angle = box->angle;
  } else if (const CRasterImageData* image = element.GetRasterImageData()) {
    cx = image->insertion.x, cy = image->insertion.y, width = image->width, angle = image->angle;
  } else if (const CPrintAreaData* area = element.GetPrintAreaData()) {
    // A print area ends here with its centre and gets no rotation handle.
    AddGrip(grips, {area->centre.x, area->centre.y});
    return;
  }
  AddGrip(grips, {cx, cy});
  // For a box 30 wide at angle 0 the handle lies 10 to the right of the centre, still inside the
  // box, whose edge is at 15.
  AddGrip(grips, Along(cx, cy, angle, kBoxRotationShare * width));
}

// Half the length of the frame's second segment, or a fixed length without one.
double ReferenceHandleLength(CCadElement& element) {
  // Segment indices start at 0, so 1 asks for the second one. If it is 8 long, the handle stands 4
  // from the insertion point.
  CSegmento second;
  if (element.GetCurve() && element.GetSegment(second, 1, false, element.GetCurve())) return second.GetLength() / 2;
  return kDefaultRotationHandle;
}

// Appends the handles of an element of the type, gripped by curve.
using HandleLister = void (*)(CCadElement& element, const VessaCurve* curve, const GripView& view, CPointList& grips);

constexpr drawing::PerTypeTable<HandleLister> kHandleListers{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay},
         [](CCadElement&, const VessaCurve* c, const GripView&, CPointList& g) { LineHandles(c, g); }},
        {{kTypeArc}, [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) { ArcHandles(e, g); }},
        {{kTypeCircle}, [](CCadElement&, const VessaCurve* c, const GripView&, CPointList& g) { CircleHandles(c, g); }},
        {{kTypePolyline, kTypeCurveText},
         [](CCadElement& e, const VessaCurve* c, const GripView& view, CPointList& g) {
           SegmentHandles(e, c, e.GetSegmentCount(c), view, g);
         }},
        {{kTypeSpline}, [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) { SplineHandles(e, g); }},
        {{kTypeEllipse, kTypeEllipticalArc},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) { EllipseHandles(e, g); }},
        {{kTypeSmartShape},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) { SmartShapeHandles(e, g); }},
        {{kTypeRegion},
         [](CCadElement& e, const VessaCurve*, const GripView& view, CPointList& g) { RegionHandles(e, view, g); }},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) { FrameHandles(e, g); }},
        {{kTypePrintArea},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) {
           // With printAll set there are no handles at all, while the corner point grips are still
           // listed, as inactive.
           if (const CPrintAreaData* area = e.GetPrintAreaData(); area && area->printAll == 0) FrameHandles(e, g);
         }},
        {drawing::kDimensionTypes,
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) {
           // The hook's answer is dropped because GetHandleGrips returns a list and has no status
           // to report.
           if (const DimensionPayload* dimension = e.GetDimensionData()) (void)dimension->AppendHandleGrips(g);
         }},
        // The placed types: a rotation handle from the insertion point.
        {{kTypePoint},
         [](CCadElement& e, const VessaCurve*, const GripView& view, CPointList& g) {
           // A point of kind 0 without a symbol name gets no rotation handle.
           if (const CPointData* point = e.GetPointData(); point && (point->kind != 0 || !point->symbolName.empty())) {
             VessaPoint p;
             // The symbol's rotation (radians) is kept in the point's value.
             if (VessaCurveGetArcCentre(e.GetCurve(), p)) AddGrip(g, Along(p.x, p.y, point->value, view.handleLength));
           }
         }},
        {{kTypeText},
         [](CCadElement& e, const VessaCurve*, const GripView& view, CPointList& g) {
           // The handle stands one text width from the insertion point along the text's angle.
           if (const CTextData* text = e.GetTextData(); text && view.textRotationHandle)
             AddGrip(g, Along(text->insertion.x, text->insertion.y, text->angle, text->width));
         }},
        {{kTypeAttribute},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) {
           if (const CAttributeData* a = e.GetAttributeData())
             AddGrip(g, Along(a->position.x, a->position.y, a->angle, a->textWidth));
         }},
        {{kTypeBlockRef},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) {
           const CPunto2D p = e.GetBlockInsertionPoint();
           AddGrip(g, Along(p.x, p.y, e.GetBlockRotation(), ReferenceHandleLength(e)));
         }},
        {{kTypeXRef},
         [](CCadElement& e, const VessaCurve*, const GripView&, CPointList& g) {
           const CPunto2D p = e.GetXRefInsertionPoint();
           AddGrip(g, Along(p.x, p.y, e.GetXRefRotation(), ReferenceHandleLength(e)));
         }},
    },
    [](CCadElement&, const VessaCurve*, const GripView&, CPointList&) {}};

// Listers only append, so the list must be empty on entry or handles would be doubled and numbered
// wrongly.
void BuildHandleGrips(CCadElement& element, const VessaCurve* curve, const GripView& view, CPointList& grips) {
  kHandleListers[element.GetType()](element, curve, view, grips);
}

}  // namespace

// The axis-end point grips and the ellipse handles both work from this frame. When it returns
// false the frame must not be used.
bool editing::GetEllipseFrame(const CCadElement& element, EllipseFrame& frame) {
  return element.GetEllipseDefinition(frame.centre, frame.a, frame.b, frame.phi);
}

const CPointList& GetHandleGrips(CCadElement& element, const GripView& view) {
  const VessaCurve* curve = element.GetType() == kTypeSmartShape ? element.GetCurve(0) : element.GetCurve();
  // Nothing is built without a curve; the caller gets the work points as they stand.
  if (!curve) return static_cast<const CCadElement&>(element).WorkPoints();
  CPointList& cache = element.WorkPoints();
  // The view counts only while building. Once the list is filled, a call with another handle
  // length, limit or text option gets the same handles until the work points are emptied. A type
  // that adds no handles leaves the list empty and is asked again on each call.
  if (cache.IsEmpty()) BuildHandleGrips(element, curve, view, cache);
  return cache;
}
