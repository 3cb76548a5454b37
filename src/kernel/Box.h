// Axis-aligned boxes: construction, growth, union and the overlap tests every intersection,
// chain and region operation starts with.
#pragma once
#include "kernel/Records.h"

VessaBox& VessaBoxFromPoint(VessaBox& box, const VessaPoint& point);
VessaBox& VessaBoxAddPoint(VessaBox& box, const VessaPoint& point);
// n >= 1 points; n < 1 leaves the box untouched.
void VessaBoxOfPoints(const VessaPoint* points, int n, VessaBox& out);
VessaBox& VessaBoxUnionInto(VessaBox& box, const VessaBox& other);
VessaBox& VessaBoxUnion(const VessaBox& a, const VessaBox& b, VessaBox& out);
void VessaBoxCopy(const VessaBox& source, VessaBox& destination);
VessaBox& VessaBoxInflate(VessaBox& box, double margin);
VessaBox& VessaBoxFromCentre(VessaBox& box, const VessaPoint* centre, double width, double height);
void VessaBoxCentre(const VessaBox& box, VessaPoint& out);
// True when the boxes meet once one of them is grown by margin.
bool VessaBoxOverlapWithin(const VessaBox& a, const VessaBox& b, double margin);
bool VessaBoxOverlap(const VessaBox& a, const VessaBox& b);
bool VessaBoxOverlapMargin(const VessaBox& a, const VessaBox& b, double margin);
// |x1 - x0| + |y1 - y0|; 0 for no record.
double VessaLineL1Length(const VessaLine* line);
