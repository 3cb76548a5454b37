// Machine-along-vector paths and drilling points.
#include "cam/generation/VectorDrilling.h"

#include <cmath>

#include "cam/generation/GenerationSupport.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/ElementOffset.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

bool IsVectorType(int type) {
  return type == kTypeRegion || type == kTypeLine || type == kTypeArc || type == kTypePolyline;
}

// The element's own geometry as polylines of the list.
void AppendOwnGeometry(CCadElement& element, CVessaCurves& list) {
  VessaPoint s, e;
  switch (element.GetType()) {
    case kTypeLine:
      if (element.GetEndPoint(0, s) && element.GetEndPoint(1, e)) {
        CCadElement& path = *list.NewElement();
        StartPolyline(path, s.x, s.y);
        path.AddVertexXY(e.x, e.y);
        path.UpdateCurveExtents();
      }
      break;
    case kTypeArc:
    case kTypePolyline:
      if (element.GetCurve()) list.NewElement()->SetCurve(element.GetCurve(), kTypePolyline);
      break;
    case kTypeRegion:
      if (element.GetCurve()) list.NewElement()->SetCurve(element.GetCurve(), kTypePolyline);
      for (int h = 0; h < element.GetHoleCount(); ++h)
        if (CCadElement* hole = element.GetHole(h)) list.NewElement()->Copy(*hole);
      break;
    default:
      break;
  }
}

}  // namespace

namespace cam {

void GenerateVectorPaths(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!HasMachining(element) || !IsVectorType(element.GetType())) return;
  StartStage1(element, t, container);
  const GenerationValues v = ComputeValues(t, container);
  CVessaCurves& first = Machining(element)->Paths(1);
  const int startCount = first.GetSize();
  if (std::fabs(v.allowance) > kSmallestVectorAllowance)
    OffsetToContainer(element, first, v.allowance, false);
  else
    AppendOwnGeometry(element, first);
  for (int i = startCount; i < first.GetSize(); ++i) {
    FitArcsByRule(*first.GetAt(i), element, v.tol);
    first.GetAt(i)->SetLayer(static_cast<std::int16_t>(-t.id));
  }
}

void AddVertexDrillPoints(CCadElement& element, const CToolpathParam& t, const VessaCurve* curve) {
  CEntityMachining* m = Machining(element);
  CElencoSegmenti segments;
  if (!m || !curve || !element.GetSegments(segments, false, curve)) return;
  CVessaCurves& first = m->Paths(1);
  const bool closed = VessaCurveIsClosed(curve);
  for (int i = 0; i < segments.GetSize(); ++i) {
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
    const CPunto2D c = element.GetExtents().GetCenter();
    AppendDrillPoint(first, VessaPoint{c.x, c.y}, t.id);
  }
  if (!t.drillVertices) return;
  VessaPoint s, e;
  if (type == kTypeLine || type == kTypeArc) {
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
