// CScena3D: everything the 3-D preview shows: named groups of meshes and raster planes, the
// bounding box, the axes and the transparency split between solids and planes; and the check-box
// tree through which the user shows and hides groups and objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "preview3d/Math3D.h"
#include "preview3d/Mesh3D.h"
#include "preview3d/PianoRaster.h"
#include "preview3d/Utilita3D.h"

using CArrayMesh3D = CArrayOggettiScena3D<CMesh3D>;
using CArrayPianiRaster = CArrayOggettiScena3D<CPianoRaster>;

class CGruppo3D {
 public:
  explicit CGruppo3D(CScena3D* scene) : m_PianiRaster(scene), m_Mesh(scene), m_pScena(scene) {}

  std::string name_;
  std::int32_t m_Visibile = 1;  // set at construction; the preview never changes it
  CArrayPianiRaster m_PianiRaster;
  CArrayMesh3D m_Mesh;
  CScena3D* m_pScena;
};

// The scene's owning, ordered list of groups.
class CArrayGruppi3D {
 public:
  explicit CArrayGruppi3D(CScena3D* scene) : scena_(scene) {}

  int GetSize() const { return static_cast<int>(gruppi_.size()); }
  CGruppo3D* GetAt(int i) const;
  // A new empty group at the end.
  CGruppo3D* Aggiungi();
  // The first group of that exact name (bytes compared, case-sensitive), else a new one so named.
  CGruppo3D* TrovaOAggiungi(const std::string& name);
  void RemoveAll() { gruppi_.clear(); }

 private:
  std::vector<std::unique_ptr<CGruppo3D>> gruppi_;
  CScena3D* scena_;
};

// One item of the scene's check-box tree: a group at the root, its objects as children.
struct NodoAlbero3D {
  std::string text;
  int image = 0;         // kImmagine... of the tree's image list
  std::uint32_t data = 0;   // group index; kind x kMoltiplicatoreTipo + index for an object
  bool spuntato = false;
  bool espanso = false;
  std::vector<NodoAlbero3D> figli;
};
inline constexpr int kImmagineGruppo = 0;
inline constexpr int kImmagineMesh = 1;
inline constexpr int kImmaginePiano = 2;

class CScena3D {
 public:
  CScena3D() : m_Gruppi(this) {}
  CScena3D(const CScena3D&) = delete;
  CScena3D& operator=(const CScena3D&) = delete;

  // Box from every mesh point of every group (visible or not); 0..1000 on each axis when there
  // is none. Also the centre and the highest pass.
  void CalcolaBoundingBox();

  // The tree of groups and objects, and back: each object's visibility from its check box.
  std::vector<NodoAlbero3D> RiempiAlbero() const;
  void LeggiVisibilita(const std::vector<NodoAlbero3D>& tree);

  // Stores alpha (0..255) and passes it on: to the meshes, or with planes transparent to the
  // raster planes; the other kind stays opaque.
  void ImpostaTrasparenza(int alpha);
  void ImpostaTrasparenzaPiani(bool planes);
  int AlfaSolidi() const;
  int AlfaPiani() const;

  // The materials of every object of every group (raster planes, then meshes), then the axes'.
  void InizializzaMateriali();
  // The axis lines in units of the axis length, built from the box held now: 9 segments of a
  // line list, 18 position-only vertices. Sets the axis length.
  void CostruisciAssi();
  const std::vector<VerticeLinea3D>& GetVerticiAssi() const { return verticiAssi_; }
  int GetNumeroLineeAssi() const { return static_cast<int>(verticiAssi_.size() / 2); }
  // Meshes are drawn with a slope-scaled depth bias only while no raster plane is visible.
  bool UsaBiasProfondita() const;

  // One object draw of a frame: which object, with which alpha, in which pass.
  struct Disegno {
    int gruppo;
    int kind;  // kTipoMesh or kTipoPianoRaster
    int indice;
    int passo;
    int alfa;
  };
  // The object draws of one frame in order: passes 0 to the highest; in each, the visible groups
  // in order (with planes transparent: reverse order, and each list reversed), each drawing its
  // visible meshes, then its visible raster planes, of that pass. Planes of a pass above the
  // highest mesh pass are never drawn.
  std::vector<Disegno> SequenzaDisegno() const;

  float m_Box[6] = {0, 1000, 0, 1000, 0, 1000};  // min x, max x, min y, max y, min z, max z (mm)
  float m_Centro[3] = {0, 0, 0};
  CArrayGruppi3D m_Gruppi;
  int m_Trasparenza = kAlfaOpaco;
  int m_PianiTrasparenti = 0;
  int m_PassoMassimo = 0;
  Materiale3D m_MaterialeAssi;
  preview3d::Mat4 m_Mondo, m_Proiezione, m_Vista;  // the render window's copies of its matrices
  std::string m_Didascalia;                          // the read-outs drawn in the corner
  float m_LunghezzaAssi = 0.0f;                      // mm, set by CostruisciAssi

 private:
  std::vector<VerticeLinea3D> verticiAssi_;
};
