// Arcs fitted through runs of a polyline's points, and the way back: every arc of a path replaced
// by straight segments within a chord tolerance.
#pragma once
#include "drawing/values/OwnedCurve.h"

class CCadElement;

// Largest radius (mm) an arc fit may produce: flatter runs stay straight segments instead of
// becoming near-straight arcs of huge radius.
inline constexpr double kMaxFittedArcRadius = 10000.0;

// Rebuilds the path (curve null: the element's; a region without a curve given: its boundary
// and then each hole) with arcs through runs of its points that stay within tolerance (mm) of one
// circle of radius at most kMaxFittedArcRadius; a run closing on itself becomes two arcs. Only
// paths of at least 5 segments, and only without arcs unless force is set (their arcs are read as
// points). The element's geometry is replaced; its type stays. false when nothing was rebuilt.
bool FitArcs(CCadElement& element, double tolerance, const VessaCurve* curve = nullptr, bool force = false);
// TessellateCurve with the drawing tolerance as chord tolerance; the input curve is freed.
VessaCurvePtr TessellateCurveAndFree(VessaCurvePtr curve);
// Replaces every arc segment of the element's path by straight segments within chordTolerance (mm).
// false, element unchanged, when its curve is not a path.
bool ArcsToLines(CCadElement& element, double chordTolerance);
