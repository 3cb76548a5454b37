// The notes editor dialog: menus, toolbar and the buffer exchange with its caller.
#include "app/notes/DialTer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

#include "app/toolbars/ToolBarEx.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "render/RtfReader.h"
#include "render/RtfWriter.h"

namespace dial_ter {

// Edits RTF text that travels as a string: SetBuffer moves the caller's text in, the first show
// reads it into the document, FetchText writes the document back to buffer_ and TakeBuffer moves
// it out. SetBuffer therefore has to come before the first show. The table from Commands feeds
// both the menus and the toolbar buttons, so both run the same functions on the editor. The
// document's modified flag decides whether closing asks about changes, which is why the code that
// loads or saves text sets it explicitly.
constexpr int kDialogWidth = 900;
constexpr int kDialogHeight = 520;
constexpr int kZoomComboWidth = 60;
constexpr int kFontComboWidth = 150;
constexpr int kSizeComboWidth = 60;
constexpr int kZoomPercents[] = {200, 150, 100, 75, 50, 25, 10};
constexpr int kPointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kNormalZoom = 100;

// The combo's width when its edit field must show its longest entry whole (the installed fonts
// decide how long that is); never less than least.
int WidthShowingEveryEntry(const QComboBox& combo, int least) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  option.subControls = QStyle::SC_All;
  option.rect = QRect(0, 0, least, combo.sizeHint().height());
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  const QFontMetrics metrics(combo.font());
  int widest = 0;
  for (int i = 0; i < combo.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
  // least - field.width() is what frame and arrow take up. With least 150, a field of 120 and a
  // longest entry of 200, the result is 150 - 120 + 200 = 230.
  return std::max(least, least - field.width() + widest);
}

// The format starts empty, so only the properties that change sets are merged and the text's other
// formatting stays.
void Merge(QTextEdit& e, const std::function<void(QTextCharFormat&)>& change) {
  QTextCharFormat format;
  change(format);
  e.mergeCurrentCharFormat(format);
}
void Align(QTextEdit& e, Qt::Alignment a) { e.setAlignment(a); }
void Indent(QTextEdit& e, int delta) {
  QTextCursor c = e.textCursor();
  QTextBlockFormat f = c.blockFormat();
  // Stops at 0, so Indent Left on a paragraph without indent leaves it there.
  f.setIndent(std::max(0, f.indent() + delta));
  c.setBlockFormat(f);
}
// textCursor returns a copy, so the moved cursor has to be set back. Moving it this way also drops
// the selection.
void Move(QTextEdit& e, QTextCursor::MoveOperation op) {
  QTextCursor c = e.textCursor();
  c.movePosition(op);
  e.setTextCursor(c);
}

// The texts serve as keys as well as labels: BuildMenus groups by menu and recognises the
// end-of-file entry by text, and BuildToolBar picks its buttons by text, ampersands included. A
// changed label has to be changed there too.
struct MenuCommand {
  const char* menu;
  const char* text;
  std::function<void(QTextEdit&)> run;
};

// The commands a text document honours, by menu, in menu order.
std::vector<MenuCommand> Commands() {
  // The alignment is captured by value, since the returned function runs long after this call has
  // ended.
  const auto valign = [](QTextCharFormat::VerticalAlignment a) {
    return [a](QTextEdit& e) { Merge(e, [a](QTextCharFormat& f) { f.setVerticalAlignment(a); }); };
  };
  return {
      {"&Edit", "&Undo", [](QTextEdit& e) { e.undo(); }},
      {"&Edit", "&Redo", [](QTextEdit& e) { e.redo(); }},
      {"&Edit", "&Cut", [](QTextEdit& e) { e.cut(); }},
      {"&Edit", "&Copia", [](QTextEdit& e) { e.copy(); }},
      {"&Edit", "&Paste", [](QTextEdit& e) { e.paste(); }},
      {"&Edit", "Select &All", [](QTextEdit& e) { e.selectAll(); }},
      {"F&ont", "&Normal", [](QTextEdit& e) { e.setCurrentCharFormat(QTextCharFormat()); }},
      {"F&ont", "&Bold",
       [](QTextEdit& e) { e.setFontWeight(e.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold); }},
      {"F&ont", "&Underline", [](QTextEdit& e) { e.setFontUnderline(!e.fontUnderline()); }},
      {"F&ont", "&Italic", [](QTextEdit& e) { e.setFontItalic(!e.fontItalic()); }},
      {"F&ont", "&Superscript", valign(QTextCharFormat::AlignSuperScript)},
      {"F&ont", "Subscrip&t", valign(QTextCharFormat::AlignSubScript)},
      {"F&ont", "Strikethrough",
       [](QTextEdit& e) {
         // Read before the merge, because the format that Merge hands to the lambda is empty and
         // does not show the present state.
         const bool on = e.currentCharFormat().fontStrikeOut();
         Merge(e, [on](QTextCharFormat& f) { f.setFontStrikeOut(!on); });
       }},
      {"F&ont", "&Fonts...",
       [](QTextEdit& e) {
         bool ok = false;
         const QFont font = QFontDialog::getFont(&ok, e.currentFont(), &e);
         if (ok) e.setCurrentFont(font);
       }},
      {"F&ont", "&Color...",
       [](QTextEdit& e) {
         const QColor c = QColorDialog::getColor(e.textColor(), &e);
         // An invalid colour means the dialog was cancelled, and the text keeps its colour.
         if (c.isValid()) e.setTextColor(c);
       }},
      {"F&ont", "Background Color...",
       [](QTextEdit& e) {
         const QColor c = QColorDialog::getColor(e.textBackgroundColor(), &e);
         if (c.isValid()) e.setTextBackgroundColor(c);
       }},
      {"&Paragraph", "Normal", [](QTextEdit& e) { Align(e, Qt::AlignLeft); }},
      {"&Paragraph", "Center", [](QTextEdit& e) { Align(e, Qt::AlignHCenter); }},
      {"&Paragraph", "Right Justify", [](QTextEdit& e) { Align(e, Qt::AlignRight); }},
      {"&Paragraph", "Justify Both", [](QTextEdit& e) { Align(e, Qt::AlignJustify); }},
      {"&Paragraph", "Indent Left", [](QTextEdit& e) { Indent(e, -1); }},
      {"&Paragraph", "Indent Right", [](QTextEdit& e) { Indent(e, 1); }},
      {"O&ther", "&Beginning of Line", [](QTextEdit& e) { Move(e, QTextCursor::StartOfLine); }},
      {"O&ther", "&End of Line", [](QTextEdit& e) { Move(e, QTextCursor::EndOfLine); }},
      {"O&ther", "B&eginning of File", [](QTextEdit& e) { Move(e, QTextCursor::Start); }},
      {"O&ther", "E&nd of File", [](QTextEdit& e) { Move(e, QTextCursor::End); }},
      {"O&ther", "&Next Word", [](QTextEdit& e) { Move(e, QTextCursor::NextWord); }},
      {"O&ther", "&Previous Word", [](QTextEdit& e) { Move(e, QTextCursor::PreviousWord); }},
  };
}

}  // namespace dial_ter

