// Scaling by separate X and Y factors and the general affine transform of one element. Both may
// change what an element is: a circle under an uneven map is an ellipse, an arc an elliptical
// arc, a polyline with arcs splits into pieces, curved region boundaries become polygons.
#include <cmath>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ElementContainment.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TextTransforms.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace xform {
namespace {

// One affine map with the answers the per-type rules ask of it.
struct AffineMap {
  CMatrice2D m;
  bool keepsCircles = false;  // circles and arcs stay what they are
  bool fromScaleXY = false;   // separate factors: a smart shape always stays one
  CPunto2D base;              // separate factors only
  double sx = 1, sy = 1;
};

void MapLine(CCadElement& e, const AffineMap& a) {
  VessaPoint p{0, 0}, q{0, 0};
  if (!e.GetEndPoint(0, p, e.GetCurve()) || !e.GetEndPoint(1, q, e.GetCurve())) return;
  a.m.TransformXY(p);
  a.m.TransformXY(q);
  SetLine(e, ToPunto(p), ToPunto(q), e.GetType());
}

// The ellipse a circle of centre and radius becomes; false when the kernel cannot say.
bool MapCircleToEllipse(const VessaPoint& centre, double a, double b, double rotation, const CMatrice2D& m,
                        VessaPoint& c, double& axis1, double& axis2, double& angle) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse(centre, a, b, rotation));
  if (!ellipse || !m.TransformCurve(ellipse.get())) return false;
  if (!VessaCurveGetEllipseData(ellipse.get(), c, axis1, axis2, angle)) return false;
  axis1 = std::fabs(axis1), axis2 = std::fabs(axis2);
  return true;
}

void MapCircle(CCadElement& e, const AffineMap& a) {
  VessaPoint centre{0, 0};
  double radius = 0, start = 0, sweep = 0;
  int orientation = 1;
  if (!e.GetCircleDefinition(centre, radius, start, sweep) &&
      !VessaCurveGetArcData(e.GetCurve(), &centre, &radius, &start, &sweep, &orientation))
    return;
  if (a.keepsCircles) {
    double angle = 0, length = radius;
    a.m.TransformPolar(angle, length);
    a.m.TransformXY(centre);
    e.SetCircleCurve(centre, length);
    return;
  }
  VessaPoint c{0, 0};
  double axis1 = 0, axis2 = 0, rotation = 0;
  if (MapCircleToEllipse(centre, radius, radius, 0.0, a.m, c, axis1, axis2, rotation))
    e.SetEllipse(c, axis1, axis2, rotation);
}

void MapEllipse(CCadElement& e, const AffineMap& a) {
  VessaPoint centre{0, 0}, c{0, 0};
  double axis1 = 0, axis2 = 0, rotation = 0, b1 = 0, b2 = 0, angle = 0;
  if (!e.GetEllipseDefinition(centre, axis1, axis2, rotation)) return;
  if (MapCircleToEllipse(centre, axis1, axis2, rotation, a.m, c, b1, b2, angle)) e.SetEllipse(c, b1, b2, angle);
}

void MapPoint(CCadElement& e, const AffineMap& a) {
  VessaPoint position{0, 0};
  if (!e.GetEndPoint(0, position, e.GetCurve())) return;
  a.m.TransformXY(position);
  PointArgs args;
  args.position = position;
  if (const CPointData* p = e.GetPointData()) {
    args.kind = p->kind, args.style = p->style, args.scale = p->scale;
    args.symbolName = p->symbolName, args.value = p->value;
  }
  e.SetPoint(args);
}

void MapSmartShape(CCadElement& e, const AffineMap& a, CVessaCurves* container, CUndoDisegno* undo,
                   std::int16_t level) {
  const CSmartShapeData* shape = e.GetSmartShapeData();
  if (!shape) return;
  const bool axisAligned = std::fabs(a.m.m01) < kEqualFactors && std::fabs(a.m.m10) < kEqualFactors;
  if (a.fromScaleXY || (a.keepsCircles && axisAligned)) {
    CSmartShapeData copy = *shape;
    for (int i = 0; i < copy.points.GetSize(); ++i)
      if (CPunto2D* p = copy.points.GetAt(i)) a.m.TransformPoint(*p);
    for (double& r : copy.radiusA) r *= std::fabs(a.m.m00);
    for (double& r : copy.radiusB) r *= std::fabs(a.m.m11);
    e.SetSmartShape(copy);
    return;
  }
  SmartShapeToPolyline(e);
  TransformPolyline(e, a.m, container, undo, level);
}

