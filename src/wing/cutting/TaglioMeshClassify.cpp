// Mesh cutting: which records of each operand lie inside the other solid. Coplanar overlaps are
// settled by their normals, the rest by the inside test of each record's centre; a value found
// spreads across shared edges to neighbours that must lie on the same side.
#include <cmath>
#include <vector>

#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/stl/StlFile.h"

namespace meshcut {

namespace {

constexpr int kLati = 3;
// The distance between two unit normals that point opposite ways.
constexpr double kNormaliOpposte = 2.0;

void CostruisciMappa(CMappaSpigoli3D& map, const CArrayTriangoliTaglio3D& list) {
  map.ImpostaFormati(list.GetBox());
  map.Alloca(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i) map.AggiungiTriangolo(list.GetAt(i), i);
}

// Whether a value may pass from t to its neighbour n: an uncut triangle passes it to any
// neighbour, a piece only within its own face group, a piece of no group to none.
bool Trasmette(const CTriangoloTaglio3D& t, const CTriangoloTaglio3D& n) {
  if (t.pezzo == 0) return true;
  return t.regione != kNessunGruppo && n.regione == t.regione;
}

// Gives start's value to every unclassified record reachable through the map.
void Diffondi(const CArrayTriangoliTaglio3D& list, const CMappaSpigoli3D& map, CTriangoloTaglio3D& start) {
  std::vector<CTriangoloTaglio3D*> pending{&start};
  const int value = Classe(start);
  while (!pending.empty()) {
    CTriangoloTaglio3D& t = *pending.back();
    pending.pop_back();
    for (int e = 0; e < kLati; ++e) {
      int position = -1;
      if (!map.GetVicino(t.v[e], t.v[(e + 1) % kLati], &t, position)) continue;
      CTriangoloTaglio3D* n = list.GetAt(position);
      if (!n || Classe(*n) != kNonClassificato || !Trasmette(t, *n)) continue;
      Classe(*n) = value;
      pending.push_back(n);
    }
  }
}

// The first cut-marked record of list that holds p in its plane.
CTriangoloTaglio3D* RecordSotto(const CArrayTriangoliTaglio3D& list, const CPunto3D& p) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D* t = list.GetAt(i);
    if (t->marcaTaglio != 0 && t->ContienePunto(p) && t->IsComplanare(p)) return t;
  }
  return nullptr;
}

// The values of a coplanar overlap, for the scanned record and the one under it, when their
// origin normals are equal (same) or opposite. In the difference B's records were reversed.
struct Esito {
  int own, other;
};
Esito EsitoComplanare(Modo modo, bool scanningA, bool same) {
  if (modo == Modo::kDifferenza) {
    if (same) return {kFuori, kFuori};
    return scanningA ? Esito{kDentro, kFuori} : Esito{kFuori, kDentro};
  }
  if (same) return scanningA ? Esito{kDentro, kFuori} : Esito{kFuori, kDentro};
  return {kFuori, kFuori};
}

void ScandisciComplanari(Modo modo, bool scanningA, const CArrayTriangoliTaglio3D& own,
                         const CMappaSpigoli3D& ownMap, const CArrayTriangoliTaglio3D& other,
                         const CMappaSpigoli3D& otherMap) {
  for (int i = 0; i < own.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *own.GetAt(i);
    if (t.marcaTaglio == 0 || Classe(t) != kNonClassificato) continue;
    CTriangoloTaglio3D* under = RecordSotto(other, t.GetBaricentro());
    if (!under) continue;
    const double d = t.normaleOrigine.Distanza(under->normaleOrigine);
    const bool same = d < kComplanare;
    if (!same && std::fabs(d - kNormaliOpposte) > kComplanare) continue;
    const Esito esito = EsitoComplanare(modo, scanningA, same);
    Classe(t) = esito.own;
    Diffondi(own, ownMap, t);
    if (Classe(*under) == kNonClassificato) {
      Classe(*under) = esito.other;
      Diffondi(other, otherMap, *under);
    }
  }
}

void Classifica(CArrayTriangoliTaglio3D& list, const CMappaSpigoli3D& map, const CStlParte& other, bool piecesToo) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *list.GetAt(i);
    if (Classe(t) != kNonClassificato || (!piecesToo && t.pezzo != 0) || t.IsDegenere()) continue;
    Classe(t) = other.PuntoInterno(t.GetBaricentro()) ? kDentro : kFuori;
    Diffondi(list, map, t);
  }
}

void Sposta(const CArrayTriangoliTaglio3D& list, int keep, CArrayOggetti3D& result) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (Classe(*list.GetAt(i)) == keep) CopiaVertici(result, *list.GetAt(i));
}

}  // namespace

void ClassificaComplanari(Lavoro& w) {
  CMappaSpigoli3D mapA, mapB;
  mapA.CostruisciDaMarcati(w.listaA);
  mapB.CostruisciDaMarcati(w.listaB);
  ScandisciComplanari(w.modo, true, w.listaA, mapA, w.listaB, mapB);
  ScandisciComplanari(w.modo, false, w.listaB, mapB, w.listaA, mapA);
}

void Classifica(CArrayTriangoliTaglio3D& list, const CStlParte& other) {
  CMappaSpigoli3D map;
  CostruisciMappa(map, list);
  Classifica(list, map, other, false);
  Classifica(list, map, other, true);
}

bool TuttiFuori(const Lavoro& w) {
  for (const CArrayTriangoliTaglio3D* list : {&w.listaA, &w.listaB})
    for (int i = 0; i < list->GetSize(); ++i)
      if (Classe(*list->GetAt(i)) == kDentro) return false;
  return true;
}

void Conserva(Lavoro& w) {
  const bool differenza = w.modo == Modo::kDifferenza;
  Sposta(w.listaA, differenza ? kFuori : kDentro, w.risultato);
  Sposta(w.listaB, kDentro, w.risultato);
  w.listaA.RemoveAll();
  w.listaB.RemoveAll();
}

}  // namespace meshcut
