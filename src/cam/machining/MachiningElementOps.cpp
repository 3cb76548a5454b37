// The per-element machining operations: kind names, marks, path queries, units, end points, the
// move record and the circle setter.
#include "cam/machining/MachiningElementOps.h"

#include "cam/machining/EntityMachining.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/StringTable.h"

namespace {

// How the toolpath tree and the hover text name an element kind.
enum class CamKind { kNone, kClosedCurve, kPolyline, kCurve, kPoint, kRegion };

// Whether a polyline is closed cannot be told from its type, so it has a kind of its own that
// GetCamTypeName resolves for the element at hand.
constexpr drawing::PerTypeTable<CamKind> kCamKinds{{
    {{kTypeCircle}, CamKind::kClosedCurve},
    {{kTypePolyline}, CamKind::kPolyline},
    {{kTypeLine, kTypeArc}, CamKind::kCurve},
    {{kTypePoint}, CamKind::kPoint},
    {{kTypeRegion}, CamKind::kRegion},
    {{kTypeConstructionLine, kTypeRay, kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape, kTypeText,
      kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     CamKind::kNone},
    {drawing::kDimensionTypes, CamKind::kNone},
}};

}  // namespace

namespace cam {

std::string GetCamTypeName(CCadElement& element) {
  int id = 0;
  // The kNone case returns before the string table is asked, and the other cases set id, so
  // LoadString is not called with 0. A closed polyline gets the same text as a circle, an open one
  // the same as a line.
  switch (kCamKinds[element.GetType()]) {
    case CamKind::kNone:
      return {};
    case CamKind::kClosedCurve:
      id = platform::kStrCamClosedCurve;
      break;
    case CamKind::kPolyline:
      id = element.IsClosed() ? platform::kStrCamClosedCurve : platform::kStrCamCurve;
      break;
    case CamKind::kCurve:
      id = platform::kStrCamCurve;
      break;
    case CamKind::kPoint:
      id = platform::kStrCamPoint;
      break;
    case CamKind::kRegion:
      id = platform::kStrCamRegion;
      break;
  }
  return platform::LoadString(id);
}

void MarkArcRendered(CCadElement& element, double tolerance) {
  // Asked without create, so an element lacking attributes gets none here, unlike in
  // SetMoveRecord.
  if (CEntityMachining* m = Machining(element)) {
    m->arcRendered = 1;
    m->arcRenderTolerance = tolerance;
  }
}

int HasToolpathsOfOperation1(CCadElement& element, int id) {
  const CEntityMachining* m = Machining(element);
  return m ? m->HasPathsOf(1, id) : 0;
}

int HasToolpathsOfOperation2(CCadElement& element, int id) {
  const CEntityMachining* m = Machining(element);
  return m ? m->HasPathsOf(2, id) : 0;
}

int HasToolpathsOfOperation3(CCadElement& element, int id) {
  const CEntityMachining* m = Machining(element);
  return m ? m->HasPathsOf(3, id) : 0;
}

void CopyUnitsToPathLists(CCadElement& element, const CVessaCurvesBase& container) {
  CEntityMachining* m = Machining(element);
  if (!m) return;
  // Only the first two lists take the units; the third, the plunge points, keeps the record it
  // has. CEntityMachining::SetUnits covers all three.
  for (int stage : {1, 2}) {
    m->Paths(stage).SetUnits(container.GetUnitsName(), container.GetUnitsAbbreviation(), container.GetUnitsFactor());
    m->Paths(stage).SetPrintScale(container.GetPrintScale());
  }
}

int GetOperationEndPoint(CCadElement& element, int which, int id, CPunto2D& point) {
  CEntityMachining* m = Machining(element);
  if (!m) return 0;
  CVessaCurves& list = m->Paths(m->HasPathsOf(2, id) ? 2 : 1);
  const int n = list.GetSize();
  for (int k = 0; k < n; ++k) {
    // The walk starts from the end asked for, so the first match is the toolpath's first or last
    // path: with n = 5, which 0 visits 0 to 4, other values 4 to 0.
    CCadElement& path = *list.GetAt(which == 0 ? k : n - 1 - k);
    // The list can also hold other toolpaths' paths; those of toolpath 7 lie on layer -7.
    if (path.GetLayer() != -id) continue;
    VessaPoint p;
    // A matching path without an end point stops the search instead of passing to the next one,
    // and point keeps its old value.
    if (!path.GetEndPoint(which == 0 ? 0 : 1, p)) return 0;
    point.x = p.x;
    point.y = p.y;
    return 1;
  }
  return 0;
}

int GetMoveRecord(CCadElement& element, double& startZ, double& endZ, int& rapid, int& plunge) {
  const CEntityMachining* m = Machining(element);
  if (!m || !m->moveRecordSet) return 0;
  startZ = m->moveStartZ;
  endZ = m->moveEndZ;
  rapid = m->rapid;
  plunge = m->plunge;
  return 1;
}

void SetMoveRecord(CCadElement& element, double startZ, double endZ, int rapid, int plunge) {
  CEntityMachining* m = Machining(element, true);
  if (!m) return;
  m->moveStartZ = startZ;
  m->moveEndZ = endZ;
  // Reduced to 0 or 1 before the narrowing to 8 bits, where a plain cast would turn 256 into 0.
  m->rapid = rapid ? 1 : 0;
  m->plunge = plunge ? 1 : 0;
  m->moveRecordSet = 1;
}

int SetCircle(CCadElement& element, const CPunto2D& centre, double radius, double* radiusOut) {
  element.FreeGeometry();
  // The negated comparison also turns away a NaN radius; radiusOut is then left as it was.
  if (!(radius >= kSmallestCircleRadius)) return 0;
  element.SetCircleCurve(VessaPoint{centre.x, centre.y}, radius);
  if (radiusOut) *radiusOut = radius;
  return 1;
}

void ClearWorkPoints(CCadElement& element) { element.WorkPoints().RemoveAll(); }

}  // namespace cam
