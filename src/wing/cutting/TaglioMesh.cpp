// CTaglioMesh entry points: difference, intersection and plane cut of closed triangle surfaces,
// run step by step on rounded working copies of the operands, the result packed into parts, and
// every failure (an exception, a failed triangulation, a Boolean result that is not a closed
// solid) reported with the output emptied.
#include "kernel/Tolerance.h"
#include "wing/cutting/TaglioMesh.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/Message.h"
#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/stl/StlFile.h"

namespace {

using meshcut::Lavoro;

// Connected pieces of fewer triangles cannot be closed solids and are dropped.
constexpr int kMinTriangoliPezzo = 4;
constexpr int kLati = 3;

constexpr const char* kTestoErrore = "The mesh operation failed: ";
constexpr const char* kTestoRitriangolazione = "a cut face could not be triangulated";
constexpr const char* kTestoNonChiuso = "its result is not a closed, outward surface";

// target = source's triangles, rounded to 10^-digits when asked.
void CopiaArrotondata(CArrayOggetti3D& target, const CArrayOggetti3D& source, bool round, int digits) {
  target.Copia(source);
  if (round) target.ArrotondaAGriglia(digits);
  target.Invalida();
}

// The connected pieces of list (triangles sharing an edge), in the order of their first triangle.
std::vector<CArrayOggetti3D> PezziConnessi(const CArrayOggetti3D& list) {
  CMappaSpigoli3D map;
  map.Costruisci(list);
  std::vector<int> piece(static_cast<std::size_t>(list.GetSize()), -1);
  std::vector<CArrayOggetti3D> pieces;
  for (int seed = 0; seed < list.GetSize(); ++seed) {
    if (piece[static_cast<std::size_t>(seed)] >= 0) continue;
    const int id = static_cast<int>(pieces.size());
    pieces.emplace_back();
    std::vector<int> pending{seed};
    piece[static_cast<std::size_t>(seed)] = id;
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      const CTriangolo3D& t = *list.GetAt(i);
      meshcut::CopiaVertici(pieces.back(), t);
      for (int e = 0; e < kLati; ++e) {
        int position = -1;
        if (!map.GetVicino(t.v[e], t.v[(e + 1) % kLati], &t, position) || position < 0) continue;
        if (piece[static_cast<std::size_t>(position)] >= 0) continue;
        piece[static_cast<std::size_t>(position)] = id;
        pending.push_back(position);
      }
    }
  }
  return pieces;
}

// One point computed from two triangle pairs (a crossing on an edge two triangles share) may come
// out a few units of the last digit apart, and the edge map's key grid can round the two copies
// to different keys: a seam opens. Vertices of the result this close (Manhattan) become one.
constexpr double kSaldatura = 1e-8;

void SaldaVertici(CArrayOggetti3D& list) {
  std::vector<CPunto3D*> points;
  points.reserve(static_cast<std::size_t>(list.GetSize()) * kLati);
  for (int i = 0; i < list.GetSize(); ++i)
    for (CPunto3D& p : list.GetAt(i)->v) points.push_back(&p);
  std::sort(points.begin(), points.end(), [](const CPunto3D* l, const CPunto3D* r) { return l->x < r->x; });
  std::vector<char> moved(points.size(), 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (moved[i]) continue;
    for (std::size_t j = i + 1; j < points.size() && points[j]->x - points[i]->x < kSaldatura; ++j) {
      if (moved[j] || points[j]->DistanzaManhattan(*points[i]) >= kSaldatura) continue;
      *points[j] = *points[i];
      moved[j] = 1;
    }
  }
  list.Invalida();
}

// A result part thinner than the zero length along an axis encloses nothing and is removed.
bool TroppoSottile(const CBox3D& box) {
  constexpr double kThin = tolerance::kZeroLength;
  return box.GetDimX() < kThin || box.GetDimY() < kThin || box.GetDimZ() < kThin;
}

}  // namespace

void CTaglioMesh::Inizia() {
  coppieIntersecanti_ = 0;
  coppieComplanari_ = 0;
  verificaFallita_ = MeshCheckResult();
  errore_.clear();
}

