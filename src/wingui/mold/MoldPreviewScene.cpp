// The mold halves in a preview page's scene (see MoldPreviewScene.h).
#include "wingui/mold/MoldPreviewScene.h"

#include <cstdint>

#include "preview3d/Mesh3D.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/StlPageBase.h"

namespace wingui {

namespace {

constexpr int kBoxSides = 6, kAxes = 3;

void AddHalf(CGruppo3D& solids, const MoldWizardStatus& s, const CStlFile& half, char letter, std::uint32_t colour,
             const CMatrice3D& placement) {
  const bool edges = s.project != nullptr && s.project->StlDrawSpigoli;
  const bool smooth = s.project != nullptr && s.project->StlApplySmoothing;
  const int count = half.m_Parti.GetSize();
  for (int i = 0; i < count; ++i) {
    CMesh3D* mesh = solids.m_Mesh.Aggiungi();
    mesh->m_Nome = MoldPartName(letter, i, count);
    mesh->m_Colore = colour;
    mesh->m_Spigoli = edges ? 1 : 0;
    mesh->m_Smussatura = smooth ? 1 : 0;
    mesh->m_Posizionamento = placement;
    mesh->ImpostaTriangoli(half.m_Parti.SharedAt(i), true);
  }
}

}  // namespace

void ShowMoldHalves(CWizardStlPageBase& page, const MoldWizardStatus& s, const CStlFile& a, const CStlFile& b) {
  CGruppo3D& solids = page.SolidGroup();
  solids.m_Mesh.RemoveAll();
  solids.m_PianiRaster.RemoveAll();
  const MoldLayout layout = ComputeLayout(a.m_Parti.GetBox(), b.m_Parti.GetBox(), s.p1.moldType);
  AddHalf(solids, s, a, 'A', kMeshCyan, layout.placementA);
  AddHalf(solids, s, b, 'B', kMeshGreen, layout.placementB);
  for (int i = 0; i < kBoxSides; ++i) page.Scene().m_Box[i] = static_cast<float>(layout.box[i]);
  for (int i = 0; i < kAxes; ++i) page.Scene().m_Centro[i] = static_cast<float>(layout.centre[i]);
  page.UpdateTree();
  page.ResetVista();
}

void EmptyMoldHalf(CWizardStlPageBase& page) {
  CGruppo3D& solids = page.SolidGroup();
  if (solids.m_Mesh.GetSize() == 0) return;
  solids.m_Mesh.RemoveAll();
  page.UpdateTree();
}

}  // namespace wingui
