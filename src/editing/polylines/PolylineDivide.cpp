// Dividing an element into equal parts with Point elements, each turned with the element's
// direction at its place when the settings ask for it.
#include <cmath>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"
#include "editing/polylines/PolylineSampling.h"
#include "editing/queries/ElementQueries.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The rotation is the base angle from the settings, in radians, plus the direction when align is
// set; without align the direction passed in has no effect.
void AddDividePoint(CVessaCurves& container, const DivideSettings& settings, const VessaPoint& at, double direction) {
  CCadElement* point = container.NewElement();
  if (!point) return;
  PointArgs args;
  args.position = at;
  args.kind = settings.kind;
  args.style = settings.style;
  args.scale = settings.scale;
  args.symbolName = settings.symbolName;
  args.value = settings.angle + (settings.align ? direction : 0.0);
  point->SetPoint(args);
}

// Only interior points are placed, so the line's own ends get none: n = 4 gives f = 0.25, 0.5 and
// 0.75, and n = 1 gives no point and returns 0.
int DivideLine(CCadElement& element, CVessaCurves& container, int n, const DivideSettings& settings) {
  VessaPoint a, b;
  if (!element.GetEndPoint(0, a) || !element.GetEndPoint(1, b)) return 0;
  const double direction = std::atan2(b.y - a.y, b.x - a.x);
  for (int k = 1; k < n; ++k) {
    const double f = static_cast<double>(k) / n;
    AddDividePoint(container, settings, {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}, direction);
  }
  return n - 1;
}

// A circle has no ends to leave out, so k runs up to n itself: n = 4 places points at a quarter,
// half, three quarters and a full turn, the last one at angle 0.
int DivideCircle(CCadElement& element, CVessaCurves& container, int n, const DivideSettings& settings) {
  VessaPoint centre{0, 0};
  double radius = 0;
  if (!VessaCurveGetArcData(element.GetCurve(1), &centre, &radius, nullptr, nullptr, nullptr)) return 0;
  for (int k = 1; k <= n; ++k) {
    const double a = k * kTwoPi / n;
    AddDividePoint(container, settings, {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, a);
  }
  return n;
}

// The direction of travel at a point of the element (0 when it cannot be taken).
double DirectionAt(CCadElement& element, const VessaPoint& at) {
  double x = 0, y = 0, angle = 0;
  return NearestPointAndAngle(element, at.x, at.y, x, y, angle) ? angle : 0.0;
}

// Marks sit at k * step along the summed segment lengths, and k carries on from one segment to the
// next, so a long segment can take several marks and a short one none. With lengths 3 and 5 and n
// = 4 the step is 2: the first segment takes the mark at 2, the second those at 4 and 6, which are
// 1 and 3 into it.
int DividePath(CCadElement& element, CVessaCurves& container, int n, const DivideSettings& settings) {
  CElencoSegmenti segments;
  if (!element.GetSegments(segments, false) || segments.GetSize() == 0) return 0;
  double length = 0;
  for (int i = 0; i < segments.GetSize(); ++i) length += segments.GetAt(i)->GetLength();
  const double step = length / n;
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(step >= tolerance::kZeroLength)) return 0;
  const bool closed = element.IsClosed();
  int added = 0;
  // On a closed path the joint is itself a division mark; with the n - 1 marks of the walk below
  // that makes n.
  if (closed) {
    const VessaPoint start = segments.GetAt(segments.GetSize() - 1)->end;
    AddDividePoint(container, settings, start, DirectionAt(element, start));
    ++added;
  }
  double travelled = 0;
  int k = 1;
  for (int i = 0; i < segments.GetSize() && k < n; ++i) {
    const CSegmento& segment = *segments.GetAt(i);
    const double segmentLength = segment.GetLength();
    // A mark falling exactly on a joint goes to the segment that ends there, and k < n keeps the
    // path's end free.
    for (; k < n && k * step <= travelled + segmentLength; ++k) {
      double x = segment.end.x, y = segment.end.y;
      // Rounding can push the difference slightly past the segment's length, hence the clamp.
      segment.PointAtDistance(std::min(k * step - travelled, segmentLength), x, y);
      AddDividePoint(container, settings, {x, y}, DirectionAt(element, {x, y}));
      ++added;
    }
    travelled += segmentLength;
  }
  return added;
}

}  // namespace

int Divide(CCadElement& element, CVessaCurves& container, int n, const DivideSettings& settings) {
  // The helpers divide by n, so n must be at least 1 before they are called.
  if (n < 1 || !element.GetCurve(0)) return 0;
  const int type = element.GetType();
  if (type == kTypeLine) return DivideLine(element, container, n, settings);
  if (type == kTypeCircle) return DivideCircle(element, container, n, settings);
  // The range test depends on the numeric order of the type constants: a type numbered between
  // these two is divided by length as well.
  const bool byLength = type == kTypeArc || (type >= kTypePolyline && type <= kTypeEllipticalArc) ||
                        type == kTypeSmartShape || type == kTypeRegion || type == kTypeRichText ||
                        type == kTypeRasterImage;
  return byLength ? DividePath(element, container, n, settings) : 0;
}
