// The edit controls' text rules: character filters, leading-number getters, setters in the
// display unit, keyboard steps and the spin of a buddy up-down control.
#include "app/controls/EditLogic.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "platform/strings/Text.h"
#include "settings/options/UnitaMisura.h"

using namespace app;

namespace {

// Turns the text of an edit control into numbers and back, and decides what typing, stepping and
// spinning do to it. The text is the state: the getters parse it afresh on each call and the
// setters rewrite it. Steps and spins therefore read a value through StepValue, change it, and
// write it back through SetNumber or SetLength, so the rounding of the written text carries into
// the next step. The kind fixed at construction selects the rules, and the unit object is used
// just for converting and formatting lengths.
constexpr int kFirstPrintable = 32;
constexpr int kFirstHighCode = 128;
// Characters no file name may hold (the name edits refuse them with a beep).
constexpr std::string_view kFileNameRefused = "*:\\|.\"<>/?";
// Further characters a linetype or style name may not hold.
constexpr std::string_view kStyleNameRefused = "()[]{}+- !~`'";

bool IsDigit(int code) { return code >= '0' && code <= '9'; }

// Codes run up to 256, which a char cannot hold: without the upper bound 256 would narrow to 0 and
// be looked up as a NUL byte. Codes 128 to 255 narrow to the same byte the set stores, so they
// compare correctly.
bool Contains(std::string_view set, int code) {
  return code >= 0 && code < kCharOutsideCodePage && set.find(static_cast<char>(code)) != std::string_view::npos;
}

// Length of the number of a real at the start of s (after the blanks): sign, digits, point,
// digits, then an exponent only when digits follow it.
std::size_t RealPrefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // The exponent is scanned with a separate index and taken over only once a digit is found, so
    // "1e+" keeps length 1 and reads as 1.
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The result is a view into text, so the string must outlive it. The cast is needed because
// isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view SkipBlanks(const std::string& text) {
  std::string_view s(text);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

}  // namespace

long app::ReadLeadingLong(const std::string& text) {
  std::string_view s = SkipBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long value = 0;
  for (char c : s) {
    if (!IsDigit(c)) break;
    const int digit = c - '0';
    // Accumulated towards the sign so that LONG_MIN itself is reachable; beyond it saturates.
    if (negative) {
      // The test runs before the multiplication, since signed overflow is undefined. With a 64-bit
      // long and digit 8 the limit is -922337203685477580, and that value still passes and lands
      // on LONG_MIN; digit 9 moves the limit up by one, so the same value saturates.
      if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
      value = value * 10 - digit;
    } else {
      if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
      value = value * 10 + digit;
    }
  }
  return value;
}

double app::ReadLeadingDouble(const std::string& text) {
  std::string_view s = SkipBlanks(text);
  const std::size_t n = RealPrefix(s);
  if (n == 0) return 0.0;
  std::string_view number = s.substr(0, n);
  // from_chars accepts a leading minus but no plus, so the plus is cut off before parsing.
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large overflows to infinity and too small underflows to zero, as the C library does.
    const bool negative = number.front() == '-';
    const auto e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && number.substr(e + 1).starts_with('-');
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  return value;
}

// The verdict depends on the character alone, not on its position or the text already there: an
// Integer edit lets "1-2" be typed, and the getter then reads 1.
CharVerdict app::EditLogic::FilterChar(int code) const {
  if (code >= 0 && code < kFirstPrintable) return CharVerdict::Pass;
  const bool digit = IsDigit(code);
  switch (kind_) {
    case EditKind::Integer:
      return digit || code == '-' ? CharVerdict::Pass : CharVerdict::Drop;
    case EditKind::IntegerPos:
      return digit ? CharVerdict::Pass : CharVerdict::Drop;
    case EditKind::Number:
    case EditKind::Length:
      return digit || code == '.' || code == ',' || code == '-' ? CharVerdict::Pass : CharVerdict::Drop;
    case EditKind::NumberPos:
    case EditKind::LengthPos:
      return digit || code == '.' || code == ',' ? CharVerdict::Pass : CharVerdict::Drop;
    case EditKind::FileName:
      // The upper limit also turns away kCharOutsideCodePage, so a name takes plain ASCII alone.
      return code < kFirstHighCode && !Contains(kFileNameRefused, code) ? CharVerdict::Pass : CharVerdict::Beep;
    case EditKind::StyleName:
      return code < kFirstHighCode && !Contains(kFileNameRefused, code) && !Contains(kStyleNameRefused, code)
                 ? CharVerdict::Pass
                 : CharVerdict::Beep;
    case EditKind::CharFilter:
      if (!refused_.empty()) return Contains(refused_, code) ? CharVerdict::Beep : CharVerdict::Pass;
      if (!allowed_.empty()) return Contains(allowed_, code) ? CharVerdict::Pass : CharVerdict::Beep;
      return CharVerdict::Pass;
  }
  return CharVerdict::Pass;
}

bool app::EditLogic::RefusesSign(int code) const {
  return code == '-' && (kind_ == EditKind::IntegerPos || kind_ == EditKind::NumberPos || kind_ == EditKind::LengthPos);
}

// Clamped because long can be wider than int; a plain cast would turn a large typed number into an
// unrelated one.
int app::EditLogic::GetInt() const { return static_cast<int>(std::clamp<long>(GetLong(), INT_MIN, INT_MAX)); }

long app::EditLogic::GetLong() const { return ReadLeadingLong(text_); }

void app::EditLogic::SetInt(int value) { text_ = platform::FormatInt(value); }
void app::EditLogic::SetLong(long value) { text_ = platform::FormatInt(value); }