int CTaglioMesh::Fallisci(CArrayStlParti& output, const std::string& cause) {
  output.RemoveAll();
  errore_ = cause;
  if (m_MostraErrori)
    platform::ShowMessage(kTestoErrore + cause, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
  return 0;
}

void CTaglioMesh::Assembla(CArrayStlParti& output, CArrayOggetti3D& result, bool singlePart, std::string name) {
  SaldaVertici(result);
  std::vector<CArrayOggetti3D> pieces;
  if (singlePart) {
    pieces.push_back(std::move(result));
  } else {
    pieces = PezziConnessi(result);
    std::erase_if(pieces, [](const CArrayOggetti3D& p) { return p.GetSize() < kMinTriangoliPezzo; });
  }
  result.RemoveAll();
  output.RemoveAll();
  for (CArrayOggetti3D& piece : pieces) {
    CStlParte& part = *output.Aggiungi();
    part.m_Nome = name;
    part.m_Triangoli = std::move(piece);
    if (m_ArrotondaUscita) part.m_Triangoli.ArrotondaAGriglia(m_CifreUscita);
    part.m_Triangoli.Invalida();
    part.m_Triangoli.EliminaDegeneri();
    if (m_RiparaUscita) {
      CMappaSpigoli3D map;
      map.Costruisci(part.m_Triangoli);
      part.m_Triangoli.RiparaMaglia(map);
    }
    part.Reset();
  }
  for (int i = output.GetSize() - 1; i >= 0; --i)
    if (TroppoSottile(output.GetAt(i)->GetBox())) output.RemoveAt(i);
}

int CTaglioMesh::Booleana(int modo, const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  Inizia();
  try {
    Lavoro w;
    w.modo = modo == kModoDifferenza ? meshcut::Modo::kDifferenza : meshcut::Modo::kIntersezione;
    CStlParte wa, wb;
    CopiaArrotondata(wa.m_Triangoli, a.m_Triangoli, m_ArrotondaIngresso, m_CifreIngresso);
    CopiaArrotondata(wb.m_Triangoli, b.m_Triangoli, m_ArrotondaIngresso, m_CifreIngresso);
    if (wa.GetBox().Interseca(wb.GetBox())) {
      meshcut::Prepara(w, wa.m_Triangoli, wb.m_Triangoli);
      PassoEseguito(Passo::kPreparazione);
      meshcut::IntersecaListe(w);
      coppieIntersecanti_ = w.coppieIntersecanti;
      coppieComplanari_ = w.coppieComplanari;
      PassoEseguito(Passo::kIntersezione);
      if (coppieIntersecanti_ > 0) {
        if (!meshcut::Ritriangola(w.listaA) || !meshcut::Ritriangola(w.listaB))
          return Fallisci(output, kTestoRitriangolazione);
        PassoEseguito(Passo::kRitriangolazione);
        if (w.coppieComplanari > 0) meshcut::ClassificaComplanari(w);
        PassoEseguito(Passo::kComplanari);
      }
      // Without a single crossing one solid may still hold the other: the inside test tells.
      meshcut::Classifica(w.listaA, wb);
      meshcut::Classifica(w.listaB, wa);
      PassoEseguito(Passo::kClassificazione);
    }
    if (coppieIntersecanti_ == 0 && meshcut::TuttiFuori(w)) {
      // Solids apart: A minus B is A exactly, their common volume is empty.
      CArrayOggetti3D copy;
      copy.Copia(a.m_Triangoli);
      const std::string name = a.m_Nome;
      output.RemoveAll();
      if (w.modo == meshcut::Modo::kDifferenza) {
        CStlParte& part = *output.Aggiungi();
        part.m_Nome = name;
        part.m_Triangoli = std::move(copy);
      }
      return 1;
    }
    meshcut::Conserva(w);
    Assembla(output, w.risultato, singlePart, std::string(a.m_Nome));
    PassoEseguito(Passo::kAssemblaggio);
    // The parts are checked together: a cavity's walls are a part of their own facing inward.
    if (output.GetSize() == 0) return 1;
    CArrayOggetti3D all;
    for (int i = 0; i < output.GetSize(); ++i) all.Accoda(output.GetAt(i)->m_Triangoli);
    const MeshCheckResult check = CheckMesh(all);
    if (check.IsClosedOutward()) return 1;
    verificaFallita_ = check;
    return Fallisci(output, kTestoNonChiuso);
  } catch (const std::exception& e) {
    return Fallisci(output, e.what());
  }
}

int CTaglioMesh::Differenza(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  return Booleana(kModoDifferenza, a, b, output, singlePart);
}

int CTaglioMesh::Intersezione(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  return Booleana(kModoIntersezione, a, b, output, singlePart);
}

int CTaglioMesh::TaglioPiano(const CStlParte& a, double c, CArrayStlParti& output, int side, bool close) {
  Inizia();
  if (a.m_Triangoli.GetSize() == 0) {
    errore_ = "nothing to cut";
    return 0;
  }
  try {
    Lavoro w;
    w.modo = meshcut::Modo::kTaglioPiano;
    CArrayOggetti3D wa;
    CopiaArrotondata(wa, a.m_Triangoli, m_ArrotondaIngresso, m_CifreIngresso);
    for (int i = 0; i < wa.GetSize(); ++i) {
      const CTriangolo3D& t = *wa.GetAt(i);
      meshcut::AggiungiRecord(w.listaA, t.v[0], t.v[1], t.v[2]);
    }
    PassoEseguito(Passo::kPreparazione);
    coppieIntersecanti_ = meshcut::TagliaConPiano(w.listaA, c);
    PassoEseguito(Passo::kIntersezione);
    if (coppieIntersecanti_ == 0) {
      // The plane misses the part: all of it lies on the side of its first triangle's centre.
      const bool above = wa.GetAt(0)->GetBaricentro().y > c;
      CArrayOggetti3D copy;
      if (above == (side != kLatoSotto)) copy.Copia(a.m_Triangoli);
      const std::string name = a.m_Nome;
      output.RemoveAll();
      if (copy.GetSize() > 0) {
        CStlParte& part = *output.Aggiungi();
        part.m_Nome = name;
        part.m_Triangoli = std::move(copy);
      }
      return 1;
    }
    if (!meshcut::Ritriangola(w.listaA)) return Fallisci(output, kTestoRitriangolazione);
    PassoEseguito(Passo::kRitriangolazione);
    meshcut::ConservaLato(w.listaA, c, side, w.risultato);
    PassoEseguito(Passo::kClassificazione);
    // An open cut stays one part; a closed one is one part per filled loop.
    bool singlePart = true;
    if (close) {
      int loops = 0;
      if (!meshcut::ChiudiTaglio(w.risultato, c, loops)) return Fallisci(output, kTestoRitriangolazione);
      singlePart = loops == 1;
    }
    Assembla(output, w.risultato, singlePart, std::string(a.m_Nome));
    PassoEseguito(Passo::kAssemblaggio);
    return 1;
  } catch (const std::exception& e) {
    return Fallisci(output, e.what());
  }
}
