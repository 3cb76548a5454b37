// CBox3D: emptiness, union, overlap and containment with the 3-D code's fixed margins.
#include "wing/geometry3d/Box3D.h"

#include <algorithm>
#include <cmath>

#include "drawing/values/Tolerances3D.h"

using wing3d::kBoxContainMargin;
using wing3d::kBoxTouch;
using wing3d::kBoxUnset;

namespace {

bool AxisOverlaps(double min1, double max1, double min2, double max2) {
  return std::min(max1, max2) - std::max(min1, min2) >= -kBoxTouch;
}

// The margin gives a flat box some thickness, so points very near its plane can still lie within.
bool StrictlyWithin(double c, double min, double max) {
  return min - kBoxContainMargin < c && c < max + kBoxContainMargin;
}

}  // namespace

bool CBox3D::IsVuoto() const {
  for (const double bound : {xmin, xmax, ymin, ymax, zmin, zmax})
    if (std::fabs(bound) >= kBoxUnset) return false;
  return true;
}

void CBox3D::Unione(const CBox3D& a, const CBox3D& b) {
  // Built in a separate box because a or b may be this one. An unset box is not skipped but counts
  // as the origin: x 5..8 joined with it gives 0..8.
  CBox3D u;
  u.xmin = std::min(a.xmin, b.xmin);
  u.xmax = std::max(a.xmax, b.xmax);
  u.ymin = std::min(a.ymin, b.ymin);
  u.ymax = std::max(a.ymax, b.ymax);
  u.zmin = std::min(a.zmin, b.zmin);
  u.zmax = std::max(a.zmax, b.zmax);
  *this = u;
}

bool CBox3D::Interseca(const CBox3D& other) const {
  return AxisOverlaps(xmin, xmax, other.xmin, other.xmax) && AxisOverlaps(ymin, ymax, other.ymin, other.ymax) &&
         AxisOverlaps(zmin, zmax, other.zmin, other.zmax);
}

bool CBox3D::ContienePunto(double x, double y, double z) const {
  return StrictlyWithin(x, xmin, xmax) && StrictlyWithin(y, ymin, ymax) && StrictlyWithin(z, zmin, zmax);
}

bool CBox3D::ContieneBox(const CBox3D& other) const {
  // Two opposite corners are enough, since both boxes are aligned to the axes.
  return ContienePunto(other.xmin, other.ymin, other.zmin) && ContienePunto(other.xmax, other.ymax, other.zmax);
}

CPunto3D CBox3D::GetCentro() const { return CPunto3D((xmin + xmax) / 2.0, (ymin + ymax) / 2.0, (zmin + zmax) / 2.0); }
