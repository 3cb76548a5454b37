// Scene tree <-> check-box tree, and the three small pictures of its items (a folder for a group,
// a facetted shape for a mesh, a framed picture for a raster plane), drawn here.
#include "preview3d/scene/SceneTreeControl.h"

#include <QPainter>
#include <QPixmap>

namespace preview3d {

namespace {

// Carries plain tree nodes into the check-box tree control and back through two recursive walks:
// one makes an item for each node, the other a node for each item. The data number stored with an
// item is what ties it to its scene object on the way back. The icons are painted at run time by
// small functions that share one canvas helper.
constexpr int kIconSide = 16;  // pixels

QIcon Disegna(void (*paint)(QPainter&)) {
  QPixmap pixmap(kIconSide, kIconSide);
  // A new pixmap's pixels are undefined, so without this fill the area around the drawing would
  // show rubbish.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  return QIcon(pixmap);
}

void DrawFolder(QPainter& p) {
  p.setPen(QColor(120, 90, 20));
  p.setBrush(QColor(240, 200, 80));
  p.drawRect(1, 4, 14, 10);
  p.drawRect(1, 2, 6, 2);
}

void DrawFaceted(QPainter& p) {
  p.setPen(QColor(0, 90, 110));
  p.setBrush(QColor(0, 200, 220));
  const QPoint outline[] = {{2, 13}, {8, 2}, {14, 13}};
  p.drawPolygon(outline, 3);
  p.drawLine(8, 2, 8, 13);
}

void DrawFrameIcon(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(150, 200, 255));
  p.drawRect(1, 2, 14, 12);
  p.setBrush(QColor(60, 150, 60));
  const QPoint hill[] = {{2, 13}, {7, 7}, {14, 13}};
  p.drawPolygon(hill, 3);
}

// Depth first: the item must exist before its children, which are inserted under it.
void Aggiungi(CTreeCtrlCheck& tree, const TreeNode3D& node, QTreeWidgetItem* parent) {
  QTreeWidgetItem* item =
      tree.InsertCheckItem(QString::fromStdString(node.text), node.image, node.data, node.checked, parent);
  for (const TreeNode3D& child : node.children) Aggiungi(tree, child, item);
  item->setExpanded(node.expanded);
}

// A child's data must come back unchanged, because LeggiVisibilita splits it: 67108866 is 4 x
// 0x1000000 + 2, the mesh at index 2.
TreeNode3D Leggi(const QTreeWidgetItem& item) {
  TreeNode3D node;
  node.text = item.text(0).toStdString();
  node.data = CTreeCtrlCheck::GetItemData(&item);
  node.checked = CTreeCtrlCheck::GetCheck(&item);
  node.expanded = item.isExpanded();
  for (int i = 0; i < item.childCount(); ++i) node.children.push_back(Leggi(*item.child(i)));
  return node;
}

}  // namespace

std::vector<QIcon> SceneTreeIcons() { return {Disegna(DrawFolder), Disegna(DrawFaceted), Disegna(DrawFrameIcon)}; }

void FillCheckTree(CTreeCtrlCheck& tree, const std::vector<TreeNode3D>& nodes) {
  // Deletes the old items, so pointers to them kept elsewhere dangle after this.
  tree.clear();
  for (const TreeNode3D& node : nodes) Aggiungi(tree, node, nullptr);
}

std::vector<TreeNode3D> ReadCheckTree(const CTreeCtrlCheck& tree) {
  std::vector<TreeNode3D> nodes;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) nodes.push_back(Leggi(*tree.topLevelItem(i)));
  return nodes;
}

}  // namespace preview3d
