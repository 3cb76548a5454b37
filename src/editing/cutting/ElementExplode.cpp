// Explode by element type: display-list pieces, polyline segments, region loops and hatch lines,
// in-place conversion of curved elements to polylines, block and external reference contents.
// Texts are in TextExplode.cpp.
#include "editing/cutting/ElementExplode.h"

#include <cmath>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/element/PerTypeTable.h"
#include "drawing/element/Tessellate.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/xrefs/XRefData.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/polylines/PathSegments.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"

using namespace editing;

namespace {

// The element's display list (dashes, dots, hatch lines) as pieces in its colour, layer and
// lineweight; the number added.
int ExplodeDisplayList(const CCadElement& element, CVessaCurves& container) {
  const ElementDisplayList* list = element.GetDisplayList();
  if (!list) return 0;
  return list->Explode(container, element.GetColor(), element.GetLayer(), element.GetLineweight());
}

// A copy of the element's fields (attributes, id from the container) to become one piece.
CCadElement& NewPieceLike(const CCadElement& element, CVessaCurves& container) {
  CCadElement* piece = container.NewElement();
  piece->CopyAttributes(element);
  return *piece;
}

// Every segment of at least tolerance::kZeroLength: arcs as arcs, straight ones as lines.
int ExplodeSegments(CCadElement& element, CVessaCurves& container) {
  std::vector<PathPiece> pieces;
  if (!ReadPathPieces(element.GetCurve(0), pieces)) return 0;
  int added = 0;
  for (const PathPiece& p : pieces) {
    if (PieceLength(p) < tolerance::kZeroLength) continue;
    CCadElement& piece = NewPieceLike(element, container);
    const CPunto2D start{p.start.x, p.start.y}, end{p.end.x, p.end.y};
    int made = 0;
    if (IsStraightPiece(p)) {
      made = SetLine(piece, start, end, kTypeLine);
    } else {
      VessaPoint c{};
      VessaArcCentre({p.start, p.bulge, p.end}, c);
      made = SetArcCentreStartEndDir(piece, start, {c.x, c.y}, end, p.bulge > 0 ? 1 : -1);
    }
    if (made) {
      piece.CopyAttributes(element);
      ++added;
    } else {
      container.RemoveById(piece.GetId());
    }
  }
  return added;
}

// One polyline with the region's fields per loop, boundary first.
int ExplodeRegionLoops(CCadElement& region, CVessaCurves& container) {
  int added = 0;
  auto addLoop = [&](const VessaCurve* loop) {
    if (!loop) return;
    CCadElement& piece = NewPieceLike(region, container);
    piece.SetGeometry(kTypePolyline, CloneCurve(loop), ElementPayload{});
    ++added;
  };
  addLoop(region.GetCurve(1));
  for (int i = 0; i < region.GetHoleCount(); ++i)
    if (const CCadElement* hole = region.GetHole(i)) addLoop(hole->GetCurve());
  return added;
}

// The generated hatch lines, each a line in the region's colour, layer and lineweight. Dashed
// families come as their whole runs: the dash pattern is the linetype's, which the display list
// of the annotation layer expands.
int ExplodeHatch(const CCadElement& region, CVessaCurves& container) {
  const CRegionData* data = region.GetRegionData();
  if (!data || !data->hatchCache) return 0;
  int added = 0;
  for (const RegionHatchPiece& h : data->hatchCache->pieces) {
    if (std::hypot(h.to.x - h.from.x, h.to.y - h.from.y) < tolerance::kZeroLength) continue;
    CCadElement* line = container.NewElement();
    SetLine(*line, {h.from.x, h.from.y}, {h.to.x, h.to.y}, kTypeLine);
    line->SetColor(region.GetColor());
    line->SetLayer(region.GetLayer());
    line->SetLineweight(region.GetLineweight());
    ++added;
  }
  return added;
}

// Recorded for undo, then a polyline on the given path (id, fields and machining kept). The
// path is made before anything changes: a curve that cannot be converted leaves the element whole.
void BecomePolylineInPlace(CCadElement& element, VessaCurvePtr path, CUndoDisegno* undo, int countHint) {
  if (!path) return;
  if (undo) undo->RecordElement(element, countHint);
  element.SetGeometry(kTypePolyline, std::move(path), ElementPayload{});
}

// The referenced drawing's elements (loaded first when needed), placed as the reference shows them.
int ExplodeXRef(CCadElement& xref, CVessaCurves& container) {
  CXRefData* data = xref.GetXRefData();
  if (!data) return 0;
  if (!data->loaded) xref.LoadXRef("");
  const CVessaCurves* source = xref.GetXRefCurves();
  if (!source) return 0;
  const int first = container.GetSize();
  container.AppendFrom(*source, false, nullptr, false);
  const CMatrice2D placement = xref.GetXRefTransform();
  const CLayerTable* layers = container.GetLayerTable();
  const auto current = static_cast<std::int16_t>(layers ? layers->GetCurrentIndex() : 0);
  for (int i = first; i < container.GetSize(); ++i) {
    CCadElement& e = *container.GetAt(i);
    TransformElement(e, placement, container);
    e.SetLayer(current);
  }
  return container.GetSize() - first;
}

// 1 when the element was replaced by what it was exploded into, 0 when it stays (turned into a
// polyline in place, or with nothing to explode into).
using Exploder = int (*)(CCadElement& element, CVessaCurves& container, CUndoDisegno* undo, int countHint);

int ExplodeNothing(CCadElement&, CVessaCurves&, CUndoDisegno*, int) { return 0; }

constexpr drawing::PerTypeTable<Exploder> kExploders{
    {
        {{kTypeLine},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) { return ExplodeDisplayList(e, c) > 0 ? 1 : 0; }},
        {{kTypeArc, kTypeCircle},
         [](CCadElement& e, CVessaCurves&, CUndoDisegno* undo, int countHint) {
           BecomePolylineInPlace(e, TessellateCurve(e.GetCurve(1), GetModelTolerance()), undo, countHint);
           return 0;
         }},
        {{kTypePolyline},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) {
           // A list that drew nothing would leave nothing behind: the segments are taken then.
           if (ExplodeDisplayList(e, c) > 0) return 1;
           return ExplodeSegments(e, c) > 0 ? 1 : 0;
         }},
        {{kTypeSpline, kTypeEllipse, kTypeEllipticalArc, kTypeSmartShape},
         [](CCadElement& e, CVessaCurves&, CUndoDisegno* undo, int countHint) {
           BecomePolylineInPlace(e, CloneCurve(e.GetCurve(0)), undo, countHint);
           return 0;
         }},
        {{kTypeRegion},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) {
           int added = ExplodeDisplayList(e, c);
           if (added == 0) added = ExplodeRegionLoops(e, c);
           added += ExplodeHatch(e, c);
           return added > 0 ? 1 : 0;
         }},
        {{kTypeText, kTypeCurveText},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) { return ExplodeTextToOutlines(e, c) > 0 ? 1 : 0; }},
        {{kTypeBlockRef},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) {
           const int before = c.GetSize();
           e.RegenerateBlock(&c, -1, e.GetColor(), e.GetLinetype(), e.GetLineweight(), nullptr);
           return c.GetSize() > before ? 1 : 0;
         }},
        {{kTypeXRef},
         [](CCadElement& e, CVessaCurves& c, CUndoDisegno*, int) { return ExplodeXRef(e, c) > 0 ? 1 : 0; }},
        {{kTypeConstructionLine, kTypeRay, kTypePoint, kTypeRichText, kTypeRasterImage, kTypeAttribute, kTypePrintArea},
         ExplodeNothing},
        {drawing::kDimensionTypes, ExplodeNothing},
    },
    ExplodeNothing};

}  // namespace

int Explode(CCadElement& element, CVessaCurves& container, CUndoDisegno* undo, int countHint) {
  return kExploders[element.GetType()](element, container, undo, countHint);
}

int editing::ExplodeForMachining(CCadElement& element, CVessaCurves& source, CVessaCurves& target) {
  (void)source;
  return Explode(element, target, nullptr, 0);
}
