// The Qt command-line pane (see CommandPaneWidget.h).
#include "commandviews/pane/CommandPaneWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include "docwindows/view/ViewInput.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands {
namespace {

// Keeps a Qt text widget in step with the borrowed PaneText, which owns the real text. Edits made
// in the widget raise textChanged, go through OnEnUpdate to the pane, and Refresh then writes the
// pane's answer back over the widget. The refreshing_ flag stops that write from counting as a new
// edit. Enter and Escape leave through the onEnter and onEsc callbacks, and some keys are left to
// the window's shortcuts.
QColor FromColorRef(int colour) {
  const auto c = static_cast<unsigned>(colour);
  // Red is the low byte: the default text colour 16776960 is 0xFFFF00, so red 0, green 255, blue
  // 255, which is cyan.
  return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu));
}

// The pane's text ends its lines with "\r\n"; the widget holds plain "\n". Both are UTF-8 texts:
// a degree sign of a prompt or an answer stays one character.
QString ToWidget(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != '\r') plain += c;
  }
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()));
}

// The inverse of ToWidget. Its result is measured in bytes as the pane counts them, so
// keyPressEvent also uses it to convert a caret position.
std::string FromWidget(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::string result;
  result.reserve(static_cast<std::size_t>(utf8.size()));
  for (const char c : utf8) {
    if (c == '\n') {
      result += "\r\n";
    } else {
      result += c;
    }
  }
  return result;
}

bool MouseButtonDown() { return (QApplication::mouseButtons() & (Qt::LeftButton | Qt::MiddleButton)) != Qt::NoButton; }

}  // namespace

// The values follow the field order of PaneStyle. The two panes differ in colours alone; the font
// settings are shared.
PaneStyle PaneStyleFromOptions(bool camPane) {
  const COpzioniGlobali& o = g_GlobalOptions;
  return {camPane ? o.ColoreTestoEditViewCam : o.ColoreTestoEditViewCad,
          camPane ? o.ColoreSfondoTestoEditViewCam : o.ColoreSfondoTestoEditViewCad, o.NomeFontEditView,
          o.StileTestoEditView, o.AltezzaTestoEditView};
}

CommandPaneWidget::CommandPaneWidget(PaneText& pane, QWidget* parent) : QPlainTextEdit(parent), pane_(pane) {
  setObjectName(QStringLiteral("CommandPane"));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAcceptDrops(false);
  // Move events must arrive with no button pressed, or mouseMoveEvent could not take the focus on
  // mere hovering.
  setMouseTracking(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { OnEnUpdate(); });
  Refresh();
}

void CommandPaneWidget::Refresh() {
  // setPlainText emits textChanged before it returns; without the flag OnEnUpdate would call
  // Refresh again from inside this one.
  refreshing_ = true;
  setPlainText(ToWidget(pane_.GetText()));
  QTextCursor caret = textCursor();
  // setPlainText leaves the caret at the start, while input belongs at the end of the last line.
  caret.movePosition(QTextCursor::End);
  setTextCursor(caret);
  ensureCursorVisible();
  refreshing_ = false;
}

void CommandPaneWidget::TypeCharacter(unsigned character, bool typedKeysAccepted) {
  if (character == docwindows::kCharEnter) {
    if (onEnter) onEnter();
  } else if (character == docwindows::kCharBackspace) {
    // The text's full size stands for a caret at the very end, whatever the widget's own caret is.
    pane_.OnBackspace(pane_.GetText().size());
  } else {
    const std::string typed = docwindows::TypedCharacter(pane_.GetText(), character, typedKeysAccepted);
    // An unchanged text means the character was not taken, so the pane is not told. The false says
    // that no mouse button is down.
    if (typed != pane_.GetText()) pane_.OnEnUpdate(typed, false);
  }
  Refresh();
  setFocus();
}

void CommandPaneWidget::Backspace() {
  pane_.OnBackspace(pane_.GetText().size());
  Refresh();
}

void CommandPaneWidget::ShowPrompt(const std::string& text) {
  pane_.ShowPrompt(text, false, kPaneTextLimit);
  Refresh();
}

