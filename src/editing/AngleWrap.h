// The two angle-wrapping helpers used across the program: an angle into one turn from a base, and
// any periodic value into a range. Both treat a value outside -100..100 as garbage and make it 0.
#pragma once

// Largest magnitude a value may have to be wrapped; anything beyond (or not finite) becomes 0.
inline constexpr double kWrappableLimit = 100.0;

// Wraps angle (radians) into [base, base + 2*pi]. false, and angle 0, when the angle is outside
// -100..100 or not a number; false with the angle unchanged when base is not a finite value
// within -100..100 (a huge or infinite base could never be reached by steps of 2*pi).
bool NormalizeAngle(double& angle, double base);
// Wraps value into [low, high] by the period |high - low|. false, and value 0, when the value is
// outside -100..100 or not a number; false with the value unchanged when the bounds are not
// finite, lie outside -100..100 or give no period.
bool WrapIntoRange(double& value, double low, double high);
