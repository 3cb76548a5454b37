// The shared parts of the toolpath generators.
#include "cam/generation/GenerationSupport.h"

#include "cam/CamUnits.h"
#include "cam/machining/EntityMachining.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathParam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementShapeArgs.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/polylines/PolylineFit.h"

namespace cam {

// Prepares and finishes the work common to the generators. A toolpath's stored values are
// converted once to drawing units, old paths of its id are cleared, and generated results are
// appended under layer -id. Arc fitting goes through one shared test, so a list of paths and a
// single path follow the same rule.
GenerationValues ComputeValues(const CToolpathParam& t, const CVessaCurvesBase& container) {
  const bool inch = container.IsInch();
  GenerationValues v;
  v.id = t.id;
  v.tol = MmToDrawingUnits(t.tolerance, inch);
  // The cutting width is asked for with the depth as stored plus the inch flag, not with the
  // converted v.depth.
  v.width = t.tool.GetCuttingWidth(t.finalDepth, inch);
  v.radius = v.width / 2;
  v.allowance = MmToDrawingUnits(t.allowance, inch);
  v.depth = MmToDrawingUnits(t.finalDepth, inch);
  v.step = MmToDrawingUnits(t.tool.stepover, inch);
  return v;
}

bool HasMachining(CCadElement& element) { return Machining(element) != nullptr; }

bool IsMachinedRegion(CCadElement& element) {
  return element.GetType() == kTypeRegion && element.GetRegionData() && HasMachining(element);
}

void StartStage1(CCadElement& element, const CToolpathParam& t, const CVessaCurvesBase& container) {
  // Must run before new paths are appended, so that generating again replaces the toolpath's
  // earlier paths instead of adding to them.
  element.RemoveToolpathsOfOperation1(t.id);
  element.RemoveToolpathsOfOperation3(t.id);
  CopyUnitsToPathLists(element, container);
}

namespace {
// An element already rendered to arcs at 0.05 is skipped for a tol of 0.02, since 0.05 >= 0.02,
// but fitted for a tol of 0.1.
bool ShouldFit(CCadElement& element, double tol) {
  if (tol <= kSmallestArcFitTolerance) return false;
  const CEntityMachining* m = Machining(element);
  return !(m && m->arcRendered && m->arcRenderTolerance >= tol);
}
}  // namespace

void FitArcsByRule(CVessaCurves& paths, CCadElement& element, double tol) {
  if (!ShouldFit(element, tol)) return;
  for (int i = 0; i < paths.GetSize(); ++i)
    if (paths.GetAt(i)->GetType() == kTypePolyline) FitArcs(*paths.GetAt(i), tol);
}

void FitArcsByRule(CCadElement& path, CCadElement& element, double tol) {
  if (ShouldFit(element, tol) && path.GetType() == kTypePolyline) FitArcs(path, tol);
}

// The returned reference is the element inside list, so a caller can go on extending it. The
// negated id has to fit the 16-bit layer.
CCadElement& AppendPathCopy(CVessaCurves& list, const CCadElement& source, int id, int colour) {
  CCadElement& copy = *list.NewElement();
  copy.Copy(source);
  copy.SetLayer(static_cast<std::int16_t>(-id));
  copy.SetColor(static_cast<std::int16_t>(colour));
  return copy;
}

void AppendDrillPoint(CVessaCurves& list, const VessaPoint& p, int id) {
  CCadElement& point = *list.NewElement();
  PointArgs args;
  args.position = p;
  args.scale = kDrillPointScale;
  point.SetPoint(args);
  point.SetLayer(static_cast<std::int16_t>(-id));
}

}  // namespace cam
