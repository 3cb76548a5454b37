// The parallel passes of an area clearance: lines across the shrunk region at the clearing angle,
// cut at the boundary into stretches whose middles lie inside the region.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cam/generation/AreaClearance.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ElementContainment.h"
#include "editing/queries/ElementIntersect.h"

namespace {

struct PassFrame {
  CPunto2D centre;
  double reach = 0;  // half length of a pass
  CPunto2D u, n;     // along and across the passes
};

enum class PassResult { kAccepted, kNoCrossing, kUnpaired };

// The crossings of the line with every boundary curve, nearest the line's u end first, with
// crossings nearer than kPassCrossingMerge to the one before merged.
std::vector<CPunto2D> Crossings(CCadElement& line, CVessaCurves& boundary, const CPunto2D& uEnd) {
  CPointList points;
  for (int i = 0; i < boundary.GetSize(); ++i) Intersect(line, *boundary.GetAt(i), points, false);
  std::vector<CPunto2D> sorted;
  for (int i = 0; i < points.GetSize(); ++i) sorted.push_back(*points[i]);
  auto from = [&uEnd](const CPunto2D& p) { return std::hypot(p.x - uEnd.x, p.y - uEnd.y); };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&from](const CPunto2D& a, const CPunto2D& b) { return from(a) < from(b); });
  std::vector<CPunto2D> kept;
  for (const CPunto2D& p : sorted)
    if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) >= kPassCrossingMerge) kept.push_back(p);
  return kept;
}

// One try of the pass through base: its paired stretches when every pair's middle lies inside.
PassResult TryPass(CCadElement& region, CVessaCurves& boundary, const PassFrame& f, const CPunto2D& base,
                   std::vector<CPunto2D>& pairs) {
  const CPunto2D a{base.x + f.reach * f.u.x, base.y + f.reach * f.u.y};
  const CPunto2D b{base.x - f.reach * f.u.x, base.y - f.reach * f.u.y};
  CCadElement line(0);
  if (!SetLine(line, a, b, kTypeLine)) return PassResult::kNoCrossing;
  pairs = Crossings(line, boundary, a);
  if (pairs.empty()) return PassResult::kNoCrossing;
  if (pairs.size() % 2 != 0) return PassResult::kUnpaired;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const CPunto2D mid{(pairs[i].x + pairs[i + 1].x) / 2, (pairs[i].y + pairs[i + 1].y) / 2};
    if (!ContainsPoint(region, mid)) return PassResult::kUnpaired;
  }
  return PassResult::kAccepted;
}

// Pass k: accepted stretches go to the output (at its front on the positive side). False when
// the pass crosses nothing and lies beyond the bounding rectangle.
bool LayPass(CCadElement& region, CVessaCurves& boundary, CCadElement& box, CVessaCurves& output, const PassFrame& f,
             int k, double step) {
  CPunto2D base{f.centre.x + k * step * f.n.x, f.centre.y + k * step * f.n.y};
  std::vector<CPunto2D> pairs;
  PassResult result = TryPass(region, boundary, f, base, pairs);
  for (int attempt = 0; result == PassResult::kUnpaired && attempt < kPassRetries; ++attempt) {
    base.x += kPassRetryShift * step;
    base.y += kPassRetryShift * step;
    result = TryPass(region, boundary, f, base, pairs);
  }
  if (result == PassResult::kAccepted) {
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
      CCadElement* stretch = k >= 0 ? output.InsertNewFirst() : output.NewElement();
      SetLine(*stretch, pairs[i], pairs[i + 1], kTypeLine);
    }
    return true;
  }
  if (result == PassResult::kUnpaired) return true;
  const CPunto2D a{base.x + f.reach * f.u.x, base.y + f.reach * f.u.y};
  const CPunto2D b{base.x - f.reach * f.u.x, base.y - f.reach * f.u.y};
  CCadElement line(0);
  CPointList onBox;
  return SetLine(line, a, b, kTypeLine) && Intersect(line, box, onBox, false) > 0;
}

}  // namespace

namespace cam {

void BuildParallelPasses(CCadElement& region, CVessaCurves& boundary, CVessaCurves& output, double theta, double step) {
  if (boundary.GetSize() == 0 || !(step > kSmallestStepover)) return;
  boundary.RecomputeExtents(false);
  const CRettangolo extents = boundary.GetExtents(false);
  PassFrame f;
  f.centre = extents.GetCenter();
  f.reach = kPassHalfLength * std::max(extents.Width(), extents.Height());
  f.u = CPunto2D{std::cos(theta), std::sin(theta)};
  f.n = CPunto2D{-std::sin(theta), std::cos(theta)};
  CCadElement box(0);
  if (!SetRectangle(box, CPunto2D{extents.left, extents.bottom}, extents.Width(), extents.Height(), 0, 0)) return;
  for (int k = 0; LayPass(region, boundary, box, output, f, k, step); ++k) {}
  for (int k = -1; LayPass(region, boundary, box, output, f, k, step); --k) {}
}

}  // namespace cam
