// Arc-length dimension layout: the dimension arc through a picked point, the room and fit of text
// and arrowheads along it, the text's rotation and position, the gap or stubs, the leader, and
// the pieces of the dimension and extension lines. Angles are radians; the arc runs
// counter-clockwise from the start to the end angle.
#include "annotation/dimensions/layout/ArcLengthDimLayout.h"

#include <algorithm>
#include <cmath>

#include "annotation/dimensions/layout/AngularDimLayout.h"
#include "annotation/dimensions/styles/StileQuota.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Arrow room is this many arrow sizes (an arrowhead and its clearance at each end).
constexpr double kArrowRoomInSizes = 4.0;
// Outside stubs reach this many arrow sizes past the extension lines.
constexpr double kStubInSizes = 2.0;
// The vertical position that puts the text above the line.
constexpr int kTextAbove = 1;

// Angle in radians from the x axis. A negative radius would land on the far side of c, so callers
// that subtract lengths from a radius rely on it staying positive.
VessaPoint Towards(const VessaPoint& c, double radius, double angle) {
  return {c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
}

// True when the direction of p from centre lies on the arc from start through sweep >= 0.
bool WithinSweep(double angle, double start, double sweep) {
  // The wrapped angle lies in [start, start + 2 pi), so a direction a hair before start comes out
  // near start + 2 pi. The second test in the return accepts it, and without it rounding could
  // push the arc's own start off the arc.
  const double slack = kDimZero;
  if (sweep >= kDimTwoPi - slack) return true;
  const double a = AngularDimWrapFrom(angle, start);
  return a <= start + sweep + slack || a >= start + kDimTwoPi - slack;
}

// Distance of p from the arc about centre from start through sweep >= 0.
double DistanceToArc(const VessaPoint& p, const VessaPoint& centre, double radius, double start, double sweep) {
  // Inside the sweep the nearest arc point lies on the same ray, so the radial difference is the
  // distance. Elsewhere the nearer end counts: for radius 10 from 0 to pi/2 about the origin, the
  // point (0, -5) is 11.18 away from (10, 0), not 5.
  if (WithinSweep(AngularDimDirection(centre, p), start, sweep)) return std::fabs(DimDistance(centre, p) - radius);
  return std::min(DimDistance(p, Towards(centre, radius, start)),
                  DimDistance(p, Towards(centre, radius, start + sweep)));
}

// Both ArcLengthDimRoomOf and SetGapAngles ask this, and they must agree: such a text takes no
// room on the arc and cuts no gap in it.
bool TextAboveAndAligned(const LinearDimStyleValues& style) {
  return style.verticalPosition == kTextAbove && style.alignment == kTextAligned;
}

}  // namespace

// Uses the measured arc's radius rather than arcRadius, so dragging the dimension arc leaves the
// value alone: radius 10 from 0 to 1.5 rad gives 15.
double annotation::ArcLengthDimValue(const ArcLengthDimGeometry& g) { return (g.endAngle - g.startAngle) * g.radius; }

VessaPoint annotation::ArcLengthDimArcPoint(const ArcLengthDimGeometry& g, double angle) {
  return Towards(g.centre, g.arcRadius, angle);
}
// The definition points ride on radius and the arc points on arcRadius, so PlaceArcLengthDimArc
// moves the latter and leaves these where they are.
VessaPoint annotation::ArcLengthDimDefPoint1(const ArcLengthDimGeometry& g) {
  return Towards(g.centre, g.radius, g.startAngle);
}
VessaPoint annotation::ArcLengthDimDefPoint2(const ArcLengthDimGeometry& g) {
  return Towards(g.centre, g.radius, g.endAngle);
}
VessaPoint annotation::ArcLengthDimArcStart(const ArcLengthDimGeometry& g) {
  return ArcLengthDimArcPoint(g, g.startAngle);
}
VessaPoint annotation::ArcLengthDimArcEnd(const ArcLengthDimGeometry& g) { return ArcLengthDimArcPoint(g, g.endAngle); }
VessaPoint annotation::ArcLengthDimArcGrip(const ArcLengthDimGeometry& g) {
  return ArcLengthDimArcPoint(g, g.startAngle + (g.endAngle - g.startAngle) / 3.0);
}

