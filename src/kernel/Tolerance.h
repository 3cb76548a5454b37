// The three process-wide tolerances every kernel comparison uses.
// base: numerical zero of parameters, components, weights and denominators;
// working = base * factor: distance under which two points are the same; fine = base * 0.01.
#pragma once

// Read directly inside the kernel; other subsystems use the getters.
extern double g_vessaBaseTolerance;
extern double g_vessaWorkingTolerance;
extern double g_vessaFineTolerance;

// Keeps the factor: working = b / old base * old working; base = b; fine = b * 0.01.
void SetBaseTolerance(double b);
// Keeps the base: working = base * f.
void SetToleranceFactor(double f);
double GetBaseTolerance();
double GetToleranceFactor();

// The values the program runs with after start-up: base 1e-6, working 0.01, fine 1e-8.
inline constexpr double kStartupBaseTolerance = 1e-6;
inline constexpr double kStartupToleranceFactor = 10000;
void VessaSetStartupTolerances();

// Saves the tolerances and puts them back when it goes out of scope (operations that run under
// their own tolerances, and tests).
class VessaToleranceScope {
 public:
  VessaToleranceScope();
  ~VessaToleranceScope();
  VessaToleranceScope(const VessaToleranceScope&) = delete;
  VessaToleranceScope& operator=(const VessaToleranceScope&) = delete;

 private:
  double base_, working_, fine_;
};

// The fixed zeros of the model code: values within them of zero count as none whatever the
// settable tolerances above are set to. Named by what they compare.
namespace tolerance {
inline constexpr double kZeroLength = 1e-7;  // lengths, distances and coordinates (mm, drawing units)
inline constexpr double kZeroAngle = 1e-7;   // angles and sweeps (radians)
inline constexpr double kZeroFactor = 1e-7;  // pure numbers: factors, ratios, steps, fractions of a chord
// Fraction of the coordinates and sizes by which the spatial indexes widen a query or a separation
// test, so that rounding never drops a curve the exact test would keep.
inline constexpr double kIndexRoundingSlack = 1e-9;
// A path segment's bulge below this is a straight segment.
inline constexpr double kStraightBulge = 1e-12;
}  // namespace tolerance