void MapCurveText(CCadElement& e, const AffineMap& a) {
  if (VessaCurve* c = e.GetCurve(); c && !IsStraightPath(c)) {
    if (VessaCurvePtr polygon = TessellateCurveAndFree(CloneCurve(c))) e.SetCurve(std::move(polygon), -1);
  }
  if (VessaCurve* c = e.GetCurve()) a.m.TransformCurve(c);
  if (CTextData* t = e.GetTextData()) t->style.height = static_cast<float>(t->style.height * StyleScaleOf(a.m));
  e.LayoutCurveText();
}

// Boxes and pictures: a map that keeps circles sizes them along their own axes; any other map
// goes into the box's placement matrix, which draws the box exactly as mapped.
void MapBox(CCadElement& e, const AffineMap& a) {
  const BoxPlacement box = BoxPlacementOf(e);
  if (!box.centre) return;
  CPunto2D* centre = box.centre;
  double *width = box.width, *height = box.height, *angle = box.angle;
  CMatrice2D* placement = box.placement;
  a.m.TransformPoint(*centre);
  if (a.keepsCircles && placement->IsIdentity()) {
    double across = *angle + std::numbers::pi / 2;
    a.m.TransformPolar(*angle, *width);
    a.m.TransformPolar(across, *height);
  } else {
    CMatrice2D linear = a.m;
    linear.SetAt(0, 2, 0.0);
    linear.SetAt(1, 2, 0.0);
    placement->Multiply(linear);
  }
  FinishBoxChange(e, box);
}

void MapDimension(CCadElement& e, const AffineMap& a) {
  if (VessaCurve* c = e.GetCurve()) a.m.TransformCurve(c);
  DimensionPayload* d = e.GetDimensionData();
  if (!d) return;
  // The style scale follows the map's size, not its diagonal: a quarter turn keeps it.
  if (a.fromScaleXY)
    d->ScaleXY(ToVessa(a.base), a.sx, a.sy, StyleScaleOf(a.m));
  else
    d->Transform(a.m.ToVessaMatrix(), StyleScaleOf(a.m));
  d->RebuildElementCurve(e);
}

void MapPlacedDrawing(CCadElement& e, const AffineMap& a) {
  if (e.GetType() == kTypeBlockRef) {
    if (VessaCurve* c = e.GetCurve()) a.m.TransformCurve(c);
    TransformBlockRefPayload(e, a.m);
    e.UpdateBlockFrame();
    return;
  }
  CXRefData* x = e.GetXRefData();
  if (!x) return;
  if (!x->transform) x->transform = std::make_unique<CMatrice2D>();
  x->transform->Multiply(a.m);
  if (CVessaCurves* loaded = x->GetContainer()) loaded->TransformAll(a.m);
  if (VessaCurve* c = e.GetCurve()) a.m.TransformCurve(c);
}

void MapText(CCadElement& e, const AffineMap& a) {
  PlacedText text;
  if (!ReadPlacedText(e, text)) return;
  MapPlacedText(text, a.m);
  RebuildPlacedText(e, text);
}

// Where the pieces of a split go, and the undo step that records them.
struct AffineTarget {
  CVessaCurves* container;
  CUndoDisegno* undo;
  std::int16_t level;
};

struct AffineRule {
  void (*map)(CCadElement& e, const AffineMap& a, const AffineTarget& target);
  bool finish = true;  // false: the rule finishes the change itself
};

void MapNothing(CCadElement&, const AffineMap&, const AffineTarget&) {}

// Rules that need neither the target nor, for the second kind, more of the map than its matrix.
template <auto Map>
void ByMap(CCadElement& e, const AffineMap& a, const AffineTarget&) {
  Map(e, a);
}
template <auto Map>
void ByMatrix(CCadElement& e, const AffineMap& a, const AffineTarget&) {
  Map(e, a.m);
}

