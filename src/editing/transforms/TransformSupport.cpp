// Shared steps of the element transforms: common tail, machining, splines, the arc and
// elliptical-arc conversions and the polyline split (see TransformSupport.h for the rules).
#include "editing/transforms/TransformSupport.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/AngleWrap.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ElementContainment.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace xform {

bool AllFinite(std::initializer_list<double> values) {
  // An empty list passes.
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool IsFinite(const CMatrice2D& m) { return AllFinite({m.m00, m.m01, m.m02, m.m10, m.m11, m.m12}); }
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Toolpath stages of the machining attributes.
constexpr int kToolpathStages = 3;

double DirectionFrom(const VessaPoint& centre, const VessaPoint& p) {
  return std::atan2(p.y - centre.y, p.x - centre.x);
}

// Centre, radius and direction (+1 counter-clockwise) of an arc element, whichever curve kind
// holds it: a one-segment path or a kernel arc.
bool ReadArc(CCadElement& element, VessaPoint& centre, double& radius, int& direction) {
  const VessaCurve* c = element.GetCurve();
  if (!c) return false;
  if (c->kind == kVessaArc) {
    double start = 0, sweep = 0;
    int orientation = 1;
    if (!VessaCurveGetArcData(c, &centre, &radius, &start, &sweep, &orientation)) return false;
    // The sign of the sweep alone gives the direction; the orientation is not used.
    direction = sweep < 0 ? -1 : 1;
    return true;
  }
  // For other curve kinds the first segment stands for the whole element, so a path is expected to
  // have one segment.
  CSegmento first;
  if (!element.GetSegment(first, 0, false) || !first.IsArc()) return false;
  centre = first.centre;
  radius = first.radius;
  direction = first.sweep < 0 ? -1 : 1;
  return true;
}

// Start in [0, 2*pi), end in [start, start + 2*pi]; a whole turn stays whole.
void OrderArcAngles(double& start, double& end, bool wholeTurn) {
  WrapIntoRange(start, 0.0, kTwoPi);
  // A start of exactly 2*pi becomes 0, which keeps the range half open.
  if (start >= kTwoPi) start -= kTwoPi;
  NormalizeAngle(end, start);
  // The ends of a whole turn coincide, so rounding may put end on start or a hair past it, which
  // would read as an empty arc. Example: start = 1 and end = 1 become 1 and 1 + 2*pi.
  if (wholeTurn && end - start < kTwoPi / 2) end = start + kTwoPi;
}

// The first semi-axis the larger: the arc's angles are measured from it, and an ellipse read back
// as a circle may name the two radii in either order by a rounding.
void LargerAxisFirst(EllipticalArcArgs& args) {
  // Angles relative to rotation must be computed after this call, since a swap turns the reference
  // axis. Example: a = 2, b = 5, rotation 0 becomes 5, 2, pi/2, and a point in direction pi/2 then
  // has angle 0.
  args.a = std::fabs(args.a);
  args.b = std::fabs(args.b);
  if (args.a >= args.b) return;
  std::swap(args.a, args.b);
  args.rotation += std::numbers::pi / 2;
}

// Appends a new element to container with the source's attributes; false when none could be made.
CCadElement* NewPiece(CVessaCurves& container, const CCadElement& source) {
  CCadElement* piece = container.NewElement();
  if (piece) piece->CopyAttributes(source);
  return piece;
}

}  // namespace

// Belongs after the last geometry change: anything cached from the old shape is dropped here, and
// a later change would leave newly built caches stale.
void FinishChange(CCadElement& element) {
  element.FreeDisplayCurve();
  element.InvalidateCaches();
  element.SetModifiedFlag(true);
}

