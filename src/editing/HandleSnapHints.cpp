// The hints offered while a handle grip is dragged (segment middles, centres, rotation handles):
// lines along and across the element at the handle, across from a centre, and the Ortho and
// 45-degree lines through the points involved, by element type.
#include <cmath>

#include "drawing/values/Segment.h"
#include "editing/DimensionSnapHints.h"
#include "editing/ElementQueries.h"
#include "editing/GripListSupport.h"
#include "editing/SnapHintWriter.h"
#include "kernel/Construct.h"

double DirectionOf(const VessaPoint& a, const VessaPoint& b) { return std::atan2(b.y - a.y, b.x - a.x); }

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

}  // namespace

void AddHandleGripSnapHints(CCadElement& element, int g, CSnapHintList* list, bool orthogonal,
                            const SnapHintSwitches& switches, const GripView& view) {
  if (!list) return;
  const CPointList& handles = GetHandleGrips(element, view);
  if (g < 0 || g >= handles.GetSize()) return;
  const VessaPoint handle = PointOf(handles, g);
  HintWriter w(*list, orthogonal, switches);
  CPointList grips;
  switch (element.GetType()) {
    case kTypeLine:
    case kTypeConstructionLine:
    case kTypeRay: {
      VessaPoint start{}, end{};
      if (!element.GetEndPoint(0, start, element.GetCurve()) || !element.GetEndPoint(1, end, element.GetCurve())) break;
      w.Across(handle, DirectionOf(end, start));
      w.OrthoAnd45(handle);
      break;
    }
    case kTypeArc: {
      CSegmento arc;
      if (!GetArcPiece(element, arc)) break;
      w.PerpendicularLine(arc.centre, handle);
      w.Ortho(arc.centre);
      break;
    }
    case kTypeCircle: {
      VessaPoint centre{};
      double radius = 0, start = 0, sweep = 0;
      if (orthogonal && element.GetCircleDefinition(centre, radius, start, sweep)) w.OrthoAnd45(centre);
      break;
    }
    case kTypePolyline:
    case kTypeCurveText: PathHandleHints(element, g, element.GetCurve(), handle, w); break;
    case kTypeRegion: {
      int loop = 0, base = 0;
      VessaCurve* outline = nullptr;
      if (element.LocateRegionVertex(g, loop, outline, base)) PathHandleHints(element, g - base, outline, handle, w);
      break;
    }
    case kTypeEllipse:
    case kTypeEllipticalArc: EllipseHandleHints(element, g, w); break;
    case kTypePoint:
    case kTypeText:
    case kTypeAttribute:
      if (GetGrips(element, grips, true) && grips.GetSize() > 0) {
        w.OrthoAlways(PointOf(grips, 0));
        w.Polar45(PointOf(grips, 0));
      }
      break;
    case kTypeBlockRef:
    case kTypeXRef: {
      const bool block = element.GetType() == kTypeBlockRef;
      const CPunto2D p = block ? element.GetBlockInsertionPoint() : element.GetXRefInsertionPoint();
      w.Across({p.x, p.y}, block ? element.GetBlockRotation() : element.GetXRefRotation());
      w.OrthoAnd45({p.x, p.y});
      break;
    }
    case kTypeRichText:
    case kTypeRasterImage:
    case kTypePrintArea: FrameHandleHints(element, g, handles, w); break;
    case kTypeDimLeader: AddLeaderHandleHints(element, g, w); break;
    default:
      if (IsDimensionType(element.GetType())) AddDimensionHandleHints(element, g, w);
      break;
  }
}
