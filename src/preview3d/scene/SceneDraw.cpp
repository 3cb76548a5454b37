// The order in which a frame draws the scene's objects: by pass, by group, meshes before raster
// planes, everything reversed while the planes are the transparent ones (they are then drawn
// back to front over opaque solids).
#include "preview3d/scene/Scena3D.h"

namespace {

template <typename List>
void AddDrawings(const List& list, int group, int kind, int pass, int alpha, bool reverse,
                 std::vector<CScena3D::Disegno>& out) {
  const int n = list.GetSize();
  for (int k = 0; k < n; ++k) {
    const int i = reverse ? n - 1 - k : k;
    const auto* object = list.GetAt(i);
    if (object->visible_ && object->pass_ == pass) out.push_back({group, kind, i, pass, alpha});
  }
}

}  // namespace

std::vector<CScena3D::Disegno> CScena3D::DrawingSequence() const {
  std::vector<Disegno> draws;
  const bool reverse = transparentPlanes_ != 0;
  const int groups = groups_.GetSize();
  for (int pass = 0; pass <= maxPass_; ++pass)
    for (int k = 0; k < groups; ++k) {
      const int g = reverse ? groups - 1 - k : k;
      const CGruppo3D& group = *groups_.GetAt(g);
      if (!group.visible_) continue;
      AddDrawings(group.mesh_, g, preview3d::kMeshKind, pass, SolidsAlpha(), reverse, draws);
      AddDrawings(group.rasterPlanes_, g, preview3d::kRasterPlaneKind, pass, PlanesAlpha(), reverse, draws);
    }
  return draws;
}
