// CTriangoloTaglio3D's segment lists (border, inner cut segments and point markers, merged) and
// the owning list of cut triangles.
#include <algorithm>

#include "drawing/values/PtrArray.h"
#include "drawing/values/Tolerances3D.h"
#include "wing/cutting/TriangoloTaglio3D.h"
#include "wing/geometry3d/Segments3D.h"

using wing3d::kPointEqual;

namespace {

// Closeness within a tolerance does not carry over: a may match b and b match c while a and c are
// too far apart to match.
bool Same(const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) < kPointEqual; }

// Only the size of starts is checked, so both lists must stay in step. On a bad index start and
// end keep their old values.
bool Get(const CArrayPunti3D& starts, const CArrayPunti3D& ends, int i, CPunto3D& start, CPunto3D& end) {
  if (i < 0 || i >= starts.GetSize()) return false;
  start = *starts.GetAt(i);
  end = *ends.GetAt(i);
  return true;
}

}  // namespace

bool CTriangoloTaglio3D::IsVertex(const CPunto3D& p) const { return Same(p, v[0]) || Same(p, v[1]) || Same(p, v[2]); }

void CTriangoloTaglio3D::AggiungiBordo(const CPunto3D& start, const CPunto3D& end) {
  edgeStarts_.Aggiungi(CPunto3D(start));
  edgeEnds_.Aggiungi(CPunto3D(end));
}

bool CTriangoloTaglio3D::GetBordo(int i, CPunto3D& start, CPunto3D& end) const {
  return Get(edgeStarts_, edgeEnds_, i, start, end);
}

// Hands out the list's own pointers instead of copies, so a write through them changes the border.
bool CTriangoloTaglio3D::GetBordo(int i, CPunto3D*& start, CPunto3D*& end) const {
  if (i < 0 || i >= ContaBordi()) return false;
  start = edgeStarts_.GetAt(i);
  end = edgeEnds_.GetAt(i);
  return true;
}

// Decides whether a cut segment adds anything to this triangle; start equal to end stands for a
// point marker.
bool CTriangoloTaglio3D::AccettaInterno(const CPunto3D& start, const CPunto3D& end, bool& pointOnEdge) const {
  pointOnEdge = false;
  // Only the same direction counts as a repeat, so the reverse of a stored segment can still be
  // accepted.
  for (int i = 0; i < ContaInterni(); ++i)
    if (Same(*innerStarts_.GetAt(i), start) && Same(*innerEnds_.GetAt(i), end)) return false;
  // Refuses a whole edge as well as a marker on a corner.
  if (IsVertex(start) && IsVertex(end)) return false;
  for (int e = 0; e < 3; ++e) {
    const CPunto3D& a = v[e];
    const CPunto3D& b = v[(e + 1) % 3];
    // Both ends must lie on the same edge to be refused here; a cut from one edge to another
    // passes all three rounds and is accepted below.
    if (!PuntoSuSegmento(start, a, b, wing3d::kSlack) || !PuntoSuSegmento(end, a, b, wing3d::kSlack)) continue;
    // Along an edge the border already holds it; only a point on the edge is new.
    if (start.DistanzaManhattan(end) >= kPointEqual) return false;
    pointOnEdge = true;
    return true;
  }
  return true;
}

// A cut from P to Q stored both ways gives the entries P-Q and Q-P. TracciaFacce uses up each
// entry once, so the faces on either side of the cut each need their own.
bool CTriangoloTaglio3D::AggiungiInterno(const CPunto3D& start, const CPunto3D& end, bool bothWays) {
  bool pointOnEdge = false;
  if (!AccettaInterno(start, end, pointOnEdge)) return false;
  innerStarts_.Aggiungi(CPunto3D(start));
  innerEnds_.Aggiungi(CPunto3D(end));
  // A point marker reversed is the same marker: storing it twice would make each copy look like
  // the end of another segment to EliminaPuntiSuperflui.
  if (bothWays && !pointOnEdge && !Same(start, end)) {
    innerStarts_.Aggiungi(CPunto3D(end));
    innerEnds_.Aggiungi(CPunto3D(start));
  }
  return true;
}

// A marker is an inner segment whose start and end coincide. It is left out where a corner or an
// inner segment's end already supplies the point.
void CTriangoloTaglio3D::AggiungiPunto(const CPunto3D& p) {
  if (IsVertex(p)) return;
  for (int i = 0; i < ContaInterni(); ++i)
    if (Same(*innerStarts_.GetAt(i), p) || Same(*innerEnds_.GetAt(i), p)) return;
  innerStarts_.Aggiungi(CPunto3D(p));
  innerEnds_.Aggiungi(CPunto3D(p));
}