constexpr drawing::PerTypeTable<AffineRule> kAffineRules{
    {
        {{kTypeLine, kTypeConstructionLine, kTypeRay}, {ByMap<MapLine>}},
        {{kTypeArc}, {[](CCadElement& e, const AffineMap& a, const AffineTarget&) {
           if (a.keepsCircles) {
             if (VessaCurve* c = e.GetCurve()) a.m.TransformCurve(c);
           } else {
             ArcToEllipticalArc(e, a.m);
           }
         }}},
        {{kTypeCircle}, {ByMap<MapCircle>}},
        {{kTypeSpline}, {ByMatrix<MapSpline>}},
        {{kTypeEllipse}, {ByMap<MapEllipse>}},
        {{kTypeEllipticalArc}, {ByMatrix<MapEllipticalArc>}},
        {{kTypePoint}, {ByMap<MapPoint>}},
        {{kTypeSmartShape},
         {[](CCadElement& e, const AffineMap& a, const AffineTarget& t) {
            MapSmartShape(e, a, t.container, t.undo, t.level);
          },
          false}},
        {{kTypeRegion}, {ByMatrix<MapRegionAsPolygons>}},
        {{kTypeText, kTypeAttribute}, {ByMap<MapText>}},
        {{kTypeCurveText}, {ByMap<MapCurveText>}},
        {{kTypeRichText, kTypeRasterImage}, {ByMap<MapBox>}},
        {{kTypeBlockRef, kTypeXRef}, {ByMap<MapPlacedDrawing>}},
        {drawing::kDimensionTypes, {ByMap<MapDimension>}},
        // Polylines record and finish themselves before they get here; print areas stay.
        {{kTypePolyline, kTypePrintArea}, {MapNothing}},
    },
    {MapNothing}};

void ApplyAffine(CCadElement& e, const AffineMap& a, CVessaCurves* container, CUndoDisegno* undo, std::int16_t level) {
  const AffineRule& rule = kAffineRules[e.GetType()];
  rule.map(e, a, AffineTarget{container, undo, level});
  if (rule.finish) FinishChange(e);
}

bool MapPath(CCadElement& e, const AffineMap& a, CVessaCurves* container, CUndoDisegno* undo, std::int16_t level,
             VessaCurve* path) {
  VessaCurve* c = path ? path : e.GetCurve();
  if (!c) return false;
  RecordForUndo(e, undo);
  if (IsStraightPath(c) || a.keepsCircles || !container) {
    a.m.TransformCurve(c);
    FinishChange(e);
    return true;
  }
  return SplitPathAndMap(e, c, a.m, *container, undo, level);
}

}  // namespace
}  // namespace xform

void Transform(CCadElement& element, const CMatrice2D& m, CVessaCurves* container, CUndoDisegno* undo,
               std::int16_t level) {
  if (!xform::IsFinite(m)) return;
  if (element.GetType() == kTypePolyline) {
    TransformPolyline(element, m, container, undo, level);
    return;
  }
  xform::RecordForUndo(element, undo);
  xform::AffineMap a;
  a.m = m;
  a.keepsCircles = m.IsUniformScale();
  xform::ApplyAffine(element, a, container, undo, level);
}

bool TransformPolyline(CCadElement& element, const CMatrice2D& m, CVessaCurves* container, CUndoDisegno* undo,
                       std::int16_t level, VessaCurve* path) {
  if (!xform::IsFinite(m)) return false;
  xform::AffineMap a;
  a.m = m;
  a.keepsCircles = m.IsUniformScale();
  return xform::MapPath(element, a, container, undo, level, path);
}

namespace {
xform::AffineMap ScaleXYMap(const CPunto2D& base, double sx, double sy) {
  xform::AffineMap a;
  a.m.ScaleAbout(base.x, base.y, sx, sy);
  a.keepsCircles = std::fabs(std::fabs(sx) - std::fabs(sy)) < xform::kEqualFactors;
  a.fromScaleXY = true;
  a.base = base;
  a.sx = sx, a.sy = sy;
  return a;
}
}  // namespace

void ScaleXY(CCadElement& element, const CPunto2D& base, double sx, double sy, CVessaCurves* destination,
             CUndoDisegno* undo, std::int16_t level) {
  if (!xform::AllFinite({base.x, base.y, sx, sy})) return;
  const std::int16_t type = element.GetType();
  if (type == kTypePolyline) {
    ScaleXYPath(element, base, sx, sy, destination, undo, level);
    return;
  }
  // Print areas and codes without geometry rules are left as they are (caches still dropped).
  if (type != kTypePrintArea && IsAssignedTypeCode(type)) {
    xform::RecordForUndo(element, undo);
    xform::ApplyAffine(element, ScaleXYMap(base, sx, sy), destination, undo, level);
    return;
  }
  xform::FinishChange(element);
}

bool ScaleXYPath(CCadElement& element, const CPunto2D& base, double sx, double sy, CVessaCurves* destination,
                 CUndoDisegno* undo, std::int16_t level, VessaCurve* path) {
  if (!xform::AllFinite({base.x, base.y, sx, sy})) return false;
  return xform::MapPath(element, ScaleXYMap(base, sx, sy), destination, undo, level, path);
}
