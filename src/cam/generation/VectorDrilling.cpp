// Machine-along-vector paths and drilling points.
#include "cam/generation/VectorDrilling.h"

#include <cmath>
#include <optional>
#include <string>

#include "cam/generation/GenerationSupport.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/offsets/RegionOffset.h"
#include "kernel/List.h"
#include "kernel/Records.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace {

bool IsVectorType(int type) {
  return type == kTypeRegion || type == kTypeLine || type == kTypeArc || type == kTypePolyline;
}

// Both ends are read before the new element is made, so a failure leaves no empty path in the
// list.
void AppendLine(CCadElement& element, CVessaCurves& list) {
  VessaPoint s, e;
  if (!element.GetEndPoint(0, s) || !element.GetEndPoint(1, e)) return;
  CCadElement& path = *list.NewElement();
  StartPolyline(path, s.x, s.y);
  path.AddVertexXY(e.x, e.y);
  path.UpdateCurveExtents();
}

// An arc's curve is stored under the polyline type, so later steps meet arcs and polylines as the
// same kind of path. An element without a curve adds nothing.
void AppendPath(CCadElement& element, CVessaCurves& list) {
  if (element.GetCurve()) list.NewElement()->SetCurve(element.GetCurve(), kTypePolyline);
}

// The outline goes in first and each hole follows as a path of its own.
void AppendRegion(CCadElement& element, CVessaCurves& list) {
  AppendPath(element, list);
  for (int h = 0; h < element.GetHoleCount(); ++h)
    if (CCadElement* hole = element.GetHole(h)) list.NewElement()->Copy(*hole);
}

// The element's own geometry as polylines of the list, by its type; null for the types a
// machine-along-vector path does not follow (IsVectorType).
constexpr drawing::PerTypeTable<void (*)(CCadElement&, CVessaCurves&)> kOwnGeometry{{
    {{kTypeLine}, AppendLine},
    {{kTypeArc, kTypePolyline}, AppendPath},
    {{kTypeRegion}, AppendRegion},
    {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypePoint,
      kTypeSmartShape, kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute,
      kTypeXRef, kTypePrintArea},
     nullptr},
    {drawing::kDimensionTypes, nullptr},
}};

void AppendOwnGeometry(CCadElement& element, CVessaCurves& list) {
  if (const auto append = kOwnGeometry[element.GetType()]) append(element, list);
}

void Warn(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

// The element's own offset keeps one piece of a path at most: a thin outline offset inwards
// loses every piece but one, or all of them. A closed outline without holes whose region offset by
// d has more pieces than first[from..] takes those pieces instead (the parts wider than 2|d| when
// it shrinks), and the toolpath is told what was kept.
void KeepRegionOffsetPieces(CCadElement& element, const CToolpathParam& t, double d, CVessaCurves& first, int from) {
  // Declared at function level because region may point to it until the end.
  CCadElement outline(0);
  CCadElement* region = &element;
  if (element.GetType() != kTypeRegion) {
    // An open path, or an outline that cannot be made into a region, keeps whatever its own offset
    // produced.
    if (!element.IsClosed() || outline.SetRegion(element, true, false, 0) == 0) return;
    region = &outline;
  }
  // With holes present, the region offset is tried only when the element's own offset added
  // nothing.
  if (region->GetHoleCount() > 0 && first.GetSize() > from) return;
  CVessaCurves pieces(CVessaCurves::ShareTables{}, first);
  OffsetRegionToPolylines(*region, pieces, d, false);
  const long long id = element.GetId();
  // Neither way of offsetting left anything, so the user is told that the allowance consumed the
  // whole outline and the list stays as it was.
  if (pieces.GetSize() == 0 && first.GetSize() == from) {
    Warn(platform::FormatString(platform::kStrVectorOffsetNothing, {t.name, t.allowance, id}));
    return;
  }
  // Only a larger number of pieces replaces the first result. With from = 2 and three paths in the
  // list, the own offset gave one piece: one region piece changes nothing, two take its place.
  // Removal runs from the end down to from, which leaves the earlier paths alone.
  if (pieces.GetSize() <= first.GetSize() - from) return;
  while (first.GetSize() > from) first.RemoveLast();
  first.AppendFrom(pieces, false, nullptr, false);
  Warn(platform::FormatString(platform::kStrVectorOffsetPieces,
                              {t.name, t.allowance, id, static_cast<long long>(pieces.GetSize())}));
}

// Where a closed outline first crosses itself (the meeting of its two ends aside), if it does.

std::optional<VessaPoint> SelfCrossing(CCadElement& element) {
  // Only closed elements are tested; an open path that crosses itself gives nullopt and is still
  // offset.
  const VessaCurve* c = element.GetCurve(1);
  if (!c || !element.IsClosed()) return std::nullopt;
  VessaList* found = VessaListNew();
  if (!found) return std::nullopt;
  VessaCurveSelfIntersect(c, found);
  const double margin = kSelfCrossingEndMargin * element.GetRelativeTolerance();
  std::optional<VessaPoint> first;
  for (VessaListNode* node = VessaListFirst(found); node && !first; node = VessaListNext(node)) {
    const auto* x = static_cast<const VessaIntersection*>(VessaListData(node));
    // The closing point of the outline shows up as a hit with one parameter at the start and the
    // other at the end, and is passed over. On a curve running from 0 to 4 with a margin of 0.01,
    // the pair 0 and 4 is skipped while 1.5 and 3.2 is returned.
    if (x->param1.t > c->start.t + margin || x->param2.t < c->end.t - margin) first = x->point;
  }
  // The point was copied out by value, so it outlives the list and its records freed here.
  VessaListFreeAll(found, VessaFree);
  return first;
}

}  // namespace

