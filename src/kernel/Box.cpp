// Box operations.
#include "kernel/Box.h"

#include <algorithm>
#include <cmath>

#include "kernel/Tolerance.h"

VessaBox& VessaBoxFromPoint(VessaBox& box, const VessaPoint& p) {
  box = {p.x, p.y, p.x, p.y};
  return box;
}

// The else branches rely on min <= max. An inverted box would take only one side from its first
// point, so start with VessaBoxFromPoint.
VessaBox& VessaBoxAddPoint(VessaBox& box, const VessaPoint& p) {
  if (p.x < box.minX)
    box.minX = p.x;
  else if (p.x > box.maxX)
    box.maxX = p.x;
  if (p.y < box.minY)
    box.minY = p.y;
  else if (p.y > box.maxY)
    box.maxY = p.y;
  return box;
}

void VessaBoxOfPoints(const VessaPoint* points, int n, VessaBox& out) {
  if (!points || n < 1) return;
  VessaBoxFromPoint(out, points[0]);
  for (int i = 1; i < n; ++i) VessaBoxAddPoint(out, points[i]);
}

VessaBox& VessaBoxUnionInto(VessaBox& box, const VessaBox& o) {
  box.minX = std::min(box.minX, o.minX);
  box.minY = std::min(box.minY, o.minY);
  box.maxX = std::max(box.maxX, o.maxX);
  box.maxY = std::max(box.maxY, o.maxY);
  return box;
}

// The union is built in a local copy, so out may be the same box as a or b.
VessaBox& VessaBoxUnion(const VessaBox& a, const VessaBox& b, VessaBox& out) {
  VessaBox u = a;
  VessaBoxUnionInto(u, b);
  out = u;
  return out;
}

void VessaBoxCopy(const VessaBox& source, VessaBox& destination) { destination = source; }

// A negative m shrinks the box, and past half its width or height leaves min above max.
VessaBox& VessaBoxInflate(VessaBox& box, double m) {
  box.minX -= m;
  box.minY -= m;
  box.maxX += m;
  box.maxY += m;
  return box;
}

// A null centre means the origin, and the signs of the sizes are dropped: width -4 and height 2
// about (1, 1) give (-1, 0) to (3, 2).
VessaBox& VessaBoxFromCentre(VessaBox& box, const VessaPoint* centre, double width, double height) {
  double cx = centre ? centre->x : 0, cy = centre ? centre->y : 0;
  double hw = std::fabs(width) / 2, hh = std::fabs(height) / 2;
  box = {cx - hw, cy - hh, cx + hw, cy + hh};
  return box;
}

void VessaBoxCentre(const VessaBox& box, VessaPoint& out) {
  out = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
}

// Boxes are apart once the gap in x or y exceeds m; a gap equal to m still counts as meeting, so
// with m = 0 touching edges overlap.
bool VessaBoxOverlapWithin(const VessaBox& a, const VessaBox& b, double m) {
  if (b.minX - m > a.maxX || a.minX - m > b.maxX) return false;
  if (b.minY - m > a.maxY || a.minY - m > b.maxY) return false;
  return true;
}

bool VessaBoxOverlap(const VessaBox& a, const VessaBox& b) {
  return VessaBoxOverlapWithin(a, b, g_vessaWorkingTolerance);
}

// The margin comes on top of the working tolerance, so margin 0 gives the same answer as
// VessaBoxOverlap.
bool VessaBoxOverlapMargin(const VessaBox& a, const VessaBox& b, double margin) {
  return VessaBoxOverlapWithin(a, b, g_vessaWorkingTolerance + margin);
}

// Never shorter than the straight length: (0, 0) to (3, 4) gives 7, not 5.
double VessaLineL1Length(const VessaLine* l) { return l ? std::fabs(l->x1 - l->x0) + std::fabs(l->y1 - l->y0) : 0; }
