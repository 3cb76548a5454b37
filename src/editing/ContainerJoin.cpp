// Joining touching elements: the touching-ends search, the append of one element's vertices to a
// polyline, and the container walk that grows each polyline until nothing more touches it.
#include "editing/ContainerJoin.h"

#include <cmath>
#include <set>

#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/EditingTolerances.h"
#include "editing/ElementTransform.h"
#include "editing/PathVertexList.h"
#include "kernel/Evaluate.h"

namespace {

// Records per element the undo step's first memory file is sized for.
constexpr int kUndoRecordHint = 16;

bool IsJoinableType(int type) {
  switch (type) {
    case kTypeLine: case kTypeArc: case kTypePolyline: case kTypeSpline: case kTypeEllipticalArc: return true;
    default: return false;
  }
}

// The types AppendTouchingElement reads directly; splines and elliptical arcs go through a copy
// turned into a polyline.
bool IsAppendableType(int type) { return type == kTypeLine || type == kTypeArc || type == kTypePolyline; }

// The vertices and bulges of an element's mode-0 curve: a line, an arc or a path.
bool ReadVertices(CCadElement& element, PathVertexList& out) {
  const VessaCurve* c = element.GetCurve(0);
  if (!c || !c->geometry) return false;
  if (c->kind == kVessaPath) return out.ReadFrom(c) && out.GetCount() >= 2;
  VessaPoint start{0, 0}, end{0, 0};
  if (!element.GetEndPoint(0, start, c) || !element.GetEndPoint(1, end, c)) return false;
  double bulge = 0.0;
  if (c->kind == kVessaArc) {
    VessaPoint centre{0, 0};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 1;
    if (!VessaCurveGetArcData(c, &centre, &radius, &startAngle, &sweep, &orientation)) return false;
    bulge = std::tan(sweep / 4.0);
  } else if (c->kind != kVessaLine) {
    return false;
  }
  out.AddPoint(start, false);
  out.AddBulge(end, bulge);
  return true;
}

// The same points from the end to the start, every arc bent the other way.
PathVertexList Reversed(const PathVertexList& list) {
  PathVertexList out;
  const int n = list.GetCount();
  if (n == 0) return out;
  out.Reserve(n);
  out.AddPoint(list.Point(n - 1), false);
  for (int k = n - 2; k >= 0; --k) out.AddBulge(list.Point(k), -list[k].bulge);
  return out;
}

CRettangolo GrownExtents(CCadElement& element, double t) {
  CRettangolo r = element.GetExtents();
  r.InflatePercent(t);
  // The percentage alone grows a horizontal or vertical line by nothing across it, so an end t
  // away to the side would never be looked at.
  r.Inflate(t, t);
  return r;
}

bool EndsOf(CCadElement& element, VessaPoint& start, VessaPoint& end) {
  return element.GetEndPoint(0, start) && element.GetEndPoint(1, end);
}

// A spline or elliptical arc is appended as the polyline of its display curve, made on a copy so
// that the element itself stays as it was until it is removed.
bool AppendCandidate(CCadElement& p, CCadElement& q, bool reverseP, bool reverseQ) {
  if (IsAppendableType(q.GetType())) return AppendTouchingElement(p, q, reverseP, reverseQ);
  CCadElement polyline(0);
  polyline.Copy(q);
  return ConvertToPolyline(polyline) && AppendTouchingElement(p, polyline, reverseP, reverseQ);
}

// The last vertex becomes the start point: exactly, when it already lies on it, else as a new vertex.
void CloseOnStart(CCadElement& p) {
  PathVertexList v;
  if (!v.ReadFrom(p.GetCurve()) || v.GetCount() < 2) return;
  const VessaPoint first = v.Point(0);
  if (SameVertex(v.Last(), first)) {
    const double bulge = v[v.GetCount() - 2].bulge;
    v.RemoveLast();
    v.AddBulge(first, bulge);
  } else {
    v.AddPoint(first, false);
  }
  p.SetCurve(v.ToCurve(), kTypePolyline);
  p.SetModifiedFlag(true);
}

// One join: the polyline at index i (made when i is no polyline), the elements found appended and
// removed, or erased through undo.
class Joiner {
 public:
  Joiner(CVessaCurves& container, CUndoDisegno* undo) : c_(container), undo_(undo) {}

  // Returns the number of elements taken in; 0 when nothing could be appended.
  int JoinAt(int i, const TouchingEnd& atStart, const TouchingEnd& atEnd, bool close);

 private:
  void Record(CCadElement& e) {
    if (undo_ && e.GetId() <= undo_->GetFirstId() && recorded_.insert(e.GetId()).second)
      undo_->RecordElement(e, kUndoRecordHint);
  }
  void Remove(CCadElement& e) {
    const std::int32_t id = e.GetId();
    if (!undo_) {
      c_.RemoveById(id);
      return;
    }
    Record(e);
    c_.EraseById(id, undo_->GetEraseNumber(), undo_->ReErasedIds());
  }
  CCadElement* NewPolylineFor(CCadElement& e);

