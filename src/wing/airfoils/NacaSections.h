// NACA four- and five-digit sections computed from their published thickness and mean-line
// formulas, and the list of them the airfoil archive is seeded with on its first run.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wing/airfoils/Profilo.h"

namespace naca {

// Points per surface of a generated section, cosine-spaced (dense at both edges).
inline constexpr int kPointsPerSurface = 61;

// Half thickness at x (fraction of chord) of the symmetric section of thickness t (fraction),
// with the open trailing edge the formula gives.
double HalfThickness(double x, double t);

// The mean line of a designation at x: height and slope (fractions of chord). nullopt for a
// designation that is not a 4-digit or non-reflexed 5-digit one.
struct MeanLinePoint {
  double y = 0.0, slope = 0.0;
};
std::optional<MeanLinePoint> MeanLine(std::string_view digits, double x);

// The section "NACA <digits>" in percent of chord, both surfaces from the leading edge to the
// trailing edge, points per surface cosine-spaced; nullopt for digits that name no section of
// the two series (wrong length, not digits, no thickness, a camber without its position, a
// reflexed or unknown five-digit mean line).
std::optional<CProfilo> Section(std::string_view digits, int pointsPerSurface = kPointsPerSurface);

// The designations of the seeded library: symmetric sections, 4-digit cambers 1..6 % at
// 20..50 % of chord and the 5-digit mean lines 210..250, each over a range of thicknesses.
std::vector<std::string> SeededDesignations();

}  // namespace naca
