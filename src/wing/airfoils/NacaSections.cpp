// NACA sections from their published formulas: the symmetric thickness distribution, the
// two-part parabolic 4-digit mean line and the cubic 5-digit mean line, the thickness laid
// perpendicular to the mean line.
#include "wing/airfoils/NacaSections.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace naca {
namespace {

constexpr double kPercent = 100.0;
// Thickness coefficients of the symmetric section, for a thickness of 20 % of chord.
constexpr double kA0 = 0.2969, kA1 = -0.1260, kA2 = -0.3516, kA3 = 0.2843, kA4 = -0.1015;
constexpr double kThicknessOfCoefficients = 0.20;
// Five-digit mean lines: the design lift per unit of the first digit, and, by the position
// digit, where the cubic part ends (r) and its factor k1 for a design lift of 0.3.
constexpr double kDesignLiftPerDigit = 0.15;
constexpr double kDesignLiftOfK1 = 0.3;
struct FiveDigitLine {
  double r, k1;
};
constexpr FiveDigitLine kFiveDigitLines[] = {
    {0.0580, 361.4}, {0.1260, 51.64}, {0.2025, 15.957}, {0.2900, 6.643}, {0.3910, 3.230}};

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digit(std::string_view s, std::size_t i) { return s[i] - '0'; }

double Thickness(std::string_view digits) {
  return (Digit(digits, digits.size() - 2) * 10 + Digit(digits, digits.size() - 1)) / kPercent;
}

std::optional<MeanLinePoint> FourDigitLine(std::string_view digits, double x) {
  const double m = Digit(digits, 0) / kPercent, p = Digit(digits, 1) / 10.0;
  if (m == 0.0) return p == 0.0 ? std::optional<MeanLinePoint>(MeanLinePoint{}) : std::nullopt;
  if (p == 0.0) return std::nullopt;  // a camber needs the place of its highest point
  if (x < p) return MeanLinePoint{m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
  const double q = (1 - p) * (1 - p);
  return MeanLinePoint{m / q * (1 - 2 * p + 2 * p * x - x * x), 2 * m / q * (p - x)};
}

std::optional<MeanLinePoint> FiveDigitMeanLine(std::string_view digits, double x) {
  const int lift = Digit(digits, 0), position = Digit(digits, 1), reflexed = Digit(digits, 2);
  if (lift == 0 || position < 1 || position > 5 || reflexed != 0) return std::nullopt;
  const FiveDigitLine& line = kFiveDigitLines[position - 1];
  const double r = line.r, k1 = line.k1 * lift * kDesignLiftPerDigit / kDesignLiftOfK1;
  if (x < r)
    return MeanLinePoint{k1 / 6 * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x),
                         k1 / 6 * (3 * x * x - 6 * r * x + r * r * (3 - r))};
  return MeanLinePoint{k1 * r * r * r / 6 * (1 - x), -k1 * r * r * r / 6};
}

}  // namespace

double HalfThickness(double x, double t) {
  return t / kThicknessOfCoefficients * (kA0 * std::sqrt(x) + x * (kA1 + x * (kA2 + x * (kA3 + x * kA4))));
}

std::optional<MeanLinePoint> MeanLine(std::string_view digits, double x) {
  if (!AllDigits(digits)) return std::nullopt;
  if (digits.size() == 4) return FourDigitLine(digits, x);
  if (digits.size() == 5) return FiveDigitMeanLine(digits, x);
  return std::nullopt;
}

std::optional<CProfilo> Section(std::string_view digits, int pointsPerSurface) {
  if (pointsPerSurface < 3 || !MeanLine(digits, 0.0)) return std::nullopt;
  const double t = Thickness(digits);
  if (t <= 0.0) return std::nullopt;
  CProfilo section;
  section.name_ = "NACA " + std::string(digits);
  for (int i = 0; i < pointsPerSurface; ++i) {
    // The ends are exact: the cosine rounds 1 to a hair below it.
    const double x =
        i + 1 == pointsPerSurface ? 1.0 : 0.5 * (1 - std::cos(std::numbers::pi * i / (pointsPerSurface - 1)));
    const MeanLinePoint c = *MeanLine(digits, x);
    const double yt = HalfThickness(x, t), theta = std::atan(c.slope);
    const double dx = yt * std::sin(theta), dy = yt * std::cos(theta);
    section.upper_.AddXY(kPercent * (x - dx), kPercent * (c.y + dy), 1);
    section.lower_.AddXY(kPercent * (x + dx), kPercent * (c.y - dy), 1);
  }
  section.CalcolaSpessoreECamber();
  return section;
}

std::vector<std::string> SeededDesignations() {
  std::vector<std::string> out;
  const auto two = [](int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); };
  for (const int t : {6, 8, 9, 10, 12, 14, 15, 18, 21, 24}) out.push_back("00" + two(t));
  for (int camber = 1; camber <= 6; ++camber)
    for (int position = 2; position <= 5; ++position)
      for (const int t : {6, 8, 10, 12, 15, 18})
        out.push_back(std::string(1, char('0' + camber)) + char('0' + position) + two(t));
  for (int position = 1; position <= 5; ++position)
    for (const int t : {9, 12, 15, 18, 21}) out.push_back("2" + std::string(1, char('0' + position)) + "0" + two(t));
  return out;
}

}  // namespace naca
