// What the numeric, length and name edit controls do with their text, without a window: which
// typed characters pass, how the text reads as a number, how a value is written, and the steps of
// the arrow and page keys and of a buddy spin control. The Qt edits in EditControls.h are thin.
#pragma once
#include <string>

#include "kernel/Tolerance.h"

class CUnitaMisura;

namespace app {
enum class EditKind {
  Integer,     // signed integer
  IntegerPos,  // integer the keyboard keeps at 0 or above
  Number,      // signed real
  NumberPos,   // real, shown as its absolute value
  Length,      // millimetres inside, the user's unit on screen
  LengthPos,   // non-negative length
  FileName,    // a file name without extension
  StyleName,   // a linetype or style name
  CharFilter,  // refused or allowed characters set by the owner
};
}  // namespace app

namespace app {
enum class EditStepKey { Up, Down, PageUp, PageDown };

// What happens to a typed character: it reaches the text, it is swallowed, or it is swallowed
// with a beep (the name edits and the character filter tell the user).
enum class CharVerdict { Pass, Drop, Beep };
}  // namespace app

// A typed character the 8-bit code page cannot hold (the name edits refuse it).
inline constexpr int kCharOutsideCodePage = 256;
// Decimals a real edit writes until its owner sets others, and a spin always writes.
inline constexpr int kEditDefaultDecimals = 2;
// Below this the keyboard treats a real as zero and jumps to +-1.
inline constexpr double kEditZeroValue = 0.0001;
// Percentage of the value that one arrow or page step moves, and the smallest step of each.
inline constexpr double kEditArrowFraction = 0.01;
inline constexpr double kEditPageFraction = 0.1;
inline constexpr double kEditArrowFloor = 0.5;
inline constexpr double kEditPageFloor = 2.5;
inline constexpr long kEditIntegerPageStep = 10;
// A spin that moves the value by less than this changes nothing and beeps.
inline constexpr double kEditSpinTolerance = tolerance::kZeroFactor;

namespace app {
struct SpinResult {
  bool changed = false;  // the text was rewritten; the dialog runs its update only then
  bool beep = false;
};

class EditLogic {
 public:
  // units: the display unit of the length kinds; null reads and writes millimetres.
  explicit EditLogic(app::EditKind kind, const CUnitaMisura* units = nullptr) : kind_(kind), units_(units) {}

  app::EditKind Kind() const { return kind_; }
  // The unit of the length kinds (null: millimetres); the edits follow the user's current choice.
  void SetUnits(const CUnitaMisura* units) { units_ = units; }
  // The text in the 8-bit code page.
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int Decimals() const { return decimals_; }

  // The verdict on a typed character (its code: 0-255, or kCharOutsideCodePage). Codes below 32
  // (Backspace, the clipboard shortcuts) always pass; pasted text is never filtered.
  CharVerdict FilterChar(int code) const;
  // True for a minus sign typed into a kind that takes no sign (the positive numbers and
  // lengths): the edit says why it dropped it.
  bool RefusesSign(int code) const;

  // Integers: the leading number of the text (leading blanks, a sign, digits), 0 when none.
  int GetInt() const;
  long GetLong() const;
  void SetInt(int value);
  void SetLong(long value);

  // Reals: the leading number with every ',' read as the decimal point. NumberPos does not take
  // the absolute value here.
  double GetNumber() const;
  // Writes the value with that many decimals (NumberPos its absolute value) and remembers them for
  // the keyboard steps.
  void SetNumber(double value, int decimals);

  // Lengths: the number read, converted from the user's unit to millimetres unless raw. LengthPos
  // reads the absolute value.
  double GetLength(bool raw = false) const;
  // raw: the value as given with decimals (2 when below 1); decimals >= 0: converted to the unit
  // with that many; negative: the unit's short form (3 decimals in inches, 2 in millimetres).
  // LengthPos writes the absolute value. No unit name is ever written.
  void SetLength(double value, int decimals = -1, bool raw = false);

  // The arrow and page keys: computes and writes the stepped value. False for the kinds that have
  // no steps (names and the character filter), which leave the key to the edit.
  bool Step(EditStepKey key);

  // The buddy up-down control: the value moves by -delta steps (the large step when Shift is down).
  // Number, NumberPos and LengthPos clamp to [minimum, maximum] and refuse a change below 1e-7
  // with a beep; Length has no bounds and always writes. Integer and name kinds do nothing.
  SpinResult Spin(int delta, double step, double largeStep, double minimum, double maximum, bool shiftDown);

  // The character filter's sets: setting one empties the other and removes from the text every
  // character the new rule refuses.
  void SetRefusedChars(const std::string& chars);
  void SetAllowedChars(const std::string& chars);

 private:
  bool IsReal() const { return kind_ == app::EditKind::Number || kind_ == app::EditKind::NumberPos; }
  bool IsLength() const { return kind_ == app::EditKind::Length || kind_ == app::EditKind::LengthPos; }
  bool StepInteger(EditStepKey key);
  void StepReal(EditStepKey key);
  // The value the steps and the spin work on: the real, or the length in millimetres.
  double StepValue() const { return IsLength() ? GetLength(false) : GetNumber(); }

  app::EditKind kind_;
  const CUnitaMisura* units_;
  std::string text_;
  int decimals_ = kEditDefaultDecimals;
  std::string refused_;
  std::string allowed_;
};
}  // namespace app

namespace app {
// The leading-number readers of the edits (the C library's atol and atof rules, without its
// locale): leading blanks, a sign, digits and for reals a point and an exponent; 0 when no number
// starts the text. Integers beyond the range of long saturate.
long ReadLeadingLong(const std::string& text);
double ReadLeadingDouble(const std::string& text);
}  // namespace app