// The text keeps the picked point even when the arc radius is held at its lower bound. The angles
// are not touched, so only the distance of p from the centre shapes the arc. With radius 8 the
// bound is 1: a pick 0.5 from the centre gives arcRadius 1, a pick at 12 gives 12.
void annotation::PlaceArcLengthDimArc(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, const VessaPoint& p) {
  g.reserved = {};
  if (style.userPlacedText) {
    g.textPosition = p;
    g.textPlaced = 1;
  }
  const double bound = g.radius * kArcLengthDimMinArcShare;
  const double distance = DimDistance(g.centre, p);
  g.arcRadius = distance > bound ? distance : bound;
}

VessaCurvePtr annotation::ArcLengthDimPath(const ArcLengthDimGeometry& g) {
  const VessaPoint d1 = ArcLengthDimDefPoint1(g), d2 = ArcLengthDimDefPoint2(g);
  const VessaPoint s = ArcLengthDimArcStart(g), e = ArcLengthDimArcEnd(g);
  VessaCurve* path = VessaCurveNewPathAtPoint(d1);
  if (!path) return nullptr;
  // An append hands back the path to go on with. On null the earlier pointer is kept, so the curve
  // lacks that piece but is still returned.
  auto grow = [&path](VessaCurve* grown) {
    if (grown) path = grown;
  };
  if (DimManhattan(d1, s) > kDimZero) grow(VessaCurvePathLineTo(path, s));
  const double sweep = g.endAngle - g.startAngle;
  // An arc without length, or whose ends coincide, is left out, because its start, middle and end
  // points would not fix a circle.
  if (std::fabs(sweep) * g.arcRadius > kDimZero && DimManhattan(s, e) > kDimZero)
    grow(VessaCurvePathArcTo(path, ArcLengthDimArcPoint(g, g.startAngle + sweep / 2), e));
  if (DimManhattan(e, d2) > kDimZero) grow(VessaCurvePathLineTo(path, d2));
  VessaCurveUpdateExtents(path);
  return VessaCurvePtr(path);
}

// The diagonal bounds the text at whatever rotation it ends up with, so the fit can be decided
// before the rotation is final. A 3 x 4 text needs 5, and arrow size 2.5 at scale 1 needs 10. The
// available length is taken on the dimension arc, so a larger arcRadius gives more room.
ArcLengthDimRoom annotation::ArcLengthDimRoomOf(const ArcLengthDimGeometry& g, const LinearDimStyleValues& style,
                                                double width, double height) {
  ArcLengthDimRoom room;
  room.arrows = kArrowRoomInSizes * style.arrowSize * style.overallScale;
  room.text = TextAboveAndAligned(style) ? 0.0 : std::hypot(width, height);
  room.available = (g.endAngle - g.startAngle) * g.arcRadius;
  return room;
}

DimFit annotation::ArcLengthDimFit(const ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width,
                                   double height) {
  const ArcLengthDimRoom room = ArcLengthDimRoomOf(g, style, width, height);
  constexpr int kFitArrowsOnly = 4;
  // Arrow room equal to the arc length still fits: with room 10, an arc of 10 keeps the arrowheads
  // inside and one of 9.9 sends them out.
  if (g.textPlaced || style.fitMode == kFitArrowsOnly) return DimFit{!(room.arrows > room.available), true};
  return LinearDimFit(style.fitMode, room.text, room.arrows, room.available);
}

