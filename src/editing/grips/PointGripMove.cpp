// Point grips follow the cursor: line ends, arc ends through the arc's remembered middle point,
// circle and ellipse radii, polyline, region and curve-text vertices (arcs beside them kept),
// spline fit points, smart-shape corners and edges, and the insertion points of points, texts,
// attributes and references. A move that would leave the element degenerate is refused.
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/grips/GripMoveSupport.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TextTransforms.h"
#include "editing/vertices/SplineRebuild.h"
#include "editing/vertices/VertexGripMove.h"
#include "kernel/Point.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

using namespace gripmove;

// Also bounds the circle's grips in the mover table and wraps the edge numbers round, so it isn't
// only about smart shapes.
constexpr int kCornerCount = 4;
// Smart-shape edge-middle grips come after the four corners: 4 top (0-1), 5 (1-2), 6 (2-3), 7 (3-0).
constexpr int kFirstEdgeGrip = 4;
constexpr int kLastEdgeGrip = 7;

// Serves lines, construction lines and rays alike: both ends are read from the curve, the gripped
// one is replaced by the cursor and the element is built again. The anchor is set before the
// checks that follow, so it stands at the fixed end even when the move is refused.
bool MoveLineEnd(CCadElement& e, const VessaPoint& cursor, int grip, const GripMoveFeedback& fb) {
  VessaPoint ends[2];
  if (grip > 1 || !e.GetEndPoint(0, ends[0], e.GetCurve()) || !e.GetEndPoint(1, ends[1], e.GetCurve())) return false;
  const VessaPoint fixed = ends[1 - grip];
  SetAnchor(fb, fixed);
  // Dropped on the other end: no line is left to keep.
  if (VessaSameVertex(cursor, fixed)) return false;
  Attempt attempt(e);
  ends[grip] = cursor;
  // The type is read before the rebuild and compared after it: a ray or construction line that
  // came back as another type counts as a failed move and is put back.
  const std::int16_t type = e.GetType();
  if (!SetLine(e, ToPunto(ends[0]), ToPunto(ends[1]), type) || e.GetType() != type) return attempt.Refuse();
  return attempt.Keep();
}

// The new arc runs through three points: the end that stays, the middle and the cursor. Grip 0
// replaces the start and grip 1 the end, and start, middle, end keep their order in the call.
bool MoveArcEnd(CCadElement& e, const VessaPoint& cursor, int grip, const GripMoveFeedback& fb) {
  CSegmento arc;
  if (grip > 1 || !e.GetSegment(arc, 0, true, e.GetCurve()) || !arc.IsArc()) return false;
  // Each step of a drag rebuilds the arc and so shifts its own midpoint. Taking the middle from
  // the drag state keeps the arc passing through the same point throughout; without a state the
  // present midpoint is used.
  const VessaPoint middle = RememberedMiddle(fb.state, true, arc.mid);
  const VessaPoint first = grip == 0 ? cursor : arc.start;
  const VessaPoint last = grip == 0 ? arc.end : cursor;
  Attempt attempt(e);
  double radius = 0, sweep = 0, chord = 0;
  if (!SetArc3Points(e, ToPunto(first), ToPunto(middle), ToPunto(last), &radius, &sweep, &chord)) {
    return attempt.Refuse();
  }
  SetArcStatus(fb, radius, sweep, chord);
  return attempt.Keep();
}

// Asks the element's circle definition first and falls back to the curve's centre and radius. The
// start and sweep are read only because the call returns them. The outputs count only when the
// answer is true.
bool CircleCentre(const CCadElement& e, VessaPoint& centre, double& radius) {
  double start = 0, sweep = 0;
  if (e.GetCircleDefinition(centre, radius, start, sweep)) return true;
  return VessaCurveGetArcCentre(e.GetCurve(), centre) && VessaCurveGetArcRadius(e.GetCurve(), radius);
}

