// Translating one element: the kernel curve (and its display curve), every position its payload
// holds, the generated parts of dimensions, a block's or reference's placement and inner drawing,
// and the element's machining data. The one translation routine of the drawing model.
#include <cstdio>
#include <utility>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTypeTable.h"
#include "drawing/element/PerTypeTable.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/transforms/TransformSupport.h"
#include "kernel/Transform.h"
#include "platform/messages/Message.h"

namespace {

void MovePoint(CPunto2D& p, double dx, double dy) {
  p.x += dx;
  p.y += dy;
}

void MovePoints(CPointList& points, double dx, double dy) {
  for (int i = 0; i < points.GetSize(); ++i)
    if (CPunto2D* p = points.GetAt(i)) MovePoint(*p, dx, dy);
}

// Blocks and external references: the placement composes with the translation and the inner
// drawing, already placed, moves along with it (nothing needs expanding again).
void MovePlacement(std::unique_ptr<CMatrice2D>& placement, CVessaCurves* inner, double dx, double dy) {
  if (!placement) placement = std::make_unique<CMatrice2D>();
  CMatrice2D shift;
  shift.Translate(dx, dy);
  placement->Multiply(shift);
  if (inner) inner->TranslateAll(dx, dy);
}

using PayloadMove = void (*)(CCadElement& e, double dx, double dy);

void NoPayloadMove(CCadElement&, double, double) {}

// The positions each type's payload holds beside its curve; a print area moves its own way
// before it gets here.
constexpr drawing::PerTypeTable<PayloadMove> kPayloadMoves{
    {
        {{kTypeSpline},
         [](CCadElement& e, double dx, double dy) {
           if (CSplineData* s = e.GetSplineData()) MovePoints(s->points, dx, dy);
         }},
        {{kTypeSmartShape},
         [](CCadElement& e, double dx, double dy) {
           if (CSmartShapeData* s = e.GetSmartShapeData()) MovePoints(s->points, dx, dy);
         }},
        {{kTypeRegion},
         [](CCadElement& e, double dx, double dy) {
           if (CRegionData* r = e.GetRegionData()) MovePoint(r->innerPoint, dx, dy);
           for (int i = 0; i < e.GetHoleCount(); ++i)
             if (CCadElement* hole = e.GetHole(i)) Move(*hole, dx, dy);
         }},
        {{kTypeText},
         [](CCadElement& e, double dx, double dy) {
           if (CTextData* t = e.GetTextData()) {
             MovePoint(t->insertion, dx, dy);
             MovePoint(t->basePoint, dx, dy);
           }
         }},
        {{kTypeRichText},
         [](CCadElement& e, double dx, double dy) {
           if (CRichTextData* box = e.GetRichTextData()) MovePoint(box->insertion, dx, dy);
         }},
        {{kTypeRasterImage},
         [](CCadElement& e, double dx, double dy) {
           if (CRasterImageData* picture = e.GetRasterImageData()) MovePoint(picture->insertion, dx, dy);
         }},
        {{kTypeAttribute},
         [](CCadElement& e, double dx, double dy) {
           if (CAttributeData* a = e.GetAttributeData()) {
             MovePoint(a->position, dx, dy);
             MovePoint(a->basePoint, dx, dy);
           }
         }},
        {{kTypeBlockRef},
         [](CCadElement& e, double dx, double dy) {
           if (CBlockRefData* b = e.GetBlockRefData()) MovePlacement(b->transform, e.GetBlockCurves(), dx, dy);
         }},
        {{kTypeXRef},
         [](CCadElement& e, double dx, double dy) {
           if (CXRefData* x = e.GetXRefData()) MovePlacement(x->transform, x->GetContainer(), dx, dy);
         }},
        {drawing::kDimensionTypes,
         [](CCadElement& e, double dx, double dy) {
           if (DimensionPayload* d = e.GetDimensionData()) d->Move(dx, dy);
         }},
        // Nothing beside the curve to move.
        {{kTypeLine, kTypeConstructionLine, kTypeRay, kTypeArc, kTypeCircle, kTypePolyline, kTypeEllipse,
          kTypeEllipticalArc, kTypePoint, kTypeCurveText, kTypePrintArea},
         NoPayloadMove},
    },
    NoPayloadMove};

// The message of a move the coordinates cannot hold; false for the caller to pass on.
bool RefuseOverflowingMove(const CCadElement& element, const VessaPoint& v) {
  char text[256];
  std::snprintf(text, sizeof text,
                "The %s %d was not moved: moving it by (%g, %g) takes its coordinates beyond the "
                "largest number.",
                drawing::DescribeElementType(element.GetType()).name, element.GetId(), v.x, v.y);
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
  return false;
}

}  // namespace

bool Move(CCadElement& element, double dx, double dy) {
  VessaCurve* curve = element.GetCurve();
  if (!curve || !xform::AllFinite({dx, dy})) return false;
  const VessaPoint v{dx, dy};
  if (element.GetType() == kTypePrintArea) {
    // An area that follows the drawing's extents has no place of its own: its frame stays.
    CPrintAreaData* area = element.GetPrintAreaData();
    if (area && !area->printAll) {
      if (!xform::AllFinite({area->centre.x + dx, area->centre.y + dy})) return RefuseOverflowingMove(element, v);
      MovePoint(area->centre, dx, dy);
      element.BuildPrintAreaFrame(nullptr, nullptr);
    }
  } else {
    // The curve goes first: the kernel refuses a move whose coordinates would overflow, and then
    // nothing else (payload, display curve, machining) may move either.
    if (!VessaCurveTranslate(curve, v)) return RefuseOverflowingMove(element, v);
    // The display curve is derived from the curve: moved with it instead of rebuilt.
    // (A smart shape's outline is its curve itself, which must stay where it is.)
    if (element.GetDisplayCurve() && element.GetType() != kTypeSmartShape) {
      VessaCurvePtr display = element.DetachDisplayCurve();
      if (VessaCurveTranslate(display.get(), v)) element.SetDisplayCurve(std::move(display));
    }
    kPayloadMoves[element.GetType()](element, dx, dy);
  }
  xform::FollowMachining(element, xform::MachiningMap{xform::MachiningFollow::kMove, v, {0, 0}, 0});
  element.InvalidateCaches();
  element.SetModifiedFlag(true);
  return true;
}
