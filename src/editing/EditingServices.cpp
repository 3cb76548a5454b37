// Installs the editing library's routines into the drawing model's hooks.
#include "editing/EditingServices.h"

#include "drawing/element/CadElement.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "editing/cutting/ElementCut.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/offsets/OutlineRegions.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineFit.h"
#include "editing/transforms/ElementTransform.h"
#include "editing/views/NamedViews.h"

using namespace editing;

namespace {

// The hook found at install time, which gets every kind this library does not make. The hook is
// a plain function pointer, so the link to it lives here.
NewDocumentRecordHook g_previousRecordHook = nullptr;
bool g_recordHookInstalled = false;

std::unique_ptr<IDocumentRecord> NewEditingDocumentRecord(DocumentRecordKind kind) {
  if (kind == DocumentRecordKind::NamedViews) return std::make_unique<CNamedViewMap>();
  return g_previousRecordHook ? g_previousRecordHook(kind) : nullptr;
}

}  // namespace

void editing::InstallEditingServices() {
  // A second install must not make the hook forward to itself.
  if (!g_recordHookInstalled || GetNewDocumentRecordHook() != &NewEditingDocumentRecord) {
    g_previousRecordHook = GetNewDocumentRecordHook();
    g_recordHookInstalled = true;
  }
  SetNewDocumentRecordHook(&NewEditingDocumentRecord);
  MachiningConversionHooks conversion;
  conversion.explode = &ExplodeForMachining;
  // Fitting rebuilds every loop from its own points in order, so each keeps its direction.
  conversion.fitRegionArcs = [](CCadElement& region, double tolerance) { FitArcs(region, tolerance); };
  conversion.fitArcs = [](CCadElement& polyline, double tolerance) { FitArcs(polyline, tolerance); };
  conversion.simplifyPolyline = [](CCadElement& polyline, double tolerance) { SimplifyPolyline(polyline, tolerance); };
  conversion.closedOutlinesToRegions = [](CVessaCurves& container, double tolerance) {
    return ClosedOutlinesToRegions(container, tolerance).regions;
  };
  SetMachiningConversionHooks(conversion);
  InstallElementCut();
  // Transforms of the drawing model go through the editing library's, which change an element's
  // type where the map needs it (an uneven scale makes a circle an ellipse).
  InstallElementTransforms();
}

void editing::UninstallEditingServices() {
  if (!g_recordHookInstalled) return;
  if (GetNewDocumentRecordHook() == &NewEditingDocumentRecord) SetNewDocumentRecordHook(g_previousRecordHook);
  g_previousRecordHook = nullptr;
  g_recordHookInstalled = false;
}