namespace {

// Step by step of the regeneration, each on the geometry as the steps before left it.
void SetTextRotation(ArcLengthDimGeometry& g, const LinearDimStyleValues& style) {
  // A fixed rotation wins over everything, and the positions over an extension line come before
  // the horizontal alignment. A text that is neither horizontal nor placed keeps its old rotation
  // here; LayoutArcLengthDim turns it once its position is known.
  if (g.textRotationFixed) return;
  if (style.horizontalPosition == kTextOverExt1) {
    g.textRotation = g.startAngle;
  } else if (style.horizontalPosition == kTextOverExt2) {
    g.textRotation = g.endAngle;
  } else if (style.alignment == kTextHorizontal) {
    g.textRotation = 0.0;
  } else if (g.textPlaced) {
    g.textRotation = AngularDimDirection(g.centre, g.textPosition) + kDimHalfPi;  // tangent to the arc
  }
}

void PlaceTextInside(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                     const VessaPoint& middle) {
  const double s = style.overallScale;
  // Distance from the centre to the middle of a text standing over an extension line. With
  // arcRadius 10, gap 1, extension 2, scale 1 and width 6 it is 16, so a text lying along that
  // line covers 13 to 19.
  const double beside = g.arcRadius + (style.textGap + style.extensionBeyond) * s + width / 2;
  switch (style.horizontalPosition) {
    case kTextCentred:
    case kTextNextToExt1:
    case kTextNextToExt2:
      g.textPosition = middle;
      break;
    case kTextOverExt1:
      g.textPosition = Towards(g.centre, beside, g.startAngle);
      break;
    case kTextOverExt2:
      g.textPosition = Towards(g.centre, beside, g.endAngle);
      break;
    default:
      break;
  }
  if (style.verticalPosition != 0) {
    // Half the text's height across its baseline, always upwards.
    const double up = g.textRotation + kDimHalfPi;
    g.textPosition.x += height / 2 * std::cos(up);
    g.textPosition.y += std::fabs(height / 2 * std::sin(up));
  }
}

// Other values of textMovement leave position and rotation as they are.
void PlaceTextOutside(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, const ArcLengthDimRoom& room,
                      const DimFit& fit, double middleAngle) {
  const double gap = style.textGap * style.overallScale;
  constexpr int kMoveAlongArc = 0, kMoveOffArc = 1;
  if (style.textMovement == kMoveOffArc) {
    // Half the diagonal plus the gap keeps the text clear of the arc at any rotation: arcRadius
    // 10, gap 1 and diagonal 5 put its middle at 13.5.
    g.textPosition = Towards(g.centre, g.arcRadius + gap + room.text / 2, middleAngle);
  } else if (style.textMovement == kMoveAlongArc) {
    double along = gap + room.text / 2;
    // Half the arrow room is two arrow sizes, the length of the stub SetGapAngles adds, so the
    // text starts beyond the stub. Changing kArrowRoomInSizes or kStubInSizes alone would break
    // this match.
    if (!fit.arrowsInside && !style.suppressOutsideArrowheads) along += room.arrows / 2;
    // A length along the arc becomes an angle by dividing by the radius: 8.5 on radius 20 is 0.425
    // rad past the end. A vanishing radius is caught first to avoid the division by zero.
    const double angle = g.arcRadius <= kDimZero ? g.endAngle : g.endAngle + along / g.arcRadius;
    g.textPosition = ArcLengthDimArcPoint(g, angle);
    if (!g.textRotationFixed) g.textRotation = 0.0;
  }
}

void SetGapAngles(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, const DimFit& fit, const DimBox& box) {
  g.gapStart = g.gapEnd = 0.0;
  const double sweep = g.endAngle - g.startAngle;
  if (fit.arrowsInside) {
    const auto hits = DimArcBoxCrossings(g.centre, g.arcRadius, g.startAngle, sweep, box);
    // The gap needs one entry and one exit. With any other number of crossings both angles stay 0
    // and the arc is drawn whole.
    if (hits.size() == 2) {
      // Both directions are brought into the turn that begins at startAngle, so that they compare
      // with the arc's angles and sort along it. For an arc from 3 to 4 rad, a direction of -2.98
      // becomes 3.30.
      const double a = AngularDimWrapFrom(AngularDimDirection(g.centre, hits[0]), g.startAngle);
      const double b = AngularDimWrapFrom(AngularDimDirection(g.centre, hits[1]), g.startAngle);
      g.gapStart = std::min(a, b);
      g.gapEnd = std::max(a, b);
    }
  } else if (!style.suppressOutsideArrowheads && g.arcRadius > kDimZero) {
    // Two arrow sizes as an angle: size 2.5 at scale 1 on radius 20 gives 0.25 rad, so an arc from
    // 0 to 1 gets the outer ends -0.25 and 1.25.
    const double stub = kStubInSizes * style.arrowSize * style.overallScale / g.arcRadius;
    g.gapStart = g.startAngle - stub;
    g.gapEnd = g.endAngle + stub;
  }
  // Comes last because it overrides the angles set above.
  if (TextAboveAndAligned(style)) g.gapStart = g.gapEnd = 0.0;
}

void SetLeader(ArcLengthDimGeometry& g, const DimFit& fit, const DimBox& box, const VessaPoint& middle,
               double hitTolerance) {
  // Equal ends mean no leader, so each early return below leaves the dimension without one.
  g.leaderStart = g.leaderEnd = VessaPoint{0.0, 0.0};
  const double sweep = g.endAngle - g.startAngle;
  const VessaPoint t = g.textPosition;
  if (!DimArcBoxCrossings(g.centre, g.arcRadius, g.startAngle, sweep, box).empty()) return;
  // DistanceToArc needs a sweep of at least 0, so a negative one is measured from its other end:
  // from 2 to 1 rad becomes start 1, sweep 1.
  const double from = sweep < 0 ? g.endAngle : g.startAngle;
  if (DistanceToArc(t, g.centre, g.arcRadius, from, std::fabs(sweep)) <= hitTolerance) return;
  const VessaPoint s = fit.arrowsInside ? ArcLengthDimArcStart(g) : ArcLengthDimArcPoint(g, g.gapStart);
  const VessaPoint e = fit.arrowsInside ? ArcLengthDimArcEnd(g) : ArcLengthDimArcPoint(g, g.gapEnd);
  // The leader starts at the middle when the text is nearer to it than s is, otherwise at the
  // nearer of s and e, with e taking a tie. For radius 10 from 0 to pi/2 with arrowheads inside, s
  // is 7.65 from the middle: a text at (12, 12), 6.97 away, starts there, while one at (20, 2)
  // starts at s.
  VessaPoint start = e;
  if (DimDistance(t, middle) < DimDistance(s, middle))
    start = middle;
  else if (DimDistance(t, s) < DimDistance(t, e))
    start = s;
  const auto hits = DimSegmentBoxCrossings(start, t, box);
  g.leaderStart = start;
  // The leader stops at the text box instead of running to the text position. Without a crossing
  // it shrinks to a point and is not drawn.
  g.leaderEnd = hits.empty() ? start : hits.front();
}

}  // namespace

