// Length and angle formatting of dimension texts. Numbers are converted with std::to_chars so
// the digits never depend on the locale; the feet, fraction and degrees-minutes-seconds formats
// work on the magnitude and put one sign in front, and a part that rounds up to its whole
// (16/16 of an inch, 12 inches, 60 seconds) carries into the next part instead of being printed.
#include "annotation/dimensions/text/DimNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/strings/Text.h"

using namespace annotation;

namespace {

constexpr int kMaxDecimals = 20;
// 2^16ths of an inch is far finer than any drawing shows and keeps the numerator in an int.
constexpr int kMaxFractionPower = 16;
// Below half a step: the rule rounds an exact half toward zero, as the stored styles expect.
constexpr double kRoundingBias = 0.499999;
constexpr double kFractionBias = 0.49999;
constexpr double kInchesPerFoot = 12.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr int kExponentDigits = 3;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kGradsPerRadian = 63.66197723675813;
// Keeps a value computed as 29.999999999 degrees from printing as 29 whole degrees.
constexpr double kAngleNudge = 1e-9;
constexpr std::string_view kDegreeSign = "\xC2\xB0";  // U+00B0, byte 0xB0 in the files
constexpr std::string_view kGradMark = "g";
constexpr std::string_view kRadianMark = "r";
constexpr char kInchMark = '"';
constexpr char kFootMark = '\'';
constexpr std::string_view kZeroInches = "0\"";

std::string Chars(double v, std::chars_format fmt, int decimals) {
  char buffer[512];
  const auto res = std::to_chars(buffer, buffer + sizeof buffer, v, fmt, std::clamp(decimals, 0, kMaxDecimals));
  return res.ec == std::errc() ? std::string(buffer, res.ptr) : std::string();
}

std::string Fixed(double v, int decimals) { return Chars(v, std::chars_format::fixed, decimals); }

double ParsedBack(const std::string& text) {
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

void TrimLeadingZeros(std::string& s) { s.erase(0, std::min(s.find_first_not_of('0'), s.size())); }

// Trailing '0' only when there are decimals to lose, then a bare '.'.
void TrimTrailingZeros(std::string& s, int decimals) {
  if (decimals > 0)
    while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

void ApplyZeros(std::string& s, int decimals, bool leading, bool trailing) {
  if (leading) TrimLeadingZeros(s);
  if (trailing) TrimTrailingZeros(s, decimals);
}

bool HasNonZeroDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// One '-' in front of a magnitude's text, unless the text shows nothing but zeros.
std::string Signed(bool negative, std::string text) { return negative && HasNonZeroDigit(text) ? "-" + text : text; }

bool HasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number whose zeros were all suppressed still shows one: zero in place of an empty text.
std::string OrZero(std::string text, std::string_view zero) { return HasDigit(text) ? text : std::string(zero); }

std::string Scientific(double value, int p, const DimZeroSuppression& zeros) {
  std::string s = Chars(value, std::chars_format::scientific, p);
  const std::size_t e = s.find('e');
  if (e != std::string::npos && e + 2 <= s.size()) {
    // The exponent is written with at least three digits ("1E+003").
    std::string digits = s.substr(e + 2);
    if (digits.size() < kExponentDigits) digits.insert(0, kExponentDigits - digits.size(), '0');
    s = s.substr(0, e + 2) + digits;
  }
  if (zeros.leading) TrimLeadingZeros(s);
  const std::size_t mark = s.find('e');
  if (zeros.trailing && mark != std::string::npos) {
    std::string mantissa = s.substr(0, mark);
    if (mantissa.size() > 1)
      while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    s = mantissa + s.substr(mark);
  }
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s;
}

std::string Decimal(double magnitude, int p, const DimZeroSuppression& zeros) {
  std::string s = Fixed(magnitude, p);
  ApplyZeros(s, p, zeros.leading != 0, zeros.trailing != 0);
  return OrZero(s, "0");
}

// Whole feet and what is left in inches, of a magnitude in inches.
struct FeetInches {
  double feet = 0.0;
  double wholeInches = 0.0;
  double rest = 0.0;  // below one inch
};

FeetInches SplitFeet(double magnitude) {
  const double n = std::trunc(magnitude);
  FeetInches s;
  s.feet = std::floor(n / kInchesPerFoot);
  s.wholeInches = n - s.feet * kInchesPerFoot;
  s.rest = magnitude - n;
  return s;
}

std::string FeetText(double feet, const DimZeroSuppression& zeros) {
  return zeros.zeroFeet && feet == 0.0 ? std::string() : Fixed(feet, 0) + kFootMark;
}

std::string FeetDecimalInches(double magnitude, int p, const DimZeroSuppression& zeros) {
  FeetInches s = SplitFeet(magnitude);
  double inches = s.wholeInches + s.rest;
  if (ParsedBack(Fixed(inches, p)) >= kInchesPerFoot) {
    s.feet += 1.0;
    inches = std::max(0.0, inches - kInchesPerFoot);
  }
  std::string inchText;
  if (!(zeros.zeroInches && std::pow(10.0, -std::clamp(p, 0, kMaxDecimals)) > std::fabs(inches))) {
    inchText = Fixed(inches, p);
    ApplyZeros(inchText, p, zeros.leading != 0, zeros.trailing != 0);
  }
  std::string result = FeetText(s.feet, zeros);
  if (!inchText.empty()) {
    if (!result.empty()) result += '-';
    result += inchText + kInchMark;
  }
  return result;
}

// The fraction of rest (below 1) in 2^p ths, reduced; carry is set when it rounds up to a whole.
std::string FractionText(double rest, int p, bool& carry) {
  const int power = std::clamp(p, 0, kMaxFractionPower);
  int d = 1 << power;
  int m = static_cast<int>(rest * d + kFractionBias);
  carry = m >= d;
  if (carry || m <= 0) return {};
  while (m % 2 == 0) {
    m /= 2;
    d /= 2;
  }
  return std::to_string(m) + "/" + std::to_string(d);
}

std::string FeetFractionalInches(double magnitude, int p, const DimZeroSuppression& zeros) {
  FeetInches s = SplitFeet(magnitude);
  bool carry = false;
  const std::string fraction = FractionText(s.rest, p, carry);
  if (carry && ++s.wholeInches >= kInchesPerFoot) {
    s.wholeInches = 0.0;
    s.feet += 1.0;
  }
  const std::string feetText = FeetText(s.feet, zeros);
  // The whole inches keep their trailing space even when no fraction follows ("2'-0 \"").
  const std::string whole = zeros.zeroInches && s.wholeInches == 0.0 ? std::string() : Fixed(s.wholeInches, 0) + " ";
  const bool inches = !whole.empty() || !fraction.empty();
  std::string result = feetText;
  if (!feetText.empty() && inches) result += '-';
  result += whole + fraction;
  if (inches) result += kInchMark;
  return result;
}

std::string Fractional(double magnitude, int p, const DimZeroSuppression& zeros) {
  double n = std::trunc(magnitude);
  bool carry = false;
  const std::string fraction = FractionText(magnitude - n, p, carry);
  if (carry) n += 1.0;
  const std::string whole = zeros.leading && n == 0.0 ? std::string() : Fixed(n, 0) + " ";
  return whole + fraction;
}

double Nudged(double v) { return v > 0.0 ? v + kAngleNudge : (v < 0.0 ? v - kAngleNudge : v); }

std::string PlainAngle(double v, int p, bool leading, bool trailing, std::string_view mark) {
  std::string s = Fixed(std::fabs(v), p);
  ApplyZeros(s, p, leading, trailing);
  return Signed(v < 0.0, OrZero(s, "0") + std::string(mark));
}

std::string PaddedInt(double v, std::size_t width) {
  std::string s = Fixed(v, 0);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string DegMinSec(double degrees, int p, char separator, bool leading, bool trailing) {
  const double magnitude = std::fabs(degrees);
  double d = std::trunc(magnitude);
  const double minutes = (magnitude - d) * kMinutesPerDegree;
  double m = std::trunc(minutes);
  double sec = (minutes - m) * kMinutesPerDegree;
  std::string secText;
  if (p > 2) {
    // Past kMaxDecimals the seconds have no more digits to show, only zeros to pad with.
    const int pp = p == 3 ? 4 : std::min(p, kMaxDecimals + 4);
    const int e = std::max(pp - 4, 0);
    if (ParsedBack(Fixed(sec, e)) >= kMinutesPerDegree) {
      sec = 0.0;
      if (++m >= kMinutesPerDegree) {
        m = 0.0;
        d += 1.0;
      }
    }
    secText = Fixed(sec, e);
    const std::size_t width = static_cast<std::size_t>(pp - 2 + (pp > 4 ? 1 : 0));
    if (!leading && secText.size() < width) secText.insert(0, width - secText.size(), '0');
    if (trailing) {
      if (pp > 4)
        while (!secText.empty() && secText.back() == '0') secText.pop_back();
      if (!secText.empty() && secText.back() == '.') secText.pop_back();
      if (secText == "0") secText.clear();
    }
    if (!secText.empty()) {
      secText += kInchMark;
      SetDecimalSeparator(separator, secText);
    }
  }
  std::string result = leading && d == 0.0 ? std::string() : Fixed(d, 0) + std::string(kDegreeSign);
  if (p > 0) {
    if (!trailing)
      result += PaddedInt(m, 2) + kFootMark;
    else if (m != 0.0 || !secText.empty())
      result += Fixed(m, 0) + kFootMark;
  }
  return Signed(degrees < 0.0, OrZero(result + secText, std::string("0").append(kDegreeSign)));
}

}  // namespace

double RoundToStep(double value, double step) {
  if (!(step >= kMinRoundingStep)) return value;
  // Rounded by magnitude so that -10.26 goes to -10.5 as 10.26 goes to 10.5.
  const double steps = std::trunc(std::fabs(value) / step + kRoundingBias);
  return std::copysign(step * steps, value);
}

void SetDecimalSeparator(char separator, std::string& text) {
  if (separator == '.' || separator == '\0') return;
  const std::string replacement = platform::Cp1252ToUtf8(std::string_view(&separator, 1));
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '.')
      out += replacement;
    else
      out += c;
  }
  text = std::move(out);
}

std::string FormatLength(double value, int unitFormat, int precision, char separator, const DimZeroSuppression& zeros) {
  if (!std::isfinite(value)) return {};
  const bool negative = value < 0.0;
  const double magnitude = std::fabs(value);
  std::string s;
  switch (unitFormat) {
    case kUnitScientific:
      s = Signed(negative, Scientific(magnitude, precision, zeros));
      break;
    case kUnitDecimal:
      s = Signed(negative, Decimal(magnitude, precision, zeros));
      break;
    case kUnitFeetDecimalInches:
      s = Signed(negative, OrZero(FeetDecimalInches(magnitude, precision, zeros), kZeroInches));
      break;
    case kUnitFeetFractionalInches:
      return Signed(negative, OrZero(FeetFractionalInches(magnitude, precision, zeros), kZeroInches));
    case kUnitFractional:
      return Signed(negative, OrZero(Fractional(magnitude, precision, zeros), "0"));
    default:
      return {};
  }
  SetDecimalSeparator(separator, s);
  return s;
}

std::string FormatAngle(double radians, int angleFormat, int precision, char separator, bool suppressLeadingZeros,
                        bool suppressTrailingZeros) {
  if (!std::isfinite(radians)) return {};
  std::string s;
  switch (angleFormat) {
    case kAngleDecimalDegrees:
      s = PlainAngle(Nudged(radians * kDegreesPerRadian), precision, suppressLeadingZeros, suppressTrailingZeros,
                     kDegreeSign);
      break;
    case kAngleDegMinSec:
      return DegMinSec(Nudged(radians * kDegreesPerRadian), precision, separator, suppressLeadingZeros,
                       suppressTrailingZeros);
    case kAngleGrads:
      s = PlainAngle(Nudged(radians * kGradsPerRadian), precision, suppressLeadingZeros, suppressTrailingZeros,
                     kGradMark);
      break;
    case kAngleRadians:
      s = PlainAngle(radians, precision, suppressLeadingZeros, suppressTrailingZeros, kRadianMark);
      break;
    default:
      return {};
  }
  SetDecimalSeparator(separator, s);
  return s;
}
