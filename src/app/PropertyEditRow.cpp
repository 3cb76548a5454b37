// The edit row of the property panel: its options (integer, real, password, multi-line), the
// typed-character rule of reals, Enter and Escape, the numeric getters and setters, and the
// value text the row paints while the edit box is hidden.
#include <cstdio>
#include <string_view>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "app/EditLogic.h"
#include "app/PropertyEditors.h"
#include "app/PropertyPanel.h"
#include "app/PropertyPanelWidget.h"

namespace {
// Runs one text box behind a property row. CreateEditor makes it hidden, OnActivate shows it over
// the value and remembers its text, and EditorKey filters what is typed until Enter or Escape
// commits. While the box lacks the focus, DrawAttribute paints its text instead. The option bits
// stored at creation steer the key filter, the numeric getters and the painting alike.
constexpr std::string_view kNumberChars = "-.1234567890";
constexpr std::string_view kNeverInNumbers =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`~[]{}_=+\\|'/?>,<";
constexpr int kFirstPrintable = 32;
}  // namespace

// A test of characters, not a parse: "12.5" passes, "1e5" fails on its letter, and an empty text
// fails because it holds no number character.
bool CPropertyItemEdit::IsNumeric(const std::string& text) {
  if (text.find_first_of(kNumberChars) == std::string::npos) return false;
  return text.find_first_of(kNeverInNumbers) == std::string::npos;
}

// Judges one character against the text before it is inserted. Control characters and digits pass,
// a point passes once, and a minus passes only at the very start: in "12" it is taken with the
// caret at 0 and refused at 1.
bool CPropertyItemEdit::RealCharPasses(char c, const std::string& text, int selectionStart) {
  const auto code = static_cast<unsigned char>(c);
  if (code < kFirstPrintable || (c >= '0' && c <= '9')) return true;
  if (c == '.') return text.find('.') == std::string::npos;
  if (c == '-') return text.empty() || (text.find('-') == std::string::npos && selectionStart == 0);
  return false;
}

// Returns false, with nothing created, when CanCreate refuses. The box starts hidden because the
// row paints the value itself until OnActivate.
bool CPropertyItemEdit::CreateEditor(unsigned options) {
  if (!CanCreate()) return false;
  auto* edit = new QLineEdit(EditorParent());
  options_ = options;
  if ((options & PPE_PASSWORD) != 0) edit->setEchoMode(QLineEdit::Password);
  Adopt(edit);
  edit->setCursorPosition(0);
  if ((options & PPE_MULTILINE) != 0) SetHeight(kMultiLineRowHeight);
  edit->hide();
  return true;
}

QLineEdit* CPropertyItemEdit::Edit() const { return static_cast<QLineEdit*>(Window()); }

std::string CPropertyItemEdit::GetText() const { return Window() ? Edit()->text().toStdString() : std::string(); }

void CPropertyItemEdit::SetText(const std::string& text) {
  if (Window()) Edit()->setText(QString::fromStdString(text));
}

// The value is zeroed first, so a caller that ignores a false result works with 0. Integer rows
// can be read here too, while GetInt refuses rows that are only real.
bool CPropertyItemEdit::GetDouble(double& value) const {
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
  if (Window()) Edit()->setText(QString::number(value, 'f', decimals));  // never the user's locale
}

void CPropertyItemEdit::SetInt(int value) { SetLong(value); }

void CPropertyItemEdit::SetLong(long value) {
  if (Window()) Edit()->setText(QString::number(value));
}

void CPropertyItemEdit::OnActivate() {
  QLineEdit* edit = Edit();
  if (!edit) return;
  // Taken on every activation, before the user can type, so that Escape has the text to go back
  // to.
  savedText_ = GetText();
  edit->show();
  edit->selectAll();
  MoveToValue();
  edit->setFocus(Qt::OtherFocusReason);
}

void CPropertyItemEdit::OnMove() {
  MoveToValue();
  // A box without the focus is hidden again, which leaves the display to DrawAttribute.
  if (Window() && !HasFocus()) Window()->hide();
}

// True means the key is used up and must not reach the edit box; false lets the box handle it.
bool CPropertyItemEdit::EditorKey(QKeyEvent* event) {
  QLineEdit* edit = Edit();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: CommitChanges(); return true;
    case Qt::Key_Escape:
      // Escape puts the old text back first and then takes the same CommitChanges path as Enter,
      // so the commit sees the text from before the edit.
      edit->setText(QString::fromStdString(savedText_));
      CommitChanges();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: break;
  }
  const QString typed = event->text();
  // Keys without exactly one character, such as the arrows, and anything with Ctrl held go to the
  // box unfiltered, so its editing shortcuts keep working.
  if (typed.size() != 1 || (event->modifiers() & Qt::ControlModifier) != 0) return false;
  const QChar c = typed.front();
  if (c.unicode() < kFirstPrintable) return false;
  // Swallows everything but digits in an integer row, a typed minus included.
  if ((options_ & PPE_INTEGER) != 0 && !c.isDigit()) return true;
  if ((options_ & PPE_REAL) != 0) {
    // A character outside ASCII is replaced by 0x7f, which RealCharPasses refuses: it is no
    // control code below 32, digit, point or minus.
    const char ascii = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    // Typing replaces a selection, so the new character lands at the selection's start rather than
    // at the caret. The result is negated because RealCharPasses says what to let in, and this
    // method what to swallow.
    return !RealCharPasses(ascii, GetText(), edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
  }
  return false;
}

void CPropertyItemEdit::DrawAttribute(QPainter& painter, const PanelRect& valueRect) {
  if (!Window() || HasFocus() || GetPanel() == nullptr) return;
  MoveToValue();
  QString text = Edit()->text();
  // One star per character, so the password itself is never painted.
  if ((options_ & PPE_PASSWORD) != 0) text = QString(text.size(), QLatin1Char('*'));
  const PropertyPanelWidget* panel = dynamic_cast<PropertyPanelWidget*>(GetPanel()->Host());
  // A read-only row, a disabled panel or a host that is no PropertyPanelWidget gives grey text.
  const bool enabled = !IsReadOnly() && panel != nullptr && panel->isEnabled();
  painter.setFont(PropertyPanelWidget::NormalFont());
  painter.setPen(ToQColor(enabled ? GetValueTextColour() : panelcolours::kGrayText));
  const int flags = (options_ & PPE_MULTILINE) != 0 ? Qt::AlignLeft | Qt::AlignTop
                                                     : Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(QRect(valueRect.left, valueRect.top, valueRect.Width(), valueRect.Height()), flags, text);
}
