// Whether the cursor is on an element or on one of its grips: the pick test of a whole element by
// type, the grip search over its three grip lists, and grip collection by rectangle or outline.
// Distances are in drawing units (a view passes its pick box size mapped to the world).
#pragma once
#include <cstdint>
#include <vector>

#include "editing/grips/ElementGrips.h"
#include "kernel/Records.h"

class CCadElement;
class CIndicePunti;
class CRettangolo;

// 1 when the element passes within distance of (x, y) by its type's rule. segment (set to -1
// first) gets the number of the segment hit (a region counts its earlier loops' segments
// first), parameter (zeroed first) the curve parameter of the hit; either may be null. widened
// tries the four points distance away along +x, -x, +y, -y instead of (x, y) itself.
int HitTest(CCadElement& element, double x, double y, double distance, bool widened, int* segment, double* parameter);

namespace editing {
// The box within which HitTest (not widened) can hit the element, grown by the distance: its
// curve's box for the types picked on their curve alone; false for the others.
bool PickBoxOf(CCadElement& element, VessaBox& box);
}  // namespace editing
namespace editing {
// The grip under the cursor, one per list (-1 when none), and the position of the grip accepted
// last. One running best over point, handle and radius grips in that order: a later list wins
// only with a strictly nearer grip, and does not clear an earlier list's answer.
struct GripHit {
  int pointGrip = -1;
  int handleGrip = -1;
  int radiusGrip = -1;
  double x = 0, y = 0;
};
}  // namespace editing
// 1 when any grip lies strictly nearer than distance (and, distance being positive, within it in
// x and in y); a distance of 0 finds none.
int HitGrip(CCadElement& element, double x, double y, double distance, editing::GripHit& hit,
            const editing::GripView& view);

namespace editing {
// Element ids and grip numbers, pair by pair, per grip kind.
struct GripHitLists {
  std::vector<std::int32_t> pointIds, pointGrips;
  std::vector<std::int32_t> handleIds, handleGrips;
  std::vector<std::int32_t> radiusIds, radiusGrips;
  void Clear();
  bool Empty() const { return pointIds.empty() && handleIds.empty() && radiusIds.empty(); }
};
}  // namespace editing
// Appends every grip of the element under the cursor: point grips at the same spot all count;
// a hit point grip hides the handle grips (except on a spline, where the nearest handle grip
// wins over the last point grip); radius grips are appended like point grips. x and y get the
// position of the last grip accepted. 1 when any was found.
int HitGrips(CCadElement& element, double x, double y, double distance, editing::GripHitLists& lists, double& outX,
             double& outY, const editing::GripView& view);

// Adds every point grip inside the rectangle (or inside the closed outline) to the selected-grip
// index with the element id and grip number; with toggle a grip already there is removed instead.
void CollectGripsInRectangle(CCadElement& element, const CRettangolo& rectangle, bool toggle, CIndicePunti& selected);
void CollectGripsInside(CCadElement& element, CCadElement& outline, bool toggle, CIndicePunti& selected);