namespace cam {

void GenerateVectorPaths(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!HasMachining(element) || !IsVectorType(element.GetType())) return;
  StartStage1(element, t, container);
  const GenerationValues v = ComputeValues(t, container);
  CVessaCurves& first = Machining(element)->Paths(1);
  // The first list can already hold other paths. This count marks where the new ones begin, and
  // the later steps work only from there on.
  const int startCount = first.GetSize();
  // The allowance is signed, so its size is compared. Below the limit the tool centre follows the
  // element's own geometry.
  if (std::fabs(v.allowance) > kSmallestVectorAllowance) {
    // Which side of an outline that crosses itself is inside is not defined: no offset is made.
    if (const std::optional<VessaPoint> at = SelfCrossing(element)) {
      Warn(platform::FormatString(platform::kStrVectorOffsetCrossesItself,
                                  {t.name, static_cast<long long>(element.GetId()), at->x, at->y, v.allowance}));
      // The warning is all the user gets here: the toolpath is left without new paths for this
      // element.
      return;
    }
    // This has to come before the check of the region's pieces, which compares its own result with
    // what was added here.
    OffsetToContainer(element, first, v.allowance, false);
    KeepRegionOffsetPieces(element, t, v.allowance, first, startCount);
  } else {
    AppendOwnGeometry(element, first);
  }
  for (int i = startCount; i < first.GetSize(); ++i) {
    FitArcsByRule(*first.GetAt(i), element, v.tol);
    // The negated id in the layer ties a path to its toolpath; stage 3 finds the stage-1 paths by
    // it.
    first.GetAt(i)->SetLayer(static_cast<std::int16_t>(-t.id));
  }
}

// The curve is passed separately from the element because a region's holes bring their own curves,
// while the points still go to the region's list.
void AddVertexDrillPoints(CCadElement& element, const CToolpathParam& t, const VessaCurve* curve) {
  CEntityMachining* m = Machining(element);
  CElencoSegmenti segments;
  if (!m || !curve || !element.GetSegments(segments, false, curve)) return;
  CVessaCurves& first = m->Paths(1);
  const bool closed = VessaCurveIsClosed(curve);
  for (int i = 0; i < segments.GetSize(); ++i) {
    // Each segment adds only its end, since that is also the start of the next one. An open path
    // of three segments gives 1 + 3 = 4 points; a closed triangle gives 3, its last end being the
    // start.
    if (i == 0 && !closed) AppendDrillPoint(first, segments.GetAt(0)->start, t.id);
    AppendDrillPoint(first, segments.GetAt(i)->end, t.id);
  }
}

void GenerateDrillingPaths(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  const int type = element.GetType();
  if (!HasMachining(element) || !(IsVectorType(type) || type == kTypePoint)) return;
  StartStage1(element, t, container);
  CVessaCurves& first = Machining(element)->Paths(1);
  if (t.drillCentres) {
    // This is the middle of the bounding box, not of the shape: for an L-shaped region it can fall
    // outside the material outline.
    const CPunto2D c = element.GetExtents().GetCenter();
    AppendDrillPoint(first, VessaPoint{c.x, c.y}, t.id);
  }
  // A point element has no branch below, so it is drilled only through the centre option.
  if (!t.drillVertices) return;
  VessaPoint s, e;
  if (type == kTypeLine || type == kTypeArc) {
    // An arc is drilled at its two ends only, like a line.
    if (element.GetEndPoint(0, s)) AppendDrillPoint(first, s, t.id);
    if (element.GetEndPoint(1, e)) AppendDrillPoint(first, e, t.id);
  } else if (type == kTypePolyline) {
    AddVertexDrillPoints(element, t, element.GetCurve());
  } else if (type == kTypeRegion) {
    AddVertexDrillPoints(element, t, element.GetCurve());
    for (int h = 0; h < element.GetHoleCount(); ++h)
      if (CCadElement* hole = element.GetHole(h)) AddVertexDrillPoints(element, t, hole->GetCurve());
  }
}

}  // namespace cam