// The meaning of map.a and map.value depends on the kind: a is the offset of a move, the centre of
// a turn or scale, or the first point of a mirror line; value is an angle or a factor. An element
// without machining data is left alone.
void FollowMachining(CCadElement& element, const MachiningMap& map) {
  ElementMachining* machining = element.GetMachining(false);
  if (!machining) return;
  switch (map.follow) {
    case MachiningFollow::kMove:
      machining->MoveBridges(map.a.x, map.a.y);
      break;
    case MachiningFollow::kRotate:
      machining->RotateBridges(map.a, map.value);
      break;
    case MachiningFollow::kScale:
      machining->ScaleBridges(map.a, map.value);
      break;
    case MachiningFollow::kMirror:
      machining->MirrorBridges(map.a, map.b);
      break;
  }
  for (int stage = 1; stage <= kToolpathStages; ++stage) {
    CVessaCurves* paths = machining->GetToolpaths(stage);
    if (!paths) continue;
    switch (map.follow) {
      case MachiningFollow::kMove:
        paths->TranslateAll(map.a.x, map.a.y);
        break;
      case MachiningFollow::kRotate:
        paths->RotateAll(ToPunto(map.a), map.value);
        break;
      case MachiningFollow::kScale:
        // Under a scale the bridges follow, but the toolpaths are discarded and not rebuilt here,
        // so later users find an empty container.
        paths->RemoveAll();
        break;
      case MachiningFollow::kMirror:
        paths->MirrorAll(ToPunto(map.a), ToPunto(map.b));
        break;
    }
  }
}

void MapSpline(CCadElement& element, const CMatrice2D& m) {
  CSplineData* spline = element.GetSplineData();
  if (!spline) return;
  for (int i = 0; i < spline->points.GetSize(); ++i)
    if (CPunto2D* p = spline->points.GetAt(i)) m.TransformPoint(*p);
  // Tangents are directions and go through the vector form, which leaves out the translation.
  m.TransformVector(spline->startTangent.x, spline->startTangent.y);
  m.TransformVector(spline->endTangent.x, spline->endTangent.y);
  // The first mapped point is copied before the setters run, because the fallback below needs it
  // after a failed rebuild, when the spline data may be gone. An empty list gives the origin.
  const CPunto2D* first = spline->points.GetAt(0);
  const VessaPoint firstPoint = first ? ToVessa(*first) : VessaPoint{0, 0};
  int built = 0;
  // The points were already mapped in place in the element's own data, so the setters get null
  // instead of a list. Given tangents take precedence over the closed flag.
  if (spline->hasTangents) {
    const VessaPoint t0 = spline->startTangent, t1 = spline->endTangent;
    built = element.SetSplineFitPointsTangents(nullptr, t0, t1);
  } else if (spline->closed) {
    built = element.SetSplineClosed(nullptr);
  } else {
    built = element.SetSplineFitPoints(nullptr);
  }
  if (built && element.GetSplineData()) return;
  // The fit points collapsed (a scale towards zero): what is left is the point they shrank to.
  PointArgs point;
  point.position = firstPoint;
  point.scale = kFallbackPointScale;
  element.SetPoint(point);
}

// The full circle is mapped as an ellipse and the two end points are mapped separately; the new
// angles are then read back from those points. The element is not modified until SetEllipticalArc,
// so a false result leaves the arc as it was.
bool ArcToEllipticalArc(CCadElement& element, const CMatrice2D& m) {
  VessaPoint centre{0, 0}, start{0, 0}, end{0, 0};
  double radius = 0;
  int direction = 1;
  if (!ReadArc(element, centre, radius, direction)) return false;
  if (!element.GetEndPoint(0, start) || !element.GetEndPoint(1, end)) return false;
  VessaCurvePtr ellipse(VessaCurveNewEllipse(centre, radius, radius, 0.0));
  if (!ellipse || !m.TransformCurve(ellipse.get())) return false;
  EllipticalArcArgs args;
  if (!VessaCurveGetEllipseData(ellipse.get(), args.centre, args.a, args.b, args.rotation)) return false;
  m.TransformXY(start);
  m.TransformXY(end);
  LargerAxisFirst(args);
  // These are true directions from the centre, not ellipse parameters. Example: radius 1 under
  // factors 2 and 1 takes the 45 degree point to (1.41, 0.71), whose direction is 0.46 rad, while
  // its parameter stays 0.79.
  args.start = DirectionFrom(args.centre, start) - args.rotation;
  args.end = DirectionFrom(args.centre, end) - args.rotation;
  // A reflection turns a counter-clockwise arc clockwise: the arc then runs from the mapped end.
  if (!m.KeepsOrientation()) direction = -direction;
  // The stored arc runs counter-clockwise. Example: a quarter from 0 to pi/2 reflected about the x
  // axis has ends 0 and -pi/2; swapped and ordered they give 3*pi/2 to 2*pi, still a quarter,
  // where the unswapped order would give three quarters. A clockwise arc under a reflection needs
  // no swap, as the two reversals cancel.
  if (direction < 0) std::swap(args.start, args.end);
  OrderArcAngles(args.start, args.end, false);
  element.SetEllipticalArc(args);
  return true;
}

