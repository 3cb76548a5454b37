// The toolpath generators of every kind, installed into the table the generation stages call.
#pragma once

namespace cam {

// Profiling, area clearance (both methods), machine along vector, drilling and the stage 3s.
void InstallGenerators();
// Back to a table without generators.
void UninstallGenerators();

}  // namespace cam