// The order matters: the position depends on the fit, the box on the final position and rotation,
// and the leader on the box and the gap angles. A placed text keeps its position, and only its
// rotation, gap and leader are worked out again.
void annotation::LayoutArcLengthDim(ArcLengthDimGeometry& g, const LinearDimStyleValues& style, double width,
                                    double height, double hitTolerance) {
  SetTextRotation(g, style);
  const ArcLengthDimRoom room = ArcLengthDimRoomOf(g, style, width, height);
  const DimFit fit = ArcLengthDimFit(g, style, width, height);
  const double middleAngle = g.startAngle + (g.endAngle - g.startAngle) / 2;
  const VessaPoint middle = ArcLengthDimArcPoint(g, middleAngle);
  if (!g.textPlaced) {
    if (fit.textInside)
      PlaceTextInside(g, style, width, height, middle);
    else
      PlaceTextOutside(g, style, room, fit, middleAngle);
    // The tangent can be taken only now, since it comes from the position just found.
    if (style.alignment != kTextHorizontal && !g.textRotationFixed)
      g.textRotation = AngularDimDirection(g.centre, g.textPosition) + kDimHalfPi;
  }
  // Has to precede the box, which must be built with the rotation the text is drawn with.
  g.textRotation = DimWrapIntoRange(g.textRotation, -kDimHalfPi, kDimHalfPi);
  const DimBox box = MakeDimTextBox(g.textPosition, width, height, style.textGap * style.overallScale, g.textRotation);
  SetGapAngles(g, style, fit, box);
  SetLeader(g, fit, box, middle, hitTolerance);
}