void CommandPaneWidget::ShowMessage(const std::string& text) {
  pane_.ShowPrompt(text, false, kPaneTextLimit);
  pane_.ShowPrompt(std::string(), false, kPaneTextLimit);
  Refresh();
}

void CommandPaneWidget::OnEnUpdate() {
  if (refreshing_) return;
  // The pane may alter or reject the edit, so the widget must be refreshed from it afterwards and
  // not trusted to hold the right text.
  pane_.OnEnUpdate(FromWidget(toPlainText()), MouseButtonDown());
  Refresh();
}

void CommandPaneWidget::ApplicaStile(const PaneStyle& style) {
  QPalette colours = palette();
  colours.setColor(QPalette::Text, FromColorRef(style.textColour));
  colours.setColor(QPalette::Base, FromColorRef(style.backgroundColour));
  setPalette(colours);
  QFont font(QString::fromStdString(style.fontName));
  // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
  font.setPixelSize(std::max(1, style.fontHeight));
  // Style 3 passes both this test and the next, giving bold and italic together.
  font.setWeight((style.fontStyle == 1 || style.fontStyle == 3) ? QFont::Black : QFont::Normal);
  font.setItalic(style.fontStyle == 2 || style.fontStyle == 3);
  setFont(font);
}

void CommandPaneWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With the left or middle button held, Enter runs nothing, but the key is still consumed.
      if (onEnter && !MouseButtonDown()) onEnter();
      Refresh();
      return;
    case Qt::Key_Escape:
      if (onEsc) onEsc();
      Refresh();
      return;
    case Qt::Key_Backspace: {
      // The widget counts UTF-16 units and the pane counts bytes. With "5°", a line break and "X"
      // before the caret, position 4 becomes 1 + 2 + 2 + 1 = 6.
      const auto caret = static_cast<std::size_t>(FromWidget(toPlainText().left(textCursor().position())).size());
      pane_.OnBackspace(caret);
      Refresh();
      return;
    }
    // Swallowed so that these keys cannot move the caret back into earlier text.
    case Qt::Key_Left:
    case Qt::Key_Up:
      return;
    default:
      // Typed text always goes to the end of the line, wherever a click into the pane put the
      // caret: inserted in an old line it would be lost to the input (the first key after a
      // click from the drawing).
      if (const QString typed = event->text(); !typed.isEmpty() && typed.at(0).isPrint()) {
        QTextCursor caret = textCursor();
        // A selection reaching the end also counts as atEnd, yet typing would replace it, so it is
        // tested separately.
        if (caret.hasSelection() || !caret.atEnd()) {
          caret.movePosition(QTextCursor::End);
          setTextCursor(caret);
        }
      }
      QPlainTextEdit::keyPressEvent(event);
  }
}

namespace {

bool IsWindowKey(const QKeyEvent& key) {
  // The numeric pad's + and - are the window's zooms (Num++, Num+-), never typed text; the main
  // keyboard's + and - still type.
  if (key.modifiers() == Qt::KeypadModifier && (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus)) return true;
  // Dropping the keypad flag makes the numeric pad's Delete equal to the main one.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier) return key.key() == Qt::Key_Delete;
  // The match is exact: Ctrl+Shift+Z, for example, stays with the text editor.
  if (modifiers != Qt::ControlModifier) return false;
  switch (key.key()) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_N:
    case Qt::Key_P:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CommandPaneWidget::event(QEvent* event) {
  // Qt sends ShortcutOverride before a shortcut fires, and accepting it claims the key for the
  // widget. Returning here keeps the base class from claiming the editing keys. The type test must
  // come first, as it makes the cast valid.
  if (event->type() == QEvent::ShortcutOverride && IsWindowKey(*static_cast<QKeyEvent*>(event))) {
    event->ignore();  // not taken: the window's shortcut runs
    return true;
  }
  return QPlainTextEdit::event(event);
}

void CommandPaneWidget::mouseMoveEvent(QMouseEvent* event) {
  setFocus();
  QPlainTextEdit::mouseMoveEvent(event);
}

}  // namespace commands
