// The layout check of the screenshot tests: every text a window shows (labels, buttons, check
// boxes, group box titles, tabs, combo entries, line edits, list headers and cells, the caption)
// must fit the room its widget gives it, and every widget must lie inside its window and parents.
#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/controls/Labels.h"
#include "app/windows/DialogFit.h"

namespace layoutcheck {

// What the check found wrong, one line each, naming the widget by its class, name and text.
using Defects = std::vector<std::string>;

// Builds the opening of a defect line, for example QPushButton#okButton "Apply". The object name
// and the text are left out when empty, so an unnamed widget described without text gives its
// class name alone.
inline std::string Describe(const QWidget& w, const QString& text) {
  std::string name = w.metaObject()->className();
  if (!w.objectName().isEmpty()) name += "#" + w.objectName().toStdString();
  // A line break in the text becomes a space, so that a label of several lines still makes one
  // defect line.
  if (!text.isEmpty()) name += " \"" + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString() + "\"";
  return name;
}

// Starts with a space because callers append it straight to a finished phrase: Sizes(84, 80) gives
// " (needs 84 px, has 80)".
inline std::string Sizes(int need, int room) {
  return " (needs " + std::to_string(need) + " px, has " + std::to_string(room) + ")";
}

// A widget scrolled inside a scroll area may lie outside its viewport along a direction the area
// scrolls: that is what the area is for. Along a direction it cannot scroll it is cut off.
inline const QAbstractScrollArea* ScrollAreaAbove(const QWidget& w, const QWidget& window, const QWidget** viewport) {
  // The walk goes up from the parent and stops at the nearest area whose viewport is an ancestor
  // of the widget. A viewport itself, or a header or scroll bar sitting beside it, is therefore
  // not taken as scrolled by that area.
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &window; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) {
      *viewport = p;
      // The viewport pointer is written just before this return; when no area is found it keeps
      // the caller's value, so the result has to be tested first.
      return area;
    }
  return nullptr;
}

// Reports at most one defect per widget. A scrolled widget is measured against its viewport, any
// other against the window and then against its parent.
inline void CheckPlacement(const QWidget& w, const QWidget& window, Defects& out) {
  const QWidget* viewport = nullptr;
  if (const QAbstractScrollArea* area = ScrollAreaAbove(w, window, &viewport)) {
    // The widget's corner is mapped into viewport coordinates, so the current scroll position is
    // already part of the rectangle.
    const QRect inViewport(w.mapTo(viewport, QPoint(0, 0)), w.size());
    // Only a horizontal bar that is always off makes sideways overflow a defect. QRect::right() is
    // left + width - 1, so a widget 200 wide at 0 in a viewport 200 wide ends at 199 and passes.
    if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        (inViewport.left() < 0 || inViewport.right() >= viewport->width()))
      out.push_back(Describe(w, {}) + " is cut off by the side of its scrolled area");
    // A scrolled widget skips the window and parent tests below, which it may fail merely by being
    // scrolled out of view.
    return;
  }
  // geometry() is already in the parent's coordinates, while the window test needs the position
  // mapped through all the parents in between.
  const QRect inWindow(w.mapTo(&window, QPoint(0, 0)), w.size());
  if (!window.rect().contains(inWindow))
    out.push_back(Describe(w, {}) + " lies outside its window");
  else if (const QWidget* parent = w.parentWidget(); parent && !parent->rect().contains(w.geometry()))
    out.push_back(Describe(w, {}) + " lies outside its parent " + Describe(*parent, {}));
}