CDialTer::CDialTer(QWidget* parent)
    : QDialog(parent),
      menu_(new QMenuBar(this)),
      toolbar_(new CToolBarEx(QStringLiteral("RTF Editor"), this)),
      editor_(new QTextEdit(this)) {
  setWindowTitle(QStringLiteral("RTF Editor"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  resize(dial_ter::kDialogWidth, dial_ter::kDialogHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu_);
  layout->addWidget(toolbar_);
  layout->addWidget(editor_, 1);
  editor_->setAcceptRichText(true);
  BuildMenus();
  BuildToolBar();
  // Connected last, because ShowCharFormat uses size_ and font_, which BuildToolBar creates.
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { ShowCharFormat(); });
}

void CDialTer::BuildMenus() {
  QMenu* file = menu_->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), this, [this] {
    editor_->clear();
    // An emptied text counts as a change, so closing the dialog afterwards asks about it.
    editor_->document()->setModified(true);
  });
  file->addAction(QStringLiteral("&Open..."), this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("RTF (*.rtf)"));
    if (path.isEmpty()) return;
    // Only a regular file of a bounded size: a FIFO would block, a huge file exhaust memory.
    std::string error;
    const std::optional<std::string> text =
        platform::ReadRegularFile(path.toStdString(), render::kRtfMaxFileBytes, &error);
    if (!text) {
      platform::ShowMessage(platform::FormatString(platform::kStrNotesFileUnreadable, {path.toStdString(), error}),
                            platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
      return;
    }
    render::ReadRtf(*text, *editor_->document());
    // The file's content replaces the caller's text, so it counts as a change whatever state
    // reading left the flag in.
    editor_->document()->setModified(true);
  });
  file->addAction(QStringLiteral("&Save as..."), this, [this] {
    const bool modified = editor_->document()->isModified();
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("RTF (*.rtf)"));
    QFile out(path);
    if (!path.isEmpty() && out.open(QIODevice::WriteOnly))
      out.write(QByteArray::fromStdString(render::WriteRtf(*editor_->document())));
    // Writing a file does not hand the text to the caller, so the flag goes back to its earlier
    // value and unsaved changes are still asked about on closing.
    editor_->document()->setModified(modified);
  });
  std::map<std::string, QMenu*> menus;
  for (const dial_ter::MenuCommand& command : dial_ter::Commands()) {
    // A name met for the first time gives a null pointer, and the reference lets the next line
    // store the new menu in the map. The menu bar follows the order of first appearance in
    // Commands, not the map's sorting.
    QMenu*& menu = menus[command.menu];
    if (!menu) menu = menu_->addMenu(QString::fromLatin1(command.menu));
    // run is copied into the lambda, because command belongs to a list that is gone after this
    // loop.
    QAction* action =
        menu->addAction(QString::fromLatin1(command.text), this, [this, run = command.run] { run(*editor_); });
    // Going to the end of the text also takes the text as it stands, as OK does.
    if (std::string_view(command.text) == "E&nd of File") {
      connect(action, &QAction::triggered, this, [this] { FetchText(); });
    }
  }
  menu_->addAction(QStringLiteral("&OK"), this, [this] { OnOk(); });
  menu_->addAction(QStringLiteral("&Cancel"), this, [this] {
    // Calls the base class directly, so this entry closes without the question that this class's
    // own reject asks.
    result_ = 0;
    QDialog::reject();
  });
}

