// Joining touching elements: the touching-ends search, the append of one element's vertices to a
// polyline, and the container walk that grows each polyline until nothing more touches it, which
// finds the candidates of each element through a hash grid of element ends.
#include "editing/ContainerJoin.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/EditingTolerances.h"
#include "editing/ElementTransform.h"
#include "editing/PathVertexList.h"
#include "kernel/Evaluate.h"

namespace {

// Records per element the undo step's first memory file is sized for.
constexpr int kUndoRecordHint = 16;

// The open curves a join can chain.
constexpr drawing::PerTypeTable<bool> kJoinable{{
    {{kTypeLine, kTypeArc, kTypePolyline, kTypeSpline, kTypeEllipticalArc}, true},
    {{kTypeConstructionLine, kTypeRay, kTypeCircle, kTypeEllipse, kTypePoint, kTypeSmartShape, kTypeRegion, kTypeText,
      kTypeCurveText, kTypeRichText, kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     false},
    {drawing::kDimensionTypes, false},
}};

bool IsJoinableType(int type) { return kJoinable[type]; }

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

// The running search for the elements nearest to an element's two ends, candidate by candidate
// in container order: a later candidate replaces a match only when strictly nearer.
class TouchSearch {
 public:
  struct Match {
    CCadElement* element = nullptr;
    int index = -1;
    int end = 0;
  };

  TouchSearch(CCadElement& element, double t, const CRettangolo& extents)
      : valid_(EndsOf(element, start_, end_)), bestStart_(t), bestEnd_(t), t_(t), extents_(extents) {}
  bool Valid() const { return valid_; }
  const VessaPoint& Start() const { return start_; }
  const VessaPoint& End() const { return end_; }
  // True once both ends have a match, which ends the search.
  bool Consider(CCadElement& candidate, int index) {
    if (!TakesPartInJoin(candidate)) return false;
    CRettangolo common;
    if (!common.SetIntersection(extents_, GrownExtents(candidate, t_))) return false;
    VessaPoint cs{0, 0}, ce{0, 0};
    if (!EndsOf(candidate, cs, ce)) return false;
    Offer(start_, cs, {&candidate, index, 0}, bestStart_, atStart);
    Offer(start_, ce, {&candidate, index, 1}, bestStart_, atStart);
    Offer(end_, cs, {&candidate, index, 0}, bestEnd_, atEnd);
    Offer(end_, ce, {&candidate, index, 1}, bestEnd_, atEnd);
    return atStart.element && atEnd.element;
  }

  Match atStart, atEnd;

 private:
  static void Offer(const VessaPoint& mine, const VessaPoint& theirs, const Match& m, double& best, Match& match) {
    const double d = PointDistance(mine, theirs);
    if (d < best) best = d, match = m;
  }

  VessaPoint start_{0, 0}, end_{0, 0};
  bool valid_;
  double bestStart_, bestEnd_, t_;
  CRettangolo extents_;
};

// The ends of the elements that take part in a join, in a hash grid whose cells are no smaller
// than the tolerance, so every end within t of a point lies in the 3 x 3 cells around it. Each
// element keeps a rank that follows the container's order (a polyline the join makes is appended
// to the container and ranks above all), so candidates are tried in the order a walk over the
// array would meet them. The join tells the index of every element it changes, erases or deletes.
class EndIndex {
 public:
  EndIndex(const CVessaCurvesBase& container, double t) : cell_(t) {
    for (int i = 0; i < container.GetSize(); ++i) Add(*container.GetAt(i));
  }
  // A new element gets the next rank; one already known is indexed at its current ends.
  void Add(CCadElement& e) {
    auto [it, added] = entries_.try_emplace(&e, Entry{nextRank_, {0, 0}, false});
    if (added) ++nextRank_;
    VessaPoint a{0, 0}, b{0, 0};
    if (!TakesPartInJoin(e) || !EndsOf(e, a, b)) return;
    it->second.keys[0] = Key(a);
    it->second.keys[1] = Key(b);
    it->second.indexed = true;
    cells_[it->second.keys[0]].push_back(&e);
    if (it->second.keys[1] != it->second.keys[0]) cells_[it->second.keys[1]].push_back(&e);
  }
  void Update(CCadElement& e) {
    Unindex(e);
    Add(e);
  }
  // Before the element is deleted: its address may be given to a new element.
  void Forget(CCadElement& e) {
    Unindex(e);
    entries_.erase(&e);
  }
  void Unindex(CCadElement& e) {
    const auto it = entries_.find(&e);
    if (it == entries_.end() || !it->second.indexed) return;
    for (const std::uint64_t key : it->second.keys) {
      const auto cell = cells_.find(key);
      if (cell == cells_.end()) continue;
      std::erase(cell->second, &e);
      if (cell->second.empty()) cells_.erase(cell);
    }
    it->second.indexed = false;
  }
  // Offers the search every element ranked after e with an end near one of e's ends, by rank.
  void Search(CCadElement& e, TouchSearch& search) {
    const auto self = entries_.find(&e);
    if (self == entries_.end()) return;
    found_.clear();
    for (const VessaPoint& p : {search.Start(), search.End()}) Collect(p, self->second.rank);
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const auto& ranked : found_)
      if (search.Consider(*ranked.second, -1)) return;
  }

 private:
  struct Entry {
    std::int64_t rank;
    std::uint64_t keys[2];
    bool indexed;
  };

  static std::int64_t CellOf(double v, double cell) {
    const double q = std::floor(v / cell);
    // Far or broken coordinates share the outermost cells: more candidates, never fewer.
    constexpr double kLimit = 1 << 30;
    if (!(q > -kLimit)) return q != q ? 0 : static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(std::min(q, kLimit));
  }
  static std::uint64_t Pack(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx + (std::int64_t{1} << 31)) << 32) |
           static_cast<std::uint32_t>(cy + (std::int64_t{1} << 31));
  }
  std::uint64_t Key(const VessaPoint& p) const { return Pack(CellOf(p.x, cell_), CellOf(p.y, cell_)); }

  void Collect(const VessaPoint& p, std::int64_t after) {
    const std::int64_t cx = CellOf(p.x, cell_), cy = CellOf(p.y, cell_);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto cell = cells_.find(Pack(cx + dx, cy + dy));
        if (cell == cells_.end()) continue;
        for (CCadElement* candidate : cell->second) {
          const std::int64_t rank = entries_.find(candidate)->second.rank;
          if (rank > after) found_.emplace_back(rank, candidate);
        }
      }
  }

  double cell_;
  std::int64_t nextRank_ = 0;
  std::unordered_map<const CCadElement*, Entry> entries_;
  std::unordered_map<std::uint64_t, std::vector<CCadElement*>> cells_;
  std::vector<std::pair<std::int64_t, CCadElement*>> found_;
};

