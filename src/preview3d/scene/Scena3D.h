// CScena3D: everything the 3-D preview shows: named groups of meshes and raster planes, the
// bounding box, the axes and the transparency split between solids and planes; and the check-box
// tree through which the user shows and hides groups and objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "preview3d/maths/Lighting3D.h"
#include "preview3d/maths/Math3D.h"
#include "preview3d/scene/Mesh3D.h"
#include "preview3d/scene/PianoRaster.h"

using CArrayMesh3D = preview3d::SceneObjectList3D<CMesh3D>;
using CArrayPianiRaster = preview3d::SceneObjectList3D<CPianoRaster>;

class CGruppo3D {
 public:
  explicit CGruppo3D(CScena3D* scene) : rasterPlanes_(scene), mesh_(scene), scene_(scene) {}

  std::string name_;
  std::int32_t visible_ = 1;  // set at construction; the preview never changes it
  CArrayPianiRaster rasterPlanes_;
  CArrayMesh3D mesh_;
  CScena3D* scene_;
};

// The scene's owning, ordered list of groups.
class CArrayGruppi3D {
 public:
  explicit CArrayGruppi3D(CScena3D* scene) : scene_(scene) {}

  int GetSize() const { return static_cast<int>(groups_.size()); }
  CGruppo3D* GetAt(int i) const;
  // A new empty group at the end.
  CGruppo3D* Aggiungi();
  // The first group of that exact name (bytes compared, case-sensitive), else a new one so named.
  CGruppo3D* TrovaOAggiungi(const std::string& name);
  void RemoveAll() { groups_.clear(); }

 private:
  std::vector<std::unique_ptr<CGruppo3D>> groups_;
  CScena3D* scene_;
};

namespace preview3d {

// One item of the scene's check-box tree: a group at the root, its objects as children.
struct TreeNode3D {
  std::string text;
  int image = 0;           // kImmagine... of the tree's image list
  std::uint32_t data = 0;  // group index; kind x kKindMultiplier + index for an object
  bool checked = false;
  bool expanded = false;
  std::vector<TreeNode3D> children;
};
inline constexpr int kGroupImage = 0;
inline constexpr int kMeshImage = 1;
inline constexpr int kPlaneImage = 2;

}  // namespace preview3d

class CScena3D {
 public:
  CScena3D() : groups_(this) {}
  CScena3D(const CScena3D&) = delete;
  CScena3D& operator=(const CScena3D&) = delete;

  // Box from every mesh point of every group (visible or not); 0..1000 on each axis when there
  // is none. Also the centre and the highest pass.
  void CalcolaBoundingBox();

  // The tree of groups and objects, and back: each object's visibility from its check box.
  std::vector<preview3d::TreeNode3D> RiempiAlbero() const;
  void LeggiVisibilita(const std::vector<preview3d::TreeNode3D>& tree);

  // Stores alpha (0..255) and passes it on: to the meshes, or with planes transparent to the
  // raster planes; the other kind stays opaque.
  void ImpostaTrasparenza(int alpha);
  void ImpostaTrasparenzaPiani(bool planes);
  int SolidsAlpha() const;
  int PlanesAlpha() const;

  // The materials of every object of every group (raster planes, then meshes), then the axes'.
  void InizializzaMateriali();
  // The axis lines in units of the axis length, built from the box held now: 9 segments of a
  // line list, 18 position-only vertices. Sets the axis length.
  void BuildAxes();
  const std::vector<preview3d::LineVertex3D>& GetAxisVertices() const { return axisVertices_; }
  int GetAxisLineCount() const { return static_cast<int>(axisVertices_.size() / 2); }
  // Meshes are drawn with a slope-scaled depth bias only while no raster plane is visible.
  bool UsesDepthBias() const;

  // One object draw of a frame: which object, with which alpha, in which pass.
  struct Disegno {
    int group;
    int kind;  // kMeshKind or kRasterPlaneKind
    int index;
    int pass;
    int alpha;
  };
  // The object draws of one frame in order: passes 0 to the highest; in each, the visible groups
  // in order (with planes transparent: reverse order, and each list reversed), each drawing its
  // visible meshes, then its visible raster planes, of that pass. Planes of a pass above the
  // highest mesh pass are never drawn.
  std::vector<Disegno> DrawingSequence() const;

  float box_[6] = {0, 1000, 0, 1000, 0, 1000};  // min x, max x, min y, max y, min z, max z (mm)
  float centre_[3] = {0, 0, 0};
  CArrayGruppi3D groups_;
  int transparency_ = preview3d::kOpaqueAlpha;
  int transparentPlanes_ = 0;
  int maxPass_ = 0;
  preview3d::Material3D axisMaterial_;
  preview3d::Mat4 world_, projection_, view_;  // the render window's copies of its matrices
  std::string caption_;                        // the read-outs drawn in the corner
  float axisLength_ = 0.0f;                    // mm, set by BuildAxes

 private:
  std::vector<preview3d::LineVertex3D> axisVertices_;
};
