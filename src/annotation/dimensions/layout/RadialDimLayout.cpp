// Radius and diameter dimension layout: the ray points, the text point of a new dimension, text
// rotation and position around the text point, the connecting line to the text box, the
// dimension line, the centre mark and the arrowhead direction.
#include "annotation/dimensions/layout/RadialDimLayout.h"

#include <cmath>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/styles/StileQuota.h"

using namespace annotation;

namespace {

// The diameter mark, U+00D8 in the UTF-8 the program keeps its texts in.
constexpr const char* kDiameterMark = "\xC3\x98";
constexpr const char* kRadiusMark = "R";

bool TextPointInside(const RadialDimGeometry& g) { return g.textDistance < g.radius; }

}  // namespace

VessaPoint annotation::RadialDimRayPoint(const VessaPoint& centre, double distance, double angle) {
  return {centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle)};
}

VessaPoint annotation::RadialDimArrowPoint(const RadialDimGeometry& g) {
  return RadialDimRayPoint(g.centre, g.radius, g.angle);
}

VessaPoint annotation::RadialDimTextPoint(const RadialDimGeometry& g) {
  return RadialDimRayPoint(g.centre, g.textDistance, g.angle);
}

double annotation::RadialDimValue(const RadialDimGeometry& g) { return g.diameter == 1 ? 2.0 * g.radius : g.radius; }

std::string annotation::RadialDimKindText(const RadialDimGeometry& g) {
  return g.diameter == 1 ? kDiameterMark : kRadiusMark;
}

VessaPoint annotation::RadialDimCreationTextPoint(const VessaPoint& centre, const VessaPoint& circlePoint,
                                                  const VessaPoint& textPosition) {
  // The radial line y = centre.y + t * dy meets the horizontal y = textPosition.y where
  // t = (textPosition.y - centre.y) / dy; a radial line without rise never does.
  const double dx = circlePoint.x - centre.x, dy = circlePoint.y - centre.y;
  if (std::fabs(dy) <= kDimZero) return DimMid(circlePoint, textPosition);
  const double t = (textPosition.y - centre.y) / dy;
  const VessaPoint crossing{centre.x + t * dx, textPosition.y};
  // A radial line that rises only a little meets that horizontal far beyond the text, and the
  // line would run across the drawing to it: a crossing farther from the text than the centre is
  // gives way to the point of the radial line at the text's distance, on the text's side.
  const double reach = DimDistance(centre, textPosition);
  if (DimDistance(crossing, textPosition) <= reach) return crossing;
  const double length = std::hypot(dx, dy);
  const double side = (textPosition.x - centre.x) * dx + (textPosition.y - centre.y) * dy < 0.0 ? -1.0 : 1.0;
  return {centre.x + side * reach * dx / length, centre.y + side * reach * dy / length};
}

void annotation::SetRadialDimTextPoint(RadialDimGeometry& g, const RadialDimStyleValues& style, const VessaPoint& p) {
  g.reserved = {};
  if (style.userPlacedText && !g.textPlaced) {
    g.textPosition = p;
    g.textPlaced = 1;
  }
  g.textDistance = DimDistance(g.centre, p);
  g.angle = std::atan2(p.y - g.centre.y, p.x - g.centre.x);
}

void annotation::LayoutRadialDim(RadialDimGeometry& g, const RadialDimStyleValues& style, double width, double height) {
  const double sc = style.overallScale;
  const double gap = style.textGap * sc;
  const bool inside = TextPointInside(g);
  if (!g.textRotationFixed) {
    // Aligned always (1), or only while the text point lies inside the circle (2).
    const bool horizontal = style.alignment == kTextHorizontal || (!inside && style.alignment != kTextAligned);
    g.textRotation = horizontal ? 0.0 : g.angle;
  }
  g.textRotation = DimWrapIntoRange(g.textRotation, -kDimHalfPi, kDimHalfPi);

  const VessaPoint t = RadialDimTextPoint(g);
  if (!g.textPlaced) {
    const double along = gap + width / 2;
    if (inside) {
      g.textPosition = RadialDimRayPoint(t, along, g.angle + kDimPi);
    } else if (style.alignment == kTextAligned) {
      g.textPosition = RadialDimRayPoint(t, along, g.angle);
    } else {
      // Horizontal text beside the text point, clear of the arrowhead. Straight above or below
      // the centre counts as left: the text point comes from cos(angle), which misses an exact
      // zero there by a rounding error, so the comparison allows for it.
      const double d = (2 * style.arrowSize + style.textGap) * sc + width / 2;
      g.textPosition = {t.x - g.centre.x > kDimZero ? t.x + d : t.x - d, t.y};
    }
    if (style.verticalPosition > 0)
      g.textPosition = RadialDimRayPoint(g.textPosition, gap + height / 2, g.textRotation + kDimHalfPi);
  }

  g.textPoint = t;
  const DimBox box = MakeDimTextBox(g.textPosition, width, height, gap, g.textRotation);
  const auto hits = DimSegmentBoxCrossings(t, g.textPosition, box);
  g.leaderEnd = hits.empty() ? t : hits.front();
}

std::vector<DimSegment> annotation::RadialDimLineSegments(const RadialDimGeometry& g) {
  std::vector<DimSegment> out{{RadialDimArrowPoint(g), RadialDimTextPoint(g)}};
  if (DimManhattan(g.textPoint, g.leaderEnd) > kDimZero) out.push_back({g.textPoint, g.leaderEnd});
  return out;
}

std::vector<DimSegment> annotation::DimCentreMarkSegments(const VessaPoint& c, double r, int kind, double s) {
  std::vector<DimSegment> out;
  if (kind != kCentreMarkMark && kind != kCentreMarkLines) return out;
  if (kind == kCentreMarkLines) {
    const double outer = r + s, inner = 2 * s;
    out.push_back({{c.x - outer, c.y}, {c.x - inner, c.y}});
    out.push_back({{c.x + outer, c.y}, {c.x + inner, c.y}});
    out.push_back({{c.x, c.y - outer}, {c.x, c.y - inner}});
    out.push_back({{c.x, c.y + outer}, {c.x, c.y + inner}});
  }
  out.push_back({{c.x - s, c.y}, {c.x + s, c.y}});
  out.push_back({{c.x, c.y - s}, {c.x, c.y + s}});
  return out;
}

DimArrowheadPlace annotation::RadialDimArrowhead(const RadialDimGeometry& g, int kind) {
  return {kind, RadialDimArrowPoint(g), TextPointInside(g) ? g.angle : g.angle + kDimPi};
}
