// Handle grips follow the cursor: segment middles translate lines and bend arcs, centres move
// circles, arcs and ellipses, axis and parameter handles turn and cut ellipses, tangent handles
// set a spline's end tangents, rotation handles turn points, texts and references, and a smart
// shape's handles set its corner roundings or move it. Degenerate results are refused.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/grips/GripMoveSupport.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TextTransforms.h"
#include "editing/vertices/VertexGripMove.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

using namespace gripmove;

constexpr int kCornerCount = 4;
// Smart-shape handles with the roundings shown: 0-7 rounding ends, 8 and 9 repeats, 10 move.
constexpr int kRoundingHandles = 8;
constexpr int kMoveHandleWithRoundings = 10;
// Ellipse handles: 0 centre, 1 and 2 on the major axis, 3 and 4 an elliptical arc's ends.
constexpr int kEllipseCentre = 0;
constexpr int kEllipseOppositeAxis = 2;
constexpr int kEllipticalArcStart = 3;
constexpr int kEllipticalArcEnd = 4;
constexpr double kPi = 3.14159265358979323846;

// The handle being dragged and the cursor's displacement from it.
struct Drag {
  VessaPoint cursor;
  VessaPoint handle;
  VessaPoint d;
  int grip;
};

bool Translate(CCadElement& e, const Drag& g) {
  if (VessaSameVertex(g.d, VessaPoint{0, 0})) return false;
  Move(e, g.d.x, g.d.y);
  return true;
}

bool MoveArcHandle(CCadElement& e, const Drag& g, const GripMoveFeedback& fb) {
  if (g.grip == 1) return Translate(e, g);
  CSegmento arc;
  if (g.grip != 0 || !e.GetSegment(arc, 0, false, e.GetCurve())) return false;
  Attempt attempt(e);
  double radius = 0, sweep = 0, chord = 0;
  // The cursor on the chord's line leaves no arc through it.
  if (!SetArc3Points(e, ToPunto(arc.start), ToPunto(g.cursor), ToPunto(arc.end), &radius, &sweep, &chord)) {
    return attempt.Refuse();
  }
  SetArcStatus(fb, radius, sweep, chord);
  return attempt.Keep();
}

bool MoveCircleCentre(CCadElement& e, const Drag& g) {
  VessaPoint centre;
  double radius = 0, start = 0, sweep = 0;
  if (g.grip != 0 || VessaSameVertex(g.d, VessaPoint{0, 0})) return false;
  if (!e.GetCircleDefinition(centre, radius, start, sweep) && !VessaCurveGetArcRadius(e.GetCurve(), radius))
    return false;
  Attempt attempt(e);
  e.SetCircleCurve(g.cursor, radius);
  return attempt.Keep();
}

bool MovePolylineHandle(CCadElement& e, const Drag& g, const GripView& view, const GripMoveFeedback& fb) {
  // A long polyline shows handles on its arcs only; texts along a curve and regions always take
  // the segment move.
  const bool arcsOnly = e.GetType() == kTypePolyline && e.GetSegmentCount(e.GetCurve()) >= view.polylineHandleLimit;
  if (e.GetType() != kTypeCurveText) return MoveSegmentHandle(e, g.grip, g.cursor, g.d, arcsOnly, fb.state);
  Attempt attempt(e);
  if (!MovePathSegmentHandle(e.GetCurve(), g.grip, g.cursor, g.d, false, fb.state)) return attempt.Refuse();
  e.InvalidateCaches();
  e.LayoutCurveText();
  return attempt.Keep();
}

bool MoveSplineTangent(CCadElement& e, const Drag& g, const GripMoveFeedback& fb) {
  const CSplineData* spline = e.GetSplineData();
  if (!spline || !spline->hasTangents || g.grip > 1 || spline->points.GetSize() < 2) return false;
  const CPointList points = spline->points;
  VessaPoint start = spline->startTangent, end = spline->endTangent;
  const CPunto2D& fixed = *points[g.grip == 0 ? 0 : points.GetSize() - 1];
  VessaPoint& changed = g.grip == 0 ? start : end;
  changed = g.grip == 0 ? VessaPoint{fixed.x - g.cursor.x, fixed.y - g.cursor.y}
                        : VessaPoint{g.cursor.x - fixed.x, g.cursor.y - fixed.y};
  // A handle dropped on its fit point gives no direction to leave it in.
  if (VessaSameVertex(changed, VessaPoint{0, 0})) return false;
  Attempt attempt(e);
  if (!e.SetSplineFitPointsTangents(&points, start, end)) return attempt.Refuse();
  SetSplineStatus(fb, std::atan2(-changed.y, -changed.x));
  return attempt.Keep();
}

