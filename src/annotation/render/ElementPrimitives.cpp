// Elements and symbols as plain display-list primitives: a copy of the curve rotated about the
// pivot, scaled about the origin and translated, then cut into lines, arcs and circles in the
// element's colour; regions add their loops as boundary primitives and a fill seed.
#include <cmath>

#include "annotation/render/ElementPatterns.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Apply places single points, while AddCurveToDisplayList applies the same three steps to whole
// curves; the order must stay the same in both. With pivot (1, 0), a quarter turn, scale 2 and tx
// 10, the point (3, 0) goes to (1, 2), then (2, 4), then (12, 4).
struct Placement {
  double tx, ty, scale, cosine, sine, px, py;
  bool Rotates() const {
    // Both tests are needed: a half turn has a sine of 0 but a cosine of -1, and for a small angle
    // the cosine barely leaves 1 while the sine already shows the turn (0.001 radians gives about
    // 0.0000005 against 0.001).
    return std::fabs(1.0 - cosine) > tolerance::kZeroFactor || std::fabs(sine) > tolerance::kZeroFactor;
  }
  bool Scales() const { return std::fabs(scale - 1.0) > tolerance::kZeroLength; }
  bool Translates() const { return std::fabs(tx) > tolerance::kZeroLength || std::fabs(ty) > tolerance::kZeroLength; }
  VessaPoint Apply(const VessaPoint& p, bool rotate = true) const {
    VessaPoint q = p;
    if (rotate && Rotates()) {
      const double dx = p.x - px, dy = p.y - py;
      q = {px + dx * cosine - dy * sine, py + dx * sine + dy * cosine};
    }
    if (Scales()) q = {q.x * scale, q.y * scale};
    if (Translates()) q = {q.x + tx, q.y + ty};
    return q;
  }
};

// Walks the path by segment index until the kernel has no further segment. A path without a start
// point adds nothing.
void AddPathPrimitives(const VessaCurve* path, std::int16_t colour, CLinePattern& list, bool boundary) {
  VessaPoint start{};
  if (!VessaCurveStartPoint(path, start)) return;
  VessaPoint from = start;
  bool firstStraight = true;
  for (int i = 0;; ++i) {
    bool isArc = false;
    VessaPoint centre{}, end{};
    double radius = 0, startAngle = 0, sweep = 0;
    int orientation = 1;
    if (!VessaCurveGetPathSegment(path, i, &isArc, &centre, &end, &radius, &startAngle, &sweep, &orientation)) break;
    if (isArc) {
      // The direction of the arc is carried by the sign of the sweep: a size of 1.5 with
      // orientation -1 is stored as -1.5.
      list.AddArc(centre, radius, startAngle, std::fabs(sweep) * orientation, colour, boundary);
    } else if (firstStraight) {
      // The following straight pieces continue it; a line-to keeps the pen of the boundary line.
      list.AddLine(from, end, colour, boundary);
      firstStraight = false;
    } else {
      // A line-to stores only its end, without colour or boundary kind, so it depends on the
      // primitives before it in the list; their order must not change.
      list.AddLineTo(end);
    }
    // Updated after arcs too, so that a first straight piece coming after an arc starts where that
    // arc ended.
    from = end;
  }
}

}  // namespace

void AddCurveToDisplayList(const VessaCurve* curve, const CCadElement& element, CLinePattern& list, double tx,
                           double ty, double scale, double cosine, double sine, double px, double py, bool boundary) {
  if (!curve) return;
  const Placement placement{tx, ty, scale, cosine, sine, px, py};
  // The transforms change the curve in place, so they work on a copy, released on return; the
  // element's own curve stays as it was.
  VessaCurvePtr copy = CloneCurve(curve);
  if (!copy) return;
  if (placement.Rotates()) VessaCurveRotateCosSin(copy.get(), {px, py}, cosine, sine);
  if (placement.Scales()) VessaCurveScale(copy.get(), {0.0, 0.0}, scale);
  if (placement.Translates()) VessaCurveTranslate(copy.get(), {tx, ty});
  const std::int16_t colour = element.GetColor();
  switch (copy->kind) {
    case kVessaLine: {
      VessaPoint a{}, b{};
      if (VessaCurveStartPoint(copy.get(), a) && VessaCurveEndPoint(copy.get(), b))
        list.AddLine(a, b, colour, boundary);
      break;
    }
    case kVessaArc: {
      // Arc-kind curves of elements are whole circles.
      VessaPoint centre{};
      double radius = 0;
      if (VessaCurveGetArcData(copy.get(), &centre, &radius, nullptr, nullptr, nullptr))
        list.AddCircle(centre, radius, colour);
      break;
    }
    case kVessaPath:
      AddPathPrimitives(copy.get(), colour, list, boundary);
      break;
    default:
      break;
  }
}

