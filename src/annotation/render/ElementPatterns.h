// The element-level builders of display lists: an element's dashes and linetype symbols, its
// geometry as plain transformed primitives (the elements of a symbol), and symbols placed in a
// list. They stand for members of the element that live in the annotation library.
#pragma once
#include <cstdint>

#include "annotation/render/LinePattern.h"

class CCadDC;
class CCadElement;
class CSagoma;
class CTipoLinea;
class CVessaCurves;
struct CSagomaTipoLinea;
struct VessaCurve;

// The element types drawn through a linetype display list: lines, arcs, circles, polylines,
// splines, ellipses, elliptical arcs and smart shapes.
bool HasLinetypeDisplay(const CCadElement& element);

namespace annotation {
// The factor a pattern is scaled by for an element: its own linetype scale times the drawing's
// pattern scale, divided by millimetres per unit, times the lineweight scale. Patterns are in
// millimetres on paper at factor 1.
double ElementPatternScale(const CCadElement& element, double linetypeScale, double mmPerUnit, double lineweightScale);
}  // namespace annotation

// Draws the element through its display list, building the list first when it has none (dashes,
// then symbols, kept by the element until it changes). 0 when the symbols cannot be laid (the
// caller then draws the element plainly); otherwise what the dashes step gave (1 for a kept list).
int DrawWithLinetype(CCadElement& element, CCadDC& dc, const CTipoLinea& linetype);

// The element's dashes by type (line, circle, arc, polyline, spline, ellipse, elliptical arc,
// smart shape, ordinate leader, region loops). 0 when a path's start cannot be found; 1 otherwise.
int BuildLinetypeDashes(CCadElement& element, const CTipoLinea& linetype, double scale, CLinePattern& list);
// One path curve laid with the linetype from its start point, segment by segment; a zigzag on a
// closed curve whose entries after the lead are all pen down closes back to the start.
int AddPathWithLinetype(const CCadElement& element, const VessaCurve* curve, const CTipoLinea& linetype, double scale,
                        CLinePattern& list);

// The linetype's symbols along the element (after BuildLinetypeDashes, whose repeat length
// stretches them with the pattern). 0 when a placement has no symbol to draw.
int AddLinetypeShapes(CCadElement& element, const CTipoLinea& linetype, CLinePattern& list);
// The symbol every spacing along the curve from start, measured continuously across segments,
// turned by the placement's angle and, when aligned, the curve's direction there. A spacing
// that does not advance places the symbol once.
void AddShapesAlongPath(const VessaCurve* curve, const CSagomaTipoLinea& placement, const CSagoma& symbol, double start,
                        double spacing, double symbolScale, CLinePattern& list);

namespace annotation {
// The element as plain primitives: rotated about the pivot, scaled about the origin, translated.
void AddElementToDisplayList(CCadElement& element, CLinePattern& list, double tx, double ty, double scale,
                             double cosine, double sine, double px, double py);
}  // namespace annotation
// A kernel curve the same way, in the element's colour; boundary gives boundary kinds.
void AddCurveToDisplayList(const VessaCurve* curve, const CCadElement& element, CLinePattern& list, double tx,
                           double ty, double scale, double cosine, double sine, double px, double py, bool boundary);
namespace annotation {
// Every element of the container that is not erased, through AddElementToDisplayList.
void AddContainerToDisplayList(const CVessaCurves& container, CLinePattern& list, const VessaPoint& insertion,
                               double scale, double cosine, double sine);

// A symbol at a point with its larger extent scaled to size and turned by angle (radians);
// nothing for a size or an extent within the geometric zero.
void AddSymbolToDisplayList(const CSagoma& symbol, CLinePattern& list, const VessaPoint& insertion, double size,
                            double angle);
// The same with the scale given directly; nothing for a scale within the geometric zero.
void AddSymbolToDisplayListScaled(const CSagoma& symbol, CLinePattern& list, const VessaPoint& insertion, double scale,
                                  double cosine, double sine);
}  // namespace annotation
