// The editor rows' windows: creation over the value area, the focus rule that ends an edit when
// the keyboard moves to another window of the panel, the combo's keys and selection end, and
// the button and list rows that stay visible with their branch.
#include "app/propertypanel/PropertyEditors.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "app/propertypanel/PropertyPanel.h"
#include "app/propertypanel/PropertyPanelWidget.h"

using namespace app;

namespace {

// Routes the window's focus and key events to its row.
class EditorFilter : public QObject {
 public:
  // The filter keeps a bare pointer to its row and never checks it, so the row has to take the
  // filter off before it goes; OnDestroyEditor does that.
  EditorFilter(QObject* parent, CPropertyEditorItem* item) : QObject(parent), item_(item) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        item_->EditorFocusIn();
        break;
      case QEvent::FocusOut:
        item_->EditorFocusOut();
        break;
      case QEvent::KeyPress:
        // The row's answer decides whether the control sees the key at all: true stops it here.
        // Focus events fall through to false, so the control still handles them itself.
        return item_->EditorKey(static_cast<QKeyEvent*>(event));
      default:
        break;
    }
    return false;
  }

 private:
  CPropertyEditorItem* item_;
};

PropertyPanelWidget* PanelWindow(const CPropertyItem* item) {
  // Null covers a row outside a panel, a panel without a window and a host of another class, so
  // callers test this one result.
  if (item->GetPanel() == nullptr || !item->GetPanel()->HasWindow()) return nullptr;
  return dynamic_cast<PropertyPanelWidget*>(item->GetPanel()->Host());
}

// PanelRect's right and bottom lie outside, so plain differences are the size: left 100 and right
// 180 give 80 pixels, 100 to 179.
QRect ToQRect(const PanelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

// The qualified call frees the window of a row deleted directly. After DeleteTree, which calls the
// hook first, it finds no window and returns.
CPropertyEditorItem::~CPropertyEditorItem() { CPropertyEditorItem::OnDestroyEditor(); }

void CPropertyEditorItem::OnDestroyEditor() {
  // window_ is a QPointer, so it is already null when Qt deleted the control along with its
  // parent, and nothing is deleted twice.
  if (!window_) return;
  QWidget* window = window_;
  window_ = nullptr;
  // No event of a dying window may reach the row.
  for (QObject* child : window->children())
    if (auto* filter = dynamic_cast<EditorFilter*>(child)) window->removeEventFilter(filter);
  delete window;
}

void CPropertyEditorItem::EditorFocusOut() {
  // Only a move to another window of the panel ends the edit; leaving the panel keeps it open.
  PropertyPanelWidget* panel = PanelWindow(this);
  QWidget* next = QApplication::focusWidget();
  // Qt has already switched focusWidget() to the new holder when FocusOut arrives. An open
  // drop-down list is a separate window, for which isAncestorOf is false, so opening it does not
  // end the edit.
  if (panel == nullptr || next == nullptr || next == Window() || !panel->isAncestorOf(next)) return;
  // Cleared before the commit, because the refresh that follows asks HasFocus() to decide whether
  // the row paints its own text.
  hasFocus_ = false;
  CommitChanges();
}

bool CPropertyEditorItem::CanCreate() const { return !window_ && PanelWindow(this) != nullptr; }

// Dereferences without a test, so call it only after CanCreate() returned true. The viewport is
// the parent because value rectangles are in its client pixels.
QWidget* CPropertyEditorItem::EditorParent() const { return PanelWindow(this)->ListPane()->viewport(); }

// CanCreate() requires a panel, and InsertItem assigns the id before the panel, so the id stored
// here is the final one. The filter is a child of the window and is deleted with it.
void CPropertyEditorItem::Adopt(QWidget* window) {
  window_ = window;
  window->setFont(PropertyPanelWidget::NormalFont());
  window->setProperty("controlId", GetId());
  window->setGeometry(ToQRect(GetValueRect()));
  window->installEventFilter(new EditorFilter(window, this));
}

void CPropertyEditorItem::MoveToValue() {
  if (window_) window_->setGeometry(ToQRect(GetValueRect()));
}

void CPropertyEditorItem::ShowAndFocus() {
  if (!window_) return;
  window_->show();
  MoveToValue();
  // Focus comes last because a hidden widget cannot take it at once. The resulting FocusIn event
  // is what sets hasFocus_.
  window_->setFocus(Qt::OtherFocusReason);
}

void CPropertyEditorItem::HideEditor() {
  if (!window_) return;
  // Moving focus to the list pane runs EditorFocusOut inside this call. During a commit,
  // committed_ is already set and the nested CommitChanges stops early; on a deselect with the
  // edit still open, that nested call performs the commit.
  if (window_->hasFocus()) {
    if (PropertyPanelWidget* panel = PanelWindow(this)) panel->FocusList();
  }
  window_->hide();
}

// ---- combo ----

bool CPropertyItemCombo::CreateEditor(unsigned) {
  if (!CanCreate()) return false;
  auto* combo = new QComboBox(EditorParent());
  // The height is read only here, so set it before creating the editor. The default 100 / 21 gives
  // 4 rows, and anything under 21 still gives 1.
  combo->setMaxVisibleItems(std::max(1, dropDownHeight_ / kPanelRowHeight));
  // A choice in the open list ends the edit at once.
  QObject::connect(combo, &QComboBox::activated, combo, [this](int) {
    // activated fires for the user's choice, not for setCurrentIndex, so the arrow and Escape
    // handling in EditorKey does not commit through here.
    if (GetPanel() != nullptr) CommitChanges();
  });
  Adopt(combo);
  // An explicit hide keeps Qt from showing the combo together with its parent.
  combo->hide();
  return true;
}

QComboBox* CPropertyItemCombo::Combo() const { return static_cast<QComboBox*>(Window()); }

void CPropertyItemCombo::OnActivate() {
  if (!Window()) return;
  savedIndex_ = Combo()->currentIndex();
  ShowAndFocus();
}

void CPropertyItemCombo::OnMove() {
  MoveToValue();
  // Without the focus the combo gives way to the text painted by DrawAttribute.
  if (Window() && !HasFocus()) Window()->hide();
}

bool CPropertyItemCombo::EditorKey(QKeyEvent* event) {
  QComboBox* combo = Combo();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CommitChanges();
      return true;
    case Qt::Key_Escape:
      // The index is restored before the commit, so the owner is still notified after Escape but
      // reads the old choice.
      combo->setCurrentIndex(savedIndex_);
      CommitChanges();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Stepping through a closed list picks without ending the edit.
      const int step = event->key() == Qt::Key_Up ? -1 : 1;
      // In a list of five, Down on index 4 gives 5 and is clamped back to 4; with nothing selected
      // (-1), Down gives 0.
      const int index = std::clamp(combo->currentIndex() + step, 0, combo->count() - 1);
      combo->setCurrentIndex(index);
      return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Swallowed, so Tab does not move the keyboard out of an open edit.
      return true;
    default:
      return false;
  }
}