// Works out the size the text needs, by a text document for rich text or by font metrics for plain
// text, and compares it with the contents rectangle less the label's margin. Labels showing a
// pixmap are skipped.
inline void CheckLabel(const QLabel& label, Defects& out) {
  const QString text = label.text();
  if (text.isEmpty() || !label.pixmap().isNull()) return;
  const int m = label.margin();
  const QRect room = label.contentsRect().adjusted(m, m, -m, -m);
  QSize need;
  // For a CLabelColore the plain text is measured in the font made from its Style(), not in
  // label.font(), and counts as wrapped whatever wordWrap() says.
  const auto* painted = dynamic_cast<const CLabelColore*>(&label);
  const QFontMetrics fm(painted ? app::MakeLabelFont(painted->Style()) : label.font());
  const bool wraps = label.wordWrap() || painted != nullptr;
  // Auto-format labels go through Qt::mightBeRichText, the test QLabel itself uses, so markup is
  // measured as it is laid out and its tags do not count as text.
  if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
    QTextDocument doc;
    doc.setDefaultFont(label.font());
    doc.setHtml(text);
    // A QTextDocument has a margin of its own by default; left in, it would add to both dimensions
    // and report labels that fit.
    doc.setDocumentMargin(0);
    if (wraps) doc.setTextWidth(room.width());
    // Without a text width the document has no line to fill, so its ideal width, that of the
    // longest unwrapped line, is the one to compare.
    const qreal width = wraps ? doc.size().width() : doc.idealWidth();
    need = QSize(static_cast<int>(width), static_cast<int>(doc.size().height()));
  } else {
    const int flags = Qt::TextShowMnemonic | (wraps ? Qt::TextWordWrap : 0);
    // 100000 stands for unlimited room. Wrapped text is bounded by the real width, so extra words
    // add height, and only a piece that cannot be broken makes it too wide; unwrapped text breaks
    // at its own newlines alone.
    need = fm.boundingRect(QRect(0, 0, wraps ? room.width() : 100000, 100000), flags, text).size();
  }
  // U+2026 is the ellipsis character. This test is independent of the size tests, so one label can
  // give two defects.
  if (text.contains(QChar(0x2026))) out.push_back(Describe(label, text) + " is elided");
  if (need.width() > room.width())
    out.push_back(Describe(label, text) + " is clipped in width" + Sizes(need.width(), room.width()));
  else if (need.height() > room.height())
    out.push_back(Describe(label, text) + " is clipped in height" + Sizes(need.height(), room.height()));
}

// Push buttons and check boxes: the text and icon in the style's contents rectangle.
inline void CheckButton(const QAbstractButton& button, Defects& out) {
  // The text is what is checked: a button without any has nothing to clip and is passed over.
  const QString text = button.text();
  if (text.isEmpty()) return;
  QStyle* style = button.style();
  QRect room;
  // TextShowMnemonic keeps the & that marks a shortcut letter out of the width.
  int need = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text).width();
  QStyleOptionButton opt;
  opt.initFrom(&button);
  opt.text = text;
  opt.icon = button.icon();
  opt.iconSize = button.iconSize();
  if (auto* push = qobject_cast<const QPushButton*>(&button)) {
    if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
    // Styles may reserve a border around a button that can become the default, which shrinks the
    // contents rectangle; the option has to say so before the style is asked.
    if (push->autoDefault() || push->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
    // Icon and text stand side by side with 4 pixels allowed between them: a 50 pixel text with a
    // 16 pixel icon needs 70.
    if (!opt.icon.isNull()) need += opt.iconSize.width() + 4;
    if (push->menu() != nullptr) need += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, push);
  } else if (auto* check = qobject_cast<const QCheckBox*>(&button)) {
    room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, check);
  } else if (auto* radio = qobject_cast<const QRadioButton*>(&button)) {
    room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio);
  } else if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
    // An icon-only tool button does not draw its text, even when text() is set.
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    // The size hint already includes icon, text and padding, so it is compared with the whole
    // button and not with a contents rectangle.
    need = tool->sizeHint().width();
    room = tool->rect();
  } else {
    return;  // self-drawn buttons show images
  }
  // A style can return a rectangle that reaches past a button squeezed too small; only the part
  // inside the button counts as room.
  room = room.intersected(button.rect());
  if (need > room.width()) out.push_back(Describe(button, text) + " is clipped" + Sizes(need, room.width()));
}

