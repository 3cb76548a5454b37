// Scene tree <-> check-box tree, and the three small pictures of its items (a folder for a group,
// a facetted shape for a mesh, a framed picture for a raster plane), drawn here.
#include "preview3d/AlberoScena.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kLatoIcona = 16;  // pixels

// Runs one of the painters below on a fresh square pixmap. The transparent fill is needed because
// a new QPixmap holds undefined pixels.
QIcon Disegna(void (*paint)(QPainter&)) {
  QPixmap pixmap(kLatoIcona, kLatoIcona);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  return QIcon(pixmap);
}

void Cartella(QPainter& p) {
  p.setPen(QColor(120, 90, 20));
  p.setBrush(QColor(240, 200, 80));
  // x runs from 1 to 15 and y from 4 to 14, which keeps the outline inside the 16-pixel square.
  p.drawRect(1, 4, 14, 10);
  p.drawRect(1, 2, 6, 2);
}

void Sfaccettato(QPainter& p) {
  p.setPen(QColor(0, 90, 110));
  p.setBrush(QColor(0, 200, 220));
  const QPoint outline[] = {{2, 13}, {8, 2}, {14, 13}};
  p.drawPolygon(outline, 3);
  // Joins the apex to the middle of the base, splitting the triangle into two facets.
  p.drawLine(8, 2, 8, 13);
}

void Quadro(QPainter& p) {
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(150, 200, 255));
  p.drawRect(1, 2, 14, 12);
  p.setBrush(QColor(60, 150, 60));
  const QPoint hill[] = {{2, 13}, {7, 7}, {14, 13}};
  p.drawPolygon(hill, 3);
}

// Inserts the node before its children, because each child needs the new item as its parent; a
// null parent makes a top-level item.
void Aggiungi(CTreeCtrlCheck& tree, const NodoAlbero3D& node, QTreeWidgetItem* parent) {
  QTreeWidgetItem* item =
      tree.InsertCheckItem(QString::fromStdString(node.testo), node.immagine, node.dati, node.spuntato, parent);
  for (const NodoAlbero3D& child : node.figli) Aggiungi(tree, child, item);
  item->setExpanded(node.espanso);
}

// The reverse of Aggiungi, depth first and in display order. The picture number is not read back,
// so immagine keeps its default in the result.
NodoAlbero3D Leggi(const QTreeWidgetItem& item) {
  NodoAlbero3D node;
  node.testo = item.text(0).toStdString();
  node.dati = CTreeCtrlCheck::GetItemData(&item);
  node.spuntato = CTreeCtrlCheck::GetCheck(&item);
  node.espanso = item.isExpanded();
  for (int i = 0; i < item.childCount(); ++i) node.figli.push_back(Leggi(*item.child(i)));
  return node;
}

}  // namespace

// The order fixes the picture numbers: 0 folder, 1 facetted shape, 2 framed picture.
std::vector<QIcon> IconeAlberoScena() { return {Disegna(Cartella), Disegna(Sfaccettato), Disegna(Quadro)}; }

void RiempiAlberoCheck(CTreeCtrlCheck& tree, const std::vector<NodoAlbero3D>& nodes) {
  // Emptying first makes a refill replace the old items; pointers to them are invalid afterwards.
  tree.clear();
  for (const NodoAlbero3D& node : nodes) Aggiungi(tree, node, nullptr);
}

std::vector<NodoAlbero3D> LeggiAlberoCheck(const CTreeCtrlCheck& tree) {
  std::vector<NodoAlbero3D> nodes;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) nodes.push_back(Leggi(*tree.topLevelItem(i)));
  return nodes;
}
