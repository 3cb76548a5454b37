// Readers of typed values (see ValueReaders.h).
#include "commands/states/ValueReaders.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/messages/Message.h"

namespace commands {
namespace {

// Turns typed text into values for the command states and writes lengths back as text. Angles go
// through the number reader, which asks the calculator and then insists on a finite result.
// Integers skip the calculator and share one template for int and long, so 2+3 is a number but no
// integer.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

template <typename Integer>
int ReadInteger(const std::string& text, Integer& value) {
  const std::string digits = Trimmed(text);
  if (digits.empty()) return 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  if (*first == '+') {
    ++first;  // from_chars takes a minus only, and no second sign after the plus
    // "+5" reads as 5, but "+" alone and "+-5" fail; without this test from_chars would accept the
    // minus and give -5.
    if (first == last || *first == '-') return 0;
  }
  Integer read{};
  const auto [end, error] = std::from_chars(first, last, read);
  // Reading stops at the first character that does not fit, so "12abc" and "1.5" leave end short
  // of last and fail. A number too large for the type comes back as an error.
  if (error != std::errc{} || end != last) return 0;
  value = read;
  return 1;
}

}  // namespace

bool IsFiniteValue(const std::string& text, double value) {
  if (std::isfinite(value)) return true;
  platform::ShowMessage(text + "\n\nThe value is not a finite number", platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

int LeggiNumero(CExprParser& calculator, const std::string& text, double& value, double factor) {
  double result = 0.0;
  if (!calculator.Evaluate(text, result)) return 0;
  result *= factor;
  // Tested after the multiplication, since factor can push a finite result over the range of a
  // double.
  if (!IsFiniteValue(text, result)) return 0;
  value = result;
  return 1;
}

int LeggiAngolo(CExprParser& calculator, const std::string& text, double& radians) {
  double degrees = 0.0;
  if (!LeggiNumero(calculator, text, degrees, 1.0)) return 0;
  radians = degrees * kRadiansPerDegree;
  return 1;
}

int LeggiIntero(const std::string& text, int& value) { return ReadInteger(text, value); }

int LeggiLong(const std::string& text, long& value) { return ReadInteger(text, value); }

int LeggiTesto(const std::string& text, std::string& value) {
  if (text.empty()) return 0;
  value = Trimmed(text);
  return 1;
}

int LeggiOpzione(const std::string& text, const std::string& letters, int& index) {
  // Success here does not set index, so the caller must put the default in it beforehand.
  if (text.empty()) return 1;
  // Just the first character counts, and its case matters: among "ACDP", "Dyn" gives 2 and "dyn"
  // fails.
  const std::size_t at = letters.find(text.front());
  if (at == std::string::npos) return 0;
  index = static_cast<int>(at);
  return 1;
}

std::string FormatLunghezza(double value, int decimals) {
  // More decimals than a double holds add only zeros; the cap keeps a damaged setting from asking
  // for a text of any length. Written without the locale, as the calculator reads it back.
  constexpr int kPrintfDefaultDecimals = 6;
  constexpr int kMostDecimals = std::numeric_limits<double>::max_digits10;
  // A count of 3 stays 3, 40 becomes 17 and -1 becomes 6.
  const int shown = decimals < 0 ? kPrintfDefaultDecimals : std::min(decimals, kMostDecimals);
  // The longest result is a sign, 309 digits, a point and 17 decimals, 328 characters in a buffer
  // of 329, so to_chars cannot run out of room.
  std::array<char, std::numeric_limits<double>::max_exponent10 + kMostDecimals + 4> text{};  // sign, digit, point
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, shown);
  return std::string(text.data(), written.ptr);
}

}  // namespace commands