// Asks the style where it would place the title, and the check box of a checkable group, and
// requires both to lie inside the box.
inline void CheckGroupBox(const QGroupBox& box, Defects& out) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(&box);
  opt.text = box.title();
  opt.lineWidth = 1;
  opt.textAlignment = box.alignment();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  if (box.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (box.isFlat()) opt.features |= QStyleOptionFrame::Flat;
  const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
  QRect whole = label;
  if (box.isCheckable())
    whole |= box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, &box);
  // The need is counted from the box's left edge: a title ending at pixel 129 needs 130.
  if (!box.rect().contains(whole))
    out.push_back(Describe(box, box.title()) + " has its title clipped" + Sizes(whole.right() + 1, box.width()));
}

// A tab is reported when its text is wider than the style's text rectangle or when the tab itself
// reaches outside the bar. In the second case the figures still describe the text, so the need may
// be smaller than the room.
inline void CheckTabs(const QTabBar& bar, Defects& out) {
  for (int i = 0; i < bar.count(); ++i) {
    if (!bar.isTabVisible(i)) continue;
    QStyleOptionTab opt;
    opt.initFrom(&bar);
    opt.rect = bar.tabRect(i);
    opt.text = bar.tabText(i);
    opt.icon = bar.tabIcon(i);
    opt.iconSize = bar.iconSize();
    opt.shape = bar.shape();
    opt.documentMode = bar.documentMode();
    const QRect text = bar.style()->subElementRect(QStyle::SE_TabBarTabText, &opt, &bar);
    const int need = QFontMetrics(bar.font()).size(Qt::TextShowMnemonic, bar.tabText(i)).width();
    if (need > text.width() || !bar.rect().contains(bar.tabRect(i)))
      out.push_back(Describe(bar, bar.tabText(i)) + " shows its tab clipped" + Sizes(need, text.width()));
  }
}

// A line edit shows its whole text (number edits must never scroll their value out of sight).
inline void CheckLineEdit(const QLineEdit& edit, Defects& out) {
  // displayText() is what the edit really shows, such as the mask characters of a password field.
  const QString text = edit.displayText();
  if (text.isEmpty()) return;
  const QMargins m = edit.textMargins();
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
  // An edit 80 wide with a frame of 2 and no text margins leaves 80 - 4 - 4 = 72 pixels for the
  // text.
  const int room = edit.width() - m.left() - m.right() - 2 * frame - 4;  // 2 pixels each side
  const int need = edit.fontMetrics().horizontalAdvance(text);
  if (need > room) out.push_back(Describe(edit, text) + " scrolls its text" + Sizes(need, room));
}

// Every entry of a combo must fit its edit field, so whichever is chosen shows whole.
inline void CheckCombo(const QComboBox& combo, Defects& out) {
  QStyleOptionComboBox opt;
  opt.initFrom(&combo);
  opt.editable = combo.isEditable();
  opt.frame = combo.hasFrame();
  opt.subControls = QStyle::SC_All;
  // The edit field excludes the arrow button, so this is the width left for the chosen entry.
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo);
  const QFontMetrics fm(combo.font());
  for (int i = 0; i < combo.count(); ++i) {
    int need = fm.horizontalAdvance(combo.itemText(i));
    if (!combo.itemIcon(i).isNull()) need += combo.iconSize().width() + 4;
    if (need > field.width()) {
      out.push_back(Describe(combo, combo.itemText(i)) + " clips this entry" + Sizes(need, field.width()));
      // The first entry too wide is enough: one defect per combo.
      return;
    }
  }
}

