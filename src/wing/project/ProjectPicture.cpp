// The planform picture of a project: calibration, the drawing's raster background and the 3-D
// preview scene of the picture under the wing.
#include "wing/project/ProjectPicture.h"

#include <system_error>
#include <utility>

#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "platform/files/Folders.h"
#include "platform/images/Image.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRotatedPictureFile = "ruotato.gif";
constexpr std::uint32_t kWingColour = 0x00FFFF00;  // cyan: red 0, green 255, blue 255 (COLORREF)

wing::ShowSceneHook& Hook() {
  static wing::ShowSceneHook hook;
  return hook;
}

// Millimetres per pixel from the span and the pixel distance of the two points; 0 when they share x.
double ScaleFromPoints(const CProgetto& p) {
  const int dx = p.Punto2ImmaginePixel.x - p.Punto1ImmaginePixel.x;
  return dx == 0 ? 0.0 : p.LunghezzaMM / dx;
}

}  // namespace

int LeggiDimensioniImmagine(const fs::path& file, int& width, int& height) {
  width = height = 0;
  const platform::ImageResult loaded = platform::LoadImage(file);
  if (!loaded || loaded.image->empty()) return 0;
  width = loaded.image->width();
  height = loaded.image->height();
  return 1;
}

wing::ShowSceneHook wing::SetShowSceneHook(ShowSceneHook hook) { return std::exchange(Hook(), std::move(hook)); }

wing::SceneGroup& wing::PreviewScene::TrovaOAggiungi(const std::string& name) {
  for (wing::SceneGroup& g : groups)
    if (g.name == name) return g;
  groups.push_back(SceneGroup{name, {}, {}});
  return groups.back();
}

int CProgetto::AggiornaCalibrazione() {
  if (!EsisteImmagine) {
    Punto1ImmagineMM = {0.0, 0.0};
    Punto2ImmagineMM = {LunghezzaMM, 0.0};
    Punto1ImmaginePixel = Punto2ImmaginePixel = SizeImmaginePixel = wing::PuntoPixel{};
    return 1;
  }
  const double s = ScaleFromPoints(*this);
  if (s == 0.0) return 0;
  Punto1ImmagineMM = {s * Punto1ImmaginePixel.x, s * (SizeImmaginePixel.y - Punto1ImmaginePixel.y)};
  Punto2ImmagineMM = {s * Punto2ImmaginePixel.x, s * (SizeImmaginePixel.y - Punto2ImmaginePixel.y)};
  return 1;
}

double CProgetto::ScalaImmagine() const {
  if (!EsisteImmagine) return 1.0;
  const int dx = Punto2ImmaginePixel.x - Punto1ImmaginePixel.x;
  return dx == 0 ? 0.0 : (Punto2ImmagineMM.x - Punto1ImmagineMM.x) / dx;
}

int CProgetto::AggiornaSfondo() {
  if (!Disegno) return 0;
  DocumentContent& content = Disegno->Content();
  RemoveRaster(content);
  if (!EsisteImmagine) return 1;
  const double scale = ScalaImmagine();
  if (!(scale > 0.0)) return 0;  // an uncalibrated picture has no size to be drawn at
  content.raster.fileName = FileImmagine(1).string();
  if (LoadRasterScaled(content, scale)) return 1;
  RemoveRaster(content);  // a picture that does not load leaves no half-set background
  return 0;
}

wing::PreviewScene wing::ComposePreviewScene(const CProgetto& p, const CStlFile& surface, const fs::path& rotatedFile) {
  PreviewScene scene;
  const double s = ScaleFromPoints(p);
  if (p.EsisteImmagine && s != 0.0) {
    const platform::ImageResult picture = platform::LoadImage(p.FileImmagine(1));
    std::error_code ignored;
    fs::create_directories(rotatedFile.parent_path(), ignored);
    int w = 0, h = 0;
    if (picture && platform::SaveImage(platform::RotateQuarterTurns(*picture.image, -1), rotatedFile) &&
        LeggiDimensioniImmagine(rotatedFile, w, h)) {
      // The scene's x runs along the chord (root leading edge at 0, root trailing edge at the
      // root chord) and its y along the span, negated by the preview; the half wing's root lies
      // at y = d / 2 once shown. Point 1 marks the root's trailing edge (as on the plan pages),
      // so the picture's top row lies at x = root chord - s y1px and its left column at
      // y = d / 2 - s x1px. The quarter-turned picture's columns are the picture's rows.
      const double x1 = p.CordaRootMM - s * p.Punto1ImmaginePixel.y;
      const double y1 = s * p.Punto1ImmaginePixel.x - p.DistanzaFraSemialiMM / 2.0;
      SceneRasterPlane plane{platform::LoadString(platform::kStrSceneBackground),
                             {x1, y1},
                             {x1 + w * s, y1 - h * s},
                             rotatedFile,
                             p.StlShowPianiRaster != 0};
      scene.TrovaOAggiungi(platform::LoadString(platform::kStrSceneImages)).rasterPlanes.push_back(plane);
    }
  }
  SceneMesh wing;
  wing.name = platform::LoadString(platform::kStrSceneWing);
  wing.colour = kWingColour;
  wing.fullWing = p.StlShowFullWing != 0;
  wing.halfWing = p.StlShowFullWing == 0;
  wing.edges = p.StlDrawSpigoli != 0;
  wing.smoothing = p.StlApplySmoothing != 0;
  wing.shiftY = -p.DistanzaFraSemialiMM / 2.0;
  wing.triangles = surface.parts_.SharedAt(0);
  scene.TrovaOAggiungi(platform::LoadString(platform::kStrSceneSolids)).mesh.push_back(wing);
  return scene;
}

int CProgetto::MostraAnteprima3D(const CStlFile& surface) {
  const wing::PreviewScene scene =
      wing::ComposePreviewScene(*this, surface, platform::DataFolderPath() / "Temp" / kRotatedPictureFile);
  const wing::ShowSceneHook& show = Hook();
  return show ? show(scene) : 0;
}
