// The report list widget: a thin view of ReportListModel with one line edit laid over the cell
// being edited. Selection made with the mouse or the keyboard is read back into the model.
#include "app/lists/ListCtrlColonne.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

using namespace app;

namespace {

// Shows the model's rows in a tree widget and carries the user's clicks, keys and typing back to
// the model. Refresh rebuilds the items from the model, and PullSelection copies selection and
// focus the other way; refreshing_ keeps the second from running during the first. A single line
// edit serves every cell: StartEdit opens it, EndEdit hands its text to the model, and PlaceEditor
// lays it over the cell. Sorting and a change of edited cell end the open edit first. Items do not
// outlive a Refresh, so code here addresses cells by row and column.
Qt::Alignment ToQt(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlign::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The main Enter key and the one on the keypad are separate Qt keys and count as one here.
EditKey ToEditKey(int key) {
  switch (key) {
    case Qt::Key_Tab:
      return EditKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return EditKey::Enter;
    case Qt::Key_Escape:
      return EditKey::Escape;
    case Qt::Key_Up:
      return EditKey::Up;
    case Qt::Key_Down:
      return EditKey::Down;
    case Qt::Key_Space:
      return EditKey::Space;
    default:
      return EditKey::Other;
  }
}

constexpr int kCellImageWidth = 16;  // pixels the editor leaves free for a cell's image

// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
QColor FromRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

// The editor is a child of the viewport because CellRect answers in viewport coordinates, which
// PlaceEditor uses unchanged.
CListCtrlColonne::CListCtrlColonne(QWidget* parent) : QTreeWidget(parent), editor_(new QLineEdit(viewport())) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // the model sorts, with its own cell order
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  editor_->hide();
  editor_->installEventFilter(this);
  // textEdited reports typing but not setText, so filling the editor in StartEdit does not write
  // back to the model.
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.SetEditText(t.toStdString()); });
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // The edit is committed while its row number still means the same row; the column click may
    // reorder them.
    EndEdit(true);
    model_.ColumnClick(column);
    Refresh();
  });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { PullSelection(); });
  // The current row can change while the selection stays the same, so both signals are needed to
  // keep the model's focus state right.
  connect(this, &QTreeWidget::currentItemChanged, this, [this] { PullSelection(); });
  model_.onSorted = [this](int column, bool ascending) { emit listSorted(column, ascending); };
  model_.onEdited = [this](int row, int column) { emit listEdited(row, column); };
}

void CListCtrlColonne::Refresh() {
  // Clearing and refilling the tree fires selection signals; answered now, they would overwrite
  // the model's states with those of a half-built list.
  refreshing_ = true;
  const int columns = model_.ColumnCount();
  setColumnCount(columns);
  QStringList titles;
  for (int c = 0; c < columns; ++c) titles << QString::fromStdString(model_.Column(c).title);
  setHeaderLabels(titles);
  for (int c = 0; c < columns; ++c) header()->resizeSection(c, model_.Column(c).width);
  clear();
  QTreeWidgetItem* current = nullptr;
  for (int r = 0; r < model_.RowCount(); ++r) {
    auto* item = new QTreeWidgetItem(this);
    for (int c = 0; c < columns; ++c) {
      const ReportCell& cell = *model_.Cell(r, c);
      item->setText(c, QString::fromStdString(cell.text));
      item->setTextAlignment(c, ToQt(model_.Column(c).align));
      if (cell.textColour) item->setForeground(c, FromRgb(*cell.textColour));
      if (cell.backColour) item->setBackground(c, FromRgb(*cell.backColour));
      if (cell.image >= 0 && static_cast<std::size_t>(cell.image) < icons_.size()) item->setIcon(c, icons_[cell.image]);
    }
    item->setSelected((model_.ItemStates(r) & kStateSelected) != 0);
    if (model_.ItemStates(r) & kStateFocused) current = item;
  }
  // NoUpdate moves the focus without altering the selection just restored from the model.
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  if (fitColumns_) {
    for (int c = 0; c < columns; ++c) {
      const int need = std::max(sizeHintForColumn(c), header()->sectionSizeHint(c));
      // Fitting can widen a column but not narrow it: with a model width of 80, a need of 120
      // gives 120 and a need of 50 leaves 80.
      header()->resizeSection(c, std::max(model_.Column(c).width, need));
    }
  }
  refreshing_ = false;
  if (model_.IsEditing())
    PlaceEditor();
  else
    editor_->hide();
}

bool CListCtrlColonne::SetColumns(std::string_view layout) {
  const bool ok = model_.SetColumns(layout);
  // Runs for a refused layout too, so the view shows whatever columns the model now has.
  Refresh();
  return ok;
}

void CListCtrlColonne::SetFitColumns(bool fit) {
  fitColumns_ = fit;
  Refresh();
}

void CListCtrlColonne::SetEditable(bool editable) {
  if (!editable) EndEdit(true);
  model_.SetEditable(editable);
}

bool CListCtrlColonne::IsSortable() const { return !isHeaderHidden() && header()->sectionsClickable(); }

bool CListCtrlColonne::SortItems(int column, bool ascending) {
  EndEdit(true);
  const bool sorted = IsSortable() && model_.SortItems(column, ascending);
  Refresh();
  return sorted;
}