double app::EditLogic::GetNumber() const {
  // The separator is '.', so a ',' the user typed reads as the decimal point.
  std::string text = text_;
  std::replace(text.begin(), text.end(), ',', '.');
  return ReadLeadingDouble(text);
}

// The decimals stored here are what StepReal writes with later, so a value set with 3 decimals
// keeps 3 when stepped by keyboard.
void app::EditLogic::SetNumber(double value, int decimals) {
  if (kind_ == EditKind::NumberPos) value = std::fabs(value);
  text_ = platform::FormatFixed(value, decimals);
  decimals_ = decimals;
}

double app::EditLogic::GetLength(bool raw) const {
  double value = GetNumber();
  // The sign is dropped before the conversion, so the unit object is handed a non-negative number
  // for LengthPos.
  if (kind_ == EditKind::LengthPos) value = std::fabs(value);
  if (raw || units_ == nullptr) return value;
  return units_->FromDisplay(value);
}

void app::EditLogic::SetLength(double value, int decimals, bool raw) {
  if (kind_ == EditKind::LengthPos) value = std::fabs(value);
  if (raw) {
    // The default of -1 and an explicit 0 both become 2 decimals in raw mode.
    text_ = platform::FormatFixed(value, decimals >= 1 ? decimals : kEditDefaultDecimals);
  } else if (decimals >= 0) {
    text_ = platform::FormatFixed(units_ ? units_->ToDisplay(value) : value, decimals);
  } else {
    text_ = units_ ? units_->FormatShort(value) : platform::FormatFixed(value, kShortDecimalsMillimetres);
  }
}

// True tells the caller the key was used, even when a clamp left the value as it was.
bool app::EditLogic::Step(EditStepKey key) {
  switch (kind_) {
    case EditKind::Integer:
    case EditKind::IntegerPos:
      return StepInteger(key);
    case EditKind::Number:
    case EditKind::NumberPos:
    case EditKind::Length:
    case EditKind::LengthPos:
      StepReal(key);
      return true;
    default:
      return false;
  }
}

bool app::EditLogic::StepInteger(EditStepKey key) {
  long step = 1;
  if (key == EditStepKey::PageUp || key == EditStepKey::PageDown) step = kEditIntegerPageStep;
  if (key == EditStepKey::Down || key == EditStepKey::PageDown) step = -step;
  const long value = GetLong();
  // Saturated at the ends of long rather than wrapping round to the other sign.
  long result = 0;
  if (__builtin_add_overflow(value, step, &result)) result = step > 0 ? LONG_MAX : LONG_MIN;
  // Paging down from 5 gives -5, which is written as 0 here.
  if (kind_ == EditKind::IntegerPos && result < 0) result = 0;
  SetLong(result);
  return true;
}

void app::EditLogic::StepReal(EditStepKey key) {
  const bool up = key == EditStepKey::Up || key == EditStepKey::PageUp;
  const bool page = key == EditStepKey::PageUp || key == EditStepKey::PageDown;
  // Lengths are stepped in millimetres, so the floors of 0.5 and 2.5 are millimetres whatever unit
  // is displayed.
  const double value = StepValue();
  double result = 0.0;
  if (std::fabs(value) < kEditZeroValue) {
    // Near zero the arrow and page keys alike jump to 1 or -1, without using the fractions or
    // floors.
    result = up ? 1.0 : -1.0;
    if (kind_ == EditKind::NumberPos && !up) result = 0.0;
  } else {
    // A fraction of the value, but never less than the floor; a negative value's fraction is
    // negative, so it always steps by the floor.
    const double fraction = (page ? kEditPageFraction : kEditArrowFraction) * value;
    const double floor = page ? kEditPageFloor : kEditArrowFloor;
    // An arrow up takes 200 to 202, as 1% is 2; it takes 10 to 10.5, as 1% is only 0.1 and the
    // floor applies. Page up takes 200 to 220.
    const double step = fraction > floor ? fraction : floor;
    result = up ? value + step : value - step;
    // Without this stop SetNumber would take the absolute value: 0.3 less 0.5 would be shown as
    // 0.20 instead of 0.
    if (kind_ == EditKind::NumberPos && result <= 0.0) result = 0.0;
  }
  if (IsReal())
    SetNumber(result, decimals_);
  else
    SetLength(result);
}

SpinResult app::EditLogic::Spin(int delta, double step, double largeStep, double minimum, double maximum,
                                bool shiftDown) {
  if (!IsReal() && !IsLength()) return {};
  const double value = StepValue();
  // Delta counts against the value: from 10 with step 0.5, delta -1 gives 10.5 and delta 1 gives
  // 9.5.
  double result = value - delta * (shiftDown ? largeStep : step);
  if (kind_ == EditKind::Length) {
    SetLength(result);
    return {true, false};
  }
  if (result <= minimum) result = minimum;
  if (result >= maximum) result = maximum;
  // Compared after clamping, so a spin upwards at the maximum yields no difference, beeps and
  // leaves the text untouched. A typed 150 with maximum 100 is still pulled back to 100.
  if (std::fabs(result - value) < kEditSpinTolerance) return {false, true};
  if (IsReal())
    SetNumber(result, kEditDefaultDecimals);
  else
    SetLength(result);
  return {true, false};
}

void app::EditLogic::SetRefusedChars(const std::string& chars) {
  refused_ = chars;
  allowed_.clear();
  // Text already present is cleaned at once, because FilterChar sees typed characters only.
  std::erase_if(text_, [&](char c) { return chars.find(c) != std::string::npos; });
}

void app::EditLogic::SetAllowedChars(const std::string& chars) {
  allowed_ = chars;
  refused_.clear();
  std::erase_if(text_, [&](char c) { return chars.find(c) == std::string::npos; });
}
