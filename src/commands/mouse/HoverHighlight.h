// The hover highlight of a drawing view: while the state takes no point and the pointer moves
// slowly, the one unselected element under the cursor is copied into the view's hover element,
// which the view's timer flashes; otherwise the hover element is emptied.
#pragma once
#include "commands/mouse/ClickDetection.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CVessaCurvesBase;

namespace commands::mouse {

// What one move tells the hover highlight.
struct HoverMove {
  bool enabled = true;      // "AbilitaCurvaLampeggianteSottoSelezione" not 0
  bool pointInput = false;  // the state takes a point
  Pixel at;                 // the move's client pixel
  Pixel lastMove;           // the previous move's client pixel
  CPunto2D cursor;          // the snapped cursor point
  double tolerance = 0.0;   // the pick tolerance in world units
};

// What the step did to the hover element.
enum class HoverChange { Kept, Filled, Emptied };

// The hover element is a copy of the picked element keeping its id, selected in mode 2; the
// hover timer restarts (0) whenever it is filled with another element. An empty hover element
// has no curve.
HoverChange UpdateHoverElement(CCadElement& hover, int& hoverTimer, CVessaCurvesBase& container, const HoverMove& move);
// Whether the hover element holds a copy.
bool HoverShown(const CCadElement& hover);

}  // namespace commands::mouse
