// The window-free steps of a mouse move over a drawing view: the filled rubber bands of the
// selection window and polygon, the rubber line, the dragged selection and grips that follow the
// cursor, and the choice between scrolling at the window border and panning.
#pragma once
#include <cstdint>

#include "commands/mouse/ClickDetection.h"
#include "commands/selection/PressHitTest.h"
#include "commands/states/CommandSession.h"
#include "drawing/values/Rettangolo.h"

class CCadElement;

namespace commands::mouse {

// How a filled rubber band looks (palette indexes, transparency in percent).
struct RubberLook {
  std::int16_t fill = 0;
  int transparency = 0;
  std::int16_t colour = 0;
  bool selected = false;
};
// The inside window (cursor right of the first corner) and the crossing window of a selection,
// and the zoom window.
RubberLook WindowLook(int runningCommand, const CPunto2D& corner, const CPunto2D& cursor);
// The window rubber band in SelectionWindowCorner, and the CAM bridge window in
// BridgeParamsWindowCorner: a filled region of the rectangle from the first corner to the cursor;
// any other state resets it. False when it holds nothing.
bool UpdateWindowRubberBand(CCadElement& rubber, int state, int runningCommand, const CPunto2D& corner,
                            const CPunto2D& cursor);
// The polygon of PolygonVertices closed through the cursor, filled as its window-polygon flag says.
bool UpdatePolygonFill(CCadElement& fill, const std::vector<CPunto2D>& vertices, int windowPolygon,
                       const CPunto2D& cursor);
// Temporary element 2 as a line from base to the cursor.
void UpdateRubberLine(CCadElement& rubber, const CPunto2D& base, const CPunto2D& cursor);

// One drag step of the pressed selection or grips.
struct DragStep {
  CommandSession& session;
  selection::DragState& drag;
  CVessaCurvesBase& drawing;
  CPunto2D cursor;
  CPunto2D& pressCopy1;  // the previous cursor point of the drag
  CPunto2D pressCopy2;   // where the drag began
  Pixel& dragOrigin;
  Pixel at;
  bool leftHeld = false;
  int dragResult = 0;
  bool stretchActive = false;
  editing::GripView gripView;
  CCadElement* rubberLine = nullptr;
};
// Drag mode 1 moves the copies with the cursor (running code 6); drag mode 2 moves the copies'
// grabbed grips (code 7 until the first release made it 8). True when it handled the move.
bool DragSelectionOrGrips(DragStep& step);

// What a move with a held button does at the window border, by the first rule that applies.
struct BorderInput {
  PixelRect window;  // the view's window in screen pixels
  Pixel pointer;     // the pointer in screen pixels
  Pixel delta;       // drag origin minus the move's client pixel
  Pixel scroll;      // the scroll position
  Pixel total;       // the scrollable size
  Pixel client;      // the client size
  int verticalBarWidth = 0;
  int horizontalBarHeight = 0;
};
struct BorderAction {
  bool pan = false;   // otherwise scroll one line of n pixels with the code
  unsigned code = 0;  // low byte horizontal, high byte vertical scroll code, 0xFF for none
  int n = 0;
};
BorderAction BorderScrollOrPan(const BorderInput& in);

}  // namespace commands::mouse
