// Snap candidates: the points the next click may snap to, each with the mode that found it, its
// element, its expiry on a monotonic clock and, for the tracking modes, the guide data. The list
// merges a new candidate into the one of the same mode (and element, with multi-point snapping).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/snap/SnapModes.h"
#include "kernel/Records.h"

namespace editing {
// Milliseconds on a clock that never goes back (a calendar-clock change must neither keep nor
// drop candidates). Tests pass a fake one.
using SnapClock = std::function<std::int64_t()>;
}  // namespace editing
namespace editing {
// std::chrono::steady_clock in milliseconds.
SnapClock MonotonicSnapClock();
}  // namespace editing

inline constexpr std::int64_t kMillisecondsPerSecond = 1000;
// Lifetimes in whole seconds (options "SecondiDiVitaOSnapElements", "...Far"); a parallel
// candidate lives an hour when first added.
inline constexpr int kDefaultSnapLifetimeSeconds = 2;
inline constexpr int kDefaultSnapFarLifetimeSeconds = 4;
inline constexpr int kParallelLifetimeSeconds = 3600;

// Extension kind of a tracking path.
inline constexpr std::int32_t kTrackingStraight = 0;
inline constexpr std::int32_t kTrackingArc = 1;

namespace editing {
// The guide data of a tracking candidate (extended intersection, extended self-intersection,
// extension, parallel); all zeros for the others. A parallel candidate keeps its direction angle
// (radians) in firstAnchor.x.
struct SnapTracking {
  std::int32_t firstKind = kTrackingStraight;
  std::int32_t secondKind = kTrackingStraight;
  VessaPoint firstAnchor{0.0, 0.0};
  VessaPoint secondAnchor{0.0, 0.0};
  VessaPoint firstCentre{0.0, 0.0};
  VessaPoint secondCentre{0.0, 0.0};
};
}  // namespace editing

struct COSnapCandidato {
  VessaPoint point{0.0, 0.0};
  std::uint32_t mode = 0;
  std::int32_t subKind = 0;  // the element's id; kTrackingSubKind for extension and parallel
  std::int64_t expiry = 0;   // clock milliseconds from which the candidate counts as expired
  editing::SnapTracking tracking;
};

namespace editing {
// What the list takes from the options. tolerance <= 0 means the drawing tolerance
// (GetModelTolerance) at the time of each merge.
struct SnapCandidateSettings {
  int lifetimeSeconds = kDefaultSnapLifetimeSeconds;
  int farLifetimeSeconds = kDefaultSnapFarLifetimeSeconds;
  bool multiSnap = true;  // one candidate per mode and element instead of one per mode
  double tolerance = 0.0;
};
}  // namespace editing

class CElencoOSnap {
 public:
  explicit CElencoOSnap(editing::SnapClock clock = editing::MonotonicSnapClock(),
                        editing::SnapCandidateSettings settings = {});
  CElencoOSnap(const CElencoOSnap&) = delete;
  CElencoOSnap& operator=(const CElencoOSnap&) = delete;
  CElencoOSnap(CElencoOSnap&&) = default;
  CElencoOSnap& operator=(CElencoOSnap&&) = default;

  // Adds or merges a candidate found for the cursor at reference; returns its index, or -1 when
  // the point is not finite or an existing nearer candidate of the same key wins.
  int AddCandidate(VessaPoint reference, VessaPoint point, std::uint32_t mode, std::int32_t subKind,
                   const editing::SnapTracking& tracking = {});
  // The first candidate of the mode (and, with multi-point snapping, of the sub-kind); -1 none.
  int FindMode(std::uint32_t mode, std::int32_t subKind) const;
  void RemoveAt(int index);
  void RemoveAll();
  // Deletes every candidate whose expiry has come (now at or past it).
  void RemoveExpired();
  // The candidate strictly nearer to point than maxDistance (parallel candidates never count):
  // point, mode and subKind take its values. mode is 0 when nothing was found.
  bool FindNearest(VessaPoint& point, double maxDistance, std::uint32_t& mode, std::int32_t& subKind) const;
  // Deletes the parallel candidate (mode kSnapParallel, sub-kind kTrackingSubKind) if any.
  void RemoveParallel();
  static std::string GetModeName(std::uint32_t mode) { return editing::SnapModeName(mode); }

  bool GetChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  int GetSize() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  const COSnapCandidato& GetAt(int index) const { return *items_[static_cast<std::size_t>(index)]; }

  const editing::SnapCandidateSettings& GetSettings() const { return settings_; }
  void SetSettings(const editing::SnapCandidateSettings& settings) { settings_ = settings; }
  std::int64_t Now() const { return clock_(); }

 private:
  std::int64_t ExpiryFor(std::uint32_t mode, bool firstAddition) const;

  editing::SnapClock clock_;
  editing::SnapCandidateSettings settings_;
  std::vector<std::unique_ptr<COSnapCandidato>> items_;
  bool changed_ = false;
};
