// Shape comparison for the airfoil tests: an airfoil's contour splined by arc length and sampled
// densely, and the largest distance from the points of one airfoil to that contour of another.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "wing/airfoils/FoilGeometry.h"
#include "wing/airfoils/Profilo.h"

namespace airfoiltest {

// The contour trailing edge - upper - leading edge - lower - trailing edge, in the record's units.
inline wing::FoilContour Contour(const CProfilo& p) {
  wing::FoilContour c;
  for (int i = p.upper_.GetSize() - 1; i >= 0; --i) c.x.push_back(p.upper_[i]->x), c.y.push_back(p.upper_[i]->y);
  for (int i = 0; i < p.lower_.GetSize(); ++i) {
    if (i == 0 && !c.x.empty() && p.lower_[0]->x == c.x.back() && p.lower_[0]->y == c.y.back()) continue;
    c.x.push_back(p.lower_[i]->x), c.y.push_back(p.lower_[i]->y);
  }
  c.Resize(c.Count());
  c.Spline();
  return c;
}

// Dense samples along the splined contour.
inline std::vector<std::pair<double, double>> Samples(const wing::FoilContour& c, int perInterval = 24) {
  std::vector<std::pair<double, double>> out;
  const int n = c.Count();
  for (int i = 0; i + 1 < n; ++i) {
    for (int k = 0; k < perInterval; ++k) {
      const double s = c.s[i] + (c.s[i + 1] - c.s[i]) * k / perInterval;
      out.emplace_back(CFoilGeometry::SplineValue(s, c.x.data(), c.xp.data(), c.s.data(), n),
                       CFoilGeometry::SplineValue(s, c.y.data(), c.yp.data(), c.s.data(), n));
    }
  }
  if (n > 0) out.emplace_back(c.x[n - 1], c.y[n - 1]);
  return out;
}

inline double SegmentDistance(double px, double py, std::pair<double, double> a, std::pair<double, double> b) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - a.first) * dx + (py - a.second) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - a.first - t * dx, py - a.second - t * dy);
}

// The largest distance from a point of `from` (those with xFrom <= x <= xTo) to the splined contour of `to`.
inline double MaxDistance(const CProfilo& from, const CProfilo& to, double xFrom = -1e300, double xTo = 1e300) {
  const auto samples = Samples(Contour(to));
  double worst = 0.0;
  for (const CPointList* list : {&from.upper_, &from.lower_}) {
    for (int i = 0; i < list->GetSize(); ++i) {
      if (list->GetAt(i)->x < xFrom || list->GetAt(i)->x > xTo) continue;
      double best = 1e300;
      for (std::size_t k = 0; k + 1 < samples.size(); ++k)
        best = std::min(best, SegmentDistance(list->GetAt(i)->x, list->GetAt(i)->y, samples[k], samples[k + 1]));
      worst = std::max(worst, best);
    }
  }
  return worst;
}

}  // namespace airfoiltest
