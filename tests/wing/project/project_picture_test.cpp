// The planform picture: calibration from two marked points, the scale, the raster background of
// the project drawing, the size reader and the 3-D preview scene of the picture under the wing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "../WingModelTestSupport.h"
#include "TestSupport.h"
#include "drawing/document/Disegno.h"
#include "platform/images/Image.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/ProjectPicture.h"

namespace fs = std::filesystem;

namespace {

// A 1000 x 600 picture with the root marked at (100, 500) and the tip end at (900, 500), 1 m span.
void Calibrated(CProgetto& p) {
  p.EsisteImmagine = 1;
  p.SizeImmaginePixel = {1000, 600};
  p.Punto1ImmaginePixel = {100, 500};
  p.Punto2ImmaginePixel = {900, 500};
  p.LunghezzaMM = 1000.0;
}

TEST(ProjectPicture, CalibrationGivesTheScaleAndTheMillimetrePoints) {
  CProgetto p;
  Calibrated(p);
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.x, 125.0);
  EXPECT_DOUBLE_EQ(p.Punto1ImmagineMM.y, 125.0);  // y counted up from the picture's bottom
  EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.x, 1125.0);
  EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.y, 125.0);
  EXPECT_DOUBLE_EQ(p.ScalaImmagine(), 1.25);
}

TEST(ProjectPicture, PointsOnOneVerticalLineAreRefusedAndChangeNothing) {
  CProgetto p;
  Calibrated(p);
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  p.Punto2ImmaginePixel.x = 100;
  EXPECT_EQ(p.AggiornaCalibrazione(), 0);
  EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.x, 1125.0);
}

TEST(ProjectPicture, WithoutAPictureTheScaleIsOneAndTheDrawingHasNoRaster) {
  CProgetto p;
  Calibrated(p);
  p.EsisteImmagine = 0;
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  EXPECT_DOUBLE_EQ(p.Punto2ImmagineMM.x, 1000.0);
  EXPECT_EQ(p.Punto1ImmaginePixel.x, 0);
  EXPECT_EQ(p.SizeImmaginePixel.y, 0);
  EXPECT_DOUBLE_EQ(p.ScalaImmagine(), 1.0);
  ASSERT_EQ(p.NuovoDisegno(), 1);
  p.Disegno->Content().raster.fileName = "stale.gif";
  EXPECT_EQ(p.AggiornaSfondo(), 1);
  EXPECT_TRUE(p.Disegno->Content().raster.fileName.empty());
  EXPECT_FALSE(p.Disegno->Content().raster.image);
}

TEST(ProjectPicture, TheBackgroundIsTheWorkingPictureAtItsScale) {
  CProgetto p;
  Calibrated(p);
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  ASSERT_EQ(p.NuovoDisegno(), 1);
  fs::create_directories(CartellaLavoro());
  ASSERT_TRUE(platform::SaveImage(platform::Image(1000, 600, {200, 210, 220, 255}), p.FileImmagine(1)));
  ASSERT_EQ(p.AggiornaSfondo(), 1);
  const DocumentRaster& raster = p.Disegno->Content().raster;
  ASSERT_TRUE(raster.image);
  EXPECT_NEAR(raster.rect.left, 0.0, 1e-9);
  EXPECT_NEAR(raster.rect.bottom, 0.0, 1e-9);
  EXPECT_NEAR(raster.rect.Width(), 1250.0, 1e-6);
  EXPECT_NEAR(raster.rect.Height(), 750.0, 1e-6);
  // A picture that cannot be loaded leaves no background and is not reported as done.
  fs::remove(p.FileImmagine(1));
  EXPECT_EQ(p.AggiornaSfondo(), 0);
  EXPECT_TRUE(p.Disegno->Content().raster.fileName.empty());
}

TEST(ProjectPicture, SizeOfAFileThatIsNotAPictureIsZero) {
  const fs::path dir = testsupport::FreshDir("picture");
  std::ofstream(dir / "plan.gif") << "not a picture";
  int w = 7, h = 7;
  EXPECT_EQ(LeggiDimensioniImmagine(dir / "plan.gif", w, h), 0);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  ASSERT_TRUE(platform::SaveImage(platform::Image(30, 20, {1, 2, 3, 255}), dir / "plan.png"));
  EXPECT_EQ(LeggiDimensioniImmagine(dir / "plan.png", w, h), 1);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
}

