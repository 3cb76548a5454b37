// CTreeCtrlEx: the tree of the CAM dialogs, with a bold switch per item for their current entries.
// Painting goes through the toolkit's backing store, so refilling or scrolling the tree does not
// flicker without an off-screen bitmap of its own.
#pragma once
#include <QTreeWidget>

class CTreeCtrlEx : public QTreeWidget {
 public:
  explicit CTreeCtrlEx(QWidget* parent = nullptr);

  // Sets or clears bold on the item's text; selection, expansion and check state stay as they are.
  static void SetItemBold(QTreeWidgetItem* item, bool bold);
  static bool GetItemBold(const QTreeWidgetItem* item);

  // Deletes the item with everything below it (nothing for a null item).
  void DeleteItem(QTreeWidgetItem* item);
  void DeleteAllItems() { clear(); }
};
