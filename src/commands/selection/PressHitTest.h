// What a left press grabs in the idle state (TrovaCosaHoCliccato): the grips under the cursor for
// grip editing, SHIFT toggling stretch vertices, the start of a stretch, or the selected elements
// for dragging; and the drag state the press leaves for the moves and the release.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "commands/selection/ViewSelection.h"
#include "drawing/container/VessaCurves.h"
#include "editing/grips/GripDragState.h"
#include "editing/picking/ElementHitTest.h"

class CSnapHintList;

namespace commands::selection {

// The drag modes of a press.
inline constexpr int kDragNone = 0;
inline constexpr int kDragSelection = 1;
inline constexpr int kDragGrips = 2;

// The press's members of the view: what it grabbed and the copies that follow the cursor.
struct DragState {
  int dragMode = kDragNone;
  editing::GripHitLists gripHits;  // main (point), secondary (handle) and arc-quarter (radius) grips
  CVessaCurves dragCopies;         // in ascending element-id order
  int dragCopyCount = 0;
  std::vector<std::int32_t> draggedIds;
  CGripDragState gripWorkSet;
  bool baseFixed = false;  // the press fixed the base point from a grip
  bool gripDrag = false;   // grip editing started
  void Clear();
};

// Everything a press looks at.
struct PressContext {
  SelectionView& view;
  CommandSession& session;
  DragState& drag;
  CPunto2D clickPoint;
  bool shiftHeld = false;
  editing::GripView gripView;
  CSnapHintList* hints = nullptr;
  bool polar45 = false;  // the 45-degree hints of the grabbed grips
  // Copies of the stretched elements (temporary container 4).
  CVessaCurves* stretchCopies = nullptr;
};

// 1 normal; 0 when the press started the stretch of the stretch vertices or was refused.
int TrovaCosaHoCliccato(PressContext& press);

// Whether the element's layer is missing or locked.
bool OnLockedLayer(const CVessaCurvesBase& container, const CCadElement& element);

}  // namespace commands::selection