  CVessaCurves& c_;
  CUndoDisegno* undo_;
  std::set<std::int32_t> recorded_;
};

CCadElement* Joiner::NewPolylineFor(CCadElement& e) {
  PathVertexList v;
  if (!ReadVertices(e, v)) return nullptr;
  VessaCurvePtr path = v.ToCurve();
  if (!path) return nullptr;
  const int index = c_.AddElement(e.GetLayer(), e.GetColor(), e.GetLinetype(), e.GetLineweight(),
                                  e.GetLinetypeScale(), path.get());
  return c_.GetAt(index);
}

int Joiner::JoinAt(int i, const TouchingEnd& atStart, const TouchingEnd& atEnd, bool close) {
  CCadElement* source = c_.GetAt(i);
  // Pointers stay valid while elements are appended: the container holds them by pointer.
  CCadElement* endElement = atEnd.index >= 0 ? c_.GetAt(atEnd.index) : nullptr;
  CCadElement* startElement = atStart.index >= 0 ? c_.GetAt(atStart.index) : nullptr;
  const bool replace = source->GetType() != kTypePolyline;
  CCadElement* p = replace ? NewPolylineFor(*source) : source;
  if (!p) return 0;
  if (!replace) Record(*p);
  int taken = 0;
  if (endElement && AppendCandidate(*p, *endElement, false, atEnd.end == 1)) {
    Remove(*endElement);
    ++taken;
  }
  if (startElement && AppendCandidate(*p, *startElement, true, atStart.end == 1)) {
    Remove(*startElement);
    ++taken;
    if (close) CloseOnStart(*p);
  }
  if (!replace) return taken;
  if (taken == 0) {
    c_.RemoveById(p->GetId());  // the new polyline took nothing in: the drawing stays as it was
    return 0;
  }
  Remove(*source);
  return taken;
}

}  // namespace

bool TakesPartInJoin(CCadElement& element) {
  return !element.IsErased() && IsJoinableType(element.GetType()) && element.GetCurve() && !element.IsClosed();
}

void FindTouchingEnds(const CVessaCurvesBase& container, double t, const CRettangolo& extents, int i,
                      TouchingEnd& atStart, TouchingEnd& atEnd, bool fromNext) {
  atStart = TouchingEnd{};
  atEnd = TouchingEnd{};
  CCadElement* element = container.GetAt(i);
  VessaPoint start{0, 0}, end{0, 0};
  if (!element || !EndsOf(*element, start, end)) return;
  double bestStart = t, bestEnd = t;
  const auto consider = [](const VessaPoint& mine, const VessaPoint& theirs, int index, int which, double& best,
                           TouchingEnd& match) {
    const double d = PointDistance(mine, theirs);
    if (d < best) best = d, match = TouchingEnd{index, which};
  };
  for (int j = fromNext ? i + 1 : 0; j < container.GetSize(); ++j) {
    CCadElement* candidate = container.GetAt(j);
    if (j == i || !TakesPartInJoin(*candidate)) continue;
    CRettangolo common;
    if (!common.SetIntersection(extents, GrownExtents(*candidate, t))) continue;
    VessaPoint cs{0, 0}, ce{0, 0};
    if (!EndsOf(*candidate, cs, ce)) continue;
    consider(start, cs, j, 0, bestStart, atStart);
    consider(start, ce, j, 1, bestStart, atStart);
    consider(end, cs, j, 0, bestEnd, atEnd);
    consider(end, ce, j, 1, bestEnd, atEnd);
    if (atStart.index >= 0 && atEnd.index >= 0) return;
  }
}

bool AppendTouchingElement(CCadElement& p, CCadElement& q, bool reverseP, bool reverseQ) {
  PathVertexList head, tail;
  if (p.GetType() != kTypePolyline || !IsAppendableType(q.GetType())) return false;
  if (!head.ReadFrom(p.GetCurve()) || head.IsEmpty() || !ReadVertices(q, tail)) return false;
  if (reverseP) head = Reversed(head);
  if (reverseQ) tail = Reversed(tail);
  head.Reserve(head.GetCount() + tail.GetCount());
  for (int k = 1; k < tail.GetCount(); ++k) head.AddBulge(tail.Point(k), tail[k - 1].bulge);
  VessaCurvePtr joined = head.ToCurve();
  if (!joined) return false;
  p.SetCurve(std::move(joined), kTypePolyline);
  p.SetModifiedFlag(true);
  return true;
}

int JoinTouching(CVessaCurves& container, double t, CUndoDisegno* undo) {
  Joiner joiner(container, undo);
  int taken = 0;
  for (int i = 0; i < container.GetSize() - 1;) {
    CCadElement& element = *container.GetAt(i);
    if (!TakesPartInJoin(element)) {
      ++i;
      continue;
    }
    TouchingEnd atStart, atEnd;
    FindTouchingEnds(container, t, GrownExtents(element, t), i, atStart, atEnd, true);
    bool close = false;
    if (atStart.index >= 0 && atStart.index == atEnd.index) {
      // One element touches both ends: with its two ends it closes a loop; with one end it is
      // taken in once.
      close = atStart.end != atEnd.end;
      atEnd = TouchingEnd{};
    }
    const int joined = atStart.index >= 0 || atEnd.index >= 0 ? joiner.JoinAt(i, atStart, atEnd, close) : 0;
    // The scan stays at i while something was taken in: a polyline left in place grows on, and one
    // that replaced element i is met again at the end of the container.
    if (joined == 0) ++i;
    taken += joined;
  }
  return taken;
}
