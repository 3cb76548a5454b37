// The hints offered while a handle grip is dragged (segment middles, centres, rotation handles):
// lines along and across the element at the handle, across from a centre, and the Ortho and
// 45-degree lines through the points involved, by element type.
#include <cmath>

#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/grips/GripListSupport.h"
#include "editing/queries/ElementQueries.h"
#include "editing/snap/DimensionSnapHints.h"
#include "editing/snap/SnapHintWriter.h"
#include "kernel/construction/Construct.h"

using namespace editing;

double editing::DirectionOf(const VessaPoint& a, const VessaPoint& b) { return std::atan2(b.y - a.y, b.x - a.x); }

namespace {

constexpr int kCorners = 4;
constexpr int kFramePositionHandle = 4;

VessaPoint PointOf(const CPointList& points, int i) { return {points[i]->x, points[i]->y}; }

// Along and across one outline where the handle's segment passes nearest the handle: segment
// g - 1, or the first for handles 0 and 1.
void PathHandleHints(CCadElement& e, int g, const VessaCurve* outline, const VessaPoint& handle, HintWriter& w) {
  if (!outline || outline->kind != kVessaPath) return;
  VessaCurvePtr segment(VessaCurvePathSegmentCurve(outline, g <= 1 ? 0 : g - 1));
  double x = 0, y = 0, angle = 0;
  if (!segment || !NearestPointAndAngle(e, handle.x, handle.y, x, y, angle, segment.get())) return;
  w.Across({x, y}, angle);
  w.OrthoAnd45({x, y});
}

// A frame's handles are its four side middles, its stored position (the centre of a rich-text box
// or raster image, the print area's centre) and its rotation handle.
void FrameHandleHints(CCadElement& e, int g, const CPointList& handles, HintWriter& w) {
  CPointList corners;
  if (handles.GetSize() <= kFramePositionHandle || !GetGrips(e, corners, true) || corners.GetSize() < kCorners) return;
  const VessaPoint position = PointOf(handles, kFramePositionHandle);
  const VessaPoint handle = PointOf(handles, g);
  if (g < kCorners) {
    const VessaPoint a = PointOf(corners, g), b = PointOf(corners, (g + 1) % kCorners);
    w.PerpendicularLine(position, {(a.x + b.x) / 2, (a.y + b.y) / 2});
  }
  // The position's own handle gives no line through itself.
  if (g != kFramePositionHandle) w.PerpendicularLine(position, handle);
  w.OrthoAnd45(position);
}

void EllipseHandleHints(const CCadElement& e, int g, HintWriter& w) {
  EllipseFrame frame;
  if (!GetEllipseFrame(e, frame)) return;
  if (g == 0) {
    w.OrthoAlways(frame.centre);
    return;
  }
  w.Tangent(frame.centre, frame.phi);
  w.Ortho(frame.centre);
}

// One handle being dragged: the element, the handle's number and place among its handles.
struct HandleDrag {
  CCadElement& element;
  int g;
  VessaPoint handle;
  const CPointList& handles;
  bool orthogonal;
  HintWriter& w;
};

void LineHandleHints(const HandleDrag& d) {
  VessaPoint start{}, end{};
  if (!d.element.GetEndPoint(0, start, d.element.GetCurve()) || !d.element.GetEndPoint(1, end, d.element.GetCurve()))
    return;
  d.w.Across(d.handle, DirectionOf(end, start));
  d.w.OrthoAnd45(d.handle);
}

void PlacedHandleHints(const HandleDrag& d) {
  CPointList grips;
  if (GetGrips(d.element, grips, true) && grips.GetSize() > 0) {
    d.w.OrthoAlways(PointOf(grips, 0));
    d.w.Polar45(PointOf(grips, 0));
  }
}

void ReferenceHandleHints(const HandleDrag& d) {
  const bool block = d.element.GetType() == kTypeBlockRef;
  const CPunto2D p = block ? d.element.GetBlockInsertionPoint() : d.element.GetXRefInsertionPoint();
  d.w.Across({p.x, p.y}, block ? d.element.GetBlockRotation() : d.element.GetXRefRotation());
  d.w.OrthoAnd45({p.x, p.y});
}

void NoHandleHints(const HandleDrag&) {}

using HandleHints = void (*)(const HandleDrag& drag);

constexpr drawing::PerTypeTable<HandleHints> kHandleHints{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay}, LineHandleHints},
        {{kTypeArc},
         [](const HandleDrag& d) {
           CSegmento arc;
           if (!GetArcPiece(d.element, arc)) return;
           d.w.PerpendicularLine(arc.centre, d.handle);
           d.w.Ortho(arc.centre);
         }},
        {{kTypeCircle},
         [](const HandleDrag& d) {
           VessaPoint centre{};
           double radius = 0, start = 0, sweep = 0;
           if (d.orthogonal && d.element.GetCircleDefinition(centre, radius, start, sweep)) d.w.OrthoAnd45(centre);
         }},
        {{kTypePolyline, kTypeCurveText},
         [](const HandleDrag& d) { PathHandleHints(d.element, d.g, d.element.GetCurve(), d.handle, d.w); }},
        {{kTypeRegion},
         [](const HandleDrag& d) {
           int loop = 0, base = 0;
           VessaCurve* outline = nullptr;
           if (d.element.LocateRegionVertex(d.g, loop, outline, base))
             PathHandleHints(d.element, d.g - base, outline, d.handle, d.w);
         }},
        {{kTypeEllipse, kTypeEllipticalArc}, [](const HandleDrag& d) { EllipseHandleHints(d.element, d.g, d.w); }},
        {{kTypePoint, kTypeText, kTypeAttribute}, PlacedHandleHints},
        {{kTypeBlockRef, kTypeXRef}, ReferenceHandleHints},
        {{kTypeRichText, kTypeRasterImage, kTypePrintArea},
         [](const HandleDrag& d) { FrameHandleHints(d.element, d.g, d.handles, d.w); }},
        {{kTypeDimLeader}, [](const HandleDrag& d) { AddLeaderHandleHints(d.element, d.g, d.w); }},
        {{kTypeDimLinear, kTypeDimArcLength, kTypeDimOrdinate, kTypeDimAngular, kTypeDimRadial, kTypeDimTolerance},
         [](const HandleDrag& d) { AddDimensionHandleHints(d.element, d.g, d.w); }},
        {{kTypeSpline, kTypeSmartShape}, NoHandleHints},
    },
    NoHandleHints};

}  // namespace

void AddHandleGripSnapHints(CCadElement& element, int g, CSnapHintList* list, bool orthogonal,
                            const SnapHintSwitches& switches, const GripView& view) {
  if (!list) return;
  const CPointList& handles = GetHandleGrips(element, view);
  if (g < 0 || g >= handles.GetSize()) return;
  const VessaPoint handle = PointOf(handles, g);
  HintWriter w(*list, orthogonal, switches);
  kHandleHints[element.GetType()](HandleDrag{element, g, handle, handles, orthogonal, w});
}
