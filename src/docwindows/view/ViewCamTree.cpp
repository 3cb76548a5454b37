// The toolpath tree (see ViewCamTree.h).
#include "docwindows/view/ViewCamTree.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>

#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/view/ToolpathIcons.h"
#include "drawing/document/DisegnoCam.h"

namespace {

// Shows the rows that cam::ToolpathTreeRows builds from the drawing as a two-level item model,
// where a node carries its toolpath index, element id and icon number under the custom roles
// below. Mouse and drop handlers turn a model index back into a cam::TreeNode through NodeOf and
// pass it to cam functions that change the drawing. A recorded drop then rebuilds the model with
// FillTree, while a toggle only swaps icons in place. The std::function members report the results
// outward, and each is tested before use because it may be unset.
constexpr int kToolpathRole = Qt::UserRole + 1;
constexpr int kItemRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;

}  // namespace

CViewCam_Tree::CViewCam_Tree(CDocCam& document, QWidget* parent)
    : QTreeView(parent),
      document_(document),
      model_(new QStandardItemModel(this)),
      icons_(docwindows::ToolpathTreeIcons()) {
  setObjectName(QStringLiteral("CViewCam_Tree"));
  setModel(model_);
  setHeaderHidden(true);
  // A row is never cut short with "...": the column takes its widest row and the tree scrolls
  // sideways when its pane is narrower.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setTextElideMode(Qt::ElideNone);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(false);
  setMouseTracking(true);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  setPalette(p);
  // setModel installs a new selection model, so this connection has to come after it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (onSelectionChanged) onSelectionChanged();
  });
  FillTree(-1);
}

CViewCam_Tree::~CViewCam_Tree() = default;

