// Shared steps of the element transforms: the common tail, the machining attributes that follow an
// element, spline rebuilds, the arc and elliptical-arc conversions an uneven map forces, and the
// split of a polyline with arcs into pieces that a distorting map can take one by one.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

class CCadElement;
class CVessaCurves;
class CUndoDisegno;

namespace xform {

// The element transforms refuse a NaN or an infinity among their numbers (offsets, points,
// angles, factors, matrix entries) before anything changes.
bool AllFinite(std::initializer_list<double> values);
bool IsFinite(const CMatrice2D& m);

inline VessaPoint ToVessa(const CPunto2D& p) { return VessaPoint{p.x, p.y}; }
inline CPunto2D ToPunto(const VessaPoint& p) {
  CPunto2D out;
  out.x = p.x;
  out.y = p.y;
  return out;
}

// Two factors whose sizes differ by less than this count as equal (a circle stays a circle).
inline constexpr double kEqualFactors = tolerance::kZeroFactor;
// A mapped text baseline may point this far past straight up or down before it counts as reversed.
inline constexpr double kReadableSlack = tolerance::kZeroFactor;
// Scale a spline that can no longer be rebuilt leaves as a Point element.
inline constexpr double kFallbackPointScale = 5.0;

// The common tail of every operation: caches dropped, element marked changed.
void FinishChange(CCadElement& element);

// What the machining attributes do when their element changes.
enum class MachiningFollow { kMove, kRotate, kScale, kMirror };
struct MachiningMap {
  MachiningFollow follow = MachiningFollow::kMove;
  VessaPoint a{0, 0};  // move: (dx, dy); rotate and scale: the centre; mirror: the first point
  VessaPoint b{0, 0};  // mirror: the second point
  double value = 0;    // rotate: angle; scale: factor
};
// Bridges follow the element; the toolpath containers are moved, turned or reflected with it, and
// emptied by a scale (they are regenerated at the new size).
void FollowMachining(CCadElement& element, const MachiningMap& map);

// Maps every fit point and both end tangents (as vectors) of a spline and rebuilds it the way it
// was made. A spline that cannot be rebuilt becomes a Point element at its first mapped fit point.
void MapSpline(CCadElement& element, const CMatrice2D& m);

// An arc (type 4) under a map that does not keep circles becomes an elliptical arc covering the
// mapped points of the arc. False, element unchanged, when its first segment or the mapped
// ellipse cannot be read.
bool ArcToEllipticalArc(CCadElement& element, const CMatrice2D& m);
// An elliptical arc (type 9) mapped: the ellipse is mapped and the arc set again between the
// mapped ends, its ends exchanged when the map reverses orientation. False when the ellipse
// cannot be read back (the element then holds the mapped whole ellipse's data unchanged).
bool MapEllipticalArc(CCadElement& element, const CMatrice2D& m);

// Splits the path (a polyline's, with arcs) into new elements of container: one polyline per run
// of straight segments and one arc per arc segment, each with the source's attributes, and maps
// every piece through Transform. Only when every piece was made is the source erased (through
// undo at level when given, else by erase mark level); otherwise the pieces made so far are
// removed again and false is returned with the source untouched.
bool SplitPathAndMap(CCadElement& element, const VessaCurve* path, const CMatrice2D& m, CVessaCurves& container,
                     CUndoDisegno* undo, std::int16_t level);

// Replaces a region's boundary and every hole that holds arcs by straight segments within the
// drawing tolerance (holes become type 6), then maps them all; the inner point is not moved.
void MapRegionAsPolygons(CCadElement& element, const CMatrice2D& m);

// Maps a region's boundary, its holes (each marked changed) and its inner point, keeping arcs.
void MapRegion(CCadElement& element, const CMatrice2D& m);
// A smart shape becomes the polyline (type 6) of its outline; its control points are dropped.
void SmartShapeToPolyline(CCadElement& element);

// Where a rich-text box or a picture is placed: its centre, size and angle, and the further matrix
// that a map which does not keep circles goes into. All null for any other element.
struct BoxPlacement {
  CPunto2D* centre = nullptr;
  double* width = nullptr;
  double* height = nullptr;
  double* angle = nullptr;
  CMatrice2D* placement = nullptr;
  bool rich = false;  // a rich-text box (reads the other way round after a reflection)
};
BoxPlacement BoxPlacementOf(CCadElement& element);
// Lays out the frame of a box or picture again after its placement changed.
void FinishBoxChange(CCadElement& element, const BoxPlacement& box);

// Records the element in the undo step before it changes (nothing without a recorder).
void RecordForUndo(CCadElement& element, CUndoDisegno* undo);

}  // namespace xform