void CDialTer::BuildToolBar() {
  zoom_ = new QComboBox(toolbar_);
  zoom_->setFixedWidth(dial_ter::kZoomComboWidth);
  for (int percent : dial_ter::kZoomPercents) zoom_->addItem(QStringLiteral("%1%").arg(percent), percent);
  zoom_->setCurrentIndex(zoom_->findData(dial_ter::kNormalZoom));
  connect(zoom_, &QComboBox::activated, this, [this](int row) { SetZoom(zoom_->itemData(row).toInt()); });
  toolbar_->addWidget(zoom_);
  font_ = new QFontComboBox(toolbar_);
  font_->setFontFilters(QFontComboBox::ScalableFonts);
  font_->setFixedWidth(dial_ter::WidthShowingEveryEntry(*font_, dial_ter::kFontComboWidth));
  // activated comes only from the user's choice, not from setCurrentIndex, so ShowCharFormat can
  // update the lists without writing a format back into the text.
  connect(font_, &QComboBox::activated, this, [this] { editor_->setFontFamily(font_->currentText()); });
  toolbar_->addWidget(font_);
  size_ = new QComboBox(toolbar_);
  size_->setFixedWidth(dial_ter::kSizeComboWidth);
  for (int points : dial_ter::kPointSizes) size_->addItem(QString::number(points), points);
  size_->setCurrentIndex(-1);
  connect(size_, &QComboBox::activated, this,
          [this](int row) { editor_->setFontPointSize(size_->itemData(row).toInt()); });
  toolbar_->addWidget(size_);
  toolbar_->addSeparator();
  for (const dial_ter::MenuCommand& command : dial_ter::Commands()) {
    const std::string text = command.text;
    // The buttons appear in the order of Commands, not of this condition, so Underline stands
    // before Italic.
    if (text == "&Bold" || text == "&Italic" || text == "&Underline" || text == "Center" || text == "Right Justify") {
      toolbar_->addAction(QString::fromLatin1(command.text).remove(QLatin1Char('&')), this,
                          [this, run = command.run] { run(*editor_); });
    }
  }
}

