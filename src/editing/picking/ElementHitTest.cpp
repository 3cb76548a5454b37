// The pick test of a whole element: the curve near the point first, then what each type adds
// (a region's holes and inside, a text's glyphs, a box's inside, a reference's own elements).
#include "editing/picking/ElementHitTest.h"

#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/Rettangolo.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/ElementContainment.h"
#include "kernel/Tolerance.h"
#include "kernel/evaluation/HitTest.h"

using namespace editing;

namespace {

struct HitOutputs {
  int* segment;
  double* parameter;
  void Write(const VessaParam& p, int segmentOffset) const {
    if (segment) *segment = p.segment + segmentOffset;
    if (parameter) *parameter = p.t;
  }
};

// The kernel's near-point test, at the point or at the four points distance away along the axes.
bool CurveNear(const VessaCurve* curve, double x, double y, double distance, bool widened, VessaParam& hit) {
  if (!curve) return false;
  // Most elements of a drawing lie far from the cursor: their box turns them away before the
  // kernel measures anything (the widened probes reach twice the distance out).
  const double reach = widened ? 2 * distance : distance;
  const VessaBox& box = curve->extents;
  if (x < box.minX - reach || x > box.maxX + reach || y < box.minY - reach || y > box.maxY + reach) return false;
  if (!widened) return VessaCurveHitTest(curve, {x, y}, distance, &hit, nullptr);
  const VessaPoint probes[4] = {{x + distance, y}, {x - distance, y}, {x, y + distance}, {x, y - distance}};
  for (const VessaPoint& p : probes)
    if (VessaCurveHitTest(curve, p, distance, &hit, nullptr)) return true;
  return false;
}

bool InWidenedExtents(CCadElement& element, double x, double y, double distance) {
  CRettangolo box = element.GetExtents();
  box.Inflate(distance, distance);
  return x >= box.left && x <= box.right && y >= box.bottom && y <= box.top;
}

bool Inside(CCadElement& element, double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return ContainsPoint(element, p);
}

// A region's holes after its boundary missed, then its inside.
bool RegionHit(CCadElement& region, double x, double y, double distance, bool widened, const HitOutputs& out) {
  int offset = region.GetSegmentCount(region.GetCurve());
  for (int h = 0; h < region.GetHoleCount(); ++h) {
    CCadElement* hole = region.GetHole(h);
    if (!hole) continue;
    VessaParam hit{};
    if (CurveNear(hole->GetCurve(), x, y, distance, widened, hit)) {
      out.Write(hit, offset);
      return true;
    }
    offset += hole->GetSegmentCount(hole->GetCurve());
  }
  return InWidenedExtents(region, x, y, distance) && Inside(region, x, y);
}

// A block or external reference: its own elements, the point taken back into their coordinates.
bool ReferenceHit(CCadElement& element, double x, double y, double distance) {
  if (!InWidenedExtents(element, x, y, distance)) return false;
  const bool block = element.GetType() == kTypeBlockRef;
  CVessaCurves* inner = block ? element.GetBlockCurves() : element.GetXRefCurves();
  if (!inner) return false;
  const CMatrice2D m = block ? element.GetBlockTransform() : element.GetXRefTransform();
  const double det = m.Determinant();
  if (!(std::fabs(det) > tolerance::kZeroFactor)) return false;
  const double dx = x - m.GetAt(0, 2), dy = y - m.GetAt(1, 2);
  const double u = (m.GetAt(1, 1) * dx - m.GetAt(0, 1) * dy) / det;
  const double v = (m.GetAt(0, 0) * dy - m.GetAt(1, 0) * dx) / det;
  return PickAt(*inner, u, v, distance / std::sqrt(std::fabs(det)), false, nullptr, nullptr) != nullptr;
}

// What a type decides once the curve test is known (types 12 and up have rules of their own).
using HitRule = bool (*)(CCadElement& element, double x, double y, double distance, bool widened, bool curveHit,
                         const HitOutputs& out);

bool CurveHitRule(CCadElement&, double, double, double, bool, bool curveHit, const HitOutputs&) { return curveHit; }

constexpr drawing::PerTypeTable<HitRule> kHitRules{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeArc, kTypeCircle, kTypePolyline, kTypeSpline, kTypeEllipse,
          kTypeEllipticalArc, kTypePoint, kTypeSmartShape, kTypePrintArea},
         CurveHitRule},
        {{kTypeRegion},
         [](CCadElement& e, double x, double y, double distance, bool widened, bool curveHit, const HitOutputs& out) {
           return curveHit || RegionHit(e, x, y, distance, widened, out);
         }},
        {{kTypeText},
         [](CCadElement& e, double x, double y, double distance, bool, bool, const HitOutputs&) {
           return InWidenedExtents(e, x, y, distance) && Inside(e, x, y) && e.HitTestText(x, y, distance);
         }},
        // An attribute keeps no glyph layout of its own to test: its frame stands for its ink.
        {{kTypeAttribute},
         [](CCadElement& e, double x, double y, double distance, bool, bool, const HitOutputs&) {
           return InWidenedExtents(e, x, y, distance) && Inside(e, x, y);
         }},
        {{kTypeCurveText},
         [](CCadElement& e, double x, double y, double distance, bool, bool, const HitOutputs&) {
           return InWidenedExtents(e, x, y, distance) && e.HitTestText(x, y, distance);
         }},
        {{kTypeRichText, kTypeRasterImage},
         [](CCadElement& e, double x, double y, double distance, bool, bool curveHit, const HitOutputs&) {
           return curveHit || (InWidenedExtents(e, x, y, distance) && Inside(e, x, y));
         }},
        {{kTypeBlockRef, kTypeXRef},
         [](CCadElement& e, double x, double y, double distance, bool, bool curveHit, const HitOutputs&) {
           return curveHit || ReferenceHit(e, x, y, distance);
         }},
        {drawing::kDimensionTypes,
         [](CCadElement& e, double x, double y, double distance, bool, bool curveHit, const HitOutputs&) {
           const DimensionPayload* dimension = e.GetDimensionData();
           return curveHit || (dimension && dimension->HitTestBeyondCurve(x, y, distance));
         }},
    },
    CurveHitRule};

