// Square roots compared with a fixed limit without taking them where the squares decide: the
// mesh's smoothing and sharp-edge tests ask the length of a sum of normals against a limit
// millions of times, and must answer as std::sqrt would.
#pragma once
#include <cmath>
#include <limits>

namespace preview3d {

// std::sqrt(s) against limit > 0: -1 below, 0 equal, 1 above, 2 when s is not a number. The root
// is correctly rounded and grows with s, so beyond a few roundings of limit squared the squares
// answer alike; only within them is the root taken.
inline int CompareRoot(double s, double limit) {
  const double square = limit * limit, margin = 4.0 * std::numeric_limits<double>::epsilon() * square;
  if (s < square - margin) return -1;
  if (s > square + margin) return 1;
  const double root = std::sqrt(s);
  return root < limit ? -1 : root > limit ? 1 : root == limit ? 0 : 2;
}

// std::sqrt(s) <= limit and std::sqrt(s) >= limit (both false for a value that is not a number).
inline bool RootAtMost(double s, double limit) { return CompareRoot(s, limit) <= 0; }
inline bool RootAtLeast(double s, double limit) {
  const int c = CompareRoot(s, limit);
  return c == 0 || c == 1;
}

}  // namespace preview3d
