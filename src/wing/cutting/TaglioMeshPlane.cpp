// Mesh cutting by the plane y = c: the crossing triangles get their cut segment, the pieces on the
// kept side stay, and the open border left in the plane is chained into loops and filled with
// flat faces.
#include <cmath>
#include <vector>

#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Intersections3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/tessellation/Tessellate.h"

namespace meshcut {

namespace {

constexpr int kEdges = 3;
// A closed triangle loop holds its 3 corners and the closing point.
constexpr int kTrianglePoints = 4;

bool AreEqual(const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) < kCoplanarTolerance; }

struct Edge {
  CPunto3D start, end;
  bool used = false;
};

// Joins the first unused edge that touches the loop; false when none does.
bool JoinOneEdge(std::vector<Edge>& edges, CPoligono3D& loop) {
  for (Edge& e : edges) {
    if (e.used) continue;
    const CPunto3D first = *loop.GetAt(0);
    const CPunto3D last = *loop.GetAt(loop.GetSize() - 1);
    if (AreEqual(e.start, first))
      loop.InserisciAt(0, e.end);
    else if (AreEqual(e.start, last))
      loop.Aggiungi(e.end);
    else if (AreEqual(e.end, first))
      loop.InserisciAt(0, e.start);
    else if (AreEqual(e.end, last))
      loop.Aggiungi(e.start);
    else
      continue;
    e.used = true;
    return true;
  }
  return false;
}

// Chains the edges into closed loops; a chain that cannot be closed is dropped.
void ChainLoops(std::vector<Edge>& edges, CArrayPoligoni3D& loops) {
  for (Edge& seed : edges) {
    if (seed.used) continue;
    seed.used = true;
    // Taken end first: the loop runs against the kept triangles, so its faces look out of the cut.
    auto loop = std::make_unique<CPoligono3D>();
    loop->Aggiungi(seed.end);
    loop->Aggiungi(seed.start);
    bool closed = false;
    while (!closed && JoinOneEdge(edges, *loop)) closed = AreEqual(*loop->GetAt(0), *loop->GetAt(loop->GetSize() - 1));
    if (closed) loops.Aggiungi(std::move(loop));
  }
}

void AggiungiTriangolo(CArrayOggetti3D& result, const CPoligono3D& loop) {
  CTriangolo3D* t = result.AggiungiNuovo();
  for (int i = 0; i < kEdges; ++i) t->v[i] = *loop.GetAt(i);
}

bool TriangulateLoop(CArrayOggetti3D& result, const CPoligono3D& loop, bool forceConvex) {
  if (loop.GetSize() == kTrianglePoints) {
    AggiungiTriangolo(result, loop);
    return true;
  }
  CTassellatore3D tess;
  if (!tess.Triangola(loop, nullptr, forceConvex)) return false;
  result.Accoda(tess.TriangoliTassellati());
  return true;
}

}  // namespace

int CutWithPlane(CArrayTriangoliTaglio3D& list, double c) {
  const CPunto3D point(0.0, c, 0.0), normal(0.0, 1.0, 0.0);
  constexpr int kSegmentPoints = 2;
  int crossing = 0;
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *list.GetAt(i);
    const CBox3D& box = t.GetBox();
    if (box.ymin > c || box.ymax < c) continue;
    CArrayPunti3D points;
    for (int e = 0; e < kEdges; ++e) IntersecaSegmentoPiano(t.v[e], t.v[(e + 1) % kEdges], point, normal, points);
    EliminaDoppiOltreDue(points);
    if (points.GetSize() != kSegmentPoints) continue;
    t.AggiungiInterno(*points.GetAt(0), *points.GetAt(1), true);
    ++crossing;
  }
  return crossing;
}

void KeepSide(CArrayTriangoliTaglio3D& list, double c, int side, CArrayOggetti3D& result) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangoloTaglio3D& t = *list.GetAt(i);
    if (t.HaVerticiCoincidenti()) continue;
    const bool above = t.GetBaricentro().y > c;
    if (above == (side != 0)) CopyRecordVertices(result, t);
  }
  list.RemoveAll();
}

bool CloseCut(CArrayOggetti3D& result, double c, int& loopCount) {
  CMappaSpigoli3D map;
  map.Costruisci(result);
  CArrayPunti3D starts, ends;
  map.RaccogliBordi(starts, ends);
  std::vector<Edge> edges;
  for (int i = 0; i < starts.GetSize(); ++i) {
    const CPunto3D& s = *starts.GetAt(i);
    const CPunto3D& e = *ends.GetAt(i);
    if (std::fabs(s.y - c) < kCoplanarTolerance && std::fabs(e.y - c) < kCoplanarTolerance) edges.push_back({s, e});
  }
  CArrayPoligoni3D loops;
  ChainLoops(edges, loops);
  loopCount = loops.GetSize();
  if (loopCount == 1) return TriangulateLoop(result, *loops.GetAt(0), true);
  CArrayPoligoni3D lone;
  if (loopCount > 1) loops.SeparaSemplici(lone);
  for (int i = 0; i < lone.GetSize(); ++i)
    if (!TriangulateLoop(result, *lone.GetAt(i), false)) return false;
  if (loops.GetSize() == 0) return true;
  CTassellatore3D tess;
  if (!tess.TriangolaConBuchi(loops, nullptr)) return false;
  result.Accoda(tess.TriangoliTassellati());
  return true;
}

}  // namespace meshcut