// Where the preview shows a pixel (px, py) of the upright picture: the plane holds the picture
// turned a quarter counter-clockwise, its columns (the picture's rows) from corner 1 to corner 2
// along x, its rows from the bottom (the picture's columns) along y, and y negated.
CPunto2D SceneOfPixel(const wing::SceneRasterPlane& plane, const CProgetto& p, double px, double py) {
  const double fx = py / p.SizeImmaginePixel.y, fy = px / p.SizeImmaginePixel.x;
  return {plane.corner1.x + fx * (plane.corner2.x - plane.corner1.x),
          -(plane.corner1.y + fy * (plane.corner2.y - plane.corner1.y))};
}

// The picture pixel under a plan point of the wing (x along the span from the root, y up from the
// root's trailing edge), as the plan pages place the drawing over the picture.
CPunto2D PixelOfPlanPoint(const CProgetto& p, double x, double y) {
  const double s = p.ScalaImmagine();
  return {(x + p.Punto1ImmagineMM.x) / s, p.SizeImmaginePixel.y - (y + p.Punto1ImmagineMM.y) / s};
}

// A point of the half wing where the preview shows it: moved along y, then mirrored.
CPunto2D Shown(const wing::SceneMesh& wing, const CPunto3D& v) { return {v.x, -(v.y + wing.shiftY)}; }

// The wing and the picture meet in the preview where they meet on the plan pages: the root and tip
// corners of a real two-panel wing lie on the picture's pixels under those corners of the plan.
TEST(ProjectPicture, PreviewLaysThePictureUnderTheWingAsThePlanPagesDo) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 40.0));  // 550 mm span, root chord 200 mm
  ASSERT_EQ(p.CreaSuperfici(), 1);
  p.EsisteImmagine = 1;
  p.SizeImmaginePixel = {1300, 500};
  p.Punto1ImmaginePixel = {100, 400};  // the root's trailing edge, as on the plan pages
  p.Punto2ImmaginePixel = {1200, 400};
  p.LunghezzaMM = 550.0;  // 0.5 mm per pixel
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  fs::create_directories(CartellaLavoro());
  ASSERT_TRUE(platform::SaveImage(platform::Image(1300, 500, {9, 9, 9, 255}), p.FileImmagine(1)));
  CStlFile surface;
  ASSERT_EQ(p.AggiungiSuperficiStl(surface, 1), 1);
  const wing::PreviewScene scene =
      wing::ComposePreviewScene(p, surface, testsupport::FreshDir("preview") / "ruotato.gif");
  ASSERT_EQ(scene.groups.size(), 2u);
  ASSERT_EQ(scene.groups[0].rasterPlanes.size(), 1u);
  const wing::SceneRasterPlane& plane = scene.groups[0].rasterPlanes[0];
  const wing::SceneMesh& wing = scene.groups[1].mesh.at(0);
  // The corners by hand: top row at x = 200 - 0.5 * 400, left column at y = 0.5 * 100 - 20 (shown
  // negated), the turned picture 500 px along x and 1300 px along -y.
  EXPECT_NEAR(plane.corner1.x, 0.0, 1e-9);
  EXPECT_NEAR(plane.corner1.y, 30.0, 1e-9);
  EXPECT_NEAR(plane.corner2.x, 250.0, 1e-9);
  EXPECT_NEAR(plane.corner2.y, 30.0 - 650.0, 1e-9);
  // The wing's corners as shown: the root and tip leading and trailing edges are the extreme
  // points of its triangles in the root plane and the tip plane.
  struct Corner {
    const char* name;
    double planX, planY;  // plan point: span station, height over the root's trailing edge
  };
  const CPannello& tip = *p.Pannelli[1];
  const double tipX = tip.xEndMM;
  for (const Corner c :
       {Corner{"root trailing edge", 0.0, 0.0}, Corner{"root leading edge", 0.0, 200.0},
        Corner{"tip trailing edge", tipX, tip.yTEFineMM}, Corner{"tip leading edge", tipX, tip.yLEFineMM}}) {
    const CPunto2D pixel = PixelOfPlanPoint(p, c.planX, c.planY);
    const CPunto2D onPicture = SceneOfPixel(plane, p, pixel.x, pixel.y);
    // The nearest shown wing vertex to the picture's point, in plan view.
    double best = 1e300;
    const CStlParte& part = *surface.parts_.GetAt(0);
    for (int i = 0; i < part.triangles_.GetSize(); ++i)
      for (const CPunto3D& v : part.triangles_.GetAt(i)->v) {
        const CPunto2D shown = Shown(wing, v);
        best = std::min(best, std::hypot(shown.x - onPicture.x, shown.y - onPicture.y));
      }
    EXPECT_LT(best, 0.5) << c.name << " lies " << best << " mm from its place on the picture";
  }
}

