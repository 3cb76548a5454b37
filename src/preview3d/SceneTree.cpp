// The scene's check-box tree: groups at the root with their raster planes and meshes below, and
// the objects' visibility read back from the check boxes.
#include "preview3d/Scena3D.h"

namespace {

template <typename List>
void AggiungiFigli(const List& list, int kind, int image, NodoAlbero3D& parent) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const auto* object = list.GetAt(i);
    NodoAlbero3D child;
    child.text = object->name_;
    child.image = image;
    child.data = static_cast<std::uint32_t>(kind) * kMoltiplicatoreTipo + static_cast<std::uint32_t>(i);
    child.spuntato = object->m_Visibile != 0;
    parent.figli.push_back(std::move(child));
  }
}

template <typename List>
void LeggiFiglio(const List& list, std::uint32_t index, bool checked) {
  if (index < static_cast<std::uint32_t>(list.GetSize()))
    list.GetAt(static_cast<int>(index))->m_Visibile = checked ? 1 : 0;
}

}  // namespace

std::vector<NodoAlbero3D> CScena3D::RiempiAlbero() const {
  std::vector<NodoAlbero3D> tree;
  for (int g = 0; g < m_Gruppi.GetSize(); ++g) {
    const CGruppo3D& group = *m_Gruppi.GetAt(g);
    NodoAlbero3D root;
    root.text = group.name_;
    root.image = kImmagineGruppo;
    root.data = static_cast<std::uint32_t>(g);
    root.spuntato = group.m_Visibile != 0;
    AggiungiFigli(group.m_PianiRaster, kTipoPianoRaster, kImmaginePiano, root);
    AggiungiFigli(group.m_Mesh, kTipoMesh, kImmagineMesh, root);
    root.espanso = true;
    tree.push_back(std::move(root));
  }
  return tree;
}

void CScena3D::LeggiVisibilita(const std::vector<NodoAlbero3D>& tree) {
  // The group's own flag is left alone: the tree passes a group's check on to its children.
  for (const NodoAlbero3D& root : tree) {
    if (root.data >= static_cast<std::uint32_t>(m_Gruppi.GetSize()) || root.figli.empty()) continue;
    const CGruppo3D* group = m_Gruppi.GetAt(static_cast<int>(root.data));
    for (const NodoAlbero3D& child : root.figli) {
      const std::uint32_t kind = child.data / kMoltiplicatoreTipo, index = child.data % kMoltiplicatoreTipo;
      if (kind == kTipoPianoRaster) LeggiFiglio(group->m_PianiRaster, index, child.spuntato);
      if (kind == kTipoMesh) LeggiFiglio(group->m_Mesh, index, child.spuntato);
    }
  }
}
