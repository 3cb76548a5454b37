// The cursor point constraints in their fixed order, and the grid, polar, ortho and parallel
// snaps they are made of.
#include "commands/constraints/CursorConstraints.h"

#include <cmath>
#include <numbers>

#include "commands/constraints/HintSnapping.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/AngleWrap.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapModes.h"
#include "kernel/Tolerance.h"

namespace commands::constraints {
namespace {

// Turns a cursor pixel into the constrained world point. ApplicaSnapCursore maps the pixel to
// world coordinates and lets object snap, grid, smart polar, polar, parallel, ortho, grips and
// stretch vertices act on the same point in that order, so a later one starts from what an earlier
// one left and can override it. The grid, polar, ortho and parallel functions return 1 after
// placing the point, or 0 with the point untouched. Angles are in radians, and CursorSnapState
// carries the settings in and the outcome flags back.
constexpr double kTurn = 2.0 * std::numbers::pi;

double Normalised(double angle) {
  NormalizeAngle(angle, 0.0);
  return angle;
}

// The angular distance of two directions, within one half turn.
double AngularDistance(double c, double a) {
  // The difference is also tried one turn up and down, for directions on either side of zero: 0.1
  // and 6.2 differ by 6.1, but with a turn added by only about 0.18.
  const double d = std::fmin(std::fabs(c - a), std::fmin(std::fabs(c - a - kTurn), std::fabs(c - a + kTurn)));
  return Normalised(d);
}

void PlaceAt(CPunto2D& point, const CPunto2D& base, double d, double angle) {
  point.x = base.x + d * std::cos(angle);
  point.y = base.y + d * std::sin(angle);
}

// The nearest multiple of the spacing, halves away from zero.
double NearestMultiple(double value, double spacing) {
  // Adding half a spacing away from zero makes trunc round to the nearest: with spacing 5, 7
  // becomes 9.5 / 5, cut to 1, giving 5, while -7.5 gives -10. The spacing must not be zero.
  const double shifted = value >= 0 ? value + spacing / 2 : value - spacing / 2;
  return std::trunc(shifted / spacing) * spacing;
}

// Used after the object, grid, smart polar, grip and vertex snaps, so that column and row follow
// the moved point.
void ToClient(const CScalaVideo& mapping, const CPunto2D& point, int& column, int& row) {
  column = mapping.WorldToScreenX(point.x);
  row = mapping.WorldToScreenY(point.y);
}

}  // namespace

int SnapGriglia(CPunto2D& point, const ConstraintOptions& o) {
  // Guards the division by the spacing in NearestMultiple; a negative size is turned away too.
  if (o.gridSizeX < tolerance::kZeroLength || o.gridSizeY < tolerance::kZeroLength) return 0;
  const double c = std::cos(o.gridAngle), s = std::sin(o.gridAngle);
  const double dx = point.x - o.gridOffsetX, dy = point.y - o.gridOffsetY;
  // The offset from the grid origin is turned into the grid's own axes, rounded there, and turned
  // back below. With angle 0, origin (1, 1) and sizes 5, the point (9, 3) has offsets 8 and 2,
  // which round to 10 and 0, giving (11, 1).
  const double u = NearestMultiple(dx * c + dy * s, o.gridSizeX);
  const double v = NearestMultiple(-dx * s + dy * c, o.gridSizeY);
  point.x = o.gridOffsetX + u * c - v * s;
  point.y = o.gridOffsetY + u * s + v * c;
  return 1;
}

int SnapPolare(CPunto2D& point, const CPunto2D& base, const ConstraintOptions& o, double worldPerPixel,
               double previousSegment) {
  const double d = std::hypot(point.x - base.x, point.y - base.y);
  // A point on the base has no direction to snap, and a step near zero cannot be divided by.
  if (d < tolerance::kZeroLength || o.polarStep < tolerance::kZeroAngle) return 0;
  double b = o.polarOffset;
  // In relative mode the angles count from the direction of the previous segment.
  if (o.polarRelative == 1) b += previousSegment;
  const double a = Normalised(std::atan2(point.y - base.y, point.x - base.x));
  // The extra turn keeps the numerator positive while b is at most one turn, so trunc rounds down.
  // In degrees, with step 30, b 0 and a 50: (50 + 360 + 15) / 30 is cut to 14, and 14 * 30 = 420
  // is the direction 60.
  const double k = std::trunc((a + kTurn - b + o.polarStep / 2) / o.polarStep);
  double c = Normalised(b + k * o.polarStep);
  double delta = AngularDistance(c, a);
  if (o.useOtherAngles == 1) {
    for (double e : o.otherAngles) {
      const double candidate = b + e;
      const double distance = AngularDistance(Normalised(candidate), a);
      // The strict comparison keeps the step angle on a tie. The candidate may lie outside one
      // turn, which does not matter to the sine and cosine in PlaceAt.
      if (distance < delta) {
        c = candidate;
        delta = distance;
      }
    }
  }
  // delta * d is the arc between the point and its snapped place. With a pick box of 5 pixels and
  // 0.1 units a pixel the limit is 1.0: at d = 20 a delta of 0.04 (0.8) snaps and 0.06 (1.2) does
  // not.
  if (2.0 * o.pickBoxPixels * worldPerPixel < delta * d) return 0;
  // The point is turned about the base, keeping its distance, not projected onto the direction.
  PlaceAt(point, base, d, c);
  return 1;
}

int SnapOrto(CPunto2D& point, const CPunto2D& base, const ConstraintOptions& o) {
  const double d = std::hypot(point.x - base.x, point.y - base.y);
  if (d < tolerance::kZeroLength || o.polarStep < tolerance::kZeroAngle) return 0;
  const double a = Normalised(std::atan2(point.y - base.y, point.x - base.x));
  // Picks the nearest quarter turn counted from the grid angle; there is no distance limit as in
  // SnapPolare. In degrees, with grid angle 0 and a 50: (50 + 360 + 45) / 90 is cut to 5, and 5 *
  // 90 = 450 is the direction 90.
  const double m = std::trunc((a + kTurn - o.gridAngle + std::numbers::pi / 4) * 2 / std::numbers::pi);
  PlaceAt(point, base, d, Normalised(o.gridAngle + m * std::numbers::pi / 2));
  return 1;
}

int SnapParallelo(CPunto2D& point, const CPunto2D& base, double r, const ConstraintOptions& o, double worldPerPixel) {
  const double d = std::hypot(point.x - base.x, point.y - base.y);
  if (d < tolerance::kZeroLength) return 0;
  const double a = Normalised(std::atan2(point.y - base.y, point.x - base.x));
  // Half-turn steps let the point follow r either way. In degrees, with r 0 and a 170: (170 + 360
  // + 90) / 180 is cut to 3, and 540 is the direction 180.
  const double k = std::trunc((a + kTurn - r + std::numbers::pi / 2) / std::numbers::pi);
  const double c = Normalised(r + k * std::numbers::pi);
  const double delta = AngularDistance(c, a);
  if (delta < tolerance::kZeroAngle || 2.0 * o.pickBoxPixels * worldPerPixel < delta * d) return 0;
  PlaceAt(point, base, d, c);
  return 1;
}

// Adds three elements centred on p: a diamond and its two diagonals. h is half a diagonal in world
// units, so callers scale it from pixels.
void AggiungiMirino(CVessaCurves& container, const CPunto2D& p, double h) {
  CCadElement* diamond = container.NewElement();
  StartPolyline(*diamond, p.x, p.y + h);
  diamond->AddVertexXY(p.x + h, p.y);
  diamond->AddVertexXY(p.x, p.y - h);
  diamond->AddVertexXY(p.x - h, p.y);
  // Repeating the first vertex closes the diamond.
  diamond->AddVertexXY(p.x, p.y + h);
  CPunto2D a = p, b = p;
  a.x -= h, b.x += h;
  SetLine(*container.NewElement(), a, b, kTypeLine);
  a = p, b = p;
  a.y += h, b.y -= h;
  SetLine(*container.NewElement(), a, b, kTypeLine);
}

namespace {

// The tracking hint of polar, parallel and ortho tracking: a ray and its marker.
void ShowTrackingHint(const CPunto2D& point, const CursorSnapState& s, CVessaCurves& display, double worldPerPixel) {
  CCadElement* ray = display.NewElement();
  const bool fromPoint =
      std::hypot(s.clickPoint.x - s.lastPoint.x, s.clickPoint.y - s.lastPoint.y) < tolerance::kZeroLength &&
      s.rubberIsLine;
  // When the rubber line already joins the last point to the cursor, the ray starts at the cursor
  // and runs outwards: from (0, 0) through (3, 4) its second point is (6, 8). Otherwise it starts
  // at the last point.
  if (fromPoint) {
    CPunto2D far = point;
    far.x += point.x - s.lastPoint.x;
    far.y += point.y - s.lastPoint.y;
    SetLine(*ray, point, far, kTypeRay);
  } else {
    SetLine(*ray, s.lastPoint, point, kTypeRay);
  }
  ray->Select(true, kSelectPlain);
  AggiungiMirino(display, point, kTrackingMarkerPixels * worldPerPixel);
}

// The grips of selected elements and, while stretching or selecting vertices, the stretch
// vertices (a later one within the aperture wins).
void SnapToGripsAndVertices(CPunto2D& point, int& column, int& row, bool objectSnapTaken, const CScalaVideo& mapping,
                            const ConstraintOptions& o, CursorSnapState& s, const CursorSnapSources& sources,
                            double aperture) {
  const double worldPerPixel = std::fabs(mapping.ScreenToWorldLengthX(1.0));
  // Grips of selected elements.
  s.markerShown = false;
  // An object snap keeps its point against the grips, but not against the stretch vertices below.
  if (!objectSnapTaken && sources.drawing != nullptr) {
    editing::GripHit grip;
    if (FindGripAt(*sources.drawing, point.x, point.y, o.gripPixels * worldPerPixel, grip, editing::GripView{}) !=
        nullptr) {
      point.x = grip.x, point.y = grip.y;
      ToClient(mapping, point, column, row);
      // A hit on a grip of another kind still moves the point, but without the marker.
      if (grip.pointGrip >= 0 || grip.handleGrip >= 0 || grip.radiusGrip >= 0) {
        s.markerShown = true;
        s.markerPoint = point;
      }
    }
  }
  // Stretch vertices: a later one within the aperture wins.
  if ((s.vertexSelection || s.stretchActive) && sources.stretchVertices != nullptr) {
    // Distances are taken from this fixed position; otherwise each vertex accepted would shift the
    // search for the next.
    const CPunto2D cursor = point;
    for (int i = 0; i < sources.stretchVertices->GetSize(); ++i) {
      const CPunto2D& v = sources.stretchVertices->GetAt(i)->point;
      if (std::hypot(v.x - cursor.x, v.y - cursor.y) < aperture) {
        point = v;
        ToClient(mapping, point, column, row);
        s.markerShown = true;
        s.markerPoint = point;
      }
    }
  }
}

}  // namespace

// column and row come in as the mouse pixel and may go out as the pixel of the snapped point. The
// result is 1 while the mouse is being dragged, otherwise 0, whatever was snapped.
int ApplicaSnapCursore(CPunto2D& point, int& column, int& row, bool consume, const CScalaVideo& mapping,
                       const ConstraintOptions& o, CursorSnapState& s, const CursorSnapSources& sources) {
  point.x = mapping.ScreenToWorldX(column);
  point.y = mapping.ScreenToWorldY(row);
  const double worldPerPixel = std::fabs(mapping.ScreenToWorldLengthX(1.0));
  // Measured here, before any snap changes column and row, so a jump to a snap point does not
  // count as a drag.
  const int drag = s.buttonDown && (s.pressGrabbed || std::abs(column - s.pressX) >= kDragStartPixels ||
                                    std::abs(row - s.pressY) >= kDragStartPixels)
                       ? 1
                       : 0;
  // Serves only the stretch vertices. With a pick box of 5 pixels and 0.1 units a pixel it is 0.6;
  // a magnify factor of 3 makes it 1.8 while Control is held.
  double aperture = (o.pickBoxPixels + 1) * worldPerPixel;
  if (s.controlHeld) aperture *= o.magnifyFactor;
  const double osnapDistance = o.autosnapMarkerPixels * worldPerPixel;

  // Object snap.
  bool objectSnapTaken = false;
  s.objectSnapKind = 0;
  if (s.pointInput && s.objectSnapOn && sources.candidates != nullptr) {
    VessaPoint found{point.x, point.y};
    std::uint32_t mode = 0;
    std::int32_t subKind = 0;
    if (sources.candidates->FindNearest(found, osnapDistance, mode, subKind)) {
      point.x = found.x, point.y = found.y;
      s.objectSnapKind = static_cast<std::int32_t>(mode);
      objectSnapTaken = true;
      // Happens only after a hit; the parallel step further down then searches an emptied list.
      if (consume) sources.candidates->RemoveAll();
      ToClient(mapping, point, column, row);
    }
  }
  // Grid.
  if (s.gridSnapOn && s.pointStage >= 1 && s.pointStage <= 3 && SnapGriglia(point, o) != 0)
    ToClient(mapping, point, column, row);

  s.polarActive = s.smartPolar = s.polarFound = false;
  // The old hint goes on every call, so none stays on display when no tracking applies this time.
  if (sources.hintDisplay != nullptr) sources.hintDisplay->RemoveAll();
  bool hint = false;
  const bool tracking = s.trackingBase && (s.pointStage == 2 || s.pointStage == 3);

  // Smart polar.
  if ((s.pointInput || s.runningCommand == 6) && s.smartPolarOn && sources.hints != nullptr) {
    s.smartPolar = AgganciaSuggerimenti(*sources.hints, point, 2.0 * o.pickBoxPixels * worldPerPixel, s.hintText);
    if (s.smartPolar) ToClient(mapping, point, column, row);
  }
  // Polar.
  if (s.polarOn && tracking) {
    // Tells that polar tracking was tried; polarFound tells whether an angle was near enough.
    s.polarActive = true;
    s.polarFound = SnapPolare(point, s.lastPoint, o, worldPerPixel, s.previousSegment) != 0;
    if (s.polarFound) hint = true;
  }
  // Parallel (CAD view).
  s.parallelShown = false;
  if (s.parallelOn && s.pointInput && s.objectSnapOn && sources.candidates != nullptr) {
    const int index = sources.candidates->FindMode(kSnapParallel, kTrackingSubKind);
    if (index >= 0) {
      // For this kind of candidate firstAnchor.x holds the direction to run parallel to, an angle
      // and not a coordinate.
      const double r = sources.candidates->GetAt(index).tracking.firstAnchor.x;
      if (SnapParallelo(point, s.lastPoint, r, o, worldPerPixel) != 0) {
        s.parallelShown = true;
        hint = true;
        // The point now lies on the parallel direction, so an earlier polar hit no longer
        // describes it.
        s.polarFound = false;
      }
    }
  }
  // Ortho.
  s.orthoActive = false;
  if (s.orthoOn && tracking) {
    s.orthoActive = true;
    // Comes after polar and parallel and has no distance limit, so with ortho on its direction
    // prevails over theirs.
    SnapOrto(point, s.lastPoint, o);
    hint = true;
  }
  // Drawn before the grips and vertices are tried, so the hint marks the tracked point even if one
  // of them then moves the cursor elsewhere.
  if (hint && sources.hintDisplay != nullptr) ShowTrackingHint(point, s, *sources.hintDisplay, worldPerPixel);
  SnapToGripsAndVertices(point, column, row, objectSnapTaken, mapping, o, s, sources, aperture);
  return drag;
}

}  // namespace commands::constraints
