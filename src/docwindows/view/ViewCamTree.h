// CViewCam_Tree: the toolpath tree left of the CAM view: one node per toolpath with one child
// per machined element, selection that the view highlights, a double click that switches a
// toolpath on or off, toolpaths and items reordered by dragging, the toolpath context menu and
// typed characters handed to the command pane. It keeps only indices and ids: every change of
// the list is followed by FillTree.
#pragma once
#include <functional>
#include <string>

#include <QTreeView>

#include "cam/tree/ToolpathTreeRows.h"

class CDocCam;
class QMenu;
class QStandardItemModel;

class CViewCam_Tree : public QTreeView {
 public:
  CViewCam_Tree(CDocCam& document, QWidget* parent = nullptr);
  ~CViewCam_Tree() override;
  // The pane width that shows a toolpath row of a usual name whole (or the rows shown now).
  int WidthForRows() const;

  // Rebuilds every node; select is the toolpath to select, or -1 for the one selected before
  // (its item when an item was, and it still exists).
  void FillTree(int select);
  // The selected toolpath node's index; for a selected item its toolpath's with flag 1, else -1.
  int GetSelectedToolpath(int flag) const;
  // The selected item's element id; -1 for a toolpath node or nothing.
  int GetSelectedItem() const;

  cam::TreeNode NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const cam::TreeNode& node) const;
  bool CanDrop(const QModelIndex& source, const QModelIndex& target) const;
  // The drop as one undo step; the tree is refilled and the outcome reported.
  bool DoDrop(const QModelIndex& source, const QModelIndex& target);
  // The icon index a node shows (-1 for none).
  int ImageOf(const QModelIndex& index) const;

  // The frame joins these to the view, its commands and the pane.
  std::function<void()> onSelectionChanged;
  std::function<void(const cam::ToolpathCommandOutcome&)> onOutcome;
  std::function<void(char)> onCharacter;
  std::function<void(QMenu& menu)> fillContextMenu;

  // Menu 471 at a point of the viewport; the menu-open flag is set while it runs.
  void ShowContextMenu(QPoint at);
  bool MenuOpen() const { return menuOpen_; }
  bool Dragging() const { return dragging_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void OnDoubleClick(const QModelIndex& index);
  void SetImage(QModelIndex index, int image);

  CDocCam& document_;
  QStandardItemModel* model_;
  std::vector<QIcon> icons_;
  QPersistentModelIndex dragSource_;
  QPersistentModelIndex dropTarget_;
  QPoint pressAt_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool menuOpen_ = false;
};
