// The edit widgets: key handling and the exchange of the text with EditLogic in the 8-bit code page.
#include "app/controls/EditControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <algorithm>

#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "platform/strings/Text.h"
#include "settings/options/UnitaMisura.h"

using namespace app;

namespace {

// The code a typed character has in the 8-bit code page, or kCharOutsideCodePage.
int CodeOf(QChar ch) {
  // ASCII codes are the same in the code page. Returning them here also lets a typed '?' through
  // as itself, before the test below takes '?' for a failed conversion.
  if (ch.unicode() < 0x80) return ch.unicode();
  const std::string bytes = platform::Utf8ToCp1252(QString(ch).toStdString());
  // The code page writes '?' for what it cannot hold.
  if (bytes.size() != 1 || bytes[0] == '?') return kCharOutsideCodePage;
  // The unsigned cast keeps codes above 127 positive: 0xE9 gives 233, not -23.
  return static_cast<unsigned char>(bytes[0]);
}

// Returns false and leaves key untouched for a key that does not step.
bool StepKey(int qtKey, EditStepKey& key) {
  switch (qtKey) {
    case Qt::Key_Up:
      key = EditStepKey::Up;
      return true;
    case Qt::Key_Down:
      key = EditStepKey::Down;
      return true;
    case Qt::Key_PageUp:
      key = EditStepKey::PageUp;
      return true;
    case Qt::Key_PageDown:
      key = EditStepKey::PageDown;
      return true;
    default:
      return false;
  }
}

}  // namespace

CEditBase::CEditBase(EditKind kind, QWidget* parent) : QLineEdit(parent), logic_(kind) {}

QSize CEditBase::minimumSizeHint() const {
  // The line edit's own minimum is the floor; the sample text can widen it but not narrow it, and
  // the height is kept.
  QSize size = QLineEdit::minimumSizeHint();
  const char* widest = nullptr;
  switch (Kind()) {
    case EditKind::Integer:
    case EditKind::IntegerPos:
      widest = kWidestIntegerShown;
      break;
    case EditKind::Number:
    case EditKind::NumberPos:
    case EditKind::Length:
    case EditKind::LengthPos:
      widest = kWidestNumberShown;
      break;
    default:
      break;
  }
  if (widest != nullptr)
    size.setWidth(std::max(size.width(), dialogfit::LineEditWidthFor(*this, QString::fromLatin1(widest))));
  return size;
}

// The widget's text is the master copy and the logic is refreshed from it on each call, which is
// why const getters can use it and logic_ is mutable. The unit is fetched again each time, so a
// changed unit applies at the next read or write.
EditLogic& CEditBase::Load() const {
  logic_.SetText(platform::Utf8ToCp1252(text().toStdString()));
  logic_.SetUnits(g_pUnitaMisura.get());
  return logic_;
}

// Overwrites the widget with the logic's text, so a change runs Load, modify, Show; without the
// Load, stale text would replace what the user typed.
void CEditBase::Show() { setText(QString::fromStdString(platform::Cp1252ToUtf8(logic_.Text()))); }

void CEditBase::Beep() {
  QApplication::beep();
  emit Beeped();
}

bool CEditBase::ShiftDownNow() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

void CEditBase::keyPressEvent(QKeyEvent* event) {
  EditStepKey key{};
  if (StepKey(event->key(), key)) {
    // When the logic declines the step, the key goes on to the line edit as usual.
    if (Load().Step(key)) {
      Show();
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Every character of the event must pass; one refused stops the whole event.
  CharVerdict verdict = CharVerdict::Pass;
  bool signRefused = false;
  for (QChar ch : event->text()) {
    const CharVerdict v = logic_.FilterChar(CodeOf(ch));
    // The strictest verdict wins whatever the order: Beep replaces anything, Drop replaces just
    // Pass, so Drop then Beep and Beep then Drop both end as Beep.
    if (v == CharVerdict::Beep || (v == CharVerdict::Drop && verdict == CharVerdict::Pass)) verdict = v;
    signRefused = signRefused || (v != CharVerdict::Pass && logic_.RefusesSign(CodeOf(ch)));
  }
  if (signRefused) {
    // A dropped minus would turn -1 into 1 without a word: the edit says why at once.
    const QString why = QStringLiteral("Only positive values can be typed here: the '-' was not taken.");
    QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
    emit SignRefused(why);
  }
  // A key without text, such as Left or Home, never enters the loop and so arrives here as Pass.
  if (verdict == CharVerdict::Pass) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (verdict == CharVerdict::Beep) Beep();
  // Accepting the refused event keeps it from travelling on to the parent widget.
  event->accept();
}

void CEditIntegerBase::SetValue(int value) {
  Load().SetInt(value);
  Show();
}

void CEditIntegerBase::SetValueLong(long value) {
  Load().SetLong(value);
  Show();
}

void CEditNumberBase::SetValue(double value, int decimals) {
  Load().SetNumber(value, decimals);
  Show();
}

// The text is rewritten just when the value changed, so a step without effect leaves the typing as
// it was. Changed and beep are separate answers, each acted on by itself.
bool CEditNumberBase::Spin(int delta, double step, double largeStep, double minimum, double maximum) {
  const SpinResult r = Load().Spin(delta, step, largeStep, minimum, maximum, ShiftDownNow());
  if (r.changed) Show();
  if (r.beep) Beep();
  return r.changed;
}

void CEditLengthBase::SetValue(double value, int decimals, bool raw) {
  // Load matters even though the text is about to be replaced: it hands the logic the current unit
  // before the length is set.
  Load().SetLength(value, decimals, raw);
  Show();
}

// Same steps as CEditNumberBase::Spin, but the whole result is returned, and the public Spin
// methods reduce it to the changed flag.
SpinResult CEditLengthBase::SpinLength(int delta, double step, double largeStep, double minimum, double maximum) {
  const SpinResult r = Load().Spin(delta, step, largeStep, minimum, maximum, ShiftDownNow());
  if (r.changed) Show();
  if (r.beep) Beep();
  return r;
}

bool CEditLength::Spin(int delta, double step, double largeStep) {
  // The plain length has no bounds: the logic ignores these.
  return SpinLength(delta, step, largeStep, 0.0, 0.0).changed;
}

bool CEditLengthPos::Spin(int delta, double step, double largeStep, double minimum, double maximum) {
  return SpinLength(delta, step, largeStep, minimum, maximum).changed;
}

void CEditCharFilter::SetRefusedChars(const std::string& chars) {
  // Load first, because Show writes the logic's text back into the widget afterwards.
  Load().SetRefusedChars(chars);
  Show();
}

void CEditCharFilter::SetAllowedChars(const std::string& chars) {
  Load().SetAllowedChars(chars);
  Show();
}
