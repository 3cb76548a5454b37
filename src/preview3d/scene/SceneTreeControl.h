// The scene's groups and objects in a check-box tree, and their check states read back: the
// bridge between the scene's plain tree (CScena3D::RiempiAlbero) and the tree control.
#pragma once
#include <vector>

#include <QIcon>

#include "app/lists/TreeCtrlCheck.h"
#include "preview3d/scene/Scena3D.h"

namespace preview3d {

// The 16 x 16 pictures of the tree's images, in the order kGroupImage, kMeshImage,
// kPlaneImage.
std::vector<QIcon> SceneTreeIcons();

// Replaces the tree's items by nodes (each with its text, image, data and check state), expanded
// as the nodes say.
void FillCheckTree(CTreeCtrlCheck& tree, const std::vector<TreeNode3D>& nodes);
// The tree as nodes again (texts, data, expansion and the check states the user left; the
// images are not read back).
std::vector<TreeNode3D> ReadCheckTree(const CTreeCtrlCheck& tree);

}  // namespace preview3d
