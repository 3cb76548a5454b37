// CTreeCtrlCheck: a tree with a check box on every item in which checking or clearing an item does
// the same to every item below it, and which tells its owner after each change the user makes.
// The preview dialogs show the parts of a scene in it and show or hide them on the signal.
#pragma once
#include <cstdint>
#include <vector>

#include <QIcon>
#include <QTreeWidget>

class CheckTreeDelegate;

class CTreeCtrlCheck : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CTreeCtrlCheck(QWidget* parent = nullptr);
  ~CTreeCtrlCheck() override;

  // A new item at the end of parent's children (a top-level item for a null parent) with the text,
  // the image (index into SetItemIcons's list; negative for none), the 32-bit item data and the
  // check state. Items made elsewhere get their box through SetCheck.
  QTreeWidgetItem* InsertCheckItem(const QString& text, int image, std::uint32_t data, bool checked,
                                   QTreeWidgetItem* parent = nullptr);
  // The icons the images of InsertCheckItem index.
  void SetItemIcons(std::vector<QIcon> icons) { icons_ = std::move(icons); }

  static bool GetCheck(const QTreeWidgetItem* item);
  // Shows the item's box with that state. Only this class toggles boxes: the toolkit's own toggle
  // would change the item without its descendants and without the signal.
  static void SetCheck(QTreeWidgetItem* item, bool checked);
  static std::uint32_t GetItemData(const QTreeWidgetItem* item);

  // Gives every descendant of item (depth first, in sibling order) the check state of item.
  void PropagaCheck(QTreeWidgetItem* item);

  // Where item's check box lies in viewport coordinates; empty when it has none or is not shown.
  QRect CheckBoxRect(const QTreeWidgetItem* item) const;

  // 32-bit values the owning dialog may keep with the tree; emptied with the items.
  std::vector<std::uint32_t> values_;

 signals:
  // After every check change the user makes (a click on a box, the space bar); never for changes
  // made in code.
  void CheckCambiato();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The item whose check box lies under pos (viewport coordinates), else null.
  QTreeWidgetItem* ItemOnCheckBox(const QPoint& pos) const;
  // Inverts item's state, passes it to the descendants, tells the owner and repaints.
  void ToggleByUser(QTreeWidgetItem* item);

  CheckTreeDelegate* delegate_;
  std::vector<QIcon> icons_;
  bool swallowRelease_ = false;  // the press was on a box: its release must not reach the view
};
