// Small pieces the grip lists share: appending a grip record and the frame of an ellipse (centre,
// semi-axes, axis angle) with the point at a parameter angle.
#pragma once
#include <cmath>

#include "drawing/values/PointList.h"
#include "editing/grips/ElementGrips.h"
#include "kernel/Records.h"

class CCadElement;
struct CSegmento;

namespace editing {
// Appends a grip at p; returns its number.
inline int AddGrip(CPointList& grips, const VessaPoint& p, bool active = true) {
  return grips.AddXY(p.x, p.y, active ? kGripActive : kGripInactive);
}
}  // namespace editing

namespace editing {
struct EllipseFrame {
  VessaPoint centre{0, 0};
  double a = 0, b = 0;  // major and minor semi-axes, drawing units
  double phi = 0;       // angle of the major axis, radians
  // c + a cos t (cos phi, sin phi) + b sin t (-sin phi, cos phi).
  VessaPoint At(double t) const {
    const double c = std::cos(phi), s = std::sin(phi);
    const double u = a * std::cos(t), v = b * std::sin(t);
    return {centre.x + u * c - v * s, centre.y + u * s + v * c};
  }
};
}  // namespace editing
namespace editing {
// The frame of an ellipse or elliptical arc; false without a curve.
bool GetEllipseFrame(const CCadElement& element, editing::EllipseFrame& frame);

// The one circular piece of an arc element, whether its curve is a kernel arc or a path of one arc
// segment; the middle point filled. false for anything else.
bool GetArcPiece(CCadElement& element, CSegmento& arc);
}  // namespace editing
