// How far a run of straight pieces may be merged into one chord: every inner vertex must project
// onto the chord from the run's start to its candidate end (within the chord's ends) and lie within
// the tolerance of it. The exact test looks at every inner vertex; a cone of the chord directions
// that every vertex so far allows answers the clear cases at once, so long nearly straight runs
// cost linear rather than quadratic time. The answers are those of the exact test.
#pragma once
#include <vector>

#include "editing/polylines/PathSegments.h"

namespace editing {
// The kernel's projection of q on the line a-b: false when the foot's parameter lies outside the
// line's ends (with the base tolerance); distance receives |q - foot|. A chord not longer than the
// working tolerance in x and y projects every point onto a.
bool ProjectOnChord(const VessaPoint& a, const VessaPoint& b, const VessaPoint& q, double& distance);
}  // namespace editing

namespace editing {
class SimplifyRun {
 public:
  SimplifyRun(const std::vector<editing::PathPiece>& pieces, double tolerance)
      : pieces_(pieces), tolerance_(tolerance) {}
  // The last index n >= l such that pieces l..n may become one straight piece (l when none can
  // join). Piece l is straight; the run stops at the first arc; pieces shorter than the geometric
  // zero join only when a later piece passes.
  int Extend(int l);

 private:
  // Every inner vertex of the run l..i against the chord, one by one.
  bool HoldsExactly(int l, int i) const;

  // The chord directions (angles relative to a reference direction, radians) that keep every
  // vertex added so far in front of the run's start and within the tolerance of the chord.
  struct Cone {
    VessaPoint origin{0, 0};
    VessaPoint reference{0, 0};
    bool hasReference = false;
    double low = 0, high = 0;
    double farthest = 0;  // largest distance of a vertex from the origin
    void Reset(const VessaPoint& start);
    void Add(const VessaPoint& q, double tolerance);
    // true when every vertex added surely passes for the chord to end (margins cover rounding).
    bool ClearlyHolds(const VessaPoint& end) const;
    double Angle(const VessaPoint& v) const;
  };

  const std::vector<editing::PathPiece>& pieces_;
  double tolerance_;
  Cone cone_;
};
}  // namespace editing
