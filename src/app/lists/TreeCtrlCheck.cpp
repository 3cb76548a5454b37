// The check-box tree: a press (or double click) on a box and the space bar invert an item and
// every item below it and emit CheckCambiato once; presses elsewhere select as in any tree.
#include "app/lists/TreeCtrlCheck.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <utility>

// Draws items as usual but never toggles a box itself (the toolkit's toggle on release or space
// would skip the descendants and the signal), and lends the tree the item layout for hit tests.
class CheckTreeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void Layout(QStyleOptionViewItem* option, const QModelIndex& index) const { initStyleOption(option, index); }

  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    return false;
  }
};

namespace {

constexpr int kItemDataRole = Qt::UserRole;

void SetSubtree(QTreeWidgetItem* item, Qt::CheckState state) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* child = item->child(i);
    child->setCheckState(0, state);
    SetSubtree(child, state);
  }
}

}  // namespace

CTreeCtrlCheck::CTreeCtrlCheck(QWidget* parent) : QTreeWidget(parent), delegate_(new CheckTreeDelegate(this)) {
  setItemDelegate(delegate_);
  setHeaderHidden(true);
  setColumnCount(1);
}

CTreeCtrlCheck::~CTreeCtrlCheck() {
  values_.clear();
  clear();
}

QTreeWidgetItem* CTreeCtrlCheck::InsertCheckItem(const QString& text, int image, std::uint32_t data, bool checked,
                                                 QTreeWidgetItem* parent) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, text);
  if (image >= 0 && static_cast<std::size_t>(image) < icons_.size())
    item->setIcon(0, icons_[static_cast<std::size_t>(image)]);
  item->setData(0, kItemDataRole, QVariant::fromValue(data));
  SetCheck(item, checked);
  return item;
}

bool CTreeCtrlCheck::GetCheck(const QTreeWidgetItem* item) {
  return item != nullptr && item->checkState(0) == Qt::Checked;
}

void CTreeCtrlCheck::SetCheck(QTreeWidgetItem* item, bool checked) {
  if (item == nullptr) return;
  item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

std::uint32_t CTreeCtrlCheck::GetItemData(const QTreeWidgetItem* item) {
  return item != nullptr ? item->data(0, kItemDataRole).toUInt() : 0;
}

void CTreeCtrlCheck::PropagaCheck(QTreeWidgetItem* item) {
  if (item != nullptr) SetSubtree(item, GetCheck(item) ? Qt::Checked : Qt::Unchecked);
}

QRect CTreeCtrlCheck::CheckBoxRect(const QTreeWidgetItem* item) const {
  const QModelIndex index = indexFromItem(item, 0);
  if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid()) return {};
  const QRect cell = visualRect(index);
  if (cell.isEmpty()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = cell;
  delegate_->Layout(&option, index);
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

QTreeWidgetItem* CTreeCtrlCheck::ItemOnCheckBox(const QPoint& pos) const {
  QTreeWidgetItem* item = itemAt(pos);
  return item != nullptr && CheckBoxRect(item).contains(pos) ? item : nullptr;
}

void CTreeCtrlCheck::ToggleByUser(QTreeWidgetItem* item) {
  SetCheck(item, !GetCheck(item));
  PropagaCheck(item);
  emit CheckCambiato();
  viewport()->update();
}

void CTreeCtrlCheck::mousePressEvent(QMouseEvent* event) {
  swallowRelease_ = false;
  if (event->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* item = ItemOnCheckBox(event->position().toPoint())) {
      swallowRelease_ = true;  // the box's click neither selects nor reaches the view
      ToggleByUser(item);
      event->accept();
      return;
    }
  }
  QTreeWidget::mousePressEvent(event);
}

void CTreeCtrlCheck::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click inverts once more, so a double click leaves the boxes as
  // they were and tells the owner twice.
  if (event->button() == Qt::LeftButton) {
    if (QTreeWidgetItem* item = ItemOnCheckBox(event->position().toPoint())) {
      swallowRelease_ = true;
      ToggleByUser(item);
      event->accept();
      return;
    }
  }
  QTreeWidget::mouseDoubleClickEvent(event);
}

void CTreeCtrlCheck::mouseReleaseEvent(QMouseEvent* event) {
  if (std::exchange(swallowRelease_, false)) {
    event->accept();
    return;
  }
  QTreeWidget::mouseReleaseEvent(event);
}

void CTreeCtrlCheck::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* item = currentItem();
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && item != nullptr &&
      item->data(0, Qt::CheckStateRole).isValid()) {
    ToggleByUser(item);
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