bool TypeRule(CCadElement& element, double x, double y, double distance, bool widened, bool curveHit,
              const HitOutputs& out) {
  return kHitRules[element.GetType()](element, x, y, distance, widened, curveHit, out);
}

// Which curve places a type in a pick box: the types picked on their curve alone, by the curve
// HitTest uses; points (picked anywhere on a mark of their own size), infinite lines and the types
// with rules of their own are not placed.
enum class PickBoxCurve : std::uint8_t { kNone, kOwn, kShown };

constexpr drawing::PerTypeTable<PickBoxCurve> kPickBoxCurves{
    {
        {{kTypeLine, kTypeArc, kTypeCircle, kTypePolyline, kTypeSpline, kTypeEllipse, kTypeEllipticalArc},
         PickBoxCurve::kOwn},
        {{kTypeSmartShape}, PickBoxCurve::kShown},
        {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypeRegion, kTypeText, kTypeCurveText, kTypeRichText,
          kTypeRasterImage, kTypeBlockRef, kTypeAttribute, kTypeXRef, kTypePrintArea},
         PickBoxCurve::kNone},
        {drawing::kDimensionTypes, PickBoxCurve::kNone},
    },
    PickBoxCurve::kNone};

}  // namespace

bool editing::PickBoxOf(CCadElement& element, VessaBox& box) {
  const PickBoxCurve which = kPickBoxCurves[element.GetType()];
  if (which == PickBoxCurve::kNone) return false;
  const VessaCurve* curve = which == PickBoxCurve::kShown ? element.GetCurve(0) : element.GetCurve();
  if (!curve) return false;
  box = curve->extents;
  return true;
}

int HitTest(CCadElement& element, double x, double y, double distance, bool widened, int* segment, double* parameter) {
  if (segment) *segment = -1;
  if (parameter) *parameter = 0.0;
  // Construction lines and rays are picked along their extended display line and a smart shape
  // along its outline; the others on their own curve (the display path of an ellipse or spline
  // is only a drawing aid).
  const int type = element.GetType();
  const bool display = type == kTypeConstructionLine || type == kTypeRay || type == kTypeSmartShape;
  const VessaCurve* curve = display ? element.GetCurve(0) : element.GetCurve();
  if (!curve) return 0;
  // A point drawn larger than the pick box is picked anywhere on its mark.
  if (type == kTypePoint && element.GetPointScale() >= distance) distance = element.GetPointScale();
  const HitOutputs out{segment, parameter};
  VessaParam hit{};
  const bool curveHit = CurveNear(curve, x, y, distance, widened, hit);
  if (curveHit) out.Write(hit, 0);
  if (type <= kTypeSmartShape) return curveHit ? 1 : 0;
  return TypeRule(element, x, y, distance, widened, curveHit, out) ? 1 : 0;
}