std::vector<ArcLengthDimPiece> annotation::ArcLengthDimLinePieces(const ArcLengthDimGeometry& g,
                                                                  const LinearDimStyleValues& style) {
  std::vector<ArcLengthDimPiece> out;
  auto arc = [&](double start, double sweep) {
    ArcLengthDimPiece piece;
    piece.centre = g.centre;
    piece.radius = g.arcRadius;
    piece.start = start;
    piece.sweep = sweep;
    out.push_back(piece);
  };
  if (std::fabs(g.gapStart - g.gapEnd) < kDimZero) {
    arc(g.startAngle, g.endAngle - g.startAngle);
  } else {
    const double ext = style.dimLineExtension;
    const double past = g.arcRadius > kDimZero ? ext * style.overallScale / g.arcRadius : 0.0;
    double a1 = g.startAngle, a2 = g.endAngle;
    // A tick end runs on past the extension line, away from the piece's other end. With arc 0 to
    // 1, gap 0.4 to 0.6 and past 0.1, the pieces are -0.1 to 0.4 and 0.6 to 1.1. With stub ends
    // -0.25 and 1.25 the run goes inwards instead, to 0.1 and 0.9, and both sweeps are -0.35.
    if (ext > 0 && IsTickArrowheadKind(style.arrowhead1)) a1 = g.gapStart > g.startAngle ? a1 - past : a1 + past;
    if (ext > 0 && IsTickArrowheadKind(style.arrowhead2)) a2 = g.gapEnd <= g.endAngle ? a2 + past : a2 - past;
    if (!style.suppressDimLine1) arc(a1, g.gapStart - a1);
    if (!style.suppressDimLine2) arc(g.gapEnd, a2 - g.gapEnd);
  }
  if (DimManhattan(g.leaderStart, g.leaderEnd) > kDimZero) {
    if (std::fabs(DimDistance(g.centre, g.textPosition) - g.arcRadius) < kDimZero) {
      // A text on the dimension arc's circle is reached along the circle, the short way round.
      const double a = AngularDimDirection(g.centre, g.leaderStart);
      double sweep = AngularDimWrapFrom(AngularDimDirection(g.centre, g.leaderEnd), a) - a;
      // The wrapped sweep lies in [0, 2 pi); past half a turn the other way is shorter: 5.8
      // becomes -0.48.
      if (sweep > kDimPi) sweep -= kDimTwoPi;
      arc(a, sweep);
    } else {
      ArcLengthDimPiece line;
      line.arc = false;
      line.a = g.leaderStart;
      line.b = g.leaderEnd;
      out.push_back(line);
    }
  }
  return out;
}

std::array<std::optional<DimSegment>, 2> annotation::ArcLengthDimExtensionSegments(const ArcLengthDimGeometry& g,
                                                                                   const LinearDimStyleValues& style) {
  const double s = style.overallScale;
  const bool outwards = g.arcRadius > g.radius;
  // The sign turns every length below towards or away from the centre. With radius 10, offset 1,
  // extension 2 and scale 1, a dimension arc at 15 gives a line from 11 to 17, and one at 6 gives
  // 9 to 4. A fixed length replaces the offset and is measured back from the dimension arc: length
  // 3 starts the first line at 12.
  const double sign = outwards ? 1.0 : -1.0;
  double inner = g.radius, outer = g.arcRadius;
  if (style.extensionBeyond > 0) outer = g.arcRadius + sign * style.extensionBeyond * s;
  if (style.fixedExtension)
    inner = g.arcRadius - sign * style.fixedExtensionLength * s;
  else if (style.extensionOffset > 0)
    inner = g.radius + sign * style.extensionOffset * s;
  std::array<std::optional<DimSegment>, 2> out;
  if (!style.suppressExtLine1)
    out[0] = DimSegment{Towards(g.centre, inner, g.startAngle), Towards(g.centre, outer, g.startAngle)};
  if (!style.suppressExtLine2)
    out[1] = DimSegment{Towards(g.centre, inner, g.endAngle), Towards(g.centre, outer, g.endAngle)};
  return out;
}
