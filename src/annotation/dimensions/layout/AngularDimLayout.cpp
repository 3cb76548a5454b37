// Angular dimension regeneration over plain points: the text rotation, the fit of text and
// arrowheads on the arc, where the text goes, the rotation kept readable, the gap the text cuts
// into the arc or the stubs beyond its ends, and the leader to a text off the arc.
#include <algorithm>
#include <cmath>

#include "annotation/dimensions/layout/AngularDimLayout.h"
#include "annotation/dimensions/styles/StileQuota.h"

using namespace annotation;

namespace {

// Room for the two arrowheads: this many arrow sizes along the arc.
constexpr double kArrowRoomSizes = 4.0;
// An outside stub runs this many arrow sizes past each end of the arc.
constexpr double kStubSizes = 2.0;
// The fit rule of a text the user placed: it stays where it is, only the arrowheads may go out.
constexpr int kFitKeepTextInside = 4;
// Discriminants this small (relative to the squared radius) are a tangent: one touching point.
constexpr double kTangentFraction = 1e-12;

// Expects sweep >= 0. The angle is measured from start in [0, 2 pi), so one a hair before start
// comes out near 2 pi; the second test accepts it as lying on the start.
bool OnArcAngle(double angle, double start, double sweep) {
  const double along = AngularDimWrapFrom(angle, start) - start;
  return along <= sweep + kDimZero || along >= kDimTwoPi - kDimZero;
}

// Distance from p to the arc about centre from start through sweep.
double DistanceToArc(const VessaPoint& p, const VessaPoint& centre, double radius, double start, double sweep) {
  // Within the arc's span the nearest point lies on the ray from the centre through p, so the
  // radial difference is the distance; outside it the nearer end is.
  if (OnArcAngle(AngularDimDirection(centre, p), start, sweep)) return std::fabs(DimDistance(centre, p) - radius);
  const VessaPoint a{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
  const VessaPoint b{centre.x + radius * std::cos(start + sweep), centre.y + radius * std::sin(start + sweep)};
  return std::min(DimDistance(p, a), DimDistance(p, b));
}

// Reads the text position and rotation from g, so both must be final before the box is built. The
// scaled text gap is its margin.
DimBox TextBoxOf(const AngularDimGeometry& g, const LinearDimStyleValues& style, double width, double height) {
  return MakeDimTextBox(g.textPosition, width, height, style.overallScale * style.textGap, g.textRotation);
}

// Such a text claims no room along the arc in the fit and cuts no gap into it.
bool TextOnArc(const LinearDimStyleValues& style) { return style.verticalPosition == 1 && style.alignment == 1; }

// Rotation before the text is placed (the horizontal position and alignment decide).
void PresetRotation(AngularDimGeometry& g, const LinearDimStyleValues& style) {
  if (g.textRotationFixed) return;
  if (style.horizontalPosition == kTextOverExt1) {
    g.textRotation = g.startAngle;
  } else if (style.horizontalPosition == kTextOverExt2) {
    g.textRotation = g.endAngle;
  } else if (style.alignment == 0) {
    g.textRotation = 0;
  } else if (g.textPlaced) {
    // The tangent at the text: the ray from the centre plus a quarter turn. LayoutAngularDim later
    // brings it into the readable half turn.
    g.textRotation = AngularDimDirection(g.centre, g.textPosition) + kDimHalfPi;
  }
}

// Runs only for a text the user has not placed. With the text outside and a textMovement other
// than 0 or 1, the position stays as it came in.
void PlaceText(AngularDimGeometry& g, const LinearDimStyleValues& style, const DimFit& fit, double width, double height,
               double textRoom, double arrowRoom) {
  const double scale = style.overallScale;
  const double middle = g.startAngle + (g.endAngle - g.startAngle) / 2;
  auto along = [&g](double angle, double distance) {
    return VessaPoint{g.centre.x + distance * std::cos(angle), g.centre.y + distance * std::sin(angle)};
  };
  if (fit.textInside) {
    // Distance from the arc out to the text's middle. With scale 1, gap 1, extension 2 and width
    // 10 it is 1 + 2 + 5 = 8.
    const double beside = scale * (style.textGap + style.extensionBeyond) + width / 2;
    if (style.horizontalPosition >= 0 && style.horizontalPosition < kTextOverExt1) {
      g.textPosition = AngularDimArcPoint(g, middle);
    } else if (style.horizontalPosition == kTextOverExt1) {
      g.textPosition = along(g.startAngle, g.radius + beside);
    } else if (style.horizontalPosition == kTextOverExt2) {
      g.textPosition = along(g.endAngle, g.radius + beside);
    }
    if (style.verticalPosition != 0) {
      // Lifted by half the block across the preset rotation, always upward.
      g.textPosition.x += std::cos(g.textRotation + kDimHalfPi) * height / 2;
      g.textPosition.y += std::fabs(std::sin(g.textRotation + kDimHalfPi) * height / 2);
    }
  } else if (style.textMovement == 0) {
    // Length along the arc from its end to the text's middle. Half the arrow room equals one
    // outside stub, so the text starts beyond it. With scale 1, gap 1, text room 20 and arrow size
    // 3, d = 1 + 10 + 6 = 17; at radius 50 that is 0.34 radians past the end.
    double d = scale * style.textGap + textRoom / 2;
    if (!fit.arrowsInside && !style.suppressOutsideArrowheads) d += arrowRoom / 2;
    const double angle = g.radius > kDimZero ? g.endAngle + d / g.radius : g.endAngle;
    g.textPosition = AngularDimArcPoint(g, angle);
    if (!g.textRotationFixed) g.textRotation = 0;
  } else if (style.textMovement == 1) {
    g.textPosition = along(middle, g.radius + scale * style.textGap + textRoom / 2);
  }
  // Must follow the placement, since the tangent depends on where the text ended up; it also
  // replaces the 0 set for an outside text.
  if (style.alignment != 0 && !g.textRotationFixed)
    g.textRotation = AngularDimDirection(g.centre, g.textPosition) + kDimHalfPi;
}

// The limits have two meanings: with arrowheads inside they bound the gap the text cuts, otherwise
// they are the outer ends of the stubs. Both 0 means neither exists.
void SetArcLimits(AngularDimGeometry& g, const LinearDimStyleValues& style, const DimFit& fit, const DimBox& box) {
  g.limit1 = g.limit2 = 0;
  if (fit.arrowsInside) {
    const auto hits = DimArcBoxCrossings(g.centre, g.radius, g.startAngle, g.endAngle - g.startAngle, box);
    if (hits.size() == 2) {
      // Wrapping from the start angle keeps the order right across the jump at pi. With start 3.0,
      // hits at 3.1 and -3.1 become 3.1 and 3.183; unwrapped, the smaller value would be the later
      // one.
      const double h1 = AngularDimWrapFrom(AngularDimDirection(g.centre, hits[0]), g.startAngle);
      const double h2 = AngularDimWrapFrom(AngularDimDirection(g.centre, hits[1]), g.startAngle);
      g.limit1 = std::min(h1, h2);
      g.limit2 = std::max(h1, h2);
    }
  } else if (!style.suppressOutsideArrowheads && g.radius > kDimZero) {
    const double stub = kStubSizes * style.overallScale * style.arrowSize / g.radius;
    g.limit1 = g.startAngle - stub;
    g.limit2 = g.endAngle + stub;
  }
  // Comes last so that it overrides whatever the branches above have set.
  if (TextOnArc(style)) g.limit1 = g.limit2 = 0;
}

// Equal start and end points mean no leader. SetArcLimits must have run, as the stub ends are read
// from the limits when the arrowheads are outside.
void SetLeader(AngularDimGeometry& g, const DimFit& fit, const DimBox& box, double hitTolerance) {
  g.leaderStart = g.leaderEnd = VessaPoint{0.0, 0.0};
  const double sweep = g.endAngle - g.startAngle;
  const VessaPoint t = g.textPosition;
  if (!DimArcBoxCrossings(g.centre, g.radius, g.startAngle, sweep, box).empty()) return;
  if (DistanceToArc(t, g.centre, g.radius, g.startAngle, sweep) <= hitTolerance) return;
  const VessaPoint m = AngularDimArcPoint(g, g.startAngle + sweep / 2);
  const VessaPoint a1 = fit.arrowsInside ? AngularDimArcStart(g) : AngularDimArcPoint(g, g.limit1);
  const VessaPoint a2 = fit.arrowsInside ? AngularDimArcEnd(g) : AngularDimArcPoint(g, g.limit2);
  // The middle wins when the text is nearer to it than the first end is. At radius 10, a quarter
  // turn and arrowheads inside, that end is 7.65 away: a text 5 from the middle attaches there,
  // one 9 away goes to the nearer end.
  if (DimDistance(t, m) < DimDistance(a1, m))
    g.leaderStart = m;
  else
    g.leaderStart = DimDistance(a1, t) < DimDistance(a2, t) ? a1 : a2;
  const auto hits = DimSegmentBoxCrossings(g.leaderStart, t, box);
  g.leaderEnd = hits.empty() ? g.leaderStart : hits.front();
}

}  // namespace

// Weighs arc length against the arrow room and the diagonal of the text, which bounds its extent
// at any rotation.
DimFit annotation::AngularDimFit(const AngularDimGeometry& g, const LinearDimStyleValues& style, double width,
                                 double height) {
  const double arrowRoom = style.overallScale * style.arrowSize * kArrowRoomSizes;
  const double textRoom = TextOnArc(style) ? 0.0 : std::hypot(width, height);
  const double arcLength = (g.endAngle - g.startAngle) * g.radius;
  DimFit fit{true, true};
  const bool tight = textRoom + arrowRoom > arcLength;
  switch (g.textPlaced ? kFitKeepTextInside : style.fitMode) {
    case 0:
      // Whichever of text and arrowheads needs more room keeps the inside when it alone fits.
      if (!tight) break;
      // With arrow room 12 and text room 20, an arc of 25 keeps the text and sends the arrowheads
      // out, an arc of 15 does the reverse, and an arc of 10 holds neither.
      if (textRoom > arrowRoom) {
        if (textRoom < arcLength)
          fit.arrowsInside = false;
        else if (arrowRoom < arcLength)
          fit.textInside = false;
        else
          fit = {false, false};
      } else if (arrowRoom < arcLength) {
        fit.textInside = false;
      } else if (textRoom < arcLength) {
        fit.arrowsInside = false;
      } else {
        fit = {false, false};
      }
      break;
    case 1:
      // When tight, one flag is false outright and the other holds only if the text alone fits, so
      // a very short arc clears both.
      if (tight) fit = {false, textRoom <= arcLength};
      break;
    case 2:
      if (tight) fit = {arrowRoom <= arcLength, false};
      break;
    case 3:
      if (tight) fit = {false, false};
      break;
    case kFitKeepTextInside:
      fit.arrowsInside = arrowRoom <= arcLength;
      break;
    default:
      break;
  }
  return fit;
}

// Each box side is written as a + t * d and put into the circle's equation, a quadratic in t. For
// radius 5 about (0, 0) and the side (3, 0) to (3, 8), t is -0.5 or 0.5; only 0.5 lies on the
// side, giving (3, 4).
std::vector<VessaPoint> annotation::DimArcBoxCrossings(const VessaPoint& centre, double radius, double start,
                                                       double sweep, const DimBox& box) {
  std::vector<VessaPoint> out;
  const std::array<VessaPoint, 5> outline = DimBoxOutline(box);
  auto add = [&](const VessaPoint& p) {
    if (!OnArcAngle(AngularDimDirection(centre, p), start, sweep)) return;
    // A corner on the arc is found by both sides meeting there, and a tangent gives the same root
    // twice; SetArcLimits counts the hits, so repeats must go.
    if (std::none_of(out.begin(), out.end(), [&](const VessaPoint& q) { return DimManhattan(p, q) <= kDimZero; }))
      out.push_back(p);
  };
  for (int i = 0; i < 4; ++i) {
    const VessaPoint a = outline[i], b = outline[i + 1];
    const VessaPoint d{b.x - a.x, b.y - a.y}, f{a.x - centre.x, a.y - centre.y};
    const double qa = d.x * d.x + d.y * d.y;
    // A side without length would divide by zero below.
    if (qa <= 0) continue;
    const double qb = 2 * (f.x * d.x + f.y * d.y), qc = f.x * f.x + f.y * f.y - radius * radius;
    double disc = qb * qb - 4 * qa * qc;
    if (disc < -kTangentFraction * qa * radius * radius) continue;
    // From here disc holds the square root. The threshold grows with qa and the squared radius, so
    // the tangent test does not depend on the drawing's scale.
    disc = disc <= kTangentFraction * qa * radius * radius ? 0.0 : std::sqrt(disc);
    for (const double t : {(-qb - disc) / (2 * qa), (-qb + disc) / (2 * qa)}) {
      if (t < -kDimZero || t > 1 + kDimZero) continue;
      add({a.x + t * d.x, a.y + t * d.y});
    }
  }
  return out;
}

// The order matters: the preset rotation feeds the placement, position and wrapped rotation feed
// the box, and the box feeds first the limits and then the leader.
void annotation::LayoutAngularDim(AngularDimGeometry& g, const LinearDimStyleValues& style, double width, double height,
                                  double hitTolerance) {
  PresetRotation(g, style);
  const double arrowRoom = style.overallScale * style.arrowSize * kArrowRoomSizes;
  const double textRoom = TextOnArc(style) ? 0.0 : std::hypot(width, height);
  const DimFit fit = AngularDimFit(g, style, width, height);
  if (!g.textPlaced) PlaceText(g, style, fit, width, height, textRoom, arrowRoom);
  g.textRotation = DimWrapIntoRange(g.textRotation, -kDimHalfPi, kDimHalfPi);
  const DimBox box = TextBoxOf(g, style, width, height);
  SetArcLimits(g, style, fit, box);
  SetLeader(g, fit, box, hitTolerance);
}
