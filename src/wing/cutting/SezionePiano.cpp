// The plane section of a triangle surface: one cut segment per crossed triangle, repeated segments
// dropped, the rest chained into open polylines or closed loops by nearest end points.
#include "kernel/Tolerance.h"
#include "wing/cutting/SezionePiano.h"

#include <limits>

#include "wing/geometry3d/Intersections3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/stl/StlFile.h"

namespace {

// A closed loop needs more points than this (the closing repeat included) to bound an area.
constexpr int kMinimoPuntiAnello = 3;
// Below this many cut segments the plane only grazes the surface.
constexpr int kMinimoSegmenti = 2;

bool Chiuso(const CPoligono3D& p) {
  return p.GetSize() > 1 && p.GetAt(0)->DistanzaManhattan(*p.GetAt(p.GetSize() - 1)) < tolerance::kZeroLength;
}

}  // namespace

bool CSezionePiano::Sezione(const CStlParte& part, const CPunto3D& point, CArrayPoligoni3D& out,
                            ModoConcatenamento mode) {
  parte = &part;
  risultato = &out;
  puntoPiano = point;
  normalePiano = CPunto3D(0.0, 1.0, 0.0);
  out.DeleteAllObjects();
  inizi.RemoveAll();
  fini.RemoveAll();
  const CArrayOggetti3D& list = part.m_Triangoli;
  for (int i = 0; i < list.GetSize(); ++i) {
    CPunto3D a, b;
    if (!IntersecaTriangoloPiano(*list.GetAt(i), puntoPiano, normalePiano, a, b)) continue;
    inizi.Aggiungi(a);
    fini.Aggiungi(b);
  }
  if (inizi.GetSize() <= kMinimoSegmenti) return false;
  EliminaSegmentiDoppi();
  if (mode == ModoConcatenamento::CatenaAperta)
    ConcatenaAperte();
  else
    ConcatenaChiuse();
  return true;
}

void CSezionePiano::RimuoviSegmento(int i) {
  inizi.RemoveAt(i);
  fini.RemoveAt(i);
}

void CSezionePiano::EliminaSegmentiDoppi() {
  // A segment on an edge shared by two crossed triangles comes once from each of them.
  for (int k = 1; k < inizi.GetSize();) {
    const CPunto3D &s = *inizi.GetAt(k), &e = *fini.GetAt(k);
    bool repeated = false;
    for (int j = 0; j < k && !repeated; ++j) {
      const CPunto3D &s0 = *inizi.GetAt(j), &e0 = *fini.GetAt(j);
      const auto same = [](const CPunto3D& a, const CPunto3D& b) { return a.DistanzaManhattan(b) < tolerance::kZeroLength; };
      repeated = (same(s, s0) && same(e, e0)) || (same(s, e0) && same(e, s0));
    }
    if (repeated)
      RimuoviSegmento(k);
    else
      ++k;
  }
}

void CSezionePiano::ConcatenaAperte() {
  while (inizi.GetSize() > 0) {
    CPoligono3D& chain = *risultato->AggiungiNuovo();
    chain.Aggiungi(*inizi.GetAt(0));
    chain.Aggiungi(*fini.GetAt(0));
    RimuoviSegmento(0);
    while (!Chiuso(chain) && inizi.GetSize() > 0) {
      // The nearest segment end to either end of the chain; the chain's last point first.
      double best = std::numeric_limits<double>::max();
      int bestSegment = -1;
      bool bestIsStart = false, atLast = false;
      for (int k = 0; k < inizi.GetSize(); ++k) {
        for (const bool isStart : {true, false}) {
          const CPunto3D& p = isStart ? *inizi.GetAt(k) : *fini.GetAt(k);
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
      const CPunto3D other = bestIsStart ? *fini.GetAt(bestSegment) : *inizi.GetAt(bestSegment);
      if (atLast)
        chain.Aggiungi(other);
      else
        chain.InserisciAt(0, other);
      RimuoviSegmento(bestSegment);
    }
  }
}

void CSezionePiano::ConcatenaChiuse() {
  while (inizi.GetSize() > 0) {
    CPoligono3D& loop = *risultato->AggiungiNuovo();
    loop.Aggiungi(*inizi.GetAt(0));
    loop.Aggiungi(*fini.GetAt(0));
    RimuoviSegmento(0);
    while (!Chiuso(loop) && inizi.GetSize() > 0) {
      const CPunto3D& last = *loop.GetAt(loop.GetSize() - 1);
      double best = std::numeric_limits<double>::max();
      int bestSegment = 0;
      bool bestIsStart = true;
      for (int k = 0; k < inizi.GetSize(); ++k) {
        for (const bool isStart : {true, false}) {
          const double d = (isStart ? *inizi.GetAt(k) : *fini.GetAt(k)).Distanza(last);
          if (d < best) {
            best = d;
            bestSegment = k;
            bestIsStart = isStart;
          }
        }
      }
      loop.Aggiungi(bestIsStart ? *fini.GetAt(bestSegment) : *inizi.GetAt(bestSegment));
      RimuoviSegmento(bestSegment);
    }
    if (!Chiuso(loop) || loop.GetSize() <= kMinimoPuntiAnello) risultato->RemoveLast();
  }
}