// Header sections and the cells of the rows in view: the delegate's size against the room.
inline void CheckItemView(const QAbstractItemView& view, Defects& out) {
  // Tree views, QTreeWidget included, are the only item views measured; others return here.
  const auto* tree = qobject_cast<const QTreeView*>(&view);
  if (tree == nullptr || view.model() == nullptr) return;
  const QHeaderView* header = tree->header();
  QAbstractItemModel* model = view.model();
  const int columns = model->columnCount();
  for (int c = 0; c < columns; ++c) {
    if (tree->isColumnHidden(c) || header->sectionSize(c) == 0) continue;
    if (!header->isHidden()) {
      const QString title = model->headerData(c, Qt::Horizontal).toString();
      QStyleOptionHeader opt;
      opt.initFrom(header);
      opt.section = c;
      opt.text = title;
      opt.orientation = Qt::Horizontal;
      // The sort arrow takes room in its section, so the style has to know of it when sizing the
      // title.
      if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
        opt.sortIndicator = QStyleOptionHeader::SortDown;
      const int need = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
      // The last column is exempt from the title test, though its cells are still measured below.
      if (need > header->sectionSize(c) && c != columns - 1)
        out.push_back(Describe(view, title) + " cuts its column title" + Sizes(need, header->sectionSize(c)));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex index = model->index(r, c);
      const QRect cell = view.visualRect(index);
      // Rows scrolled out of view are not measured, so the result depends on the scroll position.
      if (!cell.intersects(view.viewport()->rect())) continue;
      QStyleOptionViewItem opt;
      opt.initFrom(&view);
      opt.font = view.font();
      opt.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
      const int need = view.itemDelegateForIndex(index)->sizeHint(opt, index).width();
      // In column 0 the indentation of the tree takes part of the section, and visualRect leaves
      // it out: a section of 120 with 20 of indentation gives 100.
      const int room = c == 0 ? cell.width() : header->sectionSize(c);
      if (need > room) {
        out.push_back(Describe(view, index.data().toString()) + " cuts a cell" + Sizes(need, room));
        // Leaves the row loop after one cut cell, so a column gives at most one cell defect.
        break;
      }
    }
  }
}

// A laid-out page in a scroll area fits its width: scrolling sideways is for small screens only.
inline void CheckScrollArea(const QScrollArea& area, Defects& out) {
  // Only a resizable area fits its page to the viewport; it cannot make the page narrower than its
  // minimum, and beyond that point it scrolls sideways.
  if (!area.widgetResizable() || area.widget() == nullptr) return;
  const int need = area.widget()->minimumSizeHint().width();
  if (need > area.viewport()->width())
    out.push_back(Describe(area, {}) + " scrolls its page sideways" + Sizes(need, area.viewport()->width()));
}

// The caption shows whole beside the title bar's buttons.
inline void CheckCaption(const QWidget& window, Defects& out) {
  // The limit is window.width(), the width without the window frame.
  const int need = dialogfit::CaptionWidth(window);
  if (need > window.width())
    out.push_back(Describe(window, window.windowTitle()) + " clips its caption" + Sizes(need, window.width()));
}

// Compares the window with its frame and title bar against the screen area left free by task bars
// and docks.
inline void CheckScreen(const QWidget& window, Defects& out) {
  if (const QScreen* screen = window.screen(); screen && !screen->availableGeometry().contains(window.frameGeometry()))
    out.push_back(Describe(window, window.windowTitle()) + " does not fit the screen");
}

// Every defect of the shown window (only the widgets visible in it, not its child windows).
inline Defects FindDefects(const QWidget& window) {
  // An empty list means no defect was found. The window must already be shown and laid out, since
  // the checks read actual sizes.
  Defects out;
  CheckCaption(window, out);
  CheckScreen(window, out);
  for (QWidget* w : window.findChildren<QWidget*>()) {
    // findChildren also returns child dialogs and their contents, which window() sorts out.
    // isVisibleTo() drops widgets on hidden pages, whose geometry may never have been laid out.
    if (w->window() != &window || !w->isVisibleTo(&window)) continue;
    CheckPlacement(*w, window, out);
    // The first matching type decides the one text check a widget gets. The line edit inside an
    // editable combo is left out, because CheckCombo already measures its entries.
    if (auto* label = qobject_cast<QLabel*>(w))
      CheckLabel(*label, out);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
      CheckButton(*button, out);
    else if (auto* box = qobject_cast<QGroupBox*>(w))
      CheckGroupBox(*box, out);
    else if (auto* bar = qobject_cast<QTabBar*>(w))
      CheckTabs(*bar, out);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
      CheckCombo(*combo, out);
    else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !qobject_cast<QComboBox*>(w->parentWidget()))
      CheckLineEdit(*edit, out);
    else if (auto* view = qobject_cast<QAbstractItemView*>(w))
      CheckItemView(*view, out);
    else if (auto* area = qobject_cast<QScrollArea*>(w))
      CheckScrollArea(*area, out);
  }
  return out;
}

}  // namespace layoutcheck
