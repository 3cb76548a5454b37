// The planform picture: calibration from two marked points, the scale, the raster background of
// the project drawing, the size reader and the 3-D preview scene of the picture under the wing.
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "WingModelTestSupport.h"
#include "drawing/document/Disegno.h"
#include "platform/Image.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "wing/ProjectFolder.h"
#include "wing/ProjectPicture.h"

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

// The preview lays the quarter-turned picture from x1 = s x1px - d/2 back to x1 - w s and from
// y1 = root chord - s y1px up to y1 + h s, and the wing's first part cyan, moved by -d/2 along y.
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
  surface.m_Parti.Aggiungi();
  const fs::path rotated = testsupport::FreshDir("preview") / "ruotato.gif";
  const ScenaAnteprima scene = ComponiScenaAnteprima(p, surface, rotated);
  ASSERT_EQ(scene.gruppi.size(), 2u);
  const GruppoScena& images = scene.gruppi[0];
  EXPECT_EQ(images.nome, platform::LoadString(platform::kStrSceneImages));
  ASSERT_EQ(images.pianiRaster.size(), 1u);
  const PianoRasterScena& plane = images.pianiRaster[0];
  EXPECT_EQ(plane.nome, "Background");
  EXPECT_DOUBLE_EQ(plane.angolo1.x, 1.25 * 100 - 20.0);
  EXPECT_DOUBLE_EQ(plane.angolo1.y, 200.0 - 1.25 * 500);
  EXPECT_DOUBLE_EQ(plane.angolo2.x, plane.angolo1.x - 600 * 1.25);  // turned: 600 wide
  EXPECT_DOUBLE_EQ(plane.angolo2.y, plane.angolo1.y + 1000 * 1.25);
  int w = 0, h = 0;
  ASSERT_EQ(LeggiDimensioniImmagine(rotated, w, h), 1);
  EXPECT_EQ(w, 600);
  const GruppoScena& solids = scene.gruppi[1];
  EXPECT_EQ(solids.nome, "Solids");
  ASSERT_EQ(solids.mesh.size(), 1u);
  EXPECT_EQ(solids.mesh[0].nome, "Wing");
  EXPECT_EQ(solids.mesh[0].colore, 0x00FFFF00u);
  EXPECT_FALSE(solids.mesh[0].alaIntera);
  EXPECT_TRUE(solids.mesh[0].mezzaAla);
  EXPECT_DOUBLE_EQ(solids.mesh[0].spostamentoY, -20.0);
  EXPECT_EQ(solids.mesh[0].triangoli.get(), surface.m_Parti.GetAt(0));
  surface.m_Parti.GetAt(0)->m_Nome = "skin";
  surface.m_Parti.RemoveAll();  // the scene's share keeps the part alive
  EXPECT_EQ(solids.mesh[0].triangoli->m_Nome, "skin");
}

TEST(ProjectPicture, ThePreviewIsShownOnlyThroughTheInstalledHook) {
  CProgetto p;
  CStlFile surface;
  surface.m_Parti.Aggiungi();
  MostraScenaHook previous = SetMostraScenaHook(nullptr);
  EXPECT_EQ(p.MostraAnteprima3D(surface), 0);
  int groups = -1;
  SetMostraScenaHook([&](const ScenaAnteprima& scene) {
    groups = static_cast<int>(scene.gruppi.size());
    return 1;
  });
  EXPECT_EQ(p.MostraAnteprima3D(surface), 1);
  EXPECT_EQ(groups, 1);  // no picture: only the wing
  SetMostraScenaHook(std::move(previous));
}

}  // namespace
