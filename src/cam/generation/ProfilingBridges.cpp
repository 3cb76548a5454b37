// Profiling stage 2: the stage-1 contours cut into pieces between the region's bridges, each end
// next to a bridge cut back by half the bridge and the tool radius.
#include <vector>

#include "cam/bridges/Bridge.h"
#include "cam/bridges/BridgePlacement.h"
#include "cam/generation/GenerationSupport.h"
#include "cam/generation/ProfilingGeneration.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/polylines/PathParts.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// The linetype of bridge pieces.
constexpr std::int16_t kPieceLinetype = -3;

struct Cut {
  const CBridge* before = nullptr;  // null: the path's start
  const CBridge* after = nullptr;   // null: the path's end
};

// Appends the piece to the second list when it stays long enough once cut back at its bridge
// ends; a piece that cannot be cut back exactly is removed again (it would run into the bridge).
void KeepPiece(CVessaCurves& second, VessaCurvePtr piece, const Cut& cut, const CCadElement& path,
               const cam::GenerationValues& v, int id) {
  if (!piece) return;
  const double length = VessaCurveLength(piece.get());
  const double startCut = cut.before ? cut.before->length / 2 + v.radius : 0;
  const double endCut = cut.after ? cut.after->length / 2 + v.radius : 0;
  double needed = startCut + endCut + v.tol;
  if (cut.before && cut.after) needed = (cut.before->length + cut.after->length) / 2 + v.width + v.tol;
  if (length <= needed) return;
  second.AddElement(static_cast<std::int16_t>(-id), path.GetColor(), kPieceLinetype, 0, 1.0f, piece.get());
  CCadElement& kept = *second.GetAt(second.GetSize() - 1);
  bool ok = true;
  if (endCut > 0) ok = Lengthen(kept, -endCut, 1) != 0;
  if (ok && startCut > 0) ok = Lengthen(kept, -startCut, 0) != 0;
  if (!ok || GetLength(kept) < v.tol) second.RemoveLast();
}

VessaParam At(const CBridge& b) { return VessaParam{b.pathParameter, b.pathSegment}; }

void CutAtBridges(CEntityMachining& m, CCadElement& path, const cam::GenerationValues& v, int id) {
  CVessaCurves& second = m.Paths(2);
  m.bridges.ResetProcessed();
  std::vector<const CBridge*> along;
  while (const CBridge* b = m.bridges.NextAlongPath(path.GetId())) along.push_back(b);
  if (along.empty()) {
    cam::AppendPathCopy(second, path, id, path.GetColor());
    return;
  }
  const VessaCurve* curve = path.GetCurve();
  KeepPiece(second, PathPartTo(curve, At(*along.front())), Cut{nullptr, along.front()}, path, v, id);
  for (std::size_t i = 1; i < along.size(); ++i)
    KeepPiece(second, PathPartBetween(curve, At(*along[i - 1]), At(*along[i])), Cut{along[i - 1], along[i]}, path, v,
              id);
  KeepPiece(second, PathPartFrom(curve, At(*along.back())), Cut{along.back(), nullptr}, path, v, id);
}

}  // namespace

namespace cam {

void GenerateProfilingStage2(CCadElement& element, const CToolpathParam& t, CVessaCurves& container) {
  if (!IsMachinedRegion(element)) return;
  element.RemoveToolpathsOfOperation2(t.id);
  element.RemoveToolpathsOfOperation3(t.id);
  CopyUnitsToPathLists(element, container);
  CEntityMachining& m = *Machining(element);
  if (m.bridges.GetSize() == 0) return;
  const GenerationValues v = ComputeValues(t, container);
  const double d = v.allowance + v.radius + 2 * v.tol;
  m.bridges.ResetFlags();
  PlaceAll(element, d, t.id);
  CVessaCurves& first = m.Paths(1);
  for (int i = 0; i < first.GetSize(); ++i)
    if (first.GetAt(i)->GetLayer() == -t.id) CutAtBridges(m, *first.GetAt(i), v, t.id);
}

}  // namespace cam
