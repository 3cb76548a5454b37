// Ownership of kernel curves inside the drawing model: a unique_ptr whose deleter is the kernel's
// one way of destroying a curve, so an owned curve can be neither leaked nor freed twice.
#pragma once
#include <memory>

#include "kernel/Curve.h"

struct VessaCurveDeleter {
  void operator()(VessaCurve* curve) const { VessaCurveFree(curve); }
};

using VessaCurvePtr = std::unique_ptr<VessaCurve, VessaCurveDeleter>;

// An owned deep copy of curve; empty for a null curve (or when the kernel runs out of memory).
inline VessaCurvePtr CloneCurve(const VessaCurve* curve) {
  return VessaCurvePtr(curve ? VessaCurveClone(curve) : nullptr);
}
