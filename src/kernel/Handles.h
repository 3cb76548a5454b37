// Owning handles for what kernel calls hand back to C++ callers: a curve, a spline record and a
// list together with its data. Each deleter is the kernel's one way of destroying that record, so
// a handle can be neither leaked nor freed twice, and callers need not write their own deleters.
#pragma once
#include <memory>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"

struct VessaCurveDeleter {
  void operator()(VessaCurve* curve) const { VessaCurveFree(curve); }
};
using VessaCurvePtr = std::unique_ptr<VessaCurve, VessaCurveDeleter>;

struct VessaSplineDeleter {
  void operator()(VessaSpline* spline) const { VessaSplineFree(spline); }
};
using VessaSplinePtr = std::unique_ptr<VessaSpline, VessaSplineDeleter>;

// A list does not own its data: the handle frees every datum with freeData, then the list. A null
// freeData frees only the list (its data are borrowed).
template <VessaDataFn freeData>
struct VessaListDeleter {
  void operator()(VessaList* list) const { VessaListFreeAll(list, freeData); }
};
template <VessaDataFn freeData>
using VessaListPtr = std::unique_ptr<VessaList, VessaListDeleter<freeData>>;

// The list most kernel calls return: curves the caller owns.
using VessaCurveListPtr = VessaListPtr<VessaCurveFreeData>;