// The scene's other parts: the quarter-turned picture file, and the wing's first part cyan, moved
// by -d/2 along y and shown as the half wing.
TEST(ProjectPicture, PreviewSceneHoldsThePictureUnderTheWing) {
  CProgetto p;
  Calibrated(p);
  p.DistanzaFraSemialiMM = 40.0;
  p.CordaRootMM = 200.0;
  p.StlShowFullWing = 0;
  ASSERT_EQ(p.AggiornaCalibrazione(), 1);
  fs::create_directories(CartellaLavoro());
  ASSERT_TRUE(platform::SaveImage(platform::Image(1000, 600, {9, 9, 9, 255}), p.FileImmagine(1)));
  CStlFile surface;
  surface.parts_.Aggiungi();
  const fs::path rotated = testsupport::FreshDir("preview") / "ruotato.gif";
  const wing::PreviewScene scene = wing::ComposePreviewScene(p, surface, rotated);
  ASSERT_EQ(scene.groups.size(), 2u);
  const wing::SceneGroup& images = scene.groups[0];
  EXPECT_EQ(images.name, platform::LoadString(platform::kStrSceneImages));
  ASSERT_EQ(images.rasterPlanes.size(), 1u);
  const wing::SceneRasterPlane& plane = images.rasterPlanes[0];
  EXPECT_EQ(plane.name, "Background");
  // Turned, the picture is 600 wide (along the chord) and 1000 high (along the span).
  EXPECT_DOUBLE_EQ(plane.corner1.x, 200.0 - 1.25 * 500);
  EXPECT_DOUBLE_EQ(plane.corner1.y, 1.25 * 100 - 20.0);
  EXPECT_DOUBLE_EQ(plane.corner2.x, plane.corner1.x + 600 * 1.25);
  EXPECT_DOUBLE_EQ(plane.corner2.y, plane.corner1.y - 1000 * 1.25);
  int w = 0, h = 0;
  ASSERT_EQ(LeggiDimensioniImmagine(rotated, w, h), 1);
  EXPECT_EQ(w, 600);
  const wing::SceneGroup& solids = scene.groups[1];
  EXPECT_EQ(solids.name, "Solids");
  ASSERT_EQ(solids.mesh.size(), 1u);
  EXPECT_EQ(solids.mesh[0].name, "Wing");
  EXPECT_EQ(solids.mesh[0].colour, 0x00FFFF00u);
  EXPECT_FALSE(solids.mesh[0].fullWing);
  EXPECT_TRUE(solids.mesh[0].halfWing);
  EXPECT_DOUBLE_EQ(solids.mesh[0].shiftY, -20.0);
  EXPECT_EQ(solids.mesh[0].triangles.get(), surface.parts_.GetAt(0));
  surface.parts_.GetAt(0)->name_ = "skin";
  surface.parts_.RemoveAll();  // the scene's share keeps the part alive
  EXPECT_EQ(solids.mesh[0].triangles->name_, "skin");
}

TEST(ProjectPicture, ThePreviewIsShownOnlyThroughTheInstalledHook) {
  CProgetto p;
  CStlFile surface;
  surface.parts_.Aggiungi();
  wing::ShowSceneHook previous = wing::SetShowSceneHook(nullptr);
  EXPECT_EQ(p.MostraAnteprima3D(surface), 0);
  int groups = -1;
  wing::SetShowSceneHook([&](const wing::PreviewScene& scene) {
    groups = static_cast<int>(scene.groups.size());
    return 1;
  });
  EXPECT_EQ(p.MostraAnteprima3D(surface), 1);
  EXPECT_EQ(groups, 1);  // no picture: only the wing
  wing::SetShowSceneHook(std::move(previous));
}

}  // namespace
