// The pivot search of the angled-cut frames: the pivot height is lowered step by step until the
// end section lies just short of the cut plane. Bounded, so a search that cannot settle fails.
#pragma once
#include <functional>

namespace wing {

// Steps the search may take; a converging search needs a few dozen at most (each step halves
// the distance it still has to go, or better).
inline constexpr int kMaxPivotSteps = 200;

// margin(z) measures, for pivot height z, how far the section's far point lies past the plane (mm).
// While margin is outside (low, high) z is lowered by half of margin / tanAngle. True with z where
// it settled; false after kMaxPivotSteps steps or for a margin that is not finite.
bool AdjustPivotHeight(double& z, double tanAngle, double low, double high,
                       const std::function<double(double)>& margin);

}  // namespace wing
