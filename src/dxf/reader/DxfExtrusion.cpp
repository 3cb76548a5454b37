// Object coordinates of the DXF reader's planar entities turned into world coordinates by the
// arbitrary-axis rule, so the store holds every entity with the extrusion (0, 0, 1). Where the
// plane is tilted the entity is projected onto the world x-y plane.
#include <cmath>
#include <numbers>

#include "dxf/reader/DxfReadDetail.h"

namespace dxf::detail {

namespace {

// The rule's own bound: a normal this close to the world z axis takes its x axis from world y.
constexpr double kArbitraryAxisBound = 1.0 / 64.0;
// A normal shorter than this is none at all and counts as (0, 0, 1).
constexpr double kNoNormal = 1e-12;
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;

DxfPoint Cross(const DxfPoint& a, const DxfPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

DxfPoint Unit(const DxfPoint& p) {
  const double length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  return {p.x / length, p.y / length, p.z / length};
}

double Degrees(double radians) { return radians * kHalfTurn / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / kHalfTurn; }

double Normalised(double degrees) {
  double a = std::fmod(degrees, kFullTurn);
  if (a < 0.0) a += kFullTurn;
  return a;
}

struct Axes {
  DxfPoint x, y, z;
  bool mirrored;  // the plane is seen from below: turns run the other way in the world

  DxfPoint ToWorld(const DxfPoint& p) const {
    return {x.x * p.x + y.x * p.y + z.x * p.z, x.y * p.x + y.y * p.y + z.y * p.z, x.z * p.x + y.z * p.y + z.z * p.z};
  }
  // The world angle (degrees, 0 to 360) of the object direction at angle degrees, projected.
  double Angle(double degrees) const {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return Normalised(Degrees(std::atan2(x.y * c + y.y * s, x.x * c + y.x * s)));
  }
};

Axes AxesOf(const DxfPoint& normal) {
  Axes a;
  a.z = Unit(normal);
  const DxfPoint worldY{0.0, 1.0, 0.0}, worldZ{0.0, 0.0, 1.0};
  const bool nearZ = std::fabs(a.z.x) < kArbitraryAxisBound && std::fabs(a.z.y) < kArbitraryAxisBound;
  a.x = Unit(Cross(nearZ ? worldY : worldZ, a.z));
  a.y = Unit(Cross(a.z, a.x));
  a.mirrored = a.z.z < 0.0;
  return a;
}

void Transform(const Axes& a, DxfEntityData& data) {
  if (auto* c = std::get_if<DxfCircleData>(&data)) {
    c->centre = a.ToWorld(c->centre);
  } else if (auto* arc = std::get_if<DxfArcData>(&data)) {
    arc->centre = a.ToWorld(arc->centre);
    const double start = a.Angle(arc->startAngle), end = a.Angle(arc->endAngle);
    // Seen from below the arc runs clockwise: its ends swap.
    arc->startAngle = a.mirrored ? end : start;
    arc->endAngle = a.mirrored ? start : end;
  } else if (auto* t = std::get_if<DxfTextData>(&data)) {
    t->insertion = a.ToWorld(t->insertion);
    t->alignmentPoint = a.ToWorld(t->alignmentPoint);
    const double angle = a.Angle(t->rotation);
    t->rotation = a.mirrored ? Normalised(kHalfTurn - angle) : angle;
  } else if (auto* s = std::get_if<DxfSolidData>(&data)) {
    for (DxfPoint& corner : s->corners) corner = a.ToWorld(corner);
  } else if (auto* i = std::get_if<DxfInsertData>(&data)) {
    i->insertion = a.ToWorld(i->insertion);
    const double angle = a.Angle(i->rotation);
    // A mirrored insert: the block's x axis is flipped, and the turn is counted from there.
    // The columns of an array run along that flipped axis too.
    if (a.mirrored) {
      i->scaleX = -i->scaleX;
      i->columnSpacing = -i->columnSpacing;
    }
    i->rotation = a.mirrored ? angle - kHalfTurn : angle;
  } else if (auto* p = std::get_if<DxfPolylineData>(&data)) {
    for (DxfPolylineVertex& v : p->vertices) {
      // The widths lie in the entity's plane and stay as they are.
      const DxfPoint w = a.ToWorld({v.x, v.y, v.z});
      v.x = w.x, v.y = w.y, v.z = w.z;
      if (a.mirrored) v.bulge = -v.bulge;
    }
  }
}

}  // namespace

void ApplyExtrusion(ReadEntity& entity) {
  const DxfPoint normal = entity.header.extrusion;
  entity.header.extrusion = DxfPoint{0.0, 0.0, 1.0};
  if (entity.worldCoordinates) return;
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  if (length < kNoNormal) return;
  // The world plane itself: nothing moves, and the values stay exactly as the file gave them.
  if (normal.x == 0.0 && normal.y == 0.0 && normal.z > 0.0) return;
  Transform(AxesOf(normal), entity.data);
}

}  // namespace dxf::detail
