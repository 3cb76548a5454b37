// One step of a view's object-snap search (see SnapSearchTick.h).
#include "editing/snap/SnapSearchTick.h"

#include "editing/snap/SnapModes.h"

namespace editing {

// Keeps one search object per drawing and turns a view's tick into a search step. SearchForOSnap
// copies the view's values into a SnapStepInput, runs FindOSnap and reports back through the
// optional callbacks.
COSnapSearch& DrawingSnapSearches::For(const void* drawing) {
  std::unique_ptr<COSnapSearch>& search = searches_[drawing];
  if (!search) search = std::make_unique<COSnapSearch>();
  return *search;
}

void DrawingSnapSearches::Forget(const void* drawing) { searches_.erase(drawing); }

DrawingSnapSearches& SnapSearchesOfDrawings() {
  static DrawingSnapSearches searches;
  return searches;
}

bool SearchForOSnap(COSnapSearch& search, CVessaCurvesBase& container, CElencoOSnap& list, const SnapTickInput& input,
                    const SnapTickActions& actions) {
  // The mask is signed, so a value with the top bit set counts as no modes and empties the list
  // too.
  if (!input.pointInput || input.modeMask <= 0) {
    list.RemoveAll();
    return false;
  }
  bool found = false;
  if (input.objectSnapOn) {
    SnapStepInput step;
    step.cursor = input.cursor;
    step.aperture = input.aperture;
    if (input.ctrlHeld && (static_cast<std::uint32_t>(input.modeMask) & kSnapExtendedIntersection) != 0) {
      // The larger aperture applies to every mode of the step, not just extended intersection: 2
      // with a factor of 3 becomes 6.
      step.aperture *= input.magnifyFactor;
    }
    step.modes = static_cast<std::uint32_t>(input.modeMask);
    step.from = input.lastPoint;
    step.underConstruction = input.rubberBand;
    step.deferred = false;
    step.objectSnap = true;
    found = search.FindOSnap(container, list, step);
    if (found) {
      // Replayed before the changed flag is read, so a change the replay makes to the list is
      // redrawn in this same tick.
      if (actions.replayMouseMove) actions.replayMouseMove();
      if (list.GetChanged()) {
        if (actions.redrawNow) actions.redrawNow();
        list.SetChanged(false);
      }
    }
  }
  if (actions.clearHover) actions.clearHover();
  return found;
}

}  // namespace editing
