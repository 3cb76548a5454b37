// The hooks of the drawing model that wait for this library (see the services registry): the
// program installs them once at start-up, before any drawing is converted or edited.
#pragma once

namespace editing {
// Fills MachiningConversionHooks: the machining passes then explode texts and block references
// through Explode, fit arcs to region contours and polylines and simplify polylines. Installs the
// element break (BreakAtPoints), so breaking at intersections cuts every type.
// Chains the document-record hook: named views are this library's records, every other kind goes
// to the hook installed before (annotation's), so install annotation's services first.
void InstallEditingServices();
// Puts back the document-record hook that was there before InstallEditingServices.
void UninstallEditingServices();
}  // namespace editing
