// The order in which a frame draws the scene's objects: by pass, by group, meshes before raster
// planes, everything reversed while the planes are the transparent ones (they are then drawn
// back to front over opaque solids).
#include "preview3d/Scena3D.h"

namespace {

template <typename List>
void AggiungiDisegni(const List& list, int group, int kind, int pass, int alpha, bool reverse,
                     std::vector<CScena3D::Disegno>& out) {
  const int n = list.GetSize();
  for (int k = 0; k < n; ++k) {
    const int i = reverse ? n - 1 - k : k;
    const auto* object = list.GetAt(i);
    if (object->m_Visibile && object->m_Passo == pass) out.push_back({group, kind, i, pass, alpha});
  }
}

}  // namespace

std::vector<CScena3D::Disegno> CScena3D::SequenzaDisegno() const {
  std::vector<Disegno> draws;
  const bool reverse = m_PianiTrasparenti != 0;
  const int groups = m_Gruppi.GetSize();
  for (int pass = 0; pass <= m_PassoMassimo; ++pass)
    for (int k = 0; k < groups; ++k) {
      const int g = reverse ? groups - 1 - k : k;
      const CGruppo3D& group = *m_Gruppi.GetAt(g);
      if (!group.m_Visibile) continue;
      AggiungiDisegni(group.m_Mesh, g, kTipoMesh, pass, AlfaSolidi(), reverse, draws);
      AggiungiDisegni(group.m_PianiRaster, g, kTipoPianoRaster, pass, AlfaPiani(), reverse, draws);
    }
  return draws;
}
