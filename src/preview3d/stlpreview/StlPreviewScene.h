// The 3-D scene of the wing's "Stl Preview" made from the plain description the wing model hands
// over: its groups in order, each with its picture planes and its meshes, and the box around them.
#pragma once
#include "preview3d/scene/Scena3D.h"
#include "wing/project/ProjectPicture.h"

namespace preview3d {

// Fills scene (expected empty) from description. A mesh shares its part's triangles; a picture
// that cannot be read leaves its plane without tiles (the reader has said why). Ends with the
// bounding box.
void BuildStlPreviewScene(const wing::PreviewScene& description, CScena3D& scene);

}  // namespace preview3d