// The parameter angle of the cursor's direction from the centre, in the ellipse's own frame.
double ParameterOf(const EllipseAxes& f, const VessaPoint& p) {
  const double dx = p.x - f.centre.x, dy = p.y - f.centre.y;
  const double u = dx * std::cos(f.phi) + dy * std::sin(f.phi);
  const double v = -dx * std::sin(f.phi) + dy * std::cos(f.phi);
  return std::atan2(v / f.b, u / f.a);
}

bool SameAngle(double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)) < tolerance::kZeroAngle; }

bool MoveEllipseHandle(CCadElement& e, const Drag& g, const GripMoveFeedback& fb) {
  EllipseAxes f;
  if (!ReadEllipse(e, f) || !(f.a > 0) || !(f.b > 0)) return false;
  CEllipticalArcData range;
  const CEllipticalArcData* arc = e.GetEllipticalArcData();
  if (arc) range = *arc;
  const int last = arc ? kEllipticalArcEnd : kEllipseOppositeAxis;
  if (g.grip > last) return false;
  if (g.grip == kEllipseCentre) {
    if (VessaSameVertex(g.d, VessaPoint{0, 0})) return false;
    f.centre = g.cursor;
  } else {
    SetGuide(fb, g.cursor, f.centre);
    SetAnchor(fb, f.centre);
    if (VessaSameVertex(g.cursor, f.centre)) return false;
    const double direction = std::atan2(g.cursor.y - f.centre.y, g.cursor.x - f.centre.x);
    if (g.grip < kEllipticalArcStart) {
      // Handle 2 sits on the far side of the centre: it keeps following the cursor from there.
      f.phi = g.grip == kEllipseOppositeAxis ? direction + kPi : direction;
    } else {
      double& moved = g.grip == kEllipticalArcStart ? range.start : range.end;
      moved = ParameterOf(f, g.cursor);
      // Both ends on one parameter: the arc would vanish (or become the whole ellipse).
      if (SameAngle(range.start, range.end)) return false;
    }
  }
  Attempt attempt(e);
  if (arc) {
    e.SetEllipticalArc(EllipticalArcArgs{f.centre, f.a, f.b, f.phi, range.start, range.end, true, true});
  } else {
    e.SetEllipse(f.centre, f.a, f.b, f.phi);
  }
  return e.GetCurve() ? attempt.Keep() : attempt.Refuse();
}

bool TurnPoint(CCadElement& e, const Drag& g, const GripMoveFeedback& fb) {
  const CPointData* data = e.GetPointData();
  VessaPoint at;
  if (!data || g.grip != 0 || !VessaCurveGetArcCentre(e.GetCurve(), at) || VessaSameVertex(g.cursor, at)) return false;
  SetGuide(fb, g.cursor, at);
  PointArgs args{at, data->kind, data->style, data->scale, data->symbolName, 0.0};
  // The symbol's rotation (radians) is kept in the point's value.
  args.value = std::atan2(g.cursor.y - at.y, g.cursor.x - at.x);
  Attempt attempt(e);
  e.SetPoint(args);
  return attempt.Keep();
}

// Roundings shared by the mirrored kinds: each copies the roundings of the corners it mirrors.
void MirrorRoundings(CSmartShapeData& s) {
  auto copy = [&s](int from, int to) { s.radiusA[to] = s.radiusA[from], s.radiusB[to] = s.radiusB[from]; };
  switch (s.shapeKind) {
    case 1:
      copy(2, 1), copy(3, 0);
      break;
    case 2:
      copy(1, 0), copy(2, 3);
      break;
    case 3:
      copy(2, 0), copy(2, 1), copy(2, 3);
      break;
    default:
      break;
  }
}

bool MoveSmartShapeHandle(CCadElement& e, const Drag& g) {
  CSmartShapeData* s = e.GetSmartShapeData();
  if (!s || s->points.GetSize() < kCornerCount) return false;
  const int moveHandle = s->showHandles ? kMoveHandleWithRoundings : 0;
  if (g.grip != moveHandle && (!s->showHandles || g.grip >= kRoundingHandles)) return false;
  Attempt attempt(e);
  if (g.grip == moveHandle) {
    if (VessaSameVertex(g.d, VessaPoint{0, 0})) return attempt.Refuse();
    for (int i = 0; i < kCornerCount; ++i) s->points[i]->x += g.d.x, s->points[i]->y += g.d.y;
  } else {
    const int corner = g.grip / 2;
    const CPunto2D& c = *s->points[corner];
    if (g.grip % 2 == 0) {
      s->radiusA[corner] = std::fabs(g.cursor.x - c.x);
    } else {
      s->radiusB[corner] = std::fabs(g.cursor.y - c.y);
    }
    MirrorRoundings(*s);
  }
  e.SetCurve(e.BuildSmartShapeCurve(), kTypeSmartShape);
  return e.GetCurve() ? attempt.Keep() : attempt.Refuse();
}

