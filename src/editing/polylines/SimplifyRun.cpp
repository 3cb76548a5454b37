// The straight-run test of simplifying, exact and with its cone shortcut.
#include "editing/polylines/SimplifyRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/Tolerance.h"

using namespace editing;

namespace {

// Room left at the cone's sides and before the chord's end before the shortcut trusts itself;
// far above the rounding of the angles, far below any tolerance a user gives.
constexpr double kAngleMargin = 1e-9;
constexpr double kRelativeLengthMargin = 1e-9;
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

const PathPiece& At(const std::vector<PathPiece>& pieces, int i) { return pieces[static_cast<std::size_t>(i)]; }

// The cone's lengths: its margins lie far above the last bits a plain square root may differ in
// from hypot, which costs several times as much.
double ConeLength(const VessaPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

bool editing::ProjectOnChord(const VessaPoint& a, const VessaPoint& b, const VessaPoint& q, double& distance) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double working = GetBaseTolerance() * GetToleranceFactor();
  double t = 0.0;
  if (std::fabs(dx) > working || std::fabs(dy) > working)
    t = (dx * (q.x - a.x) + dy * (q.y - a.y)) / (dx * dx + dy * dy);
  distance = std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
  const double base = GetBaseTolerance();
  return -base <= t && t <= 1.0 + base;
}

void editing::SimplifyRun::Cone::Reset(const VessaPoint& start) {
  origin = start;
  hasReference = false;
  low = -kQuarterTurn;
  high = kQuarterTurn;
  farthest = 0;
}

double editing::SimplifyRun::Cone::Angle(const VessaPoint& v) const {
  return std::atan2(reference.x * v.y - reference.y * v.x, reference.x * v.x + reference.y * v.y);
}

void editing::SimplifyRun::Cone::Add(const VessaPoint& q, double tolerance) {
  const VessaPoint v{q.x - origin.x, q.y - origin.y};
  const double length = ConeLength(v);
  farthest = std::max(farthest, length);
  if (length == 0.0) return;  // the start itself: any chord passes through it
  if (!hasReference) {
    reference = {v.x / length, v.y / length};
    hasReference = true;
  }
  const double centre = Angle(v);
  // Within the tolerance of the chord and in front of the start: the chord's direction is within
  // asin(tolerance/length) of the vertex's direction, or a quarter turn when the vertex is closer.
  const double halfWidth = length > tolerance ? std::asin(tolerance / length) : kQuarterTurn;
  low = std::max(low, centre - halfWidth);
  high = std::min(high, centre + halfWidth);
}

bool editing::SimplifyRun::Cone::ClearlyHolds(const VessaPoint& end) const {
  const VessaPoint v{end.x - origin.x, end.y - origin.y};
  const double length = ConeLength(v);
  // A chord the kernel treats as a point projects everything onto the start: no shortcut.
  const double working = GetBaseTolerance() * GetToleranceFactor();
  if (std::fabs(v.x) <= working && std::fabs(v.y) <= working) return false;
  if (!(farthest < length * (1.0 - kRelativeLengthMargin))) return false;
  if (!hasReference) return true;
  const double direction = Angle(v);
  return low + kAngleMargin < direction && direction < high - kAngleMargin;
}

bool editing::SimplifyRun::HoldsExactly(int l, int i) const {
  const VessaPoint a = At(pieces_, l).start, b = At(pieces_, i).end;
  for (int k = l; k < i; ++k) {
    double distance = 0;
    if (!ProjectOnChord(a, b, At(pieces_, k).end, distance) || distance > tolerance_) return false;
  }
  return true;
}

int editing::SimplifyRun::Extend(int l) {
  const int count = static_cast<int>(pieces_.size());
  cone_.Reset(At(pieces_, l).start);
  int n = l;
  for (int i = l + 1; i < count; ++i) {
    const PathPiece& piece = At(pieces_, i);
    if (!IsStraightPiece(piece)) break;
    cone_.Add(At(pieces_, i - 1).end, tolerance_);
    if (PieceLength(piece) < tolerance::kZeroLength) continue;
    if (!cone_.ClearlyHolds(piece.end) && !HoldsExactly(l, i)) break;
    n = i;
  }
  return n;
}