void annotation::AddElementToDisplayList(CCadElement& element, CLinePattern& list, double tx, double ty, double scale,
                                         double cosine, double sine, double px, double py) {
  const Placement placement{tx, ty, scale, cosine, sine, px, py};
  // The outline kind of the element type, not the type itself, chooses which curve is read and how
  // it is added.
  switch (drawing::DescribeElementType(element.GetType()).outline) {
    case drawing::TypeOutline::kLine:
    case drawing::TypeOutline::kPath:
      AddCurveToDisplayList(element.GetCurve(1), element, list, tx, ty, scale, cosine, sine, px, py, false);
      break;
    case drawing::TypeOutline::kCircle: {
      VessaPoint centre{};
      double radius = 0;
      // A circle needs no curve copy: its centre is placed as a point and its radius only scaled,
      // so radius 5 at scale 2 becomes 10.
      if (VessaCurveGetArcData(element.GetCurve(1), &centre, &radius, nullptr, nullptr, nullptr))
        list.AddCircle(placement.Apply(centre), radius * scale, element.GetColor());
      break;
    }
    case drawing::TypeOutline::kShownCurve:
      AddCurveToDisplayList(element.GetCurve(0), element, list, tx, ty, scale, cosine, sine, px, py, false);
      break;
    case drawing::TypeOutline::kRegion: {
      // The outer loop goes in first, then the holes, and the fill seed last, after all the
      // boundaries.
      AddCurveToDisplayList(element.GetCurve(1), element, list, tx, ty, scale, cosine, sine, px, py, true);
      for (int i = 0; i < element.GetHoleCount(); ++i)
        if (const CCadElement* hole = element.GetHole(i))
          AddCurveToDisplayList(hole->GetCurve(), element, list, tx, ty, scale, cosine, sine, px, py, true);
      // The extents are those of the element before placement; the seed is their centre, and the
      // width and height are scaled separately. A box from 0 to 10 across and 2 to 8 up gives a
      // seed of (5, 5) before it is placed.
      const CRettangolo box = element.GetExtents();
      const CRegionData* region = element.GetRegionData();
      // The seed is moved by scale and translation only, as the region's own placement puts it.
      const VessaPoint seed = placement.Apply({(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0}, false);
      // Without region data the fill takes the element's colour.
      list.AddFill(seed, region ? region->fillColour : kPrimColourOfElement, box.Width() * scale, box.Height() * scale);
      break;
    }
    case drawing::TypeOutline::kNone:
    // Point elements add nothing, so points inside a symbol do not appear in the list.
    case drawing::TypeOutline::kPoint:
      break;
  }
}

// The pivot is the origin, so the container's own (0, 0) lands on the insertion point and
// everything turns and scales around it. Primitives keep the container's order.
void annotation::AddContainerToDisplayList(const CVessaCurves& container, CLinePattern& list,
                                           const VessaPoint& insertion, double scale, double cosine, double sine) {
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* element = container.GetAt(i);
    if (element && !element->IsErased())
      AddElementToDisplayList(*element, list, insertion.x, insertion.y, scale, cosine, sine, 0.0, 0.0);
  }
}

void annotation::AddSymbolToDisplayList(const CSagoma& symbol, CLinePattern& list, const VessaPoint& insertion,
                                        double size, double angle) {
  const double extent = symbol.LargerExtent();
  // The extent test also guards the division below: a size of 10 for an extent of 4 gives a scale
  // of 2.5, while a symbol without extent has no scale to compute.
  if (std::fabs(size) < tolerance::kZeroLength || extent < tolerance::kZeroLength) return;
  AddContainerToDisplayList(symbol.Curves(), list, insertion, size / extent, std::cos(angle), std::sin(angle));
}

void annotation::AddSymbolToDisplayListScaled(const CSagoma& symbol, CLinePattern& list, const VessaPoint& insertion,
                                              double scale, double cosine, double sine) {
  // The symbol's extent plays no part here: a scale of 2 doubles the symbol whatever its size.
  if (std::fabs(scale) < tolerance::kZeroLength) return;
  AddContainerToDisplayList(symbol.Curves(), list, insertion, scale, cosine, sine);
}
