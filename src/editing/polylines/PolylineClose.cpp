// Closing works through the vertex grip move with a drag state of one entry, so the arc beside
// the moved vertex is rebuilt exactly as a grip drag would rebuild it. The closing arc is turned
// by its bulge alone (b becomes -1/b), which keeps both end vertices exactly where they were.
#include "editing/polylines/PolylineClose.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "editing/grips/GripDragState.h"
#include "editing/polylines/PathSegments.h"
#include "editing/vertices/VertexGripMove.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

// An end grip can be dragged onto the other end only when a segment stays between them.
constexpr int kMinimumSegmentsToClose = 2;
// |bulge| = tan(|sweep| / 4) is above 1 exactly when the arc turns by more than pi.
constexpr double kHalfTurnBulge = 1.0;

bool IsPathElement(CCadElement& element) {
  const VessaCurve* c = element.GetCurve();
  const bool pathType = element.GetType() == kTypePolyline || element.GetType() == kTypeRegion;
  return pathType && c && c->kind == kVessaPath && c->geometry;
}

bool Ends(CCadElement& element, VessaPoint& start, VessaPoint& end) {
  return element.GetEndPoint(0, start, element.GetCurve()) && element.GetEndPoint(1, end, element.GetCurve());
}

// Drags one vertex grip onto target as a fresh one-entry drag would.
bool DragVertexOnto(CCadElement& element, int grip, const VessaPoint& target) {
  CGripDragState state;
  state.AddEntry();
  state.SetCurrentEntry(0);
  return MoveVertexGrip(element, target, grip, &state);
}

bool EndsCoincide(CCadElement& element) {
  VessaPoint start, end;
  return Ends(element, start, end) && start.x == end.x && start.y == end.y;
}

}  // namespace

bool ClosePath(CCadElement& element, bool moveEnd) {
  if (!IsPathElement(element) || element.IsClosed()) return false;
  const int segments = element.GetSegmentCount(element.GetCurve());
  VessaPoint start, end;
  if (segments < kMinimumSegmentsToClose || !Ends(element, start, end)) return false;
  const bool moved = moveEnd ? DragVertexOnto(element, segments, start) : DragVertexOnto(element, 0, end);
  // An arc beside the vertex may refuse the move (its far end lies on the target).
  return moved && EndsCoincide(element);
}

bool CloseWithVertex(CCadElement& element) {
  if (!IsPathElement(element) || element.IsClosed()) return false;
  VessaPoint start;
  if (!element.GetEndPoint(0, start, element.GetCurve())) return false;
  const int before = element.GetSegmentCount(element.GetCurve());
  element.AddVertex(start);
  return element.GetSegmentCount(element.GetCurve()) > before;
}

bool SnapClosePath(CCadElement& element) {
  if (!IsPathElement(element) || element.GetSegmentCount(element.GetCurve()) < kMinimumSegmentsToClose) return false;
  if (!element.IsClosed() || EndsCoincide(element)) return false;
  VessaPoint start, end;
  if (!Ends(element, start, end)) return false;
  return DragVertexOnto(element, element.GetSegmentCount(element.GetCurve()), start) && EndsCoincide(element);
}

bool FixClosingArc(CCadElement& element) {
  VessaCurve* path = element.GetCurve();
  if (element.GetType() != kTypePolyline || !IsPathElement(element) || !element.IsClosed()) return false;
  VessaVertexArray& a = VessaCurvePath(path)->main;
  if (a.count < 2) return false;
  double& bulge = a.vertices[3 * (a.count - 2) + 2];
  if (!IsArcBulge(bulge) || !(std::fabs(bulge) > kHalfTurnBulge)) return false;
  // tan((s -+ 2 pi) / 4) = -1 / tan(s / 4): the complementary arc, turning the other way.
  bulge = -1.0 / bulge;
  VessaCurveUpdateExtents(path);
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
  return true;
}
