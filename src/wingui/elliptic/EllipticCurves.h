// The curves of the two elliptic wizards, without a window: quarter ellipses from a panel's root
// to one common tip point for the planform edges, and one elliptical arc in the front view for the
// dihedral. Each result is a spline through points of its arc; a shape whose fit is undefined fails.
#pragma once
#include "drawing/element/CadElement.h"

class CArrayPannelli;

namespace wingui {

// Which edges the planform wizard replaces (its radio group, first button 0).
inline constexpr int kLeadingEdgeOnly = 0;
inline constexpr int kTrailingEdgeOnly = 1;
inline constexpr int kBothEdges = 2;
// Swept-back type of an edge (its drop-down index).
inline constexpr int kLinearSweep = 0;
inline constexpr int kEllipticSweep = 1;

// Limits of a planform edge's root start angle, radians (-63 and 81 degrees): beyond them the
// quarter ellipse degenerates.
inline constexpr double kMinEdgeStartAngle = -1.0995574287564276;
inline constexpr double kMaxEdgeStartAngle = 1.413716694115407;

// Limits of the dihedral wizard's angles, degrees: the start within +-60, the end at least one
// degree past the start and short of the ellipse's vertical end.
inline constexpr double kMaxDihedralStartDegrees = 60.0;
inline constexpr double kMaxDihedralEndDegrees = 88.0;
inline constexpr double kEndDegreesAfterStart = 1.0;

struct EllipticPlanformParameters {
  int leadingEdgeType = kLinearSweep;
  int trailingEdgeType = kLinearSweep;
  int edgeChoice = kBothEdges;
  double leadingEdgeAngle = 0.0;  // root start angles, radians
  double trailingEdgeAngle = 0.0;
  double extraMM = 0.0;  // how far the tip point lies beyond the last panel's end
  double sweepMM = 0.0;  // how far the tip point lies below the root mid-chord
};

// A root start angle typed in degrees, as radians within the limits.
double ReadEdgeStartAngle(double degrees);

// The wizard's results: LE from the tip to the root, TE from the root to the tip (the directions
// of the panels' own edge curves); an edge not asked for stays without type.
struct EllipticPlanformCurves {
  CCadElement le{0};
  CCadElement te{0};
};

// The edges of the panels from `selected` to the last one replaced by quarter ellipses from the
// selected panel's root LE and TE points to the common tip point. The panels must be chained.
// False (results emptied) without the panel, or when an edge's root end lies level with the tip
// point or at its span position (the fit onto the root point is then undefined).
bool ComputeEllipticPlanform(const CArrayPannelli& panels, int selected, const EllipticPlanformParameters& p,
                             EllipticPlanformCurves& out);

// The dihedral wizard's two angles typed in degrees, read as the dialog reads them (radians).
struct EllipticDihedralAngles {
  double startRad = 0.0;
  double endRad = 0.0;
};
EllipticDihedralAngles ReadDihedralAngles(double startDegrees, double endDegrees);

// The dihedral of the panels from `selected` to the last one as one elliptical arc in the front
// view (x along the span, y the height) from the selected panel's root height to tipHeightMM at
// the last panel's end; angles in radians as ReadDihedralAngles gives them. The panels must be
// chained. False (result emptied) without the panel or with the tip height equal to the root
// height: the ellipse then has no height.
bool ComputeEllipticDihedral(const CArrayPannelli& panels, int selected, const EllipticDihedralAngles& angles,
                             double tipHeightMM, CCadElement& out);

}  // namespace wingui
