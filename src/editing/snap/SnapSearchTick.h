// One step of a view's object-snap search, run on every tick of its timers: the step reads what
// the view shows (point input, mode mask, cursor, aperture) and advances the drawing's search.
// Each drawing keeps a search of its own, so views of different drawings never move each other's
// resume position; views of one drawing share it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "editing/snap/SnapSearch.h"

namespace editing {

// The searches of the open drawings, by drawing (user-interface thread only).
class DrawingSnapSearches {
 public:
  // The drawing's search, made on first use.
  COSnapSearch& For(const void* drawing);
  // Drops the drawing's search (a closed drawing).
  void Forget(const void* drawing);
  bool Holds(const void* drawing) const { return searches_.count(drawing) != 0; }

 private:
  std::map<const void*, std::unique_ptr<COSnapSearch>> searches_;
};
DrawingSnapSearches& SnapSearchesOfDrawings();

// What the step reads of the view.
struct SnapTickInput {
  bool pointInput = false;      // the command takes a point
  std::int32_t modeMask = 0;    // the active object-snap modes
  bool objectSnapOn = true;     // object snap switched on in the view's snap switches
  VessaPoint cursor{0.0, 0.0};  // the snapped cursor point
  VessaPoint lastPoint{0.0, 0.0};
  double aperture = 0.0;  // world length of the aperture ("AperturSizePixel")
  bool ctrlHeld = false;
  double magnifyFactor = 1.0;         // "MagnifyFactor"
  CCadElement* rubberBand = nullptr;  // temporary element 2
};

// What the step makes the view do.
struct SnapTickActions {
  std::function<void()> replayMouseMove;  // the mouse-move handling at the cursor, with the buttons and keys
  std::function<void()> redrawNow;        // invalidate, erase and update at once
  std::function<void()> clearHover;       // the hover element reset
};

// One step over container with the candidates in list; true when it found a candidate.
bool SearchForOSnap(COSnapSearch& search, CVessaCurvesBase& container, CElencoOSnap& list, const SnapTickInput& input,
                    const SnapTickActions& actions);

}  // namespace editing
