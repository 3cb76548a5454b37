// One step of the drawing-wide snap search: purge expired candidates, walk the next slice of drawn
// elements with the per-element and pairing snaps, then the modes of the element under
// construction. A container whose element array changed since the last step is walked from its
// start again, so no element is skipped or met twice because positions moved.
#include "editing/snap/SnapSearch.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/snap/SnapElement.h"
#include "editing/snap/SnapSearchStep.h"

using namespace editing;

// FindOSnap drives a step: it lines the saved positions up with the container through
// FollowChanges, then hands one Step to Walk and to the snaps of the element under construction.
// Walk begins from resume_ and stores there where the next call goes on. The Step's index lists
// are built on demand and live for one call, whereas the remembered, hovered and acquired records
// outlast it. Those positions mean something only together with container_ and stamp_, so
// FollowChanges has to run before anything reads them.
bool editing::SnapOneElement(CCadElement& element, const SnapStepInput& input, CElencoOSnap& list) {
  SnapRequest request;
  request.cursor = input.cursor;
  request.aperture = input.aperture;
  request.modes = input.modes;
  request.from = input.from;
  request.deferred = input.deferred;
  return Snap(element, request, list);
}

bool editing::IsSnapLive(const CCadElement& element) { return element.WasDrawn() && !element.IsErased(); }

bool editing::PlainHit(CCadElement& element, const SnapStepInput& input) {
  return HitTest(element, input.cursor.x, input.cursor.y, input.aperture, false, nullptr, nullptr) != 0;
}

bool editing::WidenedHit(CCadElement& element, const SnapStepInput& input, int* segment) {
  return HitTest(element, input.cursor.x, input.cursor.y, input.aperture, true, segment, nullptr) != 0;
}

// The flag, not an empty vector, marks the list as built, so a cursor with nothing near it does
// not cause a rescan for each element of the slice. Indices are added in ascending order, which
// the upper_bound in SnapIntersection relies on.
const std::vector<int>& COSnapSearch::Step::PlainNear() {
  if (plainBuilt_) return plain_;
  plainBuilt_ = true;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    const int type = e->GetType();
    if (!IsSnapLive(*e) || type == kTypeBlockRef || type == kTypeXRef) continue;
    if (PlainHit(*e, input)) plain_.push_back(i);
  }
  return plain_;
}

// Ascending order matters here too: SnapExtendedIntersection looks up the remembered index in this
// list with binary_search.
const std::vector<int>& COSnapSearch::Step::WidenedNear() {
  if (widenedBuilt_) return widened_;
  widenedBuilt_ = true;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!IsSnapLive(*e) || IsTrackingExcluded(*e) || e->IsClosed()) continue;
    if (e->IsSelected() || WidenedHit(*e, input)) widened_.push_back(i);
  }
  return widened_;
}

const std::vector<int>& COSnapSearch::Step::UnderCursor() {
  if (underBuilt_) return under_;
  underBuilt_ = true;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (!e->IsErased() && !IsTrackingExcluded(*e) && WidenedHit(*e, input)) under_.push_back(i);
  }
  return under_;
}

const CRettangolo& COSnapSearch::Step::Rectangle() {
  if (!rectangleBuilt_) {
    rectangleBuilt_ = true;
    // The plain extents are kept before the copy is inflated. At 100 percent a drawing 10 wide and
    // 4 high gains 10 on the left and right and 4 above and below, giving 30 by 12.
    extents_ = container.GetExtents(false);
    rectangle_ = extents_;
    rectangle_.InflatePercent(growPercent);
  }
  return rectangle_;
}

const CRettangolo& COSnapSearch::Step::Extents() {
  // Called for its side effect of filling extents_, so the two accessors can be used in either
  // order.
  Rectangle();
  return extents_;
}

COSnapSearch::COSnapSearch(SnapClock clock, SnapSearchSettings settings)
    : clock_(std::move(clock)), settings_(settings) {}

// The clock and the settings stay. With container_ null, the next FollowChanges treats whatever
// container it gets as a new one.
void COSnapSearch::Reset() {
  resume_ = 0;
  lastSlice_ = {};
  container_ = nullptr;
  stamp_ = 0;
  remembered_ = {};
  rememberedCursor_ = {0.0, 0.0};
  extension_ = {};
  parallel_ = {};
}

void COSnapSearch::FollowChanges(CVessaCurvesBase& container) {
  const std::uint64_t stamp = container.GetChangeStamp();
  if (&container == container_ && stamp == stamp_) return;
  const bool sameContainer = &container == container_;
  container_ = &container;
  stamp_ = stamp;
  // Positions taken in another array say nothing here: walk from the start, and find the
  // remembered and acquired elements again by id (or forget them when they are gone).
  resume_ = 0;
  // Negative indices are left alone: kNoSnapElement has nothing to find, and
  // kUnderConstructionIndex is no container position, so an acquired element under construction
  // survives the change. An id taken in another container is not looked up; its record is
  // forgotten.
  auto follow = [&](TrackedIndex& t) {
    if (t.index < 0) return;
    const int index = sameContainer ? container.FindIndexById(t.id) : kNoSnapElement;
    t.index = index;
    if (index < 0) t.id = 0;
  };
  follow(remembered_);
  follow(extension_.hovered);
  follow(extension_.acquired);
  follow(parallel_.hovered);
  follow(parallel_.acquired);
  // A segment number means nothing without the element it was taken from.
  if (parallel_.acquired.index == kNoSnapElement) parallel_.acquiredSegment = -1;
}

