// Installs the editing library's routines into the drawing model's hooks.
#include "editing/EditingServices.h"

#include "drawing/element/CadElement.h"
#include "drawing/payloads/MachiningPasses.h"
#include "editing/ElementCut.h"
#include "editing/ElementExplode.h"
#include "editing/PolylineCleanup.h"
#include "editing/PolylineFit.h"

void InstallEditingServices() {
  MachiningConversionHooks conversion;
  conversion.explode = &ExplodeForMachining;
  // Fitting rebuilds every loop from its own points in order, so each keeps its direction.
  conversion.fitRegionArcs = [](CCadElement& region, double tolerance) { FitArcs(region, tolerance); };
  conversion.fitArcs = [](CCadElement& polyline, double tolerance) { FitArcs(polyline, tolerance); };
  conversion.simplifyPolyline = [](CCadElement& polyline, double tolerance) { SimplifyPolyline(polyline, tolerance); };
  SetMachiningConversionHooks(conversion);
  InstallElementCut();
}
