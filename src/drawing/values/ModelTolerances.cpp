// The model tolerance and the geometric zero: two atomics, so a backup thread that reads them
// while the user-interface thread changes them never sees a torn value.
#include "drawing/values/ModelTolerances.h"

#include <atomic>

namespace {

std::atomic<double> g_modelTolerance{0.02};
std::atomic<double> g_geometricZero{0.0000001};

}  // namespace

double GetModelTolerance() { return g_modelTolerance.load(std::memory_order_relaxed); }
void SetModelTolerance(double value) { g_modelTolerance.store(value, std::memory_order_relaxed); }

double ModelToleranceFromOption(double tollMM) {
  // Written as a negated test so that a NaN read from a damaged INI file also becomes 0.01.
  if (!(tollMM > 0.01)) return 0.01;
  return tollMM;
}

void SetModelToleranceFromOption(double tollMM) { SetModelTolerance(ModelToleranceFromOption(tollMM)); }

double GetGeometricZero() { return g_geometricZero.load(std::memory_order_relaxed); }
void SetGeometricZero(double value) { g_geometricZero.store(value, std::memory_order_relaxed); }

ModelToleranceScope::ModelToleranceScope() : modelTolerance_(GetModelTolerance()), geometricZero_(GetGeometricZero()) {}

ModelToleranceScope::~ModelToleranceScope() {
  SetModelTolerance(modelTolerance_);
  SetGeometricZero(geometricZero_);
}
