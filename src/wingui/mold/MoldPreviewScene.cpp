// The mold halves in a preview page's scene (see MoldPreviewScene.h).
#include "wingui/mold/MoldPreviewScene.h"

#include <cstdint>

#include "preview3d/scene/Mesh3D.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/StlPageBase.h"

namespace wingui {

namespace {

// Fills a wizard page's scene with two mold halves, or empties it. ShowMoldHalves clears the
// solids, takes the placements and the box from ComputeLayout and lets AddHalf make the meshes.
// The tree and the view are refreshed last, once the scene is complete.
constexpr int kBoxSides = 6, kAxes = 3;

// Adds a mesh for each part of one half, all with the same colour and placement, so a half of
// several parts moves as one body. Without a project, edges and smoothing are off.
void AddHalf(CGruppo3D& solids, const MoldWizardStatus& s, const CStlFile& half, char letter, std::uint32_t colour,
             const CMatrice3D& placement) {
  const bool edges = s.project != nullptr && s.project->StlDrawSpigoli;
  const bool smooth = s.project != nullptr && s.project->StlApplySmoothing;
  const int count = half.parts_.GetSize();
  for (int i = 0; i < count; ++i) {
    CMesh3D* mesh = solids.mesh_.Aggiungi();
    mesh->name_ = MoldPartName(letter, i, count);
    mesh->colour_ = colour;
    mesh->edges_ = edges ? 1 : 0;
    mesh->smoothing_ = smooth ? 1 : 0;
    mesh->placement_ = placement;
    mesh->ImpostaTriangoli(half.parts_.SharedAt(i), true);
  }
}

}  // namespace

void ShowMoldHalves(CWizardStlPageBase& page, const MoldWizardStatus& s, const CStlFile& a, const CStlFile& b) {
  CGruppo3D& solids = page.SolidGroup();
  solids.mesh_.RemoveAll();
  solids.rasterPlanes_.RemoveAll();
  // The layout needs both boxes and the mold type, which decides the half to be turned over.
  const MoldLayout layout = ComputeLayout(a.parts_.GetBox(), b.parts_.GetBox(), s.p1.moldType);
  AddHalf(solids, s, a, 'A', kMeshCyan, layout.placementA);
  AddHalf(solids, s, b, 'B', kMeshGreen, layout.placementB);
  for (int i = 0; i < kBoxSides; ++i) page.Scene().box_[i] = static_cast<float>(layout.box[i]);
  for (int i = 0; i < kAxes; ++i) page.Scene().centre_[i] = static_cast<float>(layout.centre[i]);
  page.UpdateTree();
  page.ResetVista();
}

void EmptyMoldHalf(CWizardStlPageBase& page) {
  CGruppo3D& solids = page.SolidGroup();
  // With no meshes there is nothing to remove, and the tree is not refilled needlessly.
  if (solids.mesh_.GetSize() == 0) return;
  solids.mesh_.RemoveAll();
  page.UpdateTree();
}

}  // namespace wingui
