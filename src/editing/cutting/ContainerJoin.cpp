// Joining touching elements: the touching-ends search, the append of one element's vertices to a
// polyline, and the container walk that grows each polyline until nothing more touches it, which
// finds the candidates of each element through a hash grid of element ends.
#include "editing/cutting/ContainerJoin.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Point.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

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
  if (VessaSameVertex(v.Last(), first)) {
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
    const double d = VessaPointDistance(mine, theirs);
    if (d < best) best = d, match = m;
  }

  VessaPoint start_{0, 0}, end_{0, 0};
  bool valid_;
  double bestStart_, bestEnd_, t_;
  CRettangolo extents_;
};

// The ends of the elements that take part in a join, in a hash grid of square cells kCellReach
// tolerances wide: the ends within t of a point lie in the cells the square of side 2 t about it
// meets, one or two along each axis. During
// a join no element changes its place in the array (those taken in are erased, or removed only
// when the join ends; a polyline the join makes is appended), so elements are known by their
// index, which is also the order a walk over the array would meet them in. The join tells the
// index of every element it changes or takes in.
class EndIndex {
 public:
  EndIndex(const CVessaCurvesBase& container, double t) : container_(container), t_(t), cell_(kCellReach * t) {
    entries_.reserve(static_cast<std::size_t>(container.GetSize()));
    cells_.reserve(2 * static_cast<std::size_t>(container.GetSize()));
    for (int i = 0; i < container.GetSize(); ++i) Add(i);
  }
  // Files the element at index i at its current ends (an element just appended gets its entry).
  void Add(int i) {
    if (static_cast<std::size_t>(i) >= entries_.size()) entries_.resize(static_cast<std::size_t>(i) + 1);
    Entry& entry = entries_[static_cast<std::size_t>(i)];
    entry.indexed = false;
    CCadElement* e = container_.GetAt(i);
    VessaPoint a{0, 0}, b{0, 0};
    if (!e || !TakesPartInJoin(*e) || !EndsOf(*e, a, b)) return;
    entry.keys[0] = Key(a);
    entry.keys[1] = Key(b);
    entry.indexed = true;
    cells_[entry.keys[0]].push_back(i);
    if (entry.keys[1] != entry.keys[0]) cells_[entry.keys[1]].push_back(i);
  }
  void Update(int i) {
    Unindex(i);
    Add(i);
  }
  void Unindex(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= entries_.size()) return;
    Entry& entry = entries_[static_cast<std::size_t>(i)];
    if (!entry.indexed) return;
    for (const std::uint64_t key : entry.keys) {
      const auto cell = cells_.find(key);
      if (cell == cells_.end()) continue;
      std::erase(cell->second, i);
      if (cell->second.empty()) cells_.erase(cell);
    }
    entry.indexed = false;
  }
  // Offers the search every element after index i with an end near one of the search's ends, in
  // array order.
  void Search(int i, TouchSearch& search) {
    found_.clear();
    for (const VessaPoint& p : {search.Start(), search.End()}) Collect(p, i);
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    for (const int j : found_)
      if (search.Consider(*container_.GetAt(j), j)) return;
  }

 private:
  struct Entry {
    std::uint64_t keys[2] = {0, 0};
    bool indexed = false;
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

  void Collect(const VessaPoint& p, int after) {
    const std::int64_t x0 = CellOf(p.x - t_, cell_), x1 = CellOf(p.x + t_, cell_);
    const std::int64_t y0 = CellOf(p.y - t_, cell_), y1 = CellOf(p.y + t_, cell_);
    for (std::int64_t cx = x0; cx <= x1; ++cx)
      for (std::int64_t cy = y0; cy <= y1; ++cy) {
        const auto cell = cells_.find(Pack(cx, cy));
        if (cell == cells_.end()) continue;
        for (const int j : cell->second)
          if (j > after) found_.push_back(j);
      }
  }

  // Cells this many tolerances wide: a square of side 2 t meets one cell along an axis half the
  // time and two the other half, and few ends share a cell.
  static constexpr double kCellReach = 4.0;

  const CVessaCurvesBase& container_;
  double t_, cell_;
  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
  std::vector<int> found_;
};

// One join: the polyline at index i (made when i is no polyline), the elements found appended and
// removed, or erased through undo.
class Joiner {
 public:
  Joiner(CVessaCurves& container, CUndoDisegno* undo, EndIndex& index) : c_(container), undo_(undo), index_(index) {}

