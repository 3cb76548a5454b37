// The edit row of the property panel: its options (integer, real, password, multi-line), the
// typed-character rule of reals, Enter and Escape, the numeric getters and setters, and the
// value text the row paints while the edit box is hidden.
#include <cstdio>
#include <string_view>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "app/controls/EditLogic.h"
#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanel.h"
#include "app/propertypanel/PropertyPanelWidget.h"

using namespace app;

namespace {
// Holds a property's value as the text of a Qt edit box, one-line or multi-line as CreateEditor
// decides, and the text accessors work on whichever exists. Activation notes the text and shows
// the box; Enter commits, while Escape first puts the noted text back. While the box lacks the
// focus, DrawAttribute paints the text instead. Keys are filtered singly, so the numeric getters
// test the whole text again before they read it.
constexpr std::string_view kNumberChars = "-.1234567890";
constexpr std::string_view kNeverInNumbers = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`~[]{}_=+\\|'/?>,<";
constexpr int kFirstPrintable = 32;
}  // namespace

// Looks at characters, not at syntax: "1-2" passes, "1e5" fails for its letter and "1,5" for its
// comma. An empty text fails because it has no number character.
bool CPropertyItemEdit::IsNumeric(const std::string& text) {
  if (text.find_first_of(kNumberChars) == std::string::npos) return false;
  return text.find_first_of(kNeverInNumbers) == std::string::npos;
}

// The text is the one before the key takes effect. A minus passes only at the front of a text
// without one: in "12" it passes with the caret at 0 and is refused at 1. Control characters pass,
// so that editing keys keep working.
bool CPropertyItemEdit::RealCharPasses(char c, const std::string& text, int selectionStart) {
  const auto code = static_cast<unsigned char>(c);
  if (code < kFirstPrintable || (c >= '0' && c <= '9')) return true;
  if (c == '.') return text.find('.') == std::string::npos;
  if (c == '-') return text.empty() || (text.find('-') == std::string::npos && selectionStart == 0);
  return false;
}

bool CPropertyItemEdit::CreateEditor(unsigned options) {
  if (!CanCreate()) return false;
  options_ = options;
  QWidget* window = nullptr;
  if ((options & PPE_MULTILINE) != 0) {
    auto* box = new QPlainTextEdit(EditorParent());
    box->setTabChangesFocus(false);
    window = box;
    SetHeight(kMultiLineRowHeight);
  } else {
    auto* edit = new QLineEdit(EditorParent());
    if ((options & PPE_PASSWORD) != 0) edit->setEchoMode(QLineEdit::Password);
    window = edit;
  }
  // Edit() and TextBox() reach the box through Window(), so it has to be adopted before the next
  // line can use it. It then stays hidden until OnActivate.
  Adopt(window);
  if (QLineEdit* edit = Edit()) edit->setCursorPosition(0);
  window->hide();
  return true;
}

// Null when there is no box or it is the multi-line kind; the accessors tell the two kinds apart
// by this.
QLineEdit* CPropertyItemEdit::Edit() const { return qobject_cast<QLineEdit*>(Window()); }

QPlainTextEdit* CPropertyItemEdit::TextBox() const { return qobject_cast<QPlainTextEdit*>(Window()); }

QString CPropertyItemEdit::WindowText() const {
  if (QLineEdit* edit = Edit()) return edit->text();
  if (QPlainTextEdit* box = TextBox()) return box->toPlainText();
  return {};
}

void CPropertyItemEdit::SetWindowText(const QString& text) {
  if (QLineEdit* edit = Edit())
    edit->setText(text);
  else if (QPlainTextEdit* box = TextBox())
    box->setPlainText(text);
}

int CPropertyItemEdit::SelectionStart() const {
  // QLineEdit reports a selection start of -1 when nothing is selected, so the caret stands in;
  // RealCharPasses needs the 0 at the front to allow a minus.
  if (QLineEdit* edit = Edit()) return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  if (QPlainTextEdit* box = TextBox()) return box->textCursor().selectionStart();
  return 0;
}

std::string CPropertyItemEdit::GetText() const { return WindowText().toStdString(); }

void CPropertyItemEdit::SetText(const std::string& text) { SetWindowText(QString::fromStdString(text)); }

bool CPropertyItemEdit::GetDouble(double& value) const {
  // Set before any test, so the caller has a defined 0 when false is returned. Integer rows can be
  // read here too, but GetInt refuses real rows.
  value = 0;
  if (!Window() || (options_ & (PPE_INTEGER | PPE_REAL)) == 0) return false;
  const std::string text = GetText();
  if (!IsNumeric(text)) return false;
  value = ReadLeadingDouble(text);
  return true;
}

bool CPropertyItemEdit::GetInt(int& value) const {
  value = 0;
  if (!Window() || (options_ & PPE_INTEGER) == 0) return false;
  const std::string text = GetText();
  if (!IsNumeric(text)) return false;
  value = static_cast<int>(ReadLeadingLong(text));
  return true;
}

void CPropertyItemEdit::SetDouble(double value, int decimals) {
  SetWindowText(QString::number(value, 'f', decimals));  // never the user's locale
}

void CPropertyItemEdit::SetInt(int value) { SetLong(value); }

void CPropertyItemEdit::SetLong(long value) { SetWindowText(QString::number(value)); }

void CPropertyItemEdit::OnActivate() {
  QWidget* window = Window();
  if (!window) return;
  // Noted before the user can type, as this is what Escape puts back.
  savedText_ = GetText();
  window->show();
  if (QLineEdit* edit = Edit()) edit->selectAll();
  if (QPlainTextEdit* box = TextBox()) box->selectAll();
  MoveToValue();
  window->setFocus(Qt::OtherFocusReason);
}

void CPropertyItemEdit::OnMove() {
  MoveToValue();
  if (Window() && !HasFocus()) Window()->hide();
}

// True means the key is used up here and false leaves it to the edit box, so a refused character
// returns true.
bool CPropertyItemEdit::EditorKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Ctrl+Enter breaks the line of a multi-line edit; Enter alone always ends the edit.
      if (QPlainTextEdit* box = TextBox(); box != nullptr && (event->modifiers() & Qt::ControlModifier) != 0) {
        box->insertPlainText(QStringLiteral("\n"));
        return true;
      }
      CommitChanges();
      return true;
    case Qt::Key_Escape:
      SetText(savedText_);
      // Escape ends the edit through the same commit as Enter, only with the old text back in the
      // box.
      CommitChanges();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      break;
  }
  const QString typed = event->text();
  // Keys without a single character, such as the arrows, and Ctrl combinations go to the box
  // unfiltered. Pasted text therefore skips the character rules.
  if (typed.size() != 1 || (event->modifiers() & Qt::ControlModifier) != 0) return false;
  const QChar c = typed.front();
  if (c.unicode() < kFirstPrintable) return false;
  if ((options_ & PPE_INTEGER) != 0 && !c.isDigit()) return true;
  if ((options_ & PPE_REAL) != 0) {
    // Characters outside ASCII become 0x7f, which RealCharPasses refuses. Plain narrowing could
    // turn one into a digit: U+0131 would end as 0x31, which is '1'.
    const char ascii = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    return !RealCharPasses(ascii, GetText(), SelectionStart());
  }
  return false;
}

void CPropertyItemEdit::DrawAttribute(QPainter& painter, const PanelRect& valueRect) {
  if (!Window() || HasFocus() || GetPanel() == nullptr) return;
  MoveToValue();
  QString text = WindowText();
  // One star for each character, so the painted row shows the length of a password but not its
  // text.
  if ((options_ & PPE_PASSWORD) != 0) text = QString(text.size(), QLatin1Char('*'));
  const PropertyPanelWidget* panel = dynamic_cast<PropertyPanelWidget*>(GetPanel()->Host());
  // A host that is not a PropertyPanelWidget leaves the pointer null, and the text is then painted
  // grey.
  const bool enabled = !IsReadOnly() && panel != nullptr && panel->isEnabled();
  painter.setFont(PropertyPanelWidget::NormalFont());
  painter.setPen(ToQColor(enabled ? GetValueTextColour() : panelcolours::kGrayText));
  const int flags = (options_ & PPE_MULTILINE) != 0 ? Qt::AlignLeft | Qt::AlignTop
                                                    : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(QRect(valueRect.left, valueRect.top, valueRect.Width(), valueRect.Height()), flags, text);
}
