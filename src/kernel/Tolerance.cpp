// Process-wide kernel tolerances and their setters; the order of the setters matters.
#include "kernel/Tolerance.h"

// The working tolerance is stored as a value, not as a factor, so the factor is always the
// quotient of two globals: initially 1e-11 / 1e-12 = 10.
double g_vessaBaseTolerance = 1e-12;
double g_vessaWorkingTolerance = 1e-11;
double g_vessaFineTolerance = 1e-14;

void SetBaseTolerance(double b) {
  // Has to run before the base is overwritten, because the ratio needs the old base: going from
  // base 1e-12 and working 1e-8 to base 1e-6 gives working 0.01.
  g_vessaWorkingTolerance = b / g_vessaBaseTolerance * g_vessaWorkingTolerance;
  g_vessaBaseTolerance = b;
  g_vessaFineTolerance = b * 0.01;
}

void SetToleranceFactor(double f) { g_vessaWorkingTolerance = g_vessaBaseTolerance * f; }

double GetBaseTolerance() { return g_vessaBaseTolerance; }

double GetToleranceFactor() { return g_vessaWorkingTolerance / g_vessaBaseTolerance; }

void VessaSetStartupTolerances() {
  SetToleranceFactor(kStartupToleranceFactor);
  SetBaseTolerance(kStartupBaseTolerance);
}

VessaToleranceScope::VessaToleranceScope()
    : base_(g_vessaBaseTolerance), working_(g_vessaWorkingTolerance), fine_(g_vessaFineTolerance) {}

VessaToleranceScope::~VessaToleranceScope() {
  g_vessaBaseTolerance = base_;
  g_vessaWorkingTolerance = working_;
  g_vessaFineTolerance = fine_;
}
