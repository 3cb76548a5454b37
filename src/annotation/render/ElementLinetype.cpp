// An element's linetype display list: its dashes by element type (whole lines, circles, and path
// curves walked segment by segment so the pattern runs on across vertices), then the linetype's
// symbols placed along it every spacing, stretched with the pattern.
#include <algorithm>
#include <cmath>

#include "annotation/render/ElementPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/payloads/regions/RegionData.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// A full turn, the exclusive upper limit for symbol angles on a circle.
constexpr double kTwoPi = 6.283185307179586;
// Turns the direction of a radius into the tangent at its end.
constexpr double kHalfPi = 1.570796326794897;

// How a type lays its dashes and symbols: along its line, its circle, its region's loops, or a
// path curve (its own, or the display curve or outline built on demand); or not at all.
enum class PatternShape : std::uint8_t { kNone, kLine, kCircle, kRegion, kOwnPath, kShownPath };

// The defaults describe a type without any linetype drawing, which is what the empty row at the
// end of the table uses.
struct LinetypeRow {
  bool display = false;  // drawn through its linetype display list
  PatternShape shape = PatternShape::kNone;
  bool symbols = true;  // the linetype's symbols are placed along it too
};

// display and shape are independent. A region has a shape but no display flag, because its own
// drawing lays the linetype after the fill. An ordinate dimension lays dashes along its path but
// takes no symbols.
constexpr drawing::PerTypeTable<LinetypeRow> kLinetypeRows{{
    {{kTypeLine}, {true, PatternShape::kLine}},
    {{kTypeArc, kTypePolyline}, {true, PatternShape::kOwnPath}},
    {{kTypeCircle}, {true, PatternShape::kCircle}},
    {{kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape}, {true, PatternShape::kShownPath}},
    {{kTypeRegion}, {false, PatternShape::kRegion}},
    {{kTypeDimOrdinate}, {false, PatternShape::kOwnPath, false}},
    {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypeText, kTypeCurveText, kTypeRichText, kTypeRasterImage,
      kTypeDimLinear, kTypeDimArcLength, kTypeDimAngular, kTypeDimRadial, kTypeDimTolerance, kTypeDimLeader,
      kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
     {}},
}};

// The path curve a type lays its dashes and symbols along; null for the types without one.
VessaCurve* PatternCurve(CCadElement& element) {
  // Lines, circles and regions return null although they do have a pattern: their callers read the
  // geometry through LineEnds, CircleOf or the region's loops.
  switch (kLinetypeRows[element.GetType()].shape) {
    case PatternShape::kOwnPath:
      return element.GetCurve(1);
    case PatternShape::kShownPath:
      return element.GetCurve(0);  // the display curve or outline, built on demand
    case PatternShape::kNone:
    case PatternShape::kLine:
    case PatternShape::kCircle:
    case PatternShape::kRegion:
      return nullptr;
  }
  return nullptr;
}

// On false the two points may be only partly filled and must not be used.
bool LineEnds(CCadElement& element, VessaPoint& start, VessaPoint& end) {
  const VessaCurve* c = element.GetCurve(1);
  return c && VessaCurveStartPoint(c, start) && VessaCurveEndPoint(c, end);
}

// The null arguments leave out the angles and the orientation, which a full circle's pattern does
// not need.
bool CircleOf(CCadElement& element, VessaPoint& centre, double& radius) {
  return VessaCurveGetArcData(element.GetCurve(1), &centre, &radius, nullptr, nullptr, nullptr);
}

// The placements along a length: d = start, start + spacing, ... while keep(d); a spacing that
// does not advance gives the first one only, and no curve takes more than kMaxRepeats.
template <typename Keep, typename Place>
void ForEachPlacement(double start, double spacing, Keep keep, Place place) {
  // Each position is computed from the start rather than by repeated adding, so rounding errors do
  // not build up. With start 2, spacing 5 and a length of 13 the placements are 2, 7 and 12; 17
  // fails keep and ends the loop.
  for (double i = 0; i <= CLinePattern::kMaxRepeats; ++i) {
    const double d = start + i * spacing;
    if (!keep(d)) return;
    place(d);
    // Tested after the first placement, so a zero or negative spacing still yields one symbol
    // instead of piling up repeats on the same spot.
    if (!(spacing > tolerance::kZeroLength)) return;
  }
}

}  // namespace

bool HasLinetypeDisplay(const CCadElement& element) { return kLinetypeRows[element.GetType()].display; }

// A larger mmPerUnit shrinks the pattern: an element scale of 2, a linetype scale of 0.5, 10 mm
// per unit and a lineweight scale of 1 give 0.1. mmPerUnit must not be zero.
double annotation::ElementPatternScale(const CCadElement& element, double linetypeScale, double mmPerUnit,
                                       double lineweightScale) {
  return element.GetLinetypeScale() * linetypeScale / mmPerUnit * lineweightScale;
}