  // Returns the number of elements taken in; 0 when nothing could be appended.
  int JoinAt(int i, const TouchSearch::Match& atStart, const TouchSearch::Match& atEnd, bool close);
  // Without undo the elements taken in stay in the array, out of the index, until Finish removes
  // them all at once: one by one, each removal moved the rest of the array.
  bool IsRemoved(int i) const {
    return static_cast<std::size_t>(i) < removed_.size() && removed_[static_cast<std::size_t>(i)];
  }
  void Finish() {
    if (std::find(removed_.begin(), removed_.end(), true) != removed_.end()) c_.RemoveIndexes(removed_);
    removed_.clear();
  }

 private:
  void Record(CCadElement& e) {
    if (undo_ && e.GetId() <= undo_->GetFirstId() && recorded_.insert(e.GetId()).second)
      undo_->RecordElement(e, kUndoRecordHint);
  }
  void Remove(int i) {
    index_.Unindex(i);
    CCadElement& e = *c_.GetAt(i);
    if (!undo_) {
      if (removed_.size() <= static_cast<std::size_t>(i)) removed_.resize(static_cast<std::size_t>(i) + 1, false);
      removed_[static_cast<std::size_t>(i)] = true;
      return;
    }
    Record(e);
    c_.EraseAt(i, undo_->GetEraseNumber(), undo_->ReErasedIds());
  }
  int NewPolylineFor(CCadElement& e);

  CVessaCurves& c_;
  CUndoDisegno* undo_;
  EndIndex& index_;
  std::set<std::int32_t> recorded_;
  std::vector<bool> removed_;
};

int Joiner::NewPolylineFor(CCadElement& e) {
  PathVertexList v;
  if (!ReadVertices(e, v)) return -1;
  VessaCurvePtr path = v.ToCurve();
  if (!path) return -1;
  const int index =
      c_.AddElement(e.GetLayer(), e.GetColor(), e.GetLinetype(), e.GetLineweight(), e.GetLinetypeScale(), path.get());
  if (!c_.GetAt(index)) return -1;
  index_.Add(index);
  return index;
}

int Joiner::JoinAt(int i, const TouchSearch::Match& atStart, const TouchSearch::Match& atEnd, bool close) {
  // Pointers stay valid while elements are appended: the container holds them by pointer.
  CCadElement& source = *c_.GetAt(i);
  const bool replace = source.GetType() != kTypePolyline;
  const int at = replace ? NewPolylineFor(source) : i;
  if (at < 0) return 0;
  CCadElement& p = *c_.GetAt(at);
  if (!replace) Record(p);
  int taken = 0;
  if (atEnd.element && AppendCandidate(p, *atEnd.element, false, atEnd.end == 1)) {
    Remove(atEnd.index);
    ++taken;
  }
  if (atStart.element && AppendCandidate(p, *atStart.element, true, atStart.end == 1)) {
    Remove(atStart.index);
    ++taken;
    if (close) CloseOnStart(p);
  }
  if (taken > 0) index_.Update(at);
  if (!replace) return taken;
  if (taken == 0) {
    index_.Unindex(at);
    c_.RemoveAt(at);  // the new polyline, last in the array, took nothing in: the drawing stays as it was
    return 0;
  }
  Remove(i);
  return taken;
}

}  // namespace

bool editing::TakesPartInJoin(CCadElement& element) {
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
    if (joiner.IsRemoved(i) || !TakesPartInJoin(element)) {
      ++i;
      continue;
    }
    TouchSearch search(element, t, GrownExtents(element, t));
    if (search.Valid()) index.Search(i, search);
    TouchSearch::Match atStart = search.atStart, atEnd = search.atEnd;
    bool close = false;
    if (atStart.element && atStart.element == atEnd.element) {
      // One element touches both ends: with its two ends it closes a loop; with one end it is
      // taken in once.
      close = atStart.end != atEnd.end;
      atEnd = TouchSearch::Match{};
    }
    const int joined = atStart.element || atEnd.element ? joiner.JoinAt(i, atStart, atEnd, close) : 0;
    // The scan stays at i while something was taken in: a polyline left in place grows on, and one
    // that replaced element i is met again at the end of the container.
    if (joined == 0) ++i;
    taken += joined;
  }
  joiner.Finish();
  return taken;
}