// The grip number isn't needed, since whichever grip is dragged, the radius becomes the cursor's
// distance from the centre: centre (0, 0) and cursor (3, 4) give 5.
bool MoveCircleRadius(CCadElement& e, const VessaPoint& cursor, const GripMoveFeedback& fb) {
  VessaPoint centre;
  double radius = 0;
  if (!CircleCentre(e, centre, radius)) return false;
  SetAnchor(fb, centre);
  SetReference(fb, centre);
  const double r = VessaPointDistance(centre, cursor);
  // Written as a negated comparison so that a distance that is not a number is refused too, along
  // with one below the tolerance.
  if (!(r >= GetModelTolerance())) return false;
  Attempt attempt(e);
  e.SetCircleCurve(centre, r);
  return attempt.Keep();
}

bool MoveSplinePoint(CCadElement& e, const VessaPoint& cursor, int grip) {
  const CSplineData* spline = e.GetSplineData();
  if (!spline || grip >= spline->points.GetSize()) return false;
  CPointList points = spline->points;
  const int n = points.GetSize();
  // The distances are measured before the gripped point is overwritten. A list of one point has no
  // neighbour to test, which is why index 1 is read only when n is at least 2.
  const double t = GetModelTolerance();
  auto near = [&](int i) { return VessaPointDistance(cursor, ToVessa(*points[i])) < t; };
  // A fit point dropped next to its neighbour (or onto the far end) would leave the spline no
  // room to pass between them.
  if ((grip > 0 && near(grip - 1)) || (grip == 0 && n >= 2 && near(1)) || (grip != n - 1 && near(n - 1))) return false;
  points[grip]->x = cursor.x;
  points[grip]->y = cursor.y;
  // RebuildSplineWith puts the spline back as it was when the kernel refuses the points.
  return RebuildSplineWith(e, points);
}

// Even grips (0 and 2) set the semi-axis a, odd ones (1 and 3) set b; the centre, the axis angle
// and the other semi-axis are kept.
bool MoveEllipseAxis(CCadElement& e, const VessaPoint& cursor, int grip, const GripMoveFeedback& fb) {
  EllipseAxes f;
  if (grip > 3 || !ReadEllipse(e, f)) return false;
  SetGuide(fb, cursor, f.centre);
  SetAnchor(fb, f.centre);
  // The full distance is used, not its projection on the axis, so the ellipse never turns here:
  // with centre (0, 0) and cursor (3, 4), grip 1 makes b 5 whatever phi is.
  const double axis = VessaPointDistance(f.centre, cursor);
  if (!(axis >= GetModelTolerance())) return false;
  (grip % 2 == 0 ? f.a : f.b) = axis;
  Attempt attempt(e);
  // An elliptical arc gets its start and end parameters back unchanged: its ends move with the new
  // axes but keep their parameters.
  if (const CEllipticalArcData* arc = e.GetEllipticalArcData()) {
    EllipticalArcArgs args{f.centre, f.a, f.b, f.phi, arc->start, arc->end, true, true};
    e.SetEllipticalArc(args);
  } else {
    e.SetEllipse(f.centre, f.a, f.b, f.phi);
  }
  // Whether the rebuild worked is read from the curve; without one the element is put back.
  if (!e.GetCurve()) return attempt.Refuse();
  return attempt.Keep();
}

// The point is built anew, so whatever should survive has to be copied into the arguments,
// including the value, which holds the symbol's rotation. Without point data the defaults of
// PointArgs stand.
bool MovePoint(CCadElement& e, const VessaPoint& cursor, const GripMoveFeedback& fb) {
  const CPointData* data = e.GetPointData();
  SetGuideToReference(fb, cursor);
  PointArgs args;
  args.position = cursor;
  if (data) {
    args.kind = data->kind;
    args.style = data->style;
    args.scale = data->scale;
    args.symbolName = data->symbolName;
    args.value = data->value;
  }
  Attempt attempt(e);
  e.SetPoint(args);
  return attempt.Keep();
}

// The shape is edited in place: its corners change and its outline is built again.
bool RebuildSmartShape(CCadElement& e) {
  // The corners have already changed when this runs, so the caller must hold an Attempt made
  // before the edit and refuse it when no curve comes out.
  e.SetCurve(e.BuildSmartShapeCurve(), kTypeSmartShape);
  return e.GetCurve() != nullptr;
}