// Returns 0 only when there is no curve or no start point. A result of 1 means the curve was dealt
// with, even if the pattern called for nothing to be laid.
int AddPathWithLinetype(const CCadElement& element, const VessaCurve* curve, const CTipoLinea& linetype, double scale,
                        CLinePattern& list) {
  if (!curve) return 0;
  // The whole curve's length is passed, not a segment's, so the pattern is fitted once and then
  // runs on over the vertices.
  switch (list.PrepareLinetype(&linetype, VessaCurveLength(curve), scale, false)) {
    case CLinePattern::Laying::kNothing:
      return 1;
    case CLinePattern::Laying::kPlain:
      AddCurveToDisplayList(curve, element, list, 0, 0, 1, 1, 0, 0, 0, false);
      return 1;
    case CLinePattern::Laying::kPattern:
      break;
  }
  VessaPoint start{};
  if (!VessaCurveStartPoint(curve, start)) return 0;
  const bool zigzag = linetype.HasOffsets();
  list.MoveTo(start, element.GetColor());
  // A path has one segment fewer than vertices: 5 vertices give 4 segments.
  const int segments = VessaCurveGetPathVertexCount(curve) - 1;
  for (int i = 0; i < segments; ++i) {
    bool isArc = false;
    VessaPoint centre{}, end{};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 1;
    // A segment that cannot be read ends the walk, but the dashes laid so far stay in the list.
    if (!VessaCurveGetPathSegment(curve, i, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) break;
    const bool last = i == segments - 1;
    if (isArc)
      list.WalkArc(centre, radius, startAngle, sweep, end, zigzag, last);
    else
      list.WalkSegment(end, zigzag, last);
  }
  // With offsets the pattern may leave the path, so a closed curve is joined back to its start
  // point, provided the linetype has its pen down after the first element.
  if (zigzag && VessaCurveIsClosed(curve) && linetype.IsPenDownAfterFirst()) list.LineToIfStarted(start);
  return 1;
}

// Lines and circles report 1 even when their geometry cannot be read; the list then simply gains
// no dashes.
int BuildLinetypeDashes(CCadElement& element, const CTipoLinea& linetype, double scale, CLinePattern& list) {
  switch (kLinetypeRows[element.GetType()].shape) {
    case PatternShape::kLine: {
      VessaPoint start{}, end{};
      if (LineEnds(element, start, end)) list.AddLineWithLinetype(start, end, &linetype, scale, element.GetColor());
      return 1;
    }
    case PatternShape::kCircle: {
      VessaPoint centre{};
      double radius = 0;
      if (CircleOf(element, centre, radius))
        list.AddCircleWithLinetype(centre, radius, &linetype, scale, element.GetColor());
      return 1;
    }
    case PatternShape::kRegion: {
      // The result is that of the outer loop alone; what happens with the holes does not change
      // it.
      const int result = AddPathWithLinetype(element, element.GetCurve(1), linetype, scale, list);
      for (int i = 0; i < element.GetHoleCount(); ++i)
        if (const CCadElement* hole = element.GetHole(i))
          AddPathWithLinetype(element, hole->GetCurve(), linetype, scale, list);
      return result;
    }
    case PatternShape::kNone:
    case PatternShape::kOwnPath:
    case PatternShape::kShownPath: {
      const VessaCurve* curve = PatternCurve(element);
      return curve ? AddPathWithLinetype(element, curve, linetype, scale, list) : 1;
    }
  }
  return 1;
}

// walked and next are both measured from the start of the curve, so the spacing carries on across
// vertices. With two straight segments of length 10, start 4 and spacing 8, symbols fall at 4 on
// the first segment and at 12 and 20 on the second, which is t = 0.2 and t = 1 there.
void AddShapesAlongPath(const VessaCurve* curve, const CSagomaTipoLinea& placement, const CSagoma& symbol, double start,
                        double spacing, double symbolScale, CLinePattern& list) {
  double walked = 0.0;  // length of the segments before this one
  double next = start;  // distance of the next symbol along the whole curve
  // Zero marks a spacing that does not advance. The function then returns after its first symbol;
  // without that the inner loop would repeat the same position up to the limit.
  const double advance = spacing > tolerance::kZeroLength ? spacing : 0.0;
  int placed = 0;
  // A negative start places nothing. Otherwise the loop ends when the curve has no further
  // segment.
  for (int i = 0; next >= 0.0; ++i) {
    bool isArc = false;
    VessaPoint centre{}, end{}, from{};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 1;
    if (!VessaCurveGetPathSegment(curve, i, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) return;
    if (i == 0 && !VessaCurveStartPoint(curve, from)) return;
    // A segment record holds only its end point, so the start is read as the end of the segment
    // before it.
    if (i > 0) VessaCurveGetPathSegment(curve, i - 1, nullptr, nullptr, &from, nullptr, nullptr, nullptr, nullptr);
    const double length = isArc ? std::fabs(radius * sweep) : std::hypot(end.x - from.x, end.y - from.y);
    // A position at most the geometric zero past the segment's end is still placed on it.
    while (next <= walked + length + tolerance::kZeroLength && placed <= CLinePattern::kMaxRepeats) {
      // The minimum keeps a position accepted through the tolerance from running past the end. A
      // segment of practically no length uses its end point, which avoids dividing by zero.
      const double t = length > tolerance::kZeroLength ? std::min(1.0, (next - walked) / length) : 1.0;
      VessaPoint at{};
      double direction = 0.0;
      if (isArc) {
        const double angle = startAngle + sweep * t;
        at = {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        // The tangent follows the direction of travel: at angle 0 a positive sweep heads towards
        // +90 degrees, a negative one towards -90.
        direction = angle + (sweep > 0.0 ? kHalfPi : -kHalfPi);
      } else {
        at = {from.x + (end.x - from.x) * t, from.y + (end.y - from.y) * t};
        direction = std::atan2(end.y - from.y, end.x - from.x);
      }
      // Without align the symbol keeps its fixed angle however the curve turns.
      const double rotation = placement.angle + (placement.align ? direction : 0.0);
      AddSymbolToDisplayListScaled(symbol, list, at, symbolScale, std::cos(rotation), std::sin(rotation));
      ++placed;
      if (advance <= 0.0) return;
      next += advance;
    }
    walked += length;
  }
}

// Reads the pattern length stored in the list, so that must be set before this call. If the list
// holds 12 for a pattern of nominal length 10, f is 1.2 and a spacing of 5 becomes 6, which keeps
// the symbols in step with the stretched dashes. If either length is practically zero, nothing is
// stretched.
int AddLinetypeShapes(CCadElement& element, const CTipoLinea& linetype, CLinePattern& list) {
  const double p = linetype.PatternLength();
  const double f = list.m_dLunghezzaPattern > tolerance::kZeroLength && p > tolerance::kZeroLength
                       ? list.m_dLunghezzaPattern / p
                       : 1.0;
  for (const CSagomaTipoLinea& placement : linetype.symbols) {
    // A placement whose symbol has no elements has nothing to draw: the element is drawn plain.
    if (placement.symbol.Curves().GetSize() == 0) return 0;
    const double s = f * placement.offset, g = f * placement.spacing, scale = f * placement.scale;
    auto put = [&](const VessaPoint& at, double direction) {
      const double rotation = placement.angle + (placement.align ? direction : 0.0);
      AddSymbolToDisplayListScaled(placement.symbol, list, at, scale, std::cos(rotation), std::sin(rotation));
    };
    const LinetypeRow& row = kLinetypeRows[element.GetType()];
    switch (row.shape) {
      case PatternShape::kLine: {
        VessaPoint a{}, b{};
        if (!LineEnds(element, a, b)) break;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // Protects the division below, since a line without length has no direction.
        if (length <= tolerance::kZeroLength) break;
        // The unit vector turns a distance into a point: from (0, 0) to (3, 4) it is (0.6, 0.8),
        // so a distance of 2.5 lands at (1.5, 2).
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        ForEachPlacement(
            s, g, [&](double d) { return d <= length; },
            [&](double d) {
              put({a.x + d * ux, a.y + d * uy}, std::atan2(uy, ux));
            });
        break;
      }
      case PatternShape::kCircle: {
        VessaPoint c{};
        double r = 0;
        if (!CircleOf(element, c, r) || r <= tolerance::kZeroLength) break;
        // Dividing by the radius turns lengths along the circle into angles: a spacing of 5 on
        // radius 10 is 0.5 radians. The limit is strict, so a symbol starting at angle 0 is not
        // repeated on top of itself after a full turn.
        ForEachPlacement(
            s / r, g / r, [&](double a) { return a < kTwoPi; },
            [&](double a) {
              put({c.x + r * std::cos(a), c.y + r * std::sin(a)}, a + kHalfPi);
            });
        break;
      }
      case PatternShape::kRegion: {
        const CRegionData* region = element.GetRegionData();
        // Symbols belong to the boundary, so a region that hides it gets none.
        if (!region || !region->showBoundary) break;
        AddShapesAlongPath(element.GetCurve(1), placement, placement.symbol, s, g, scale, list);
        // Every hole starts again at the offset s; the spacing does not carry over from the outer
        // loop.
        for (int i = 0; i < element.GetHoleCount(); ++i)
          if (const CCadElement* hole = element.GetHole(i))
            AddShapesAlongPath(hole->GetCurve(), placement, placement.symbol, s, g, scale, list);
        break;
      }
      case PatternShape::kNone:
      case PatternShape::kOwnPath:
      case PatternShape::kShownPath:
        // The curve is null for types without a pattern, and row.symbols keeps symbols off
        // ordinate dimensions.
        if (const VessaCurve* curve = PatternCurve(element); curve && row.symbols)
          AddShapesAlongPath(curve, placement, placement.symbol, s, g, scale, list);
        break;
    }
  }
  return 1;
}
