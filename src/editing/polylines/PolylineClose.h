// Closing open polylines and region boundaries, snapping nearly closed ones exactly shut, and
// turning a closing arc of more than half a turn the short way round. Each returns true when it
// changed the element.
#pragma once

class CCadElement;

// An open polyline or region boundary of at least two segments is closed by dragging one end
// vertex onto the other, as the user would drag that grip: with moveEnd the last vertex onto the
// start, else the first vertex onto the end. An arc ending at the moved vertex keeps passing
// through its middle point. A single segment is refused (it would fold onto itself).
bool ClosePath(CCadElement& element, bool moveEnd);
// An open polyline or region boundary gets its start point appended as a new vertex.
bool CloseWithVertex(CCadElement& element);
// A polyline or region boundary that counts as closed (its ends within the drawing tolerance) gets
// its last vertex moved exactly onto the first; false when they already coincide exactly.
bool SnapClosePath(CCadElement& element);
// A closed polyline whose last segment is an arc of more than half a turn gets that arc going the
// other way round between the same two points (sweep s becomes s - 2 pi or s + 2 pi).
bool FixClosingArc(CCadElement& element);