bool COSnapSearch::FindOSnap(CVessaCurvesBase& container, CElencoOSnap& list, const SnapStepInput& input) {
  // Runs before the early return, so old candidates still expire while object snap is off or no
  // mode is active.
  list.RemoveExpired();
  if (!input.objectSnap || input.modes == 0) return false;
  FollowChanges(container);
  Step step(container, list, input, clock_(), settings_.trackingGrowPercent);
  bool found = Walk(step);
  CCadElement* building = input.underConstruction;
  if (building && building->GetType() > kTypeNone) {
    if (building->GetType() == kTypePolyline && !building->IsClosed()) {
      // The polyline being drawn snaps to its own points, all but the rubber-band vertex at the
      // cursor; the view draws it, so it counts as drawn.
      CCadElement copy(building->GetId());
      // The vertex is taken off a copy that has the original's id; when RemoveLastVertex gives
      // false, the polyline is not snapped to.
      copy.Copy(*building);
      if (RemoveLastVertex(copy)) {
        copy.SetDrawn(true);
        found = SnapOneElement(copy, input, list) || found;
      }
    }
    if (input.modes & kSnapExtension) found = SnapExtension(step) || found;
    if (input.modes & kSnapParallel) found = SnapParallel(step) || found;
  }
  return found;
}

bool COSnapSearch::Walk(Step& step) {
  const int size = step.container.GetSize();
  // resume_ is one past the last position looked at, and the walk goes back to that position: with
  // resume_ 500 of 1200 elements it starts at 499. Once resume_ has reached the size, it wraps to
  // 0.
  const int start = resume_ >= 1 && resume_ < size ? resume_ - 1 : 0;
  const std::uint32_t modes = step.input.modes;
  // With a limit of zero or less the loop would not be entered at all, hence the default.
  const int slice = settings_.sliceElements > 0 ? settings_.sliceElements : kDefaultSnapSliceElements;
  bool found = false;
  int counted = 0;
  int i = start;
  lastSlice_ = {};
  for (; i < size && counted < slice; ++i) {
    CCadElement* e = step.container.GetAt(i);
    if (!IsSnapLive(*e)) continue;
    // Elements passed over above use up no part of the slice and skip the time check below, so a
    // long run of them is crossed within one step.
    ++counted;
    if (lastSlice_.first < 0) lastSlice_.first = i;
    lastSlice_.last = i;
    // The call stands to the left of || so that it runs even when found is already true; the other
    // way round, an earlier hit would suppress the remaining candidates.
    found = SnapOneElement(*e, step.input, step.list) || found;
    if (!IsTrackingExcluded(*e)) {
      if (modes & kSnapIntersection) found = SnapIntersection(step, i, *e) || found;
      if (modes & kSnapExtendedIntersection) found = SnapExtendedIntersection(step, i, *e) || found;
      if (modes & kSnapExtendedSelfIntersection)
        found = SnapExtendedSelfIntersection(*e, step.input, step.list) || found;
    }
    if (settings_.timeBudgetMilliseconds > 0 && clock_() - step.started >= settings_.timeBudgetMilliseconds) {
      // The break bypasses the loop's own increment, so i moves on here to leave resume_ one past
      // the visited element, just as the slice limit does.
      ++i;
      break;
    }
  }
  resume_ = i;
  return found;
}

// Gives true only on the call that turns a hover into an acquisition. Index and segment decide
// whether it is the same target; the id is stored for FollowChanges. With a dwell of 500, a hover
// begun at 1000 is still pending at 1500 and is acquired at 1501, because the comparison is
// strict.
bool COSnapSearch::ApplyDwell(Dwell& dwell, int index, std::int32_t id, int segment) {
  const std::int64_t now = clock_();
  const bool hovered = dwell.hovered.index == index && dwell.hoveredSegment == segment;
  const bool acquired = dwell.acquired.index == index && dwell.acquiredSegment == segment;
  if (hovered && dwell.hoverSet) {
    if (acquired || now - dwell.hoverStart <= settings_.dwellMilliseconds) return false;
    dwell.acquired = {index, id};
    dwell.acquiredSegment = segment;
    dwell.hoverSet = false;
    return true;
  }
  // Returning to the acquired target leaves a pending hover on another one untouched, including
  // its start time.
  if (acquired) return false;
  dwell.hovered = {index, id};
  dwell.hoveredSegment = segment;
  dwell.hoverStart = now;
  dwell.hoverSet = true;
  return false;
}
