// CScena3D and its group list: bounding box, transparency split, materials and the axes (see
// Scena3D.h). The tree binding is in SceneTree.cpp.
#include "preview3d/scene/Scena3D.h"

#include <algorithm>
#include <limits>

namespace {

// The box of a scene with nothing to measure, on every axis (mm).
constexpr float kEmptyBoxMin = 0.0f;
constexpr float kEmptyBoxMax = 1000.0f;
// Axis length: the largest box extent over this, and never below the minimum (mm).
constexpr double kAxisDivisor = 15.0;
// Takes effect for scenes whose largest extent is under 300 mm (20 x 15).
constexpr double kMinAxisLength = 20.0;
// Arrow strokes of an axis, in units of the axis length.
constexpr float kArrowBack = 0.9f;
constexpr float kArrowWidth = 0.1f;

// Extremes of the points met so far, in double; empty until the first point.
struct Extents {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  // The first box replaces the zeros instead of being merged with them; otherwise a mesh at x
  // 500..700 would give a box of 0..700, stretched to the origin.
  bool empty = true;
  void Extend(int axis, double minimum, double maximum) {
    lo[axis] = std::min(lo[axis], minimum);
    hi[axis] = std::max(hi[axis], maximum);
  }
  void Aggiungi(double xs[2], double ys[2], double zs[2]) {
    if (empty) {
      lo[0] = xs[0], hi[0] = xs[1], lo[1] = ys[0], hi[1] = ys[1], lo[2] = zs[0], hi[2] = zs[1];
      empty = false;
      return;
    }
    Extend(0, xs[0], xs[1]);
    Extend(1, ys[0], ys[1]);
    Extend(2, zs[0], zs[1]);
  }
};

// Adds each triangle's own box, its mirror image in y, or both, according to the mesh's two mirror
// flags. With neither flag set only the straight one counts.
void AddMesh(CMesh3D& mesh, Extents& box) {
  mesh.CheckTriangles();
  const CArrayOggetti3D& list = mesh.TrianglesInUse();
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    double xs[2] = {t.GetMinX(), t.GetMaxX()}, zs[2] = {t.GetMinZ(), t.GetMaxZ()};
    double straight[2] = {t.GetMinY(), t.GetMaxY()};
    // Negating swaps the ends, so they are exchanged to keep the minimum first: y 2..5 becomes
    // -5..-2.
    double mirrored[2] = {-straight[1], -straight[0]};
    if (!mesh.onlyMirrored_) box.Aggiungi(xs, straight, zs);
    if (mesh.onlyMirrored_ || mesh.alsoMirrored_) box.Aggiungi(xs, mirrored, zs);
  }
}

}  // namespace

CGruppo3D* CArrayGruppi3D::GetAt(int i) const {
  return i >= 0 && i < GetSize() ? groups_[static_cast<std::size_t>(i)].get() : nullptr;
}

// Groups are held by pointer, so those returned earlier stay valid when the list grows; RemoveAll
// ends them.
CGruppo3D* CArrayGruppi3D::Aggiungi() {
  groups_.push_back(std::make_unique<CGruppo3D>(scene_));
  return groups_.back().get();
}

CGruppo3D* CArrayGruppi3D::TrovaOAggiungi(const std::string& name) {
  for (const auto& g : groups_)
    if (g->name_ == name) return g.get();
  CGruppo3D* g = Aggiungi();
  g->name_ = name;
  return g;
}

// Raster planes count neither for the box nor for the highest pass. DrawingSequence stops at
// maxPass_, so this must run again after meshes or their passes change.
void CScena3D::CalcolaBoundingBox() {
  maxPass_ = 0;
  Extents box;
  for (int g = 0; g < groups_.GetSize(); ++g)
    for (const auto& mesh : groups_.GetAt(g)->mesh_) {
      maxPass_ = std::max(maxPass_, static_cast<int>(mesh->pass_));
      AddMesh(*mesh, box);
    }
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis takes two neighbouring entries, minimum then maximum: y is in box_[2] and box_[3].
    // An empty scene gets 0..1000 and a centre of 500.
    box_[axis * 2] = box.empty ? kEmptyBoxMin : static_cast<float>(box.lo[axis]);
    box_[axis * 2 + 1] = box.empty ? kEmptyBoxMax : static_cast<float>(box.hi[axis]);
    centre_[axis] = static_cast<float>((static_cast<double>(box_[axis * 2]) + box_[axis * 2 + 1]) * 0.5);
  }
}

