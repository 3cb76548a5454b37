// Parting heights under reference holes from the faces of the mold halves (see PartingHeight.h).
#include "wing/mold/PartingHeight.h"
#include "kernel/Tolerance.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/stl/StlFile.h"

namespace wing {

namespace {

// Slack of the plan test, so a point on a shared edge belongs to both faces.
// Faces whose plan is thinner than this (walls) hold no height.
constexpr double kMinPlanArea = 1e-12;

// The height of the triangle's plane over (x, y) when its plan holds the point.
bool HeightOver(const CTriangolo3D& tri, double x, double y, double& z) {
  const CPunto3D& a = tri.v[0];
  const CPunto3D& b = tri.v[1];
  const CPunto3D& c = tri.v[2];
  const double den = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (std::fabs(den) < kMinPlanArea) return false;
  const double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / den;
  const double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / den;
  // Measured in plan length, so the slack does not grow with the triangle's size.
  const double scale = std::sqrt(std::fabs(den));
  const double slack = tolerance::kZeroLength / scale;
  if (u < -slack || v < -slack || u + v > 1.0 + slack) return false;
  z = a.z + u * (b.z - a.z) + v * (c.z - a.z);
  return true;
}

}  // namespace

bool MoldSurfaceZ(const CStlFile& mold, PartingSide side, double x, double y, bool fullWing, CCadElement* forbidden,
                  double& z) {
  if (mold.parts_.GetSize() != 1) return false;
  if (fullWing) x = std::fabs(x);
  if (forbidden && forbidden->GetType() == kTypeRegion && forbidden->IsInsideRegion(VessaPoint{x, y})) return false;
  const CArrayOggetti3D& triangles = mold.parts_.GetAt(0)->triangles_;
  bool found = false;
  for (int i = 0; i < triangles.GetSize(); ++i) {
    double h = 0.0;
    if (!HeightOver(*triangles.GetAt(i), x, y, h)) continue;
    const bool better = side == PartingSide::kTopOfA ? h > z : h < z;
    if (!found || better) z = h;
    found = true;
  }
  return found;
}

bool PartingZ(const CStlFile& moldA, const CStlFile& moldB, double x, double y, bool fullWing, CCadElement* forbidden,
              double& z) {
  double za = 0.0, zb = 0.0;
  if (!MoldSurfaceZ(moldA, PartingSide::kTopOfA, x, y, fullWing, forbidden, za)) return false;
  if (!MoldSurfaceZ(moldB, PartingSide::kBottomOfB, x, y, fullWing, forbidden, zb)) return false;
  z = (za + zb) / 2.0;
  return true;
}

}  // namespace wing
