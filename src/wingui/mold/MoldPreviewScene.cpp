// The mold halves in a preview page's scene (see MoldPreviewScene.h).
#include "wingui/mold/MoldPreviewScene.h"

#include <cstdint>

#include "preview3d/Mesh3D.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/StlPageBase.h"

namespace wingui {

namespace {

constexpr int kLatiBox = 6, kAssi = 3;

void AggiungiMeta(CGruppo3D& solids, const StatoWizardStampi& s, const CStlFile& half, char letter,
                  std::uint32_t colour, const CMatrice3D& placement) {
  const bool edges = s.project != nullptr && s.project->StlDrawSpigoli;
  const bool smooth = s.project != nullptr && s.project->StlApplySmoothing;
  const int count = half.parts_.GetSize();
  for (int i = 0; i < count; ++i) {
    CMesh3D* mesh = solids.mesh_.Aggiungi();
    mesh->name_ = NomeParteStampo(letter, i, count);
    mesh->colour_ = colour;
    mesh->edges_ = edges ? 1 : 0;
    mesh->smoothing_ = smooth ? 1 : 0;
    mesh->placement_ = placement;
    mesh->ImpostaTriangoli(half.parts_.SharedAt(i), true);
  }
}

}  // namespace

void MostraMetaStampi(CWizardStlPageBase& page, const StatoWizardStampi& s, const CStlFile& a, const CStlFile& b) {
  CGruppo3D& solids = page.GruppoSolidi();
  solids.mesh_.RemoveAll();
  solids.rasterPlanes_.RemoveAll();
  const DisposizioneStampi layout = CalcolaDisposizione(a.parts_.GetBox(), b.parts_.GetBox(), s.p1.moldType);
  AggiungiMeta(solids, s, a, 'A', kMeshCyan, layout.placementA);
  AggiungiMeta(solids, s, b, 'B', kMeshGreen, layout.placementB);
  for (int i = 0; i < kLatiBox; ++i) page.Scena().box_[i] = static_cast<float>(layout.box[i]);
  for (int i = 0; i < kAssi; ++i) page.Scena().centre_[i] = static_cast<float>(layout.centre[i]);
  page.AggiornaAlbero();
  page.ResetVista();
}

void SvuotaMetaStampi(CWizardStlPageBase& page) {
  CGruppo3D& solids = page.GruppoSolidi();
  if (solids.mesh_.GetSize() == 0) return;
  solids.mesh_.RemoveAll();
  page.AggiornaAlbero();
}

}  // namespace wingui
