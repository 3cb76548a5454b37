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

constexpr int kLati = 3;
// A closed triangle loop holds its 3 corners and the closing point.
constexpr int kPuntiTriangolo = 4;

bool Uguali(const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) < kComplanare; }

struct Lato {
  CPunto3D start, end;
  bool used = false;
};

// Joins the first unused edge that touches the loop; false when none does.
bool UnisciUnLato(std::vector<Lato>& edges, CPoligono3D& loop) {
  for (Lato& e : edges) {
    if (e.used) continue;
    const CPunto3D first = *loop.GetAt(0);
    const CPunto3D last = *loop.GetAt(loop.GetSize() - 1);
    if (Uguali(e.start, first))
      loop.InserisciAt(0, e.end);
    else if (Uguali(e.start, last))
      loop.Aggiungi(e.end);
    else if (Uguali(e.end, first))
      loop.InserisciAt(0, e.start);
    else if (Uguali(e.end, last))
      loop.Aggiungi(e.start);
    else
      continue;
    e.used = true;
    return true;
  }
  return false;
}

// Chains the edges into closed loops; a chain that cannot be closed is dropped.
void ConcatenaAnelli(std::vector<Lato>& edges, CArrayPoligoni3D& loops) {
  for (Lato& seed : edges) {
    if (seed.used) continue;
    seed.used = true;
    // Taken end first: the loop runs against the kept triangles, so its faces look out of the cut.
    auto loop = std::make_unique<CPoligono3D>();
    loop->Aggiungi(seed.end);
    loop->Aggiungi(seed.start);
    bool closed = false;
    while (!closed && UnisciUnLato(edges, *loop))
      closed = Uguali(*loop->GetAt(0), *loop->GetAt(loop->GetSize() - 1));
    if (closed) loops.Aggiungi(std::move(loop));
  }
}

void AggiungiTriangolo(CArrayOggetti3D& result, const CPoligono3D& loop) {
  CTriangolo3D* t = result.AggiungiNuovo();
  for (int i = 0; i < kLati; ++i) t->v[i] = *loop.GetAt(i);
}

bool TriangolaAnello(CArrayOggetti3D& result, const CPoligono3D& loop, bool forceConvex) {
  if (loop.GetSize() == kPuntiTriangolo) {
    AggiungiTriangolo(result, loop);
    return true;
  }
  CTassellatore3D tess;
  if (!tess.Triangola(loop, nullptr, forceConvex)) return false;
  result.Accoda(tess.TriangoliTassellati());
  return true;
}

}  // namespace

int TagliaConPiano(CArrayTriangoliTaglio3D& list, double c) {
  const CPunto3D point(0.0, c, 0.0), normal(0.0, 1.0, 0.0);
  constexpr int kPuntiSegmento = 2;
  int crossing = 0;
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *list.GetAt(i);
    const CBox3D& box = t.GetBox();
    if (box.ymin > c || box.ymax < c) continue;
    CArrayPunti3D points;
    for (int e = 0; e < kLati; ++e) IntersecaSegmentoPiano(t.v[e], t.v[(e + 1) % kLati], point, normal, points);
    EliminaDoppiOltreDue(points);
    if (points.GetSize() != kPuntiSegmento) continue;
    t.AggiungiInterno(*points.GetAt(0), *points.GetAt(1), true);
    ++crossing;
  }
  return crossing;
}

void ConservaLato(CArrayTriangoliTaglio3D& list, double c, int side, CArrayOggetti3D& result) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangoloTaglio3D& t = *list.GetAt(i);
    if (t.HaVerticiCoincidenti()) continue;
    const bool above = t.GetBaricentro().y > c;
    if (above == (side != 0)) CopiaVertici(result, t);
  }
  list.RemoveAll();
}

bool ChiudiTaglio(CArrayOggetti3D& result, double c, int& loopCount) {
  CMappaSpigoli3D map;
  map.Costruisci(result);
  CArrayPunti3D starts, ends;
  map.RaccogliBordi(starts, ends);
  std::vector<Lato> edges;
  for (int i = 0; i < starts.GetSize(); ++i) {
    const CPunto3D& s = *starts.GetAt(i);
    const CPunto3D& e = *ends.GetAt(i);
    if (std::fabs(s.y - c) < kComplanare && std::fabs(e.y - c) < kComplanare) edges.push_back({s, e});
  }
  CArrayPoligoni3D loops;
  ConcatenaAnelli(edges, loops);
  loopCount = loops.GetSize();
  if (loopCount == 1) return TriangolaAnello(result, *loops.GetAt(0), true);
  CArrayPoligoni3D lone;
  if (loopCount > 1) loops.SeparaSemplici(lone);
  for (int i = 0; i < lone.GetSize(); ++i)
    if (!TriangolaAnello(result, *lone.GetAt(i), false)) return false;
  if (loops.GetSize() == 0) return true;
  CTassellatore3D tess;
  if (!tess.TriangolaConBuchi(loops, nullptr)) return false;
  result.Accoda(tess.TriangoliTassellati());
  return true;
}

}  // namespace meshcut