bool MapEllipticalArc(CCadElement& element, const CMatrice2D& m) {
  const CEllipticalArcData* data = element.GetEllipticalArcData();
  VessaCurve* curve = element.GetCurve();
  if (!data || !curve) return false;
  // Taken from the old angles, because once the coinciding ends are mapped, a whole turn and an
  // empty arc look alike.
  const bool wholeTurn = data->end - data->start >= kTwoPi - tolerance::kZeroAngle;
  VessaPoint start{0, 0}, end{0, 0};
  // The ends must be read before the element's own curve is mapped in place below; read
  // afterwards, they would be mapped twice.
  if (!element.GetEndPoint(0, start) || !element.GetEndPoint(1, end)) return false;
  if (!m.TransformCurve(curve)) return false;
  EllipticalArcArgs args;
  if (!VessaCurveGetEllipseData(curve, args.centre, args.a, args.b, args.rotation)) return false;
  m.TransformXY(start);
  m.TransformXY(end);
  LargerAxisFirst(args);
  args.start = DirectionFrom(args.centre, start) - args.rotation;
  args.end = DirectionFrom(args.centre, end) - args.rotation;
  // Elliptical arcs are stored counter-clockwise, so unlike ArcToEllipticalArc no source direction
  // has to be considered, just whether the map reflects.
  if (!m.KeepsOrientation()) std::swap(args.start, args.end);
  OrderArcAngles(args.start, args.end, wholeTurn);
  element.SetEllipticalArc(args);
  return true;
}

// Consecutive straight segments share one polyline and an arc gets an element of its own: line,
// line, arc, line gives three pieces. The pieces are first built unmapped, then mapped, and the
// source is erased last.
bool SplitPathAndMap(CCadElement& element, const VessaCurve* path, const CMatrice2D& m, CVessaCurves& container,
                     CUndoDisegno* undo, std::int16_t level) {
  const int count = element.GetSegmentCount(path);
  std::vector<std::int32_t> made;
  // Removes the pieces made so far. The source has not been touched at any point where this is
  // called, so the drawing is back as it was.
  auto giveUp = [&]() {
    for (std::int32_t id : made) container.RemoveById(id);
    return false;
  };
  CCadElement* run = nullptr;  // the polyline the current straight run extends
  for (int i = 0; i < count; ++i) {
    CSegmento s;
    if (!element.GetSegment(s, i, false, path)) return giveUp();
    if (!s.IsArc()) {
      if (!run) {
        run = NewPiece(container, element);
        if (!run) return giveUp();
        made.push_back(run->GetId());
        if (!StartPolyline(*run, s.start.x, s.start.y)) return giveUp();
        run->CopyAttributes(element);
      }
      run->AddVertex(s.end);
      continue;
    }
    // An arc ends the straight run; the next line segment starts a new polyline at its own start
    // point.
    run = nullptr;
    CCadElement* arc = NewPiece(container, element);
    if (!arc) return giveUp();
    made.push_back(arc->GetId());
    if (!SetArcOrPolyline(*arc, ToPunto(s.centre), s.radius, s.startAngle, s.sweep, s.orientation)) return giveUp();
    arc->CopyAttributes(element);
  }
  // A path without segments yields no pieces, and the source must then stay.
  if (made.empty()) return false;
  // Mapping waits until the last piece exists, so giving up never has to deal with mapped pieces.
  // Going through Transform lets an arc piece change type where the map requires it.
  for (std::int32_t id : made)
    if (CCadElement* piece = container.FindById(id)) Transform(*piece, m, &container, nullptr, 1);
  // Every piece is there: only now may the source go.
  if (undo)
    container.EraseById(element.GetId(), level, undo->ReErasedIds());
  else
    element.SetErased(level);
  return true;
}

