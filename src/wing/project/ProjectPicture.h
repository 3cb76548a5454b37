// The project's planform picture ("View.gif"): its calibration from two marked points to a
// millimetre scale, the project drawing's raster background, and the 3-D preview scene that shows
// the picture under the wing surface. The scene is a plain description; the 3-D preview library
// shows it through the hook installed below.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wing/project/Progetto.h"

// Width and height in pixels of the picture file (format from its extension); 1, or 0 with both 0
// when the file is not a readable picture.
int LeggiDimensioniImmagine(const std::filesystem::path& file, int& width, int& height);

namespace wing {

// A flat picture in the scene: corners in millimetres, in the plane z = 0.
struct SceneRasterPlane {
  std::string name;
  PointMM corner1, corner2;
  std::filesystem::path image;
  bool visible = true;
};

// A triangle mesh in the scene: the triangles of one surface part, moved by (0, shiftY, 0).
struct SceneMesh {
  std::string name;
  std::uint32_t colour = 0;  // COLORREF 0x00BBGGRR
  bool fullWing = false, halfWing = true, edges = false, smoothing = false;
  double shiftY = 0.0;
  // A share in the part: a mesh made from it keeps the triangles alive however long it lives.
  std::shared_ptr<const CStlParte> triangles;
};

struct SceneGroup {
  std::string name;
  std::vector<SceneRasterPlane> rasterPlanes;
  std::vector<SceneMesh> mesh;
};

struct PreviewScene {
  std::vector<SceneGroup> groups;
  // The group of that name, added when missing.
  SceneGroup& TrovaOAggiungi(const std::string& name);
};

// Shows a scene modally ("Stl Preview"); 1 when shown. Unset until the 3-D preview is installed:
// CProgetto::MostraAnteprima3D then shows nothing and answers 0.
using ShowSceneHook = std::function<int(const PreviewScene& scene)>;
ShowSceneHook SetShowSceneHook(ShowSceneHook hook);  // returns the previous hook

// The scene MostraAnteprima3D shows, without showing it: the rotated picture is written to
// rotatedFile. Exposed for the preview's callers and tests.
PreviewScene ComposePreviewScene(const CProgetto& project, const CStlFile& surface,
                                 const std::filesystem::path& rotatedFile);

}  // namespace wing