// Kind 0 moves the corner freely, kind 1 only in y and kind 2 only in x. Kind 3 would change
// nothing here; the caller turns it away first.
void MoveSmartCorner(CPointList& p, int kind, const VessaPoint& cursor, int corner) {
  // The centre must be taken before the corner moves, or the partner would be mirrored about a
  // shifted one. For kind 1 with corners 0 and 1 at y 10 and 2 and 3 at y 0, cy is 5; dragging
  // corner 0 to y 12 puts corner 3 at 2 * 5 - 12 = -2, and the centre stays at 5.
  double cx = 0, cy = 0;
  for (int i = 0; i < kCornerCount; ++i) cx += p[i]->x / kCornerCount, cy += p[i]->y / kCornerCount;
  if (kind == 0 || kind == 2) p[corner]->x = cursor.x;
  if (kind == 0 || kind == 1) p[corner]->y = cursor.y;
  // Mirrored kinds keep their partner corner symmetric about the centre.
  static constexpr int kAcrossHorizontal[kCornerCount] = {3, 2, 1, 0};
  // Kind 1 pairs corners 0 with 3 and 1 with 2; kind 2 pairs 0 with 1 and 2 with 3.
  static constexpr int kAcrossVertical[kCornerCount] = {1, 0, 3, 2};
  if (kind == 1) p[kAcrossHorizontal[corner]]->y = 2 * cy - cursor.y;
  if (kind == 2) p[kAcrossVertical[corner]]->x = 2 * cx - cursor.x;
}

void MoveSmartEdge(CPointList& p, int kind, const VessaPoint& cursor, int grip) {
  // Edge n joins corners n and n + 1, wrapping at the last: grip 7 is edge 3, between corners 3
  // and 0, with corners 1 and 2 opposite.
  const int edge = grip - kFirstEdgeGrip;
  const int a = edge, b = (edge + 1) % kCornerCount;
  // Measuring from the edge's middle gives both corners the same shift, so the edge keeps its
  // slope and length. Only the component across the edge is used below.
  const VessaPoint middle{(p[a]->x + p[b]->x) / 2, (p[a]->y + p[b]->y) / 2};
  const double dx = cursor.x - middle.x, dy = cursor.y - middle.y;
  const int oa = (edge + 2) % kCornerCount, ob = (edge + 3) % kCornerCount;
  const bool horizontal = edge % 2 == 0;  // edges 0-1 and 2-3 move up and down
  if (horizontal) {
    p[a]->y += dy, p[b]->y += dy;
    // The opposite edge moves the other way, which keeps the centre in place: top at y 10, bottom
    // at 0 and the cursor at 12 give dy 2, so the top goes to 12 and the bottom to -2. For kinds 0
    // and 2 the bottom stays at 0.
    if (kind == 1 || kind == 3) p[oa]->y -= dy, p[ob]->y -= dy;
  } else {
    p[a]->x += dx, p[b]->x += dx;
    if (kind == 2 || kind == 3) p[oa]->x -= dx, p[ob]->x -= dx;
  }
}

bool MoveSmartShapeGrip(CCadElement& e, const VessaPoint& cursor, int grip) {
  CSmartShapeData* shape = e.GetSmartShapeData();
  if (!shape || shape->points.GetSize() < kCornerCount || grip > kLastEdgeGrip) return false;
  // Kind 3 is mirrored both ways: a corner cannot move without its three partners.
  if (grip < kFirstEdgeGrip && shape->shapeKind == 3) return false;
  // The movers below write straight into the element's own corner list, so the saved copy has to
  // exist before them.
  Attempt attempt(e);
  if (grip < kFirstEdgeGrip) {
    MoveSmartCorner(shape->points, shape->shapeKind, cursor, grip);
  } else {
    MoveSmartEdge(shape->points, shape->shapeKind, cursor, grip);
  }
  return RebuildSmartShape(e) ? attempt.Keep() : attempt.Refuse();
}

bool MoveCurveTextVertex(CCadElement& e, const VessaPoint& cursor, int grip, const GripMoveFeedback& fb) {
  Attempt attempt(e);
  if (!MovePathVertex(e.GetCurve(), grip, cursor, fb.state)) return attempt.Refuse();
  // The path was changed directly on the curve, so the caches are dropped and the text is laid out
  // along the new path before the records are compared.
  e.InvalidateCaches();
  e.LayoutCurveText();
  // A path move that reported success but left the record equal to the saved one ends as a
  // refusal.
  return RecordBytes(e) != RecordBytes(attempt.Before()) ? attempt.Keep() : attempt.Refuse();
}

