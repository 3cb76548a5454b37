// Element transforms: moving, mirroring, turning and scaling one element in place (uniformly, by
// separate X and Y factors, or by any affine matrix), with the type changes a map forces (a circle
// under an uneven scale is an ellipse, a polyline with arcs splits), and trimming and conversion.
#pragma once
#include <cstdint>

#include "drawing/values/Matrice.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

class CCadElement;
class CVessaCurves;
class CUndoDisegno;

// ---- Point maps. Angles in radians, counter-clockwise positive.
// Reflection of point about the infinite line through p1 and p2 (coincident points: unchanged).
void MirrorPointAboutLine(CPunto2D& point, const CPunto2D& p1, const CPunto2D& p2);
void RotatePointAbout(CPunto2D& point, const CPunto2D& centre, double angle);
// p -> centre + (p - centre) * factor.
void ScalePointAbout(CPunto2D& point, const CPunto2D& centre, double factor);
// (x, y) -> (Bx + (x - Bx) * sx, By + (y - By) * sy).
void ScalePointXY(CPunto2D& point, const CPunto2D& base, double sx, double sy);
// A direction under separate factors: atan2(sin * sy, cos * sx).
double ScaleDirectionXY(double angle, double sx, double sy);
// The angle and length of the vector (length * cos * sx, length * sin * sy).
void ScalePolarXY(double& angle, double& length, double sx, double sy);
namespace editing {
// The linear size factor a map gives texts and dimension styles: sqrt(|det|), so a turn or a
// reflection keeps it 1 whatever its diagonal holds.
double StyleScaleOf(const CMatrice2D& m);
}  // namespace editing

// ---- Whole-element operations. Each ends by dropping the element's cached display data and
// ---- marking it changed; machining attributes (bridges and toolpaths) follow the element.
// ---- Each refuses a NaN or infinite offset, point, angle, factor or matrix entry: the element
// ---- stays as it was (the functions answering bool answer false).
// Translation in drawing units. Nothing at all for an element without a curve. A move that
// would take a coordinate beyond the largest number moves nothing (curve, payload, machining)
// and says so, naming the element. False when nothing moved.
bool Move(CCadElement& element, double dx, double dy);
// Reflection about the line through p1 and p2. Nothing at all when they are closer than the
// drawing tolerance. Texts stay readable unless the mirror-text option is set.
void Mirror(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2);
void Rotate(CCadElement& element, const CPunto2D& centre, double angle);
// Uniform scale; a negative factor is a point reflection combined with the scale. Nothing at all
// for a factor outside kSmallestInvertibleScale..kLargestInvertibleScale in size, which no undo
// could invert.
void Scale(CCadElement& element, const CPunto2D& centre, double factor);
// The same three inside an undo step of kind kUndoMirror, kUndoRotate or kUndoScale (the caller
// sets the step's map). An element whose type or count of points the map changes (a smart shape
// turned becomes a polyline, fit points brought together by a small scale merge), or whose box a
// scale does not scale (a text brought below the text zero keeps its height), goes into the step
// with its record from before, so undo and redo restore it exactly; any other only has its id
// listed and is mapped back. Nothing is listed when the operation is refused.
void Mirror(CCadElement& element, const CPunto2D& p1, const CPunto2D& p2, CUndoDisegno& undo);
void Rotate(CCadElement& element, const CPunto2D& centre, double angle, CUndoDisegno& undo);
void Scale(CCadElement& element, const CPunto2D& centre, double factor, CUndoDisegno& undo);

// Separate factors about base. Circles become ellipses and arcs elliptical arcs unless the
// factors are equal in size; with a destination container a polyline with arcs is split into
// polylines and arcs there (the source erased); regions with curved boundaries become polygons.
// With an undo recorder the element is recorded before it changes, and a split source is erased
// through it at level (the step's erase number); without one a split source gets erase mark level.
void ScaleXY(CCadElement& element, const CPunto2D& base, double sx, double sy, CVessaCurves* destination,
             CUndoDisegno* undo, std::int16_t level);
// The polyline case of ScaleXY for path (null: the element's curve). Returns false, and leaves the
// element and the container as they were, when a piece of a split could not be made.
bool ScaleXYPath(CCadElement& element, const CPunto2D& base, double sx, double sy, CVessaCurves* destination,
                 CUndoDisegno* undo, std::int16_t level, VessaCurve* path = nullptr);

// Any affine map, with the same conversions as ScaleXY; pieces of a split polyline go to
// container, undo and level as for ScaleXY.
void Transform(CCadElement& element, const CMatrice2D& m, CVessaCurves* container, CUndoDisegno* undo,
               std::int16_t level);
// The polyline case of Transform for path (null: the element's curve); false as ScaleXYPath.
bool TransformPolyline(CCadElement& element, const CMatrice2D& m, CVessaCurves* container, CUndoDisegno* undo,
                       std::int16_t level, VessaCurve* path = nullptr);

// ---- Trimming and conversion.
// 1 for lines, arcs, circles, polylines, splines, ellipses, elliptical arcs and smart shapes.
int CanTrim(const CCadElement& element);
// The element starts (ends) at the point of the curve position. 1 on success; 0, the element
// unchanged, for a type that cannot be trimmed, a position without a point, or a trim that would
// leave nothing (a circle opened at its own seam, a piece shorter than the geometric zero).
int TrimStartAt(CCadElement& element, const VessaParam& position);
int TrimEndAt(CCadElement& element, const VessaParam& position);
// Lines and path-based elements become polylines (type 6); 1 on success or for a polyline; 0 for
// construction lines, rays, points and curves that are no path.
int ConvertToPolyline(CCadElement& element);
// A region becomes the polyline of its outer boundary (holes dropped). 0 for other types.
int RegionToPolyline(CCadElement& element);

namespace editing {
// ---- Options and installation.
// "MIRRTEXT" (section "Options"): a mirror reverses texts instead of keeping them readable. The
// settings layer copies the option in; off until then.
void SetMirrorTextOption(bool on);
bool GetMirrorTextOption();
// Installs these routines as the drawing model's element transforms (ElementTransforms.h), so
// container-wide transforms and undo replay use them. Start-up only.
void InstallElementTransforms();
}  // namespace editing
