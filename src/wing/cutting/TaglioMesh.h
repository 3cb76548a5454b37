// CTaglioMesh: the solid operations of the mold code on closed triangle surfaces: difference and
// intersection of two parts, the cut of a part by a plane y = c, and the closed prisms extruded
// from a 2-D outline or a circle (mold blocks, reference-hole cylinders).
#pragma once
#include <string>

#include "wing/mesh/MeshCheck.h"

class CArrayOggetti3D;
class CArrayStlParti;
class CCadElement;
class CStlParte;

class CTaglioMesh {
 public:
  enum Modo { kModoNessuno = 0, kModoDifferenza = 1, kModoIntersezione = 2, kModoTaglioPiano = 3 };
  // Sides kept by the plane cut.
  static constexpr int kLatoSotto = 0;  // y <= c
  static constexpr int kLatoSopra = 1;  // y > c
  // The stages an operation passes, in order, as reported to PassoEseguito.
  enum class Passo { kPreparazione, kIntersezione, kRitriangolazione, kComplanari, kClassificazione, kAssemblaggio };

  // Settings (see the constructor's defaults): every vertex of the operands is rounded to a grid
  // of 10^-digits before the work, and of the result after it; the result's edge-map repair runs
  // only when asked; a failure by exception shows an error box when m_MostraErrori is on.
  bool m_ArrotondaIngresso = true;
  int m_CifreIngresso = 12;
  bool m_ArrotondaUscita = true;
  int m_CifreUscita = 12;
  bool m_RiparaUscita = false;
  bool m_MostraErrori = true;

  CTaglioMesh() = default;
  CTaglioMesh(const CTaglioMesh&) = delete;
  CTaglioMesh& operator=(const CTaglioMesh&) = delete;
  virtual ~CTaglioMesh() = default;

  // The closed solid a minus the closed solid b. The output's earlier parts are replaced by the
  // result: one part with singlePart on, else one part per connected piece (pieces under 4
  // triangles dropped). a and b are read only and may be parts of output. When the boxes do not
  // overlap, a copy of a is appended and nothing is deleted. 1 on success; 0 (output emptied, the
  // cause in GetErrore) on a failure, and when a result part is not a closed, outward surface.
  int Differenza(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // The common volume of a and b; as Differenza. Apart boxes leave the output unchanged (1).
  int Intersezione(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // Keeps the part of a on one side of the plane y = c (kLatoSopra: y > c, kLatoSotto: y <= c);
  // with close on, the opening is filled with flat faces. The output's earlier parts are replaced
  // (a may be one of them). A plane that misses a keeps a whole or drops it whole by the side of
  // its first triangle's centre. 1 on success; 0 for an empty a or a failure.
  int TaglioPiano(const CStlParte& a, double c, CArrayStlParti& output, int side, bool close);

  // Of the last operation: triangle pairs found crossing or overlapping, and coplanar pairs.
  int GetCoppieIntersecanti() const { return coppieIntersecanti_; }
  int GetCoppieComplanari() const { return coppieComplanari_; }
  // The mesh check of the result of the last Boolean that returned 0 for failing it.
  const MeshCheckResult& GetVerificaFallita() const { return verificaFallita_; }
  // Why the last operation returned 0; empty after success.
  const std::string& GetErrore() const { return errore_; }

 protected:
  // Called as each stage of a Boolean or plane cut ends; does nothing here. An exception thrown
  // from it fails the operation the way any failure inside it does.
  virtual void PassoEseguito(Passo) {}

 private:
  void Inizia();
  // Empties the output, keeps the cause and shows it when asked; returns 0.
  int Fallisci(CArrayStlParti& output, const std::string& cause);
  int Booleana(int modo, const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart);
  // Replaces the output's parts by result (one part, or one per connected piece), each rounded,
  // cleaned of degenerate triangles and repaired as the settings ask. name is a copy: the part
  // it comes from may be one of those replaced.
  void Assembla(CArrayStlParti& output, CArrayOggetti3D& result, bool singlePart, std::string name);

  int coppieIntersecanti_ = 0;
  int coppieComplanari_ = 0;
  MeshCheckResult verificaFallita_;
  std::string errore_;
};

// Appends one part: the closed prism over a polyline or region outline between heights z1 and z2
// (either order). The outline is closed, simplified and fitted at half the tolerance and its arcs
// are replaced by chords within it. 1; 0 with the new part removed again when the outline is not
// a polyline or region or has fewer than 3 points.
int CreaPrismaDaProfilo(CArrayStlParti& output, const CCadElement& outline, double z1, double z2, double tolerance);
// The same over the circle of the given centre and radius, made with the given chord tolerance.
// 0 without adding a part when the radius is below the drawing tolerance.
int CreaPrismaCerchio(CArrayStlParti& output, double cx, double cy, double radius, double z1, double z2,
                      double tolerance);
