// The plane section of a triangle surface: one cut segment per crossed triangle, repeated segments
// dropped, the rest chained into open polylines or closed loops by nearest end points.
#include "wing/cutting/SezionePiano.h"
#include "kernel/Tolerance.h"

#include <limits>

#include "wing/geometry3d/Intersections3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/stl/StlFile.h"

namespace {

// A closed loop needs more points than this (the closing repeat included) to bound an area.
constexpr int kMinLoopPoints = 3;
// Below this many cut segments the plane only grazes the surface.
constexpr int kMinSegments = 2;

bool IsPolygonClosed(const CPoligono3D& p) {
  return p.GetSize() > 1 && p.GetAt(0)->DistanzaManhattan(*p.GetAt(p.GetSize() - 1)) < tolerance::kZeroLength;
}

}  // namespace

bool CSezionePiano::Sezione(const CStlParte& part, const CPunto3D& point, CArrayPoligoni3D& out, wing::ChainMode mode) {
  sourcePart = &part;
  output = &out;
  planePoint = point;
  planeNormal = CPunto3D(0.0, 1.0, 0.0);
  out.DeleteAllObjects();
  starts.RemoveAll();
  ends.RemoveAll();
  const CArrayOggetti3D& list = part.triangles_;
  for (int i = 0; i < list.GetSize(); ++i) {
    CPunto3D a, b;
    if (!IntersecaTriangoloPiano(*list.GetAt(i), planePoint, planeNormal, a, b)) continue;
    starts.Aggiungi(a);
    ends.Aggiungi(b);
  }
  if (starts.GetSize() <= kMinSegments) return false;
  RemoveDuplicateSegments();
  if (mode == wing::ChainMode::OpenChain)
    ChainOpen();
  else
    ChainClosed();
  return true;
}

void CSezionePiano::RimuoviSegmento(int i) {
  starts.RemoveAt(i);
  ends.RemoveAt(i);
}

void CSezionePiano::RemoveDuplicateSegments() {
  // A segment on an edge shared by two crossed triangles comes once from each of them.
  for (int k = 1; k < starts.GetSize();) {
    const CPunto3D &s = *starts.GetAt(k), &e = *ends.GetAt(k);
    bool repeated = false;
    for (int j = 0; j < k && !repeated; ++j) {
      const CPunto3D &s0 = *starts.GetAt(j), &e0 = *ends.GetAt(j);
      const auto same = [](const CPunto3D& a, const CPunto3D& b) {
        return a.DistanzaManhattan(b) < tolerance::kZeroLength;
      };
      repeated = (same(s, s0) && same(e, e0)) || (same(s, e0) && same(e, s0));
    }
    if (repeated)
      RimuoviSegmento(k);
    else
      ++k;
  }
}

void CSezionePiano::ChainOpen() {
  while (starts.GetSize() > 0) {
    CPoligono3D& chain = *output->AggiungiNuovo();
    chain.Aggiungi(*starts.GetAt(0));
    chain.Aggiungi(*ends.GetAt(0));
    RimuoviSegmento(0);
    while (!IsPolygonClosed(chain) && starts.GetSize() > 0) {
      // The nearest segment end to either end of the chain; the chain's last point first.
      double best = std::numeric_limits<double>::max();
      int bestSegment = -1;
      bool bestIsStart = false, atLast = false;
      for (int k = 0; k < starts.GetSize(); ++k) {
        for (const bool isStart : {true, false}) {
          const CPunto3D& p = isStart ? *starts.GetAt(k) : *ends.GetAt(k);
          for (const bool last : {true, false}) {
            const double d = p.Distanza(*chain.GetAt(last ? chain.GetSize() - 1 : 0));
            if (d < best) {
              best = d;
              bestSegment = k;
              bestIsStart = isStart;
              atLast = last;
            }
          }
        }
      }
      if (best >= tolerance::kZeroLength) break;
      const CPunto3D other = bestIsStart ? *ends.GetAt(bestSegment) : *starts.GetAt(bestSegment);
      if (atLast)
        chain.Aggiungi(other);
      else
        chain.InserisciAt(0, other);
      RimuoviSegmento(bestSegment);
    }
  }
}

void CSezionePiano::ChainClosed() {
  while (starts.GetSize() > 0) {
    CPoligono3D& loop = *output->AggiungiNuovo();
    loop.Aggiungi(*starts.GetAt(0));
    loop.Aggiungi(*ends.GetAt(0));
    RimuoviSegmento(0);
    while (!IsPolygonClosed(loop) && starts.GetSize() > 0) {
      const CPunto3D& last = *loop.GetAt(loop.GetSize() - 1);
      double best = std::numeric_limits<double>::max();
      int bestSegment = 0;
      bool bestIsStart = true;
      for (int k = 0; k < starts.GetSize(); ++k) {
        for (const bool isStart : {true, false}) {
          const double d = (isStart ? *starts.GetAt(k) : *ends.GetAt(k)).Distanza(last);
          if (d < best) {
            best = d;
            bestSegment = k;
            bestIsStart = isStart;
          }
        }
      }
      loop.Aggiungi(bestIsStart ? *ends.GetAt(bestSegment) : *starts.GetAt(bestSegment));
      RimuoviSegmento(bestSegment);
    }
    if (!IsPolygonClosed(loop) || loop.GetSize() <= kMinLoopPoints) output->RemoveLast();
  }
}