void CListCtrlColonne::SetImageList(std::vector<QIcon> icons) {
  icons_ = std::move(icons);
  Refresh();
}

QRect CListCtrlColonne::CellRect(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? visualRect(indexFromItem(item, column)) : QRect();
}

bool CListCtrlColonne::StartEdit(int row, int column) {
  // Asking for the cell already being edited must not restart the edit, or the text typed so far
  // would be replaced and selected.
  if (model_.IsEditing() && model_.EditRow() == row && model_.EditColumn() == column) return true;
  EndEdit(true);
  if (!model_.StartEdit(row, column)) return false;
  Refresh();
  // Scrolling comes after Refresh, which replaced the items, and before PlaceEditor, since it
  // moves the cell within the viewport.
  scrollToItem(topLevelItem(row));
  PlaceEditor();
  editor_->setText(QString::fromStdString(model_.EditText()));
  editor_->selectAll();
  editor_->show();
  editor_->setFocus();
  return true;
}

bool CListCtrlColonne::EndEdit(bool commit) {
  // With no edit open this does nothing, so callers need not test first.
  if (!model_.IsEditing()) return false;
  model_.SetEditText(editor_->text().toStdString());
  // Read before the editor is hidden, because hiding it takes its focus away. The list takes the
  // focus back only if the editor had it.
  const bool hadFocus = editor_->hasFocus();
  const bool ended = model_.EndEdit(commit);
  editor_->hide();
  Refresh();
  if (hadFocus) setFocus();
  return ended;
}

void CListCtrlColonne::PlaceEditor() {
  const int column = model_.EditColumn();
  editor_->setAlignment(ToQt(model_.Column(column).align));
  editor_->setFont(font());
  QRect rect = CellRect(model_.EditRow(), column);
  const int image = model_.ItemImage(model_.EditRow(), column);
  // Only the left edge moves: a cell starting at 100 gets an editor from 116 to the same right
  // edge. An image index without an icon leaves the full width.
  if (image >= 0 && static_cast<std::size_t>(image) < icons_.size()) rect.setLeft(rect.left() + kCellImageWidth);
  editor_->setGeometry(rect);
}

void CListCtrlColonne::PullSelection() {
  if (refreshing_) return;
  const QTreeWidgetItem* current = currentItem();
  // Both counts bound the loop, as the model's rows may have changed since the last Refresh.
  for (int r = 0; r < topLevelItemCount() && r < model_.RowCount(); ++r) {
    const QTreeWidgetItem* item = topLevelItem(r);
    model_.SetItemStates(r, item->isSelected() ? kStateSelected : kStateNotSelected);
    model_.SetItemStates(r, item == current ? kStateFocused : kStateNotFocused);
  }
}

void CListCtrlColonne::HandleClick(QMouseEvent* event, bool doubleClick) {
  const QModelIndex hit = indexAt(event->position().toPoint());
  const int row = hit.isValid() ? hit.row() : -1;
  const int column = hit.isValid() ? hit.column() : -1;
  const bool wasEditing = model_.IsEditing();
  // Taken before the base class handles the press, which can itself select and focus the row; read
  // later, a first click could look like a click on a row already chosen.
  const std::uint32_t before = model_.ItemStates(row);
  const bool wasSelectedAndFocused = (before & kStateSelected) && (before & kStateFocused);
  EndEdit(true);
  if (doubleClick)
    QTreeWidget::mouseDoubleClickEvent(event);
  else
    QTreeWidget::mousePressEvent(event);
  // StartEdit rebuilds the rows from the model's states, so the model must hold the outcome of
  // this press by then.
  PullSelection();
  if (row >= 0 &&
      ClickStartsEdit(model_.Editable(), event->button() == Qt::LeftButton, wasEditing, wasSelectedAndFocused)) {
    StartEdit(row, column);
  }
}

void CListCtrlColonne::mousePressEvent(QMouseEvent* event) { HandleClick(event, false); }

void CListCtrlColonne::mouseDoubleClickEvent(QMouseEvent* event) { HandleClick(event, true); }

void CListCtrlColonne::keyPressEvent(QKeyEvent* event) {
  // Keys reaching the list itself are routed as "not editing", with no cell and no counts; a
  // consumed key is kept from the tree.
  if (RouteEditKey(ToEditKey(event->key()), false, -1, -1, 0, 0).consumed) return;
  QTreeWidget::keyPressEvent(event);
}

bool CListCtrlColonne::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || event->type() != QEvent::KeyPress) return QTreeWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The next cell is worked out while the edit is still open, since ending it first would lose the
  // row and column to start from.
  const EditKeyOutcome out = RouteEditKey(ToEditKey(key->key()), model_.IsEditing(), model_.EditRow(),
                                          model_.EditColumn(), model_.RowCount(), model_.ColumnCount());
  // False passes the key on to the line edit, so ordinary typing works.
  if (!out.consumed) return false;
  // Ending comes first because StartEdit commits any open edit, which would override an outcome
  // that discards the text.
  if (out.endEdit) EndEdit(out.commit);
  if (out.next) StartEdit(out.next->first, out.next->second);
  return true;
}