bool TurnPlacedText(CCadElement& e, const Drag& g) {
  xform::PlacedText text;
  if (g.grip != 0 || !xform::ReadPlacedText(e, text)) return false;
  // Dropped on the insertion point the handle gives no direction: the text stays as it is.
  if (VessaPointDistance(g.cursor, ToVessa(text.insertion)) <= tolerance::kZeroLength) return false;
  text.angle = std::atan2(g.cursor.y - text.insertion.y, g.cursor.x - text.insertion.x);
  Attempt attempt(e);
  xform::RebuildPlacedText(e, text);
  return attempt.Keep();
}

bool TurnReference(CCadElement& e, const Drag& g, const GripMoveFeedback& fb) {
  const bool block = e.GetType() == kTypeBlockRef;
  const CPunto2D at = block ? e.GetBlockInsertionPoint() : e.GetXRefInsertionPoint();
  SetAnchor(fb, ToVessa(at));
  SetReference(fb, ToVessa(at));
  if (g.grip != 0 || VessaSameVertex(g.cursor, ToVessa(at))) return false;
  const double present = block ? e.GetBlockRotation() : e.GetXRefRotation();
  const double turn = std::atan2(g.cursor.y - at.y, g.cursor.x - at.x) - present;
  if (SameAngle(turn, 0.0)) return false;
  Rotate(e, at, turn);
  return true;
}

using HandleMover = bool (*)(CCadElement& e, const Drag& g, const GripView& view, GripMoveFeedback& fb);

// Dimensions, leader texts and leaders turn and move through their payload's grip hook.
bool MoveThroughDimension(CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) {
  return MoveDimensionGrip(e, g.cursor, g.grip, true, fb);
}

constexpr drawing::PerTypeTable<HandleMover> kHandleMovers{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback&) {
           return g.grip == 0 && Translate(e, g);
         }},
        {{kTypeArc},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) { return MoveArcHandle(e, g, fb); }},
        {{kTypeCircle},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback&) { return MoveCircleCentre(e, g); }},
        {{kTypePolyline, kTypeCurveText, kTypeRegion},
         [](CCadElement& e, const Drag& g, const GripView& view, GripMoveFeedback& fb) {
           return MovePolylineHandle(e, g, view, fb);
         }},
        {{kTypeSpline},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) {
           return MoveSplineTangent(e, g, fb);
         }},
        {{kTypeEllipse, kTypeEllipticalArc},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) {
           return MoveEllipseHandle(e, g, fb);
         }},
        {{kTypePoint},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) { return TurnPoint(e, g, fb); }},
        {{kTypeSmartShape},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback&) { return MoveSmartShapeHandle(e, g); }},
        {{kTypeText, kTypeAttribute},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback&) { return TurnPlacedText(e, g); }},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback&) {
           return MoveFrameHandle(e, g.cursor, g.handle, g.grip);
         }},
        {{kTypeBlockRef, kTypeXRef},
         [](CCadElement& e, const Drag& g, const GripView&, GripMoveFeedback& fb) { return TurnReference(e, g, fb); }},
        // Print areas show handles that change nothing.
        {{kTypePrintArea}, [](CCadElement&, const Drag&, const GripView&, GripMoveFeedback&) { return false; }},
        {drawing::kDimensionTypes, MoveThroughDimension},
    },
    MoveThroughDimension};

bool MoveByType(CCadElement& e, const Drag& g, const GripView& view, GripMoveFeedback& fb) {
  return kHandleMovers[e.GetType()](e, g, view, fb);
}

}  // namespace

bool MoveHandleGrip(CCadElement& element, const VessaPoint& cursor, int grip, const GripView& view,
                    GripMoveFeedback& feedback) {
  if (grip < 0 || !element.GetCurve()) return false;
  const CPointList& handles = GetHandleGrips(element, view);
  // A number beyond the list names no handle the user could have taken hold of.
  if (grip >= handles.GetSize()) return false;
  const VessaPoint handle = ToVessa(*handles[grip]);
  const Drag drag{cursor, handle, {cursor.x - handle.x, cursor.y - handle.y}, grip};
  return MoveByType(element, drag, view, feedback);
}