int CScena3D::SolidsAlpha() const { return transparentPlanes_ ? preview3d::kOpaqueAlpha : transparency_; }
int CScena3D::PlanesAlpha() const { return transparentPlanes_ ? transparency_ : preview3d::kOpaqueAlpha; }

void CScena3D::ImpostaTrasparenza(int alpha) {
  // Stored before the loop because SolidsAlpha and PlanesAlpha read it. Both kinds are updated in
  // every group, so the one that should be opaque is reset too.
  transparency_ = alpha;
  for (int g = 0; g < groups_.GetSize(); ++g) {
    groups_.GetAt(g)->mesh_.ImpostaTrasparenza(SolidsAlpha());
    groups_.GetAt(g)->rasterPlanes_.ImpostaTrasparenza(PlanesAlpha());
  }
}

void CScena3D::ImpostaTrasparenzaPiani(bool planes) {
  transparentPlanes_ = planes ? 1 : 0;
  // Passing the stored alpha on again swaps it between solids and planes: at 100, the kind that
  // had 100 turns opaque and the other gets 100.
  ImpostaTrasparenza(transparency_);
}

void CScena3D::InizializzaMateriali() {
  for (int g = 0; g < groups_.GetSize(); ++g) {
    groups_.GetAt(g)->rasterPlanes_.InizializzaMateriali();
    groups_.GetAt(g)->mesh_.InizializzaMateriali();
  }
  axisMaterial_ = preview3d::Material3D();
  axisMaterial_.diffuse = axisMaterial_.ambient = preview3d::ColourF{0.0f, 1.0f, 1.0f, 1.0f};
  axisMaterial_.specular = axisMaterial_.emissive = preview3d::ColourF{1.0f, 1.0f, 0.0f, 1.0f};
}

// Reads box_, so CalcolaBoundingBox must come first for the axes to fit the current meshes. An
// extent of 1000 gives a length of about 66.7; one of 150 would give 10 and is raised to 20.
void CScena3D::BuildAxes() {
  const double extent = std::max({static_cast<double>(box_[1]) - box_[0], static_cast<double>(box_[3]) - box_[2],
                                  static_cast<double>(box_[5]) - box_[4]});
  axisLength_ = static_cast<float>(std::max(extent / kAxisDivisor, kMinAxisLength));
  const float l = axisLength_, back = kArrowBack * l, side = kArrowWidth * l;
  // Each row is one axis: the shaft from the origin, then two strokes from the tip back to 0.9 of
  // the length, 0.1 to either side. For a length of 20 the x strokes end at (18, -2, 0) and (18,
  // 2, 0).
  axisVertices_ = {
      {0, 0, 0}, {l, 0, 0}, {l, 0, 0}, {back, -side, 0}, {l, 0, 0}, {back, side, 0},   // x
      {0, 0, 0}, {0, l, 0}, {0, l, 0}, {side, back, 0},  {0, l, 0}, {-side, back, 0},  // y
      {0, 0, 0}, {0, 0, l}, {0, 0, l}, {-side, 0, back}, {0, 0, l}, {side, 0, back},   // z
  };
}

// One visible plane anywhere is enough for false; only the plane's own flag is read, not its
// group's. A scene without planes gives true.
bool CScena3D::UsesDepthBias() const {
  for (int g = 0; g < groups_.GetSize(); ++g)
    for (const auto& plane : groups_.GetAt(g)->rasterPlanes_)
      if (plane->visible_) return false;
  return true;
}