bool CTriangoloTaglio3D::GetInterno(int i, CPunto3D& start, CPunto3D& end) const {
  return Get(innerStarts_, innerEnds_, i, start, end);
}

// The index is not checked here, so the caller must pass a valid one.
void CTriangoloTaglio3D::RimuoviInterno(int i) {
  innerStarts_.RemoveAt(i);
  innerEnds_.RemoveAt(i);
}

// The three merged lists share one index; every addition or removal must touch all of them.
void CTriangoloTaglio3D::AggiungiSegmento(const CPunto3D& start, const CPunto3D& end, std::uint32_t kind) {
  allStarts_.Aggiungi(CPunto3D(start));
  allEnds_.Aggiungi(CPunto3D(end));
  allKinds_.push_back(kind);
}

bool CTriangoloTaglio3D::GetSegmento(int i, CPunto3D& start, CPunto3D& end, std::uint32_t& kind) const {
  if (!Get(allStarts_, allEnds_, i, start, end)) return false;
  kind = allKinds_[static_cast<std::size_t>(i)];
  return true;
}

void CTriangoloTaglio3D::RimuoviSegmento(int i) {
  if (i < 0 || i >= ContaSegmenti()) return;
  allStarts_.RemoveAt(i);
  allEnds_.RemoveAt(i);
  allKinds_.erase(allKinds_.begin() + i);
}

// Border segments go in first because TracciaFacce starts each face at entry 0 and, with
// fromBorderOnly, stops once an inner segment stands there. Nothing is cleared beforehand, so a
// second call would append every segment again.
void CTriangoloTaglio3D::UnisciSegmenti() {
  for (int i = 0; i < ContaBordi(); ++i)
    AggiungiSegmento(*edgeStarts_.GetAt(i), *edgeEnds_.GetAt(i), wing::kEdgeSegment);
  for (int i = 0; i < ContaInterni(); ++i)
    AggiungiSegmento(*innerStarts_.GetAt(i), *innerEnds_.GetAt(i), wing::kInnerSegment);
}

void CTriangoloTaglio3D::EliminaPuntiSuperflui() {
  // From the back, so that of two markers on one point the first stays.
  for (int i = ContaInterni() - 1; i >= 0; --i) {
    const CPunto3D& p = *innerStarts_.GetAt(i);
    if (p.DistanzaManhattan(*innerEnds_.GetAt(i)) > kPointEqual) continue;
    for (int j = 0; j < ContaInterni(); ++j) {
      // Without j != i each marker would match itself and be removed.
      if (j != i && (Same(*innerStarts_.GetAt(j), p) || Same(*innerEnds_.GetAt(j), p))) {
        RimuoviInterno(i);
        // p refers to the entry just removed, so the scan must not go on using it.
        break;
      }
    }
  }
}

// Drops every marker, even one whose point no other segment holds. Going backwards keeps the
// indices still to be visited unchanged.
void CTriangoloTaglio3D::EliminaPunti() {
  for (int i = ContaInterni() - 1; i >= 0; --i)
    if (Same(*innerStarts_.GetAt(i), *innerEnds_.GetAt(i))) RimuoviInterno(i);
}

CTriangoloTaglio3D* CArrayTriangoliTaglio3D::GetAt(int i) const { return PtrArrayGetItem(triangles_, i); }

// The list owns the triangle, and growth does not move it, so the returned pointer survives later
// additions. The box is emptied so that GetBox measures again.
CTriangoloTaglio3D* CArrayTriangoliTaglio3D::AggiungiNuovo() {
  box_.Azzera();
  triangles_.push_back(std::make_unique<CTriangoloTaglio3D>());
  return triangles_.back().get();
}

void CArrayTriangoliTaglio3D::RemoveAll() {
  PtrArrayDeleteAll(triangles_);
  box_.Azzera();
}

// The box is computed on demand and kept; vertices changed after that are not noticed until
// AggiungiNuovo or RemoveAll empties it.
const CBox3D& CArrayTriangoliTaglio3D::GetBox() const {
  if (!box_.IsVuoto() || triangles_.empty()) return box_;
  const CPunto3D& first = triangles_.front()->v[0];
  // Starting from a real vertex keeps the origin out: x values 2, 5 and 3 give 2 to 5, where a
  // start at zero would give 0 to 5.
  CBox3D b{first.x, first.x, first.y, first.y, first.z, first.z};
  for (const auto& t : triangles_) {
    for (const CPunto3D& p : t->v) {
      b.xmin = std::min(b.xmin, p.x);
      b.xmax = std::max(b.xmax, p.x);
      b.ymin = std::min(b.ymin, p.y);
      b.ymax = std::max(b.ymax, p.y);
      b.zmin = std::min(b.zmin, p.z);
      b.zmax = std::max(b.zmax, p.z);
    }
  }
  box_ = b;
  return box_;
}