int CViewCam_Tree::WidthForRows() const {
  // A toolpath row of a usual name and a machined item under it, whichever is wider, or the rows
  // shown now when they are wider still.
  const QFontMetrics fm(font());
  const int icon = iconSize().isValid() ? iconSize().width() : 16;
  const int sample = std::max(fm.horizontalAdvance(QStringLiteral("#10 - Profiling Path - Unnamed Id=10")),
                              fm.horizontalAdvance(QStringLiteral("#100 - Region Id=100")) + indentation());
  // With a sample of 200 pixels, a 16-pixel icon and an indentation of 20 the estimate is 244; a
  // shown column of 300 would win. Frame and scroll bar are added afterwards, so a vertical scroll
  // bar takes no room from the text.
  const int rows = std::max(sample + icon + indentation() + 8, sizeHintForColumn(0));
  return rows + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

cam::TreeNode CViewCam_Tree::NodeOf(const QModelIndex& index) const {
  cam::TreeNode node;
  if (!index.isValid()) return node;
  node.toolpath = index.data(kToolpathRole).toInt();
  node.item = index.data(kItemRole).toInt();
  return node;
}

// Linear search by stored numbers, not by row position. An item is looked for only under its own
// toolpath, and an invalid index comes back when nothing matches.
QModelIndex CViewCam_Tree::IndexOf(const cam::TreeNode& node) const {
  for (int r = 0; r < model_->rowCount(); ++r) {
    const QModelIndex top = model_->index(r, 0);
    if (top.data(kToolpathRole).toInt() != node.toolpath) continue;
    if (!node.IsItem()) return top;
    for (int c = 0; c < model_->rowCount(top); ++c) {
      const QModelIndex child = model_->index(c, 0, top);
      if (child.data(kItemRole).toInt() == node.item) return child;
    }
  }
  return {};
}

int CViewCam_Tree::ImageOf(const QModelIndex& index) const {
  return index.isValid() ? index.data(kImageRole).toInt() : -1;
}

void CViewCam_Tree::SetImage(QModelIndex index, int image) {
  QStandardItem* item = model_->itemFromIndex(index);
  if (item == nullptr) return;
  // The number is stored even when icons_ has no entry for it, so ImageOf still reports it while
  // the row shows an empty icon.
  item->setData(image, kImageRole);
  item->setIcon(image >= 0 && image < static_cast<int>(icons_.size()) ? icons_[static_cast<std::size_t>(image)]
                                                                      : QIcon());
}

void CViewCam_Tree::FillTree(int select) {
  // Both must be read before the model is cleared, since clearing drops the current index. Flag 1
  // yields the toolpath even when one of its items is selected.
  const int rememberedToolpath = GetSelectedToolpath(1);
  const int rememberedItem = GetSelectedItem();
  // The refill itself is no change of selection the view has to follow.
  const QSignalBlocker block(selectionModel());
  model_->clear();
  QModelIndex toSelect;
  for (const cam::ToolpathRow& row : cam::ToolpathTreeRows(*document_.GetDisegno())) {
    auto* node = new QStandardItem(QString::fromStdString(row.text));
    node->setData(row.index, kToolpathRole);
    node->setData(-1, kItemRole);
    node->setEditable(false);
    // The row must be in the model before SetImage: a detached item has no valid index, and
    // SetImage would return without setting anything. The model owns the item from here on.
    model_->appendRow(node);
    SetImage(node->index(), row.image);
    for (const cam::ItemRow& item : row.items) {
      auto* child = new QStandardItem(QString::fromStdString(item.text));
      child->setData(row.index, kToolpathRole);
      child->setData(item.elementId, kItemRole);
      child->setEditable(false);
      node->appendRow(child);
      SetImage(child->index(), item.image);
      if (select < 0 && row.index >= 0 && row.index == rememberedToolpath && item.elementId == rememberedItem)
        toSelect = child->index();
    }
    expand(node->index());
    // With nothing selected before, rememberedToolpath is -1; the test for a negative row.index
    // keeps a row that is no toolpath from matching it. An explicit select picks the toolpath
    // node, never an item.
    if (row.index >= 0 &&
        (row.index == select || (select < 0 && row.index == rememberedToolpath && rememberedItem < 0)))
      toSelect = node->index();
  }
  if (toSelect.isValid()) setCurrentIndex(toSelect);
}

int CViewCam_Tree::GetSelectedToolpath(int flag) const {
  const cam::TreeNode node = NodeOf(currentIndex());
  if (node.toolpath < 0) return -1;
  // For an item under toolpath 2, flag 1 gives 2 and any other flag gives -1, so callers can tell
  // a selected toolpath from a selected item.
  if (node.IsItem()) return flag == 1 ? node.toolpath : -1;
  return node.toolpath;
}

int CViewCam_Tree::GetSelectedItem() const {
  const cam::TreeNode node = NodeOf(currentIndex());
  return node.IsItem() ? node.item : -1;
}

bool CViewCam_Tree::CanDrop(const QModelIndex& source, const QModelIndex& target) const {
  return source.isValid() && target.isValid() && cam::CanDrop(NodeOf(source), NodeOf(target));
}

bool CViewCam_Tree::DoDrop(const QModelIndex& source, const QModelIndex& target) {
  if (!CanDrop(source, target)) return false;
  const cam::ToolpathCommandOutcome out = cam::DropTreeNode(*document_.GetDisegno(), NodeOf(source), NodeOf(target));
  // Without a recorded step the tree stays as it is and no outcome is reported.
  if (!out.stepRecorded) return false;
  // Refilled before the outcome goes out, so the listener finds the tree in its new order. Model
  // indexes taken before this call are no longer usable.
  FillTree(-1);
  if (onOutcome) onOutcome(out);
  return true;
}

void CViewCam_Tree::OnDoubleClick(const QModelIndex& index) {
  const cam::TreeNode node = NodeOf(index);
  if (node.toolpath < 0 || node.IsItem()) return;
  const cam::ToolpathCommandOutcome out = cam::ToggleToolpath(*document_.GetDisegno(), node.toolpath);
  if (!out.ran) return;
  // Fetched after the toggle, so the icons below show the new enabled state.
  const CToolpathParam* t = cam::ToolpathListOf(*document_.GetDisegno())->GetAt(node.toolpath);
  SetImage(index, cam::ToolpathKindImage(*t));
  // The items' icons follow the enabled state of their toolpath. No refill is needed, so selection
  // and expansion stay untouched.
  for (int c = 0; c < model_->rowCount(index); ++c)
    SetImage(model_->index(c, 0, index), cam::ItemImage(t->enabled != 0));
  if (onOutcome) onOutcome(out);
}

void CViewCam_Tree::mousePressEvent(QMouseEvent* e) {
  QTreeView::mousePressEvent(e);
  if (e->button() == Qt::LeftButton) {
    pressed_ = true;
    pressAt_ = e->position().toPoint();
    // Looked up after the base handler, whose selection change may run onSelectionChanged. A press
    // on empty space leaves an invalid source, which cannot start a drag.
    dragSource_ = indexAt(pressAt_);
  }
}

void CViewCam_Tree::mouseMoveEvent(QMouseEvent* e) {
  setFocus();
  const QPoint at = e->position().toPoint();
  // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4
  // down begins the drag. Once it has begun, moves bypass QTreeView and the selection stays put.
  if (pressed_ && !dragging_ && dragSource_.isValid() &&
      (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
    dragging_ = true;
  if (!dragging_) {
    viewport()->setCursor(Qt::ArrowCursor);
    QTreeView::mouseMoveEvent(e);
    return;
  }
  const QModelIndex over = indexAt(at);
  if (CanDrop(dragSource_, over)) {
    dropTarget_ = over;
    viewport()->setCursor(Qt::ArrowCursor);
  } else {
    // Forgetting the last allowed target makes a release over a forbidden spot do nothing.
    dropTarget_ = QPersistentModelIndex();
    viewport()->setCursor(Qt::ForbiddenCursor);
  }
}

void CViewCam_Tree::mouseReleaseEvent(QMouseEvent* e) {
  pressed_ = false;
  if (!dragging_) {
    QTreeView::mouseReleaseEvent(e);
    return;
  }
  dragging_ = false;
  viewport()->setCursor(Qt::ArrowCursor);
  // Local copies, because the members are reset before DoDrop runs and rebuilds the model.
  const QModelIndex source = dragSource_, target = dropTarget_;
  dragSource_ = dropTarget_ = QPersistentModelIndex();
  if (target.isValid() && target != source) {
    expand(target);
    DoDrop(source, target);
  }
}

// The base handler is not called, so the second press never reaches mousePressEvent and pressed_
// stays false: a move after a double click starts no drag.
void CViewCam_Tree::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex index = indexAt(e->position().toPoint());
  if (index.isValid()) OnDoubleClick(index);
}

void CViewCam_Tree::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home ||
      key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
    // Only these navigation keys reach QTreeView. The rest go to onCharacter or are dropped, so
    // typing does not start the tree's own keyboard search.
    QTreeView::keyPressEvent(e);
    return;
  }
  if (!onCharacter) return;
  if (key == Qt::Key_Backspace) {
    onCharacter('\b');
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    onCharacter('\r');
  } else if (!e->text().isEmpty()) {
    const QChar c = e->text().at(0);
    // The range keeps the cast to char within ASCII: a space, control characters and letters such
    // as U+00E9 are dropped.
    if (c.unicode() >= '!' && c.unicode() <= 'z') onCharacter(static_cast<char>(c.unicode()));
  }
}

void CViewCam_Tree::contextMenuEvent(QContextMenuEvent* e) {
  const QModelIndex index = indexAt(e->pos());
  // The clicked row becomes current first, so fillContextMenu can read it as the selection. A
  // click on empty space keeps the current row.
  if (index.isValid()) setCurrentIndex(index);
  ShowContextMenu(e->pos());
}

void CViewCam_Tree::ShowContextMenu(QPoint at) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("Menu471"));
  if (fillContextMenu) fillContextMenu(menu);
  if (menu.isEmpty()) return;
  menuOpen_ = true;
  // exec blocks in its own event loop until the menu closes; code running meanwhile can see the
  // state through MenuOpen.
  menu.exec(viewport()->mapToGlobal(at));
  menuOpen_ = false;
  viewport()->update();
}
