// The wing model's hand-over to the 3-D preview: the executable fills the model's preview hook at
// start-up, so "3D Preview" builds the scene and runs the "Stl Preview" dialog, and empties it at
// shut-down (the model then answers that nothing was shown).
#pragma once
#include "wing/project/ProjectPicture.h"

namespace preview3d {

// Builds the scene of description, shows it in the dialog (modal, over the active window) and
// destroys the scene after it; 1.
int ShowStlScene(const wing::PreviewScene& description);

void InstallStlPreview();
void UninstallStlPreview();

}  // namespace preview3d