void CPropertyItemCombo::DrawAttribute(QPainter& painter, const PanelRect& valueRect) {
  // The window test also protects DrawValue, which uses Combo() unchecked.
  if (!Window() || HasFocus() || GetPanel() == nullptr) return;
  MoveToValue();
  const bool enabled = !IsReadOnly() && PanelWindow(this) != nullptr && PanelWindow(this)->isEnabled();
  const QColor colour = ToQColor(enabled ? GetValueTextColour() : panelcolours::kGrayText);
  DrawValue(painter, valueRect, colour);
}

void CPropertyItemCombo::DrawValue(QPainter& painter, const PanelRect& valueRect, const QColor& colour) {
  painter.setFont(PropertyPanelWidget::NormalFont());
  painter.setPen(colour);
  painter.drawText(ToQRect(valueRect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Combo()->currentText());
}

void CPropertyItemLayerCombo::DrawValue(QPainter& painter, const PanelRect& valueRect, const QColor& colour) {
  QComboBox* combo = Combo();
  const int index = combo->currentIndex();
  // No item means no icon to look up, so the base class draws the combo's current text.
  if (index < 0) {
    CPropertyItemCombo::DrawValue(painter, valueRect, colour);
    return;
  }
  // The selected row as the list paints it: its icon, then its text.
  QRect area = ToQRect(valueRect);
  const QIcon icon = combo->itemIcon(index);
  if (!icon.isNull()) {
    // The icon is a square no taller than the area: with an item height of 20 in an area 30 high
    // it is 20 wide and starts 5 pixels down.
    const int side = std::min(area.height(), itemHeight_);
    icon.paint(&painter, QRect(area.left(), area.top() + (area.height() - side) / 2, side, side));
    area.setLeft(area.left() + side + kValueGap);
  }
  painter.setFont(PropertyPanelWidget::NormalFont());
  painter.setPen(colour);
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, combo->itemText(index));
}

// ---- button and list ----

void CPropertyWindowItem::DrawAttribute(QPainter&, const PanelRect&) {
  if (Window() && !HasFocus()) MoveToValue();
}

// Expand() calls this for the expanded row itself as well as for the rows below it.
void CPropertyWindowItem::OnParentExpand(bool expanded) {
  if (Window()) Window()->setVisible(expanded);
}

bool CPropertyItemButton::CreateEditor(unsigned) {
  if (!CanCreate()) return false;
  auto* button = new QPushButton(EditorParent());
  QObject::connect(button, &QPushButton::clicked, button, [this] {
    // The members are read at click time, so SetClickCommand works before or after CreateEditor
    // and can be called again.
    if (target_) target_(command_, param_);
  });
  Adopt(button);
  button->show();
  return true;
}

QPushButton* CPropertyItemButton::Button() const { return static_cast<QPushButton*>(Window()); }

void CPropertyItemButton::SetClickCommand(PanelClickCommand target, int command, long param) {
  target_ = std::move(target);
  command_ = command;
  param_ = param;
}

bool CPropertyItemList::CreateEditor(unsigned) {
  if (!CanCreate()) return false;
  auto* list = new QTableWidget(EditorParent());
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setShowGrid(true);
  list->setSortingEnabled(false);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setSectionsClickable(false);
  list->setTabKeyNavigation(false);
  Adopt(list);
  list->show();
  return true;
}

QTableWidget* CPropertyItemList::List() const { return static_cast<QTableWidget*>(Window()); }
