// Mirror, rotate and uniform scale of one element: maps that keep circles circles, so each type
// keeps its kind (except a turned or reflected smart shape, which becomes the polyline of its
// outline) and its payload's positions, angles and sizes follow the map.
#include <cmath>
#include <functional>
#include <numbers>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/AngleWrap.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/SimilarityCases.h"
#include "editing/transforms/TextTransforms.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace xform {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

void MapLine(CCadElement& e, const Similarity& s) {
  VessaPoint a{0, 0}, b{0, 0};
  if (!e.GetEndPoint(0, a, e.GetCurve()) || !e.GetEndPoint(1, b, e.GetCurve())) return;
  s.m.TransformXY(a);
  s.m.TransformXY(b);
  SetLine(e, ToPunto(a), ToPunto(b), e.GetType());
}

void MapCircle(CCadElement& e, const Similarity& s) {
  VessaPoint centre{0, 0};
  double radius = 0, start = 0, sweep = 0;
  int orientation = 1;
  if (!e.GetCircleDefinition(centre, radius, start, sweep) &&
      !VessaCurveGetArcData(e.GetCurve(), &centre, &radius, &start, &sweep, &orientation))
    return;  // unreadable: the circle stays as it was
  s.m.TransformXY(centre);
  e.SetCircleCurve(centre, radius * s.SizeFactor());
}

void MapEllipse(CCadElement& e, const Similarity& s) {
  VessaPoint centre{0, 0};
  double a = 0, b = 0, rotation = 0;
  if (!e.GetEllipseDefinition(centre, a, b, rotation)) return;
  s.m.TransformXY(centre);
  const double f = s.SizeFactor();
  if (e.GetType() == kTypeEllipse) {
    e.SetEllipse(centre, a * f, b * f, s.MapAxisAngle(rotation));
    return;
  }
  if (s.kind == SimilarityKind::kMirror) {
    MapEllipticalArc(e, s.m);
    return;
  }
  // Turns and scales keep the arc's parameters relative to its axes.
  const CEllipticalArcData* data = e.GetEllipticalArcData();
  if (!data) return;
  EllipticalArcArgs args{centre, a * f, b * f, s.MapAxisAngle(rotation), data->start, data->end, true, true};
  e.SetEllipticalArc(args);
}

void SmartShape(CCadElement& e, const Similarity& s) {
  if (s.kind != SimilarityKind::kScale) {
    SmartShapeToPolyline(e);
    if (VessaCurve* c = e.GetCurve()) s.m.TransformCurve(c);
    return;
  }
  const CSmartShapeData* shape = e.GetSmartShapeData();
  if (!shape) return;
  CSmartShapeData copy = *shape;
  for (int i = 0; i < copy.points.GetSize(); ++i)
    if (CPunto2D* p = copy.points.GetAt(i)) s.m.TransformPoint(*p);
  for (double& r : copy.radiusA) r *= s.SizeFactor();
  for (double& r : copy.radiusB) r *= s.SizeFactor();
  e.SetSmartShape(copy);
}

void Text(CCadElement& e, const Similarity& s) {
  PlacedText text;
  if (!ReadPlacedText(e, text)) return;
  if (s.kind == SimilarityKind::kMirror) {
    MirrorPlacedText(text, s.p1, s.p2, GetMirrorTextOption());
  } else {
    s.m.TransformPoint(text.insertion);
    // Turned angles are passed on as they come, without wrapping.
    text.angle = s.MapAxisAngle(text.angle);
    text.width *= s.SizeFactor();
    text.height *= s.SizeFactor();
  }
  RebuildPlacedText(e, text);
}

void CurveText(CCadElement& e, const Similarity& s) {
  // A reflected curve text keeps the direction of its reflected path for now: reading it the
  // right way round needs the path reversed, which the polyline reversing routines will do.
  if (VessaCurve* c = e.GetCurve()) s.m.TransformCurve(c);
  if (s.kind != SimilarityKind::kScale) return;
  if (CTextData* t = e.GetTextData()) t->style.height = static_cast<float>(t->style.height * s.SizeFactor());
  e.LayoutCurveText();
}