// One join: the polyline at index i (made when i is no polyline), the elements found appended and
// removed, or erased through undo.
class Joiner {
 public:
  Joiner(CVessaCurves& container, CUndoDisegno* undo, EndIndex& index) : c_(container), undo_(undo), index_(index) {}

  // Returns the number of elements taken in; 0 when nothing could be appended.
  int JoinAt(CCadElement& source, const TouchSearch::Match& atStart, const TouchSearch::Match& atEnd, bool close);

 private:
  void Record(CCadElement& e) {
    if (undo_ && e.GetId() <= undo_->GetFirstId() && recorded_.insert(e.GetId()).second)
      undo_->RecordElement(e, kUndoRecordHint);
  }
  void Remove(CCadElement& e) {
    const std::int32_t id = e.GetId();
    if (!undo_) {
      index_.Forget(e);
      c_.RemoveById(id);
      return;
    }
    index_.Unindex(e);
    Record(e);
    c_.EraseById(id, undo_->GetEraseNumber(), undo_->ReErasedIds());
  }
  CCadElement* NewPolylineFor(CCadElement& e);

  CVessaCurves& c_;
  CUndoDisegno* undo_;
  EndIndex& index_;
  std::set<std::int32_t> recorded_;
};

CCadElement* Joiner::NewPolylineFor(CCadElement& e) {
  PathVertexList v;
  if (!ReadVertices(e, v)) return nullptr;
  VessaCurvePtr path = v.ToCurve();
  if (!path) return nullptr;
  const int index = c_.AddElement(e.GetLayer(), e.GetColor(), e.GetLinetype(), e.GetLineweight(),
                                  e.GetLinetypeScale(), path.get());
  CCadElement* added = c_.GetAt(index);
  if (added) index_.Add(*added);
  return added;
}

int Joiner::JoinAt(CCadElement& source, const TouchSearch::Match& atStart, const TouchSearch::Match& atEnd,
                   bool close) {
  // Pointers stay valid while elements are appended: the container holds them by pointer.
  CCadElement* endElement = atEnd.element;
  CCadElement* startElement = atStart.element;
  const bool replace = source.GetType() != kTypePolyline;
  CCadElement* p = replace ? NewPolylineFor(source) : &source;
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
  if (taken > 0) index_.Update(*p);
  if (!replace) return taken;
  if (taken == 0) {
    index_.Forget(*p);
    c_.RemoveById(p->GetId());  // the new polyline took nothing in: the drawing stays as it was
    return 0;
  }
  Remove(source);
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
  if (!element) return;
  TouchSearch search(*element, t, extents);
  if (!search.Valid()) return;
  for (int j = fromNext ? i + 1 : 0; j < container.GetSize(); ++j) {
    if (j != i && search.Consider(*container.GetAt(j), j)) break;
  }
  if (search.atStart.element) atStart = TouchingEnd{search.atStart.index, search.atStart.end};
  if (search.atEnd.element) atEnd = TouchingEnd{search.atEnd.index, search.atEnd.end};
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
  // No end is nearer than a tolerance that is not positive.
  if (!(t > 0)) return 0;
  EndIndex index(container, t);
  Joiner joiner(container, undo, index);
  int taken = 0;
  for (int i = 0; i < container.GetSize() - 1;) {
    CCadElement& element = *container.GetAt(i);
    if (!TakesPartInJoin(element)) {
      ++i;
      continue;
    }
    TouchSearch search(element, t, GrownExtents(element, t));
    if (search.Valid()) index.Search(element, search);
    TouchSearch::Match atStart = search.atStart, atEnd = search.atEnd;
    bool close = false;
    if (atStart.element && atStart.element == atEnd.element) {
      // One element touches both ends: with its two ends it closes a loop; with one end it is
      // taken in once.
      close = atStart.end != atEnd.end;
      atEnd = TouchSearch::Match{};
    }
    const int joined = atStart.element || atEnd.element ? joiner.JoinAt(element, atStart, atEnd, close) : 0;
    // The scan stays at i while something was taken in: a polyline left in place grows on, and one
    // that replaced element i is met again at the end of the container.
    if (joined == 0) ++i;
    taken += joined;
  }
  return taken;
}
