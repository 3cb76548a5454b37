// The tree with bold items: bold lives in the item's own font, one per column, so the switch
// touches nothing but the weight of the text.
#include "app/lists/TreeCtrlEx.h"

#include <algorithm>

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
}

void CTreeCtrlEx::SetItemBold(QTreeWidgetItem* item, bool bold) {
  if (item == nullptr) return;
  // An item without text yet still keeps its bold in the first column.
  for (int column = 0; column < std::max(1, item->columnCount()); ++column) {
    QFont font = item->font(column);
    font.setBold(bold);
    item->setFont(column, font);
  }
}

bool CTreeCtrlEx::GetItemBold(const QTreeWidgetItem* item) { return item != nullptr && item->font(0).bold(); }

void CTreeCtrlEx::DeleteItem(QTreeWidgetItem* item) {
  delete item;  // the item leaves its parent (or the tree) and takes its children with it
}
