// Operations over the elements of a container that the drawing model does not offer itself:
// ordering the closed paths by area, and removing, moving or selecting every element of one layer
// (the wing-plan drawing and the wing dialogs keep their parts on named layers).
#pragma once
#include <string>

class CVessaCurves;
class CUndoDisegno;

// Reorders the elements whose mode-0 curve is a closed path by their enclosed area, smallest first
// when ascending, largest first otherwise; equal areas keep their order. Every other element, and
// every erased one, keeps its place.
void SortByArea(CVessaCurves& container, bool ascending);

// Removes every element on the layer of that name (any case), then recomputes the extents.
// Nothing when no layer has the name. With an undo recorder (a step of kind kUndoErase) the live
// elements of the layer are erased with the step's erase number instead. Returns the number removed.
int RemoveLayerElements(CVessaCurves& container, const std::string& layerName, CUndoDisegno* undo = nullptr);

// Moves every element on layer index by (dx, dy) drawing units as the element move does (payload and
// machining attributes with it), then recomputes the extents. With an undo recorder (a step of kind
// kUndoMove) each moved id and the move go into the step. Returns the number moved.
int MoveLayerElements(CVessaCurves& container, int layer, double dx, double dy, CUndoDisegno* undo = nullptr);

// Selects (in the selection mode) or deselects every live element on the named layer. Nothing
// when no layer has the name. Returns the number changed.
int SelectLayerElements(CVessaCurves& container, const std::string& layerName, bool select, int mode);
