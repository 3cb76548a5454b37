// Ownership of kernel curves inside the drawing model: the kernel's owning curve handle
// (VessaCurvePtr), so an owned curve can be neither leaked nor freed twice, and the deep copy.
#pragma once
#include "kernel/Handles.h"

// An owned deep copy of curve; empty for a null curve (or when the kernel runs out of memory).
inline VessaCurvePtr CloneCurve(const VessaCurve* curve) {
  return VessaCurvePtr(curve ? VessaCurveClone(curve) : nullptr);
}