void CDialTer::SetZoom(int percent) {
  const double base = editor_->document()->defaultFont().pointSizeF();
  const int steps = static_cast<int>(std::lround(base * percent / dial_ter::kNormalZoom - base));
  editor_->zoomIn(steps - zoomSteps_);
  zoomSteps_ = steps;
}

void CDialTer::ShowCharFormat() {
  const QTextCharFormat format = editor_->currentCharFormat();
  const int points = static_cast<int>(std::lround(format.fontPointSize()));
  // A size that is not in the list, such as 13, gives -1 and leaves the box blank; so does a
  // format without a size, which reports 0.
  size_->setCurrentIndex(size_->findData(points));
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) {
    // The match ignores case. A family missing from the list gives -1, and the box stays as it
    // was.
    const int row = font_->findText(families.front(), Qt::MatchFixedString);
    if (row >= 0) font_->setCurrentIndex(row);
  }
}

// Takes the text over without copying. The clear is needed because a string that was moved from
// has no guaranteed content, and the caller's is to be empty.
void CDialTer::SetBuffer(std::string& buffer) {
  buffer_ = std::move(buffer);
  buffer.clear();
}

// Meant for one call after closing, as the text is moved out. If FetchText never ran, the caller
// gets back what SetBuffer took.
void CDialTer::TakeBuffer(std::string& buffer) { buffer = std::move(buffer_); }

void CDialTer::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the dialog again after hiding it also comes through here; a second read would
  // overwrite the user's edits.
  if (loaded_) return;
  loaded_ = true;
  // On a small screen the editor opens no larger than the screen's free room, inside it.
  if (const QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // resize sets the inner size only, so the border and title bar are taken off the free room
    // first.
    resize(size().boundedTo(room.size() - frame));
    const QRect placed = frameGeometry();
    // QRect's right is left + width - 1, hence the + 1: a room from 0 to 1919 and a width of 900
    // allow a left edge up to 1020. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires; a window larger than the room lands at its top left.
    move(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)),
         std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
  }
  if (!buffer_.empty()) render::ReadRtf(buffer_, *editor_->document());
  // Loading is not an edit, so from here on only later changes make reject ask.
  editor_->document()->setModified(false);
  editor_->setFocus();
}

// An empty document becomes an empty string and not whatever WriteRtf produces for one, so no text
// in gives no text out.
void CDialTer::FetchText() {
  buffer_ = editor_->document()->isEmpty() ? std::string() : render::WriteRtf(*editor_->document());
}

// The text and the result are in place before accept closes the dialog and the caller goes on.
void CDialTer::OnOk() {
  FetchText();
  result_ = 1;
  accept();
}

// Escape and the window's close button end up here. An unmodified text closes without a question.
// Yes keeps the changes just as OK does; No leaves buffer_ and result_ untouched. Both answers
// close through QDialog::reject, so the difference shows in result_ and not in the dialog's own
// return code.
void CDialTer::reject() {
  if (editor_->document()->isModified() &&
      platform::ShowMessage(platform::kStrConfirmModifications, platform::MessageButtons::YesNo,
                            platform::MessageAnswer::Yes,
                            platform::MessageIcon::Question) == platform::MessageAnswer::Yes) {
    result_ = 1;
    FetchText();
  }
  QDialog::reject();
}