// Rich-text boxes and pictures: placed by their centre, size and angle (and a further matrix).
void Box(CCadElement& e, const Similarity& s) {
  const BoxPlacement box = BoxPlacementOf(e);
  if (!box.centre) return;
  CPunto2D* centre = box.centre;
  double *width = box.width, *height = box.height, *angle = box.angle;
  CMatrice2D* placement = box.placement;
  s.m.TransformPoint(*centre);
  if (s.kind == SimilarityKind::kMirror) {
    // A box reads the other way round after a reflection; a picture is not flipped.
    *angle = 2 * s.Alpha() - *angle + (box.rich ? kPi : 0.0);
    WrapIntoRange(*angle, 0.0, kTwoPi);
  } else if (s.kind == SimilarityKind::kRotate && !placement->IsIdentity()) {
    CMatrice2D turn;
    turn.Rotate(s.angle);
    placement->Multiply(turn);
  } else {
    *angle = s.MapAxisAngle(*angle);
    *width *= s.SizeFactor();
    *height *= s.SizeFactor();
  }
  FinishBoxChange(e, box);
}

// Blocks and references: the placement composes with the map and the inner drawing, already
// placed, takes the same operation element by element.
void PlacedDrawing(CCadElement& e, const Similarity& s) {
  const bool block = e.GetType() == kTypeBlockRef;
  std::unique_ptr<CMatrice2D>* placement = nullptr;
  CVessaCurves* inner = nullptr;
  if (CBlockRefData* b = e.GetBlockRefData()) placement = &b->transform, inner = e.GetBlockCurves();
  if (CXRefData* x = e.GetXRefData()) placement = &x->transform, inner = x->GetContainer();
  if (!placement) return;
  if (!*placement) *placement = std::make_unique<CMatrice2D>();
  (*placement)->Multiply(s.m);
  if (inner) s.ApplyToAll(*inner);
  if (VessaCurve* c = e.GetCurve()) s.m.TransformCurve(c);
  if (block) e.UpdateBlockFrame();
}

void Dimension(CCadElement& e, const Similarity& s) {
  if (VessaCurve* c = e.GetCurve()) s.m.TransformCurve(c);
  DimensionPayload* d = e.GetDimensionData();
  if (!d) return;
  switch (s.kind) {
    case SimilarityKind::kMirror:
      d->Mirror(ToVessa(s.p1), ToVessa(s.p2));
      break;
    case SimilarityKind::kRotate:
      d->Rotate(ToVessa(s.centre), s.angle);
      break;
    case SimilarityKind::kScale:
      d->Scale(ToVessa(s.centre), s.factor);
      break;
  }
  d->RebuildElementCurve(e);
}

using SimilarityRule = void (*)(CCadElement& e, const Similarity& s);

// The curve alone: lines, arcs, polylines and points carry nothing else the map moves.
void MapCurve(CCadElement& e, const Similarity& s) {
  if (VessaCurve* c = e.GetCurve()) s.m.TransformCurve(c);
}

constexpr drawing::PerTypeTable<SimilarityRule> kSimilarityRules{
    {
        {{kTypeLine, kTypeArc, kTypePolyline, kTypePoint}, MapCurve},
        {{kTypeConstructionLine, kTypeRay}, MapLine},
        {{kTypeCircle}, MapCircle},
        {{kTypeSpline}, [](CCadElement& e, const Similarity& s) { MapSpline(e, s.m); }},
        {{kTypeEllipse, kTypeEllipticalArc}, MapEllipse},
        {{kTypeSmartShape}, SmartShape},
        {{kTypeRegion}, [](CCadElement& e, const Similarity& s) { MapRegion(e, s.m); }},
        {{kTypeText, kTypeAttribute}, Text},
        {{kTypeCurveText}, CurveText},
        {{kTypeRichText, kTypeRasterImage}, Box},
        {{kTypeBlockRef, kTypeXRef}, PlacedDrawing},
        {drawing::kDimensionTypes, Dimension},
        {{kTypePrintArea}, [](CCadElement&, const Similarity&) {}},  // left where it is
    },
    MapCurve};

}  // namespace

void ApplySimilarity(CCadElement& e, const Similarity& s) {
  kSimilarityRules[e.GetType()](e, s);
  FollowMachining(e, s.Machining());
  FinishChange(e);
}

}  // namespace xform