// Only the insertion point is replaced; the angle and the other values read from the text go back
// into the rebuild as they were.
bool MovePlacedText(CCadElement& e, const VessaPoint& cursor, const GripMoveFeedback& fb) {
  xform::PlacedText text;
  if (!xform::ReadPlacedText(e, text)) return false;
  SetGuideToReference(fb, cursor);
  text.insertion = ToPunto(cursor);
  Attempt attempt(e);
  xform::RebuildPlacedText(e, text);
  return attempt.Keep();
}

// The vertex moves answer true when they keep a vertex where it was beside an arc's far end: only
// a changed record counts as a move here.
bool MovePathVertexGrip(CCadElement& e, const VessaPoint& cursor, int grip, const GripMoveFeedback& fb) {
  // Taken before the move, since the element is changed in place; the second record is built only
  // when the vertex move answers true.
  const std::vector<std::uint8_t> before = RecordBytes(e);
  return MoveVertexGrip(e, cursor, grip, fb.state) && RecordBytes(e) != before;
}

bool MoveReference(CCadElement& e, const VessaPoint& cursor) {
  const CPunto2D at = e.GetType() == kTypeBlockRef ? e.GetBlockInsertionPoint() : e.GetXRefInsertionPoint();
  if (VessaSameVertex(cursor, ToVessa(at))) return false;
  // Moves the whole reference by the cursor's offset from the insertion point, so that point lands
  // on the cursor.
  Move(e, cursor.x - at.x, cursor.y - at.y);
  return true;
}

using GripMover = bool (*)(CCadElement& e, const VessaPoint& cursor, int grip, GripMoveFeedback& fb);

// Dimensions, leader texts and leaders move through their payload's grip hook.
bool MoveThroughDimension(CCadElement& e, const VessaPoint& cursor, int grip, GripMoveFeedback& fb) {
  // The false picks the point grips; the handle mover passes true to the same function.
  return MoveDimensionGrip(e, cursor, grip, false, fb);
}

constexpr drawing::PerTypeTable<GripMover> kGripMovers{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) { return MoveLineEnd(e, c, g, fb); }},
        {{kTypeArc},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) { return MoveArcEnd(e, c, g, fb); }},
        {{kTypeCircle},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) {
           // The radius mover doesn't see the grip number, so the limit to grips 0 to 3 is checked
           // here.
           return g < kCornerCount && MoveCircleRadius(e, c, fb);
         }},
        {{kTypePolyline, kTypeRegion},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) {
           return MovePathVertexGrip(e, c, g, fb);
         }},
        {{kTypeCurveText},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) {
           return MoveCurveTextVertex(e, c, g, fb);
         }},
        {{kTypeSpline},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback&) { return MoveSplinePoint(e, c, g); }},
        {{kTypeEllipse, kTypeEllipticalArc},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) { return MoveEllipseAxis(e, c, g, fb); }},
        {{kTypePoint},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) {
           return g == 0 && MovePoint(e, c, fb);
         }},
        {{kTypeSmartShape},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback&) { return MoveSmartShapeGrip(e, c, g); }},
        {{kTypeText, kTypeAttribute},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback& fb) {
           return g == 0 && MovePlacedText(e, c, fb);
         }},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback&) { return MoveFrameCorner(e, c, g); }},
        {{kTypeBlockRef, kTypeXRef},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback&) { return g == 0 && MoveReference(e, c); }},
        {{kTypePrintArea},
         [](CCadElement& e, const VessaPoint& c, int g, GripMoveFeedback&) { return MovePrintAreaCorner(e, c, g); }},
        {drawing::kDimensionTypes, MoveThroughDimension},
    },
    MoveThroughDimension};

}  // namespace

// Negative grips and elements without a curve stop here, and the movers rely on it: they index
// with the grip and check only its upper limit, which differs by type. False means no move was
// made, though the feedback may already hold a guide or anchor.
bool MoveGrip(CCadElement& element, const VessaPoint& cursor, int grip, GripMoveFeedback& feedback) {
  if (grip < 0 || !element.GetCurve()) return false;
  return kGripMovers[element.GetType()](element, cursor, grip, feedback);
}
