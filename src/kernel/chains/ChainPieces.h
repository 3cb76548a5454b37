// Helpers shared by the chain, tidying and classification code (not part of the kernel's API):
// the circular pieces of an arc or path curve over a parameter range, each as a five-number arc
// with a local window in 0..1, and the parameter on the curve that a local parameter maps back to.
#pragma once
#include <algorithm>
#include <cmath>

#include "kernel/Records.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/EvaluateInternal.h"

namespace vessa_chain {

// fn(piece, lo, hi, base): piece of the curve with local window lo..hi (0 <= lo < hi <= 1); the
// curve parameter of local u is base + u. Arcs split at parameter 1 between the stored arc and
// its complement (a straight record has none); paths give each segment of each outline.
template <class Fn>
void ForEachCircularPiece(const VessaCurve* curve, double a, double b, Fn fn) {
  if (!curve || !curve->geometry || b < a) return;
  if (curve->kind == kVessaArc) {
    const VessaArcGeom stored = VessaArcGeomOf(*VessaCurveArc(curve));
    VessaArcGeom rest;
    const bool hasRest = VessaArcComplement(stored, rest);
    const double lo = std::clamp(a, 0.0, hasRest ? 2.0 : 1.0), hi = std::clamp(b, 0.0, hasRest ? 2.0 : 1.0);
    if (lo < 1.0 && hi > lo) fn(stored, lo, std::min(hi, 1.0), 0.0);
    if (hasRest && hi > 1.0 && hi > lo) fn(rest, std::max(lo, 1.0) - 1.0, hi - 1.0, 1.0);
    return;
  }
  if (curve->kind != kVessaPath) return;
  vessa_eval::ForEachOutline(VessaCurvePath(curve), [&](const VessaVertexArray& array, int offset) {
    const int s = vessa_eval::SegmentCount(array);
    const double lo = std::clamp(a - offset, 0.0, static_cast<double>(s));
    const double hi = std::clamp(b - offset, 0.0, static_cast<double>(s));
    for (int i = static_cast<int>(lo); i < s && i < hi; ++i) {
      const double u0 = std::max(lo - i, 0.0), u1 = std::min(hi - i, 1.0);
      if (u1 > u0) fn(vessa_eval::SegmentOf(array, i), u0, u1, static_cast<double>(offset + i));
    }
    return false;
  });
}

// An arc without a centre: |4b| not above the base tolerance.
inline bool IsStraight(const VessaArcGeom& g) { return !(std::fabs(4.0 * g.bulge) > g_vessaBaseTolerance); }

}  // namespace vessa_chain
