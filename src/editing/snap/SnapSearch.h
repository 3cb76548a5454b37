// The drawing-wide object-snap search a CAD or CAM view runs from its timer and mouse handling:
// each step snaps a slice of the container's drawn elements and the modes that need two elements
// or the element under construction, and the next step resumes where the last stopped. The state
// between steps (resume position, remembered and acquired elements) belongs to the view's search
// object; times come from the monotonic clock it was given.
#pragma once
#include <cstdint>

#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapExtensions.h"

class CCadElement;
class CVessaCurvesBase;

namespace editing {
// What one step works with.
struct SnapStepInput {
  VessaPoint cursor{0.0, 0.0};
  double aperture = 0.0;  // world distance
  std::uint32_t modes = 0;
  VessaPoint from{0.0, 0.0};                 // the last point of the command in progress
  CCadElement* underConstruction = nullptr;  // the command's temporary element; may be null or type 0
  bool deferred = false;
  bool objectSnap = true;  // the view's object-snap switch ("AbilitaObjectSnap")
};
}  // namespace editing

inline constexpr int kDefaultSnapSliceElements = 500;
inline constexpr std::int64_t kDefaultSnapDwellMilliseconds = 500;
// Option "PercAumentoIngombroPerIntersezioniEstese": how far beyond the drawing (percent of its
// width and height on each side) extended crossings still count.
inline constexpr double kDefaultTrackingGrowPercent = 100.0;

namespace editing {
struct SnapSearchSettings {
  int sliceElements = kDefaultSnapSliceElements;  // drawn, live elements per step
  std::int64_t dwellMilliseconds = kDefaultSnapDwellMilliseconds;
  double trackingGrowPercent = kDefaultTrackingGrowPercent;
  // A step also stops once this much clock time has gone by (0: only the slice limits it); the
  // next step resumes after the last element visited.
  std::int64_t timeBudgetMilliseconds = 0;
};
}  // namespace editing

// The element under construction in the hover and acquisition records.
inline constexpr int kUnderConstructionIndex = -2;
inline constexpr int kNoSnapElement = -1;

namespace editing {
// Container positions of the last step's walk: first and last element visited (-1 when none).
struct SnapSlice {
  int first = kNoSnapElement;
  int last = kNoSnapElement;
};
}  // namespace editing

class COSnapSearch {
 public:
  explicit COSnapSearch(editing::SnapClock clock = editing::MonotonicSnapClock(),
                        editing::SnapSearchSettings settings = {});

  // One step over the container; the candidates go into list. True when any snap of the step found one.
  bool FindOSnap(CVessaCurvesBase& container, CElencoOSnap& list, const editing::SnapStepInput& input);

  int GetResumeIndex() const { return resume_; }
  editing::SnapSlice GetLastSlice() const { return lastSlice_; }
  // The acquired element for extension and for parallel snapping (container index,
  // kUnderConstructionIndex or kNoSnapElement) and the parallel segment.
  int GetExtensionAcquired() const { return extension_.acquired.index; }
  int GetParallelAcquired() const { return parallel_.acquired.index; }
  int GetParallelAcquiredSegment() const { return parallel_.acquiredSegment; }
  const editing::SnapSearchSettings& GetSettings() const { return settings_; }
  void SetSettings(const editing::SnapSearchSettings& settings) { settings_ = settings; }
  // Forgets everything: the next step starts at the first element.
  void Reset();

 private:
  // A container position with the id it held, so a changed array can be followed by id.
  struct TrackedIndex {
    int index = kNoSnapElement;
    std::int32_t id = 0;
  };
  // Hover and acquisition by dwell; segment -1 when the segment does not matter.
  struct Dwell {
    TrackedIndex hovered;
    int hoveredSegment = -1;
    std::int64_t hoverStart = 0;
    bool hoverSet = false;
    TrackedIndex acquired;
    int acquiredSegment = -1;
  };
  // The step's working data: inputs, container, and the elements near the cursor (built once
  // per step when first needed).
  struct Step;

  void FollowChanges(CVessaCurvesBase& container);
  bool Walk(Step& step);
  bool SnapIntersection(Step& step, int j, CCadElement& element);
  bool SnapExtendedIntersection(Step& step, int j, CCadElement& element);
  bool SnapExtension(Step& step);
  bool SnapParallel(Step& step);
  bool ApplyDwell(Dwell& dwell, int index, std::int32_t id, int segment);

  editing::SnapClock clock_;
  editing::SnapSearchSettings settings_;
  int resume_ = 0;
  editing::SnapSlice lastSlice_;
  // The container the positions below belong to, and its change stamp when they were taken.
  const CVessaCurvesBase* container_ = nullptr;
  std::uint64_t stamp_ = 0;
  TrackedIndex remembered_;  // the element last examined for extended intersection
  VessaPoint rememberedCursor_{0.0, 0.0};
  Dwell extension_;
  Dwell parallel_;
};

// The modes of one element that need no search state.
// Extended self-intersection: the crossing of the element's start and end continuations nearest
// the cursor, as one candidate with both ends' guide data. True when one was added.
bool SnapExtendedSelfIntersection(CCadElement& element, const editing::SnapStepInput& input, CElencoOSnap& list);