void MapRegionAsPolygons(CCadElement& element, const CMatrice2D& m) {
  // Curved boundaries are turned into polygons before the map, so that just vertices have to be
  // mapped; straight paths keep their own vertices. The tessellation consumes its argument, hence
  // the clone.
  if (VessaCurve* boundary = element.GetCurve(); boundary && !IsStraightPath(boundary)) {
    if (VessaCurvePtr polygon = TessellateCurveAndFree(CloneCurve(boundary))) element.SetCurve(std::move(polygon), -1);
  }
  // Fetched again, because SetCurve may have replaced the curve tested above.
  if (VessaCurve* boundary = element.GetCurve()) m.TransformCurve(boundary);
  for (int i = 0; i < element.GetHoleCount(); ++i) {
    CCadElement* hole = element.GetHole(i);
    if (!hole) continue;
    if (VessaCurve* c = hole->GetCurve(); c && !IsStraightPath(c)) {
      if (VessaCurvePtr polygon = TessellateCurveAndFree(CloneCurve(c)))
        hole->SetCurve(std::move(polygon), kTypePolyline);
    }
    if (VessaCurve* c = hole->GetCurve()) m.TransformCurve(c);
    // Holes are elements with display data of their own, so they are finished here; finishing the
    // region itself is left to the caller.
    FinishChange(*hole);
  }
}

void MapRegion(CCadElement& element, const CMatrice2D& m) {
  if (VessaCurve* boundary = element.GetCurve()) m.TransformCurve(boundary);
  // The inner point has to move with the boundary to remain inside it; one that is not valid is
  // not mapped.
  if (CRegionData* r = element.GetRegionData(); r && r->IsInnerPointValid()) m.TransformPoint(r->innerPoint);
  for (int i = 0; i < element.GetHoleCount(); ++i) {
    CCadElement* hole = element.GetHole(i);
    if (!hole) continue;
    if (VessaCurve* c = hole->GetCurve()) m.TransformCurve(c);
    FinishChange(*hole);
  }
}

void SmartShapeToPolyline(CCadElement& element) {
  // Cloned because SetGeometry replaces the geometry the outline belongs to. The empty payload
  // drops the shape's parameters; without an outline the element stays a smart shape.
  VessaCurvePtr outline = CloneCurve(element.GetCurve(0));
  if (!outline) return;
  element.SetGeometry(kTypePolyline, std::move(outline), ElementPayload{});
}

// The result points into the element's payload: writing through it changes the element directly,
// and it must not be used after the payload is replaced. An element with neither payload gets no
// pointers set here.
BoxPlacement BoxPlacementOf(CCadElement& element) {
  BoxPlacement box;
  box.rich = element.GetType() == kTypeRichText;
  if (CRichTextData* rich = element.GetRichTextData()) {
    box.centre = &rich->insertion, box.width = &rich->width, box.height = &rich->height, box.angle = &rich->angle;
    box.placement = &rich->transform;
  } else if (CRasterImageData* picture = element.GetRasterImageData()) {
    box.centre = &picture->insertion, box.width = &picture->width, box.height = &picture->height;
    box.angle = &picture->angle, box.placement = &picture->transform;
  }
  return box;
}

// Call it after the last write through the box pointers, so that the frame is updated from the new
// values.
void FinishBoxChange(CCadElement& element, const BoxPlacement& box) {
  if (box.rich)
    element.UpdateRichTextFrame();
  else
    element.UpdateImageFrame();
}

// Must run before the element is changed, since it records the present state. Without a recorder
// it does nothing.
void RecordForUndo(CCadElement& element, CUndoDisegno* undo) {
  if (undo) undo->RecordElement(element, 1);
}

}  // namespace xform
