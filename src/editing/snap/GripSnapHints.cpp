// The hints offered while a point grip is dragged: lines along and across the directions at the
// grips that stay, circles of moved arcs, and the Ortho and 45-degree lines through the points
// involved, by element type.
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Segment.h"
#include "editing/grips/GripListSupport.h"
#include "editing/snap/DimensionSnapHints.h"
#include "editing/snap/SnapHintWriter.h"

using namespace editing;

namespace {

// Frames (rich-text boxes, raster images, print areas) have four corner grips.
constexpr int kCorners = 4;

VessaPoint PointOf(const CPointList& points, int i) { return {points[i]->x, points[i]->y}; }

void LineHints(CCadElement& e, int g, HintWriter& w) {
  VessaPoint start{}, end{};
  if (!e.GetEndPoint(0, start) || !e.GetEndPoint(1, end)) return;
  // The end that stays while grip g moves.
  w.Across(g != 0 ? start : end, DirectionOf(start, end));
  w.Ortho(start);
  w.Ortho(end);
  w.Polar45(start);
  w.Polar45(end);
}

void ArcHints(CCadElement& e, HintWriter& w) {
  CSegmento arc;
  if (!GetArcPiece(e, arc)) return;
  w.Circle(arc.centre, arc.radius);
  w.Ortho(arc.start);
  w.Ortho(arc.end);
  w.Polar45(arc.start);
  w.Polar45(arc.end);
}

// The segment that ends at vertex g and the one that starts there (the first one for both at
// vertex 0) of one outline.
void PathHints(CCadElement& e, int g, const VessaCurve* outline, HintWriter& w) {
  CSegmento segments[2];
  int count = 0;
  for (const int index : {g > 0 ? g - 1 : 0, g})
    if (e.GetSegment(segments[count], index, false, outline)) ++count;
  for (int i = 0; i < count; ++i) {
    if (segments[i].IsArc()) {
      w.Circle(segments[i].centre, segments[i].radius);
    } else {
      w.TangentLine(segments[i].start, segments[i].end);
    }
  }
  for (int i = 0; i < count; ++i) w.Ortho(segments[i].start), w.Ortho(segments[i].end);
  for (int i = 0; i < count; ++i) w.Polar45(segments[i].start), w.Polar45(segments[i].end);
}

void RegionHints(CCadElement& e, int g, HintWriter& w) {
  int loop = 0, base = 0;
  VessaCurve* outline = nullptr;
  if (e.LocateRegionVertex(g, loop, outline, base) && outline) PathHints(e, g - base, outline, w);
}

void FrameHints(const CPointList& grips, int g, HintWriter& w) {
  if (g < 0 || g >= kCorners || grips.GetSize() < kCorners) return;
  const VessaPoint corner = PointOf(grips, g);
  w.Tangent(corner, DirectionOf(corner, PointOf(grips, (g + 1) % kCorners)));
  w.Tangent(corner, DirectionOf(PointOf(grips, (g + kCorners - 1) % kCorners), corner));
  w.OrthoAnd45(corner);
}

// Around a leader's vertex g: its neighbours with the directions towards them, then itself.
void LeaderHints(const CPointList& vertices, int g, HintWriter& w) {
  if (g < 0 || g >= vertices.GetSize()) return;
  const VessaPoint moved = PointOf(vertices, g);
  for (const int n : {g - 1, g + 1}) {
    if (n < 0 || n >= vertices.GetSize()) continue;
    const VessaPoint neighbour = PointOf(vertices, n);
    w.Across(neighbour, DirectionOf(moved, neighbour));
    w.OrthoAnd45(neighbour);
  }
  w.OrthoAnd45(moved);
}

// One point grip being dragged: the element and the grip's number.
struct GripDrag {
  CCadElement& element;
  int g;
  HintWriter& w;
};

void PlacedGripHints(const GripDrag& d) {
  CPointList grips;
  if (GetGrips(d.element, grips, true) && grips.GetSize() > 0) {
    d.w.OrthoAlways(PointOf(grips, 0));
    d.w.Polar45(PointOf(grips, 0));
  }
}

void ReferenceGripHints(const GripDrag& d) {
  const bool block = d.element.GetType() == kTypeBlockRef;
  const CPunto2D p = block ? d.element.GetBlockInsertionPoint() : d.element.GetXRefInsertionPoint();
  d.w.Across({p.x, p.y}, block ? d.element.GetBlockRotation() : d.element.GetXRefRotation());
  d.w.OrthoAnd45({p.x, p.y});
}

void NoGripHints(const GripDrag&) {}

using GripHints = void (*)(const GripDrag& drag);

constexpr drawing::PerTypeTable<GripHints> kGripHints{
    {
        {{kTypeLine}, [](const GripDrag& d) { LineHints(d.element, d.g, d.w); }},
        {{kTypeArc}, [](const GripDrag& d) { ArcHints(d.element, d.w); }},
        {{kTypePolyline, kTypeCurveText},
         [](const GripDrag& d) { PathHints(d.element, d.g, d.element.GetCurve(), d.w); }},
        {{kTypeRegion}, [](const GripDrag& d) { RegionHints(d.element, d.g, d.w); }},
        {{kTypePoint, kTypeText, kTypeAttribute}, PlacedGripHints},
        {{kTypeRichText, kTypeRasterImage, kTypePrintArea},
         [](const GripDrag& d) {
           CPointList grips;
           if (GetGrips(d.element, grips, true)) FrameHints(grips, d.g, d.w);
         }},
        {{kTypeBlockRef, kTypeXRef}, ReferenceGripHints},
        {{kTypeDimLeader},
         [](const GripDrag& d) {
           CPointList grips;
           if (GetGrips(d.element, grips, true)) LeaderHints(grips, d.g, d.w);
         }},
        {{kTypeDimTolerance}, [](const GripDrag& d) { AddLeaderTextGripHints(d.element, d.g, d.w); }},
        {{kTypeDimLinear, kTypeDimArcLength, kTypeDimOrdinate, kTypeDimAngular, kTypeDimRadial},
         [](const GripDrag& d) { AddDimensionGripHints(d.element, d.g, d.w); }},
        {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape},
         NoGripHints},
    },
    NoGripHints};

}  // namespace

void AddGripSnapHints(CCadElement& element, int g, CSnapHintList* list, bool orthogonal,
                      const SnapHintSwitches& switches) {
  if (!list) return;
  HintWriter w(*list, orthogonal, switches);
  kGripHints[element.GetType()](GripDrag{element, g, w});
}

void editing::AddGrabbedGripHints(CVessaCurvesBase& container, const GripHitLists& grabbed, CSnapHintList& list,
                                  const SnapHintSwitches& switches, const GripView& view) {
  list.RemoveAll();
  // The views always ask with the orthogonal flag on.
  constexpr bool kOrthogonal = true;
  for (std::size_t i = 0; i < grabbed.pointIds.size() && i < grabbed.pointGrips.size(); ++i)
    if (CCadElement* e = container.FindById(grabbed.pointIds[i]))
      AddGripSnapHints(*e, grabbed.pointGrips[i], &list, kOrthogonal, switches);
  for (std::size_t i = 0; i < grabbed.handleIds.size() && i < grabbed.handleGrips.size(); ++i)
    if (CCadElement* e = container.FindById(grabbed.handleIds[i]))
      AddHandleGripSnapHints(*e, grabbed.handleGrips[i], &list, kOrthogonal, switches, view);
}
