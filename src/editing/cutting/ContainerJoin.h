// Joining the open elements of a container whose ends touch into polylines, in place: what the
// stroke-font explosion, the mold wizard and the typed join command use to turn loose lines and
// arcs into chains.
#pragma once
class CCadElement;
class CRettangolo;
class CVessaCurves;
class CVessaCurvesBase;
class CUndoDisegno;

namespace editing {
// One end of a touching element: its index in the container (-1 for none) and which of its ends
// touched (0 its start, 1 its end).
struct TouchingEnd {
  int index = -1;
  int end = 0;
};
}  // namespace editing

namespace editing {
// Lines, arcs, polylines, splines and elliptical arcs that are live and open take part in a join;
// everything else (closed curves, points, construction lines, texts, dimensions...) never does.
bool TakesPartInJoin(CCadElement& element);
}  // namespace editing

// The elements whose ends lie nearest to the start and to the end of element i, each within the
// tolerance t (a length, mm). extents are i's extents grown as the join grows them; a candidate
// counts only when its own grown extents meet them. The candidates are the elements after i
// (fromNext) or all others, in order; the scan stops once both ends of i have a match.
void FindTouchingEnds(const CVessaCurvesBase& container, double t, const CRettangolo& extents, int i,
                      editing::TouchingEnd& atStart, editing::TouchingEnd& atEnd, bool fromNext);

// Appends q's geometry to the end of polyline p: q's first vertex, which touches p's last, is not
// repeated, and arcs keep their bulges. reverseP reverses p first, reverseQ takes q from its end.
// Only lines, arcs and polylines can be appended: for any other q (and when p is no polyline)
// nothing changes and the answer is false.
bool AppendTouchingElement(CCadElement& p, CCadElement& q, bool reverseP, bool reverseQ);

// Joins the open elements whose ends touch within t into polylines. An element that is not a
// polyline is replaced by a new polyline of the container with its attributes (a new id); every
// element taken into a polyline is removed. A spline or elliptical arc is taken in as the
// polyline of its display curve; an element that was not taken in is never removed. With an undo
// recorder (a step of kind kUndoChangeErase) changed elements are recorded first and taken
// elements are erased with the step's erase number instead of removed, so the step can bring them
// back. Returns the number of elements taken into others.
int JoinTouching(CVessaCurves& container, double t, CUndoDisegno* undo = nullptr);
