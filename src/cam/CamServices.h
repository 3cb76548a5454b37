// What CAM installs into the drawing model at start-up: the machining attributes of elements,
// the CAM document's toolpath list, the CAM parts of undo steps (bridges and toolpaths) and the
// table fields of the attributes that copying between drawings renumbers.
#pragma once
#include <string>

namespace cam {

// trace receives the undo steps' trace lines (the application's trace log); null drops them.
void InstallCamServices(void (*trace)(const std::string& text));
// Puts the drawing model's defaults back.
void UninstallCamServices();

}  // namespace cam
