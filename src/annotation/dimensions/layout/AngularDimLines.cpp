// What an angular dimension's display draws, over plain points: the pieces of the dimension arc
// (whole, or up to the text's gap, or the outside stubs, with the run past tick ends) and the
// leader, the two extension lines along the angle's sides, and the arrowheads at the arc's ends.
#include <cmath>

#include "annotation/dimensions/layout/AngularDimLayout.h"

using namespace annotation;

namespace {

bool LimitsEqual(const AngularDimGeometry& g) { return std::fabs(g.limit1 - g.limit2) < kDimZero; }

AngularDimPiece Arc(double start, double sweep) {
  AngularDimPiece piece;
  piece.start = start;
  piece.sweep = sweep;
  return piece;
}

// The leader: along the circle when it ends on it (the shorter way round), else straight.
std::optional<AngularDimPiece> LeaderPiece(const AngularDimGeometry& g) {
  if (DimManhattan(g.leaderStart, g.leaderEnd) <= kDimZero) return std::nullopt;
  if (std::fabs(DimDistance(g.centre, g.leaderEnd) - g.radius) < kDimZero) {
    const double from = AngularDimDirection(g.centre, g.leaderStart);
    double sweep = AngularDimWrapFrom(AngularDimDirection(g.centre, g.leaderEnd), from) - from;
    if (sweep > kDimPi) sweep -= kDimTwoPi;
    return Arc(from, sweep);
  }
  AngularDimPiece line;
  line.arc = false;
  line.a = g.leaderStart;
  line.b = g.leaderEnd;
  return line;
}

// Inner radius where an extension line starts and outer radius where it ends, for the extension
// point at distance d from the centre; behind tells that the point lies beyond the vertex.
struct ExtensionRadii {
  double inner;
  double outer;
};
ExtensionRadii Extension(const AngularDimGeometry& g, const LinearDimStyleValues& style, double d, bool behind) {
  const double scale = style.overallScale;
  ExtensionRadii r{d, g.radius};
  if (style.extensionBeyond > 0) {
    const double x = scale * style.extensionBeyond;
    r.outer = g.radius > d || behind ? g.radius + x : g.radius - x;
  }
  if (style.fixedExtension) {
    const double f = scale * style.fixedExtensionLength;
    r.inner = g.radius > d ? g.radius - f : g.radius + f;
  } else if (style.extensionOffset > 0) {
    const double offset = scale * style.extensionOffset;
    r.inner = behind ? offset : d + offset;
  }
  return r;
}

std::optional<DimSegment> ExtensionLine(const AngularDimGeometry& g, const LinearDimStyleValues& style,
                                        const VessaPoint& extPoint, const VessaPoint& arcEnd, double angle,
                                        bool suppressed) {
  if (suppressed || DimManhattan(arcEnd, extPoint) <= kDimZero) return std::nullopt;
  const double d = DimDistance(extPoint, g.centre);
  const double turn = AngularDimWrapFrom(AngularDimDirection(g.centre, extPoint) - angle, -kDimPi);
  const bool behind = std::fabs(std::fabs(turn) - kDimPi) < kDimZero;
  const ExtensionRadii r = Extension(g, style, d, behind);
  const VessaPoint dir{std::cos(angle), std::sin(angle)};
  return DimSegment{DimAt(g.centre, dir, r.inner), DimAt(g.centre, dir, r.outer)};
}

}  // namespace

std::vector<AngularDimPiece> annotation::AngularDimLinePieces(const AngularDimGeometry& g,
                                                              const LinearDimStyleValues& style) {
  std::vector<AngularDimPiece> pieces;
  if (LimitsEqual(g)) {
    pieces.push_back(Arc(g.startAngle, g.endAngle - g.startAngle));
  } else {
    const double run = g.radius > kDimZero ? style.overallScale * style.dimLineExtension / g.radius : 0.0;
    double b1 = g.startAngle, b2 = g.endAngle;
    if (IsTickArrowheadKind(style.arrowhead1) && style.dimLineExtension > 0)
      b1 = g.limit1 > g.startAngle ? g.startAngle - run : g.startAngle + run;
    if (IsTickArrowheadKind(style.arrowhead2) && style.dimLineExtension > 0)
      b2 = g.limit2 > g.endAngle ? g.endAngle - run : g.endAngle + run;
    if (!style.suppressDimLine1) pieces.push_back(Arc(b1, g.limit1 - b1));
    if (!style.suppressDimLine2) pieces.push_back(Arc(b2, g.limit2 - b2));
  }
  if (const auto leader = LeaderPiece(g)) pieces.push_back(*leader);
  return pieces;
}

std::array<std::optional<DimSegment>, 2> annotation::AngularDimExtensionSegments(const AngularDimGeometry& g,
                                                                                 const LinearDimStyleValues& style) {
  return {ExtensionLine(g, style, AngularDimExtPoint1(g), AngularDimArcStart(g), g.startAngle, style.suppressExtLine1),
          ExtensionLine(g, style, AngularDimExtPoint2(g), AngularDimArcEnd(g), g.endAngle, style.suppressExtLine2)};
}

std::array<std::optional<DimArcArrowhead>, 2> annotation::AngularDimArrowheads(const AngularDimGeometry& g,
                                                                               const LinearDimStyleValues& style,
                                                                               const DimFit& fit) {
  std::array<std::optional<DimArcArrowhead>, 2> out;
  if (style.suppressOutsideArrowheads && !fit.arrowsInside) return out;
  const double size = style.overallScale * style.arrowSize;
  // The tip sits on the arc end and the head leans in by half its size along the curve.
  const double lean = g.radius > kDimZero ? size / g.radius / 2 : 0.0;
  const bool equal = LimitsEqual(g);
  if (!style.suppressDimLine1) {
    const double s = g.startAngle;
    const double angle = equal || g.limit1 >= s ? s - kDimHalfPi + lean : s + kDimHalfPi - lean;
    out[0] = DimArcArrowhead{style.arrowhead1, AngularDimArcStart(g), angle};
  }
  if (!style.suppressDimLine2) {
    const double e = g.endAngle;
    const double angle = equal || g.limit2 < e ? e + kDimHalfPi - lean : e - kDimHalfPi + lean;
    out[1] = DimArcArrowhead{style.arrowhead2, AngularDimArcEnd(g), angle};
  }
  return out;
}
