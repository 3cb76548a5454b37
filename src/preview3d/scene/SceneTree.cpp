// The scene's check-box tree: groups at the root with their raster planes and meshes below, and
// the objects' visibility read back from the check boxes.
#include "preview3d/scene/Scena3D.h"

namespace {

template <typename List>
void AddChildren(const List& list, int kind, int image, preview3d::TreeNode3D& parent) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const auto* object = list.GetAt(i);
    preview3d::TreeNode3D child;
    child.text = object->name_;
    child.image = image;
    child.data = static_cast<std::uint32_t>(kind) * preview3d::kKindMultiplier + static_cast<std::uint32_t>(i);
    child.checked = object->visible_ != 0;
    parent.children.push_back(std::move(child));
  }
}

template <typename List>
void ReadChild(const List& list, std::uint32_t index, bool checked) {
  if (index < static_cast<std::uint32_t>(list.GetSize()))
    list.GetAt(static_cast<int>(index))->visible_ = checked ? 1 : 0;
}

}  // namespace

std::vector<preview3d::TreeNode3D> CScena3D::RiempiAlbero() const {
  std::vector<preview3d::TreeNode3D> tree;
  for (int g = 0; g < groups_.GetSize(); ++g) {
    const CGruppo3D& group = *groups_.GetAt(g);
    preview3d::TreeNode3D root;
    root.text = group.name_;
    root.image = preview3d::kGroupImage;
    root.data = static_cast<std::uint32_t>(g);
    root.checked = group.visible_ != 0;
    AddChildren(group.rasterPlanes_, preview3d::kRasterPlaneKind, preview3d::kPlaneImage, root);
    AddChildren(group.mesh_, preview3d::kMeshKind, preview3d::kMeshImage, root);
    root.expanded = true;
    tree.push_back(std::move(root));
  }
  return tree;
}

void CScena3D::LeggiVisibilita(const std::vector<preview3d::TreeNode3D>& tree) {
  // The group's own flag is left alone: the tree passes a group's check on to its children.
  for (const preview3d::TreeNode3D& root : tree) {
    if (root.data >= static_cast<std::uint32_t>(groups_.GetSize()) || root.children.empty()) continue;
    const CGruppo3D* group = groups_.GetAt(static_cast<int>(root.data));
    for (const preview3d::TreeNode3D& child : root.children) {
      const std::uint32_t kind = child.data / preview3d::kKindMultiplier,
                          index = child.data % preview3d::kKindMultiplier;
      if (kind == preview3d::kRasterPlaneKind) ReadChild(group->rasterPlanes_, index, child.checked);
      if (kind == preview3d::kMeshKind) ReadChild(group->mesh_, index, child.checked);
    }
  }
}
