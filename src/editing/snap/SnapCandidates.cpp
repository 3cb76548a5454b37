// The snap candidate list: adding with merge by mode (and element), expiry on the monotonic clock,
// the nearest candidate to a click, and the removals the views ask for.
#include "editing/snap/SnapCandidates.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "drawing/values/ModelTolerances.h"

using namespace editing;

namespace {

// Modes whose new point must be at least as near to its cursor as the kept one; every other mode
// replaces at once.
constexpr std::uint32_t kNearerWinsModes = kSnapEndPoint | kSnapMidPoint | kSnapQuadrant | kSnapIntersection |
                                           kSnapTangent | kSnapNearest | kSnapNode | kSnapInsertion | kSnapVertex;
// Modes that live the extended lifetime.
constexpr std::uint32_t kFarModes = kSnapCentre | kSnapExtendedIntersection | kSnapExtendedSelfIntersection;

bool Finite(const VessaPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A distance that is not a number counts as infinite.
double DistanceOrInfinity(const VessaPoint& a, const VessaPoint& b) {
  const double d = std::hypot(a.x - b.x, a.y - b.y);
  return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
}

}  // namespace

SnapClock editing::MonotonicSnapClock() {
  return [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  };
}

CElencoOSnap::CElencoOSnap(SnapClock clock, SnapCandidateSettings settings)
    : clock_(clock ? std::move(clock) : MonotonicSnapClock()), settings_(settings) {}

std::int64_t CElencoOSnap::ExpiryFor(std::uint32_t mode, bool firstAddition) const {
  int seconds = settings_.lifetimeSeconds;
  if ((mode & kFarModes) != 0) seconds = settings_.farLifetimeSeconds;
  // The hour belongs to the parallel candidate's first addition only; a merge gives it the
  // ordinary lifetime.
  if (mode == kSnapParallel && firstAddition) seconds = kParallelLifetimeSeconds;
  return clock_() + static_cast<std::int64_t>(seconds) * kMillisecondsPerSecond;
}

int CElencoOSnap::AddCandidate(VessaPoint reference, VessaPoint point, std::uint32_t mode, std::int32_t subKind,
                               const SnapTracking& tracking) {
  if (!Finite(point)) return -1;
  const int index = FindMode(mode, subKind);
  if (index < 0) {
    auto record = std::make_unique<COSnapCandidato>();
    record->point = point;
    record->mode = mode;
    record->subKind = subKind;
    record->expiry = ExpiryFor(mode, true);
    record->tracking = tracking;
    items_.push_back(std::move(record));
    changed_ = true;
    return GetSize() - 1;
  }
  COSnapCandidato& kept = *items_[static_cast<std::size_t>(index)];
  if ((mode & kNearerWinsModes) != 0 &&
      DistanceOrInfinity(reference, point) > DistanceOrInfinity(reference, kept.point))
    return -1;
  const double tolerance = settings_.tolerance > 0.0 ? settings_.tolerance : GetModelTolerance();
  if (std::fabs(kept.point.x - point.x) > tolerance || std::fabs(kept.point.y - point.y) > tolerance) changed_ = true;
  kept.point = point;
  kept.mode = mode;
  kept.subKind = subKind;
  kept.expiry = ExpiryFor(mode, false);
  kept.tracking = tracking;
  return index;
}

int CElencoOSnap::FindMode(std::uint32_t mode, std::int32_t subKind) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const COSnapCandidato& c = *items_[i];
    if (c.mode == mode && (!settings_.multiSnap || c.subKind == subKind)) return static_cast<int>(i);
  }
  return -1;
}

void CElencoOSnap::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  items_.erase(items_.begin() + index);
  changed_ = true;
}

void CElencoOSnap::RemoveAll() {
  items_.clear();
  changed_ = true;
}

void CElencoOSnap::RemoveExpired() {
  const std::int64_t now = clock_();
  for (std::size_t i = 0; i < items_.size();) {
    if (now >= items_[i]->expiry) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      changed_ = true;
    } else {
      ++i;
    }
  }
}

bool CElencoOSnap::FindNearest(VessaPoint& point, double maxDistance, std::uint32_t& mode,
                               std::int32_t& subKind) const {
  mode = 0;
  double best = maxDistance;
  const COSnapCandidato* found = nullptr;
  for (const auto& c : items_) {
    if (c->mode == kSnapParallel) continue;
    const double d = std::hypot(c->point.x - point.x, c->point.y - point.y);
    if (d < best) {
      best = d;
      found = c.get();
    }
  }
  if (!found) return false;
  point = found->point;
  mode = found->mode;
  subKind = found->subKind;
  return true;
}

void CElencoOSnap::RemoveParallel() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->mode == kSnapParallel && items_[i]->subKind == kTrackingSubKind) {
      RemoveAt(static_cast<int>(i));
      return;
    }
  }
}
