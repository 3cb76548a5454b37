// Dragging grips: what a point grip, a handle grip or an arc's radius grip does to its element
// while the view drags it, the rubber-band outputs for the view, and the end of a drag, which
// puts the dragged copy back into the drawing with one undo record when something changed.
#pragma once
#include <string>

#include "drawing/values/PointList.h"
#include "editing/grips/ElementGrips.h"
#include "kernel/Records.h"

class CCadElement;
class CGripDragState;
class CUndoDisegno;
class CVessaCurves;

namespace editing {
// The view's side of one mover call. Every pointer may be null.
struct GripMoveFeedback {
  // Receives a line (type 1) from the cursor to the fixed point of the move, for display only.
  CCadElement* guide = nullptr;
  // Receives a line for the status bar (arcs and spline tangents).
  std::string* status = nullptr;
  // Receives the fixed point of the move (a centre, the fixed end, an insertion point).
  CPunto2D* anchor = nullptr;
  // Receives the centre for arcs and circles; for points, texts and attributes it is read: the
  // guide line runs from the cursor to it.
  CPunto2D* reference = nullptr;
  // The drag's remembered middle points, its current entry set by the caller to this element.
  // Without one they are taken again from the element at every call.
  CGripDragState* state = nullptr;
};
}  // namespace editing

// Status texts (radius, included angle in degrees, chord, arc length; tangent angle in degrees).
inline constexpr const char* kArcStatusFormat = " - Arc: radius = %.2f, angle = %.2f\xC2\xB0, chord %.2f, length %.2f";
inline constexpr const char* kSplineStatusFormat = " - Spline: tangent angle = %.2f\xC2\xB0";

// Point grip number grip (GetGrips numbering) of element follows the cursor by its type's rule.
// Dimensions, leader texts and leaders move through their payload's grip hook. True when the
// element changed; false, element as it was, for a negative or unknown grip, a print area that
// fits the drawing, a dimension whose payload moves nothing, and a move that would leave a degenerate element: a
// line end onto the other end, an arc through three points on one line, a circle or semi-axis
// below the drawing tolerance, a spline fit point onto its neighbour, a region whose loops would
// cross or whose hole would leave the boundary.
bool MoveGrip(CCadElement& element, const VessaPoint& cursor, int grip, editing::GripMoveFeedback& feedback);

// Handle grip number grip (GetHandleGrips numbering, built with view) follows the cursor. The
// same answers and refusals as MoveGrip; a polyline or region segment move that would lose a
// segment or leave an arc straight is refused as well.
bool MoveHandleGrip(CCadElement& element, const VessaPoint& cursor, int grip, const editing::GripView& view,
                    editing::GripMoveFeedback& feedback);

// Either radius grip of an arc: the arc keeps its centre, start angle and included angle and
// takes the cursor's distance from the centre as its radius. False for a negative grip, another
// type, or a radius below the drawing tolerance.
bool MoveArcRadiusGrip(CCadElement& element, const VessaPoint& cursor, int grip, editing::GripMoveFeedback& feedback);

// One mouse move of a drag: MoveGrip with pointGrip, then MoveHandleGrip with handleGrip (one of
// them is normally -1); then the element is marked changed and its display curve and caches are
// dropped, even when neither grip moved anything. False for an element without a curve (left
// untouched) and when nothing moved.
bool MoveGripAndUpdate(CCadElement& element, const VessaPoint& cursor, int pointGrip, int handleGrip,
                       const editing::GripView& view, editing::GripMoveFeedback& feedback);

namespace editing {
// The end of a drag: the element of container with dragged's id takes dragged's geometry,
// payload and attributes (its own flags and erase mark stay). Only when its stored record
// changes: then, with an undo recorder (a step of kind kUndoChange), the element's record from
// before is recorded first, so one undo gives back the element byte for byte. False, nothing
// recorded, when the drag changed nothing or no live element has that id.
bool ApplyGripDrag(CVessaCurves& container, const CCadElement& dragged, CUndoDisegno* undo);
}  // namespace editing
