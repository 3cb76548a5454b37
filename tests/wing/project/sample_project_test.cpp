// The install folder's sample project: its archive imports as the start-up unpacks it, loads as a
// project with its calibrated plan picture, passes every wizard page and makes a closed wing of
// the size its picture shows.
#include <gtest/gtest.h>

#include "../ProjectTestSupport.h"
#include "TestSupport.h"
#include "platform/images/Image.h"
#include "platform/messages/Message.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectStore.h"

namespace fs = std::filesystem;

namespace {

fs::path SampleArchive() {
  return testsupport::FixtureDir() / ".." / ".." / "resources" / "install" / "InstProgetti" / "SampleGlider.hvmp";
}

TEST(SampleProject, LoadsWithItsPictureAndMakesTheWingItsPictureShows) {
  ASSERT_TRUE(fs::exists(SampleArchive())) << SampleArchive();
  wingtest::EmptyProjectsRoot();
  const wing::ProjectStoreResult imported = wing::ProjectStore(wing::ProjectsRoot()).Import(SampleArchive());
  ASSERT_TRUE(imported) << imported.error;
  ASSERT_EQ(imported.name, "SampleGlider");
  platform::ScopedRecordingSink sink;
  CProgetto p(imported.name, 1);
  EXPECT_TRUE(sink->Messages().empty()) << sink->Messages()[0].text;
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 700.0);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM + p.Pannelli[1]->LunghezzaMM, 700.0);
  EXPECT_DOUBLE_EQ(p.CordaRootMM, 200.0);
  const CPannello& tip = *p.Pannelli[1];
  EXPECT_DOUBLE_EQ(tip.yLEFineMM - tip.yTEFineMM, 110.0);

  // The picture: 2 pixels per millimetre, and the plan's corners on the picture's outline.
  ASSERT_EQ(p.EsisteImmagine, 1);
  EXPECT_DOUBLE_EQ(p.ScalaImmagine(), 0.5);
  const platform::ImageResult picture = platform::LoadImage(p.FileImmagine(1));
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture.image->width(), p.SizeImmaginePixel.x);
  ASSERT_EQ(picture.image->height(), p.SizeImmaginePixel.y);
  struct Corner {
    const char* name;
    double x, y;  // plan: span station, height over the root's trailing edge
  };
  for (const Corner c :
       {Corner{"root leading edge", 0, 200}, Corner{"joint leading edge", 300, 200},
        Corner{"tip leading edge", 700, tip.yLEFineMM}, Corner{"tip trailing edge", 700, tip.yTEFineMM}}) {
    const int px = static_cast<int>((c.x + p.Punto1ImmagineMM.x) / p.ScalaImmagine());
    const int py = static_cast<int>(p.SizeImmaginePixel.y - (c.y + p.Punto1ImmagineMM.y) / p.ScalaImmagine());
    const platform::Rgba ink = picture.image->pixel(px, py);
    EXPECT_LT(ink.r + ink.g + ink.b, 3 * 100) << c.name << " at pixel " << px << ", " << py;
  }

  // Every page passes, as Finish takes them, and the wing is one closed solid of the plan's size.
  p.CambiaPagina(wing::kLastPage);
  EXPECT_EQ(p.PaginaAttiva, wing::kLastPage);
  EXPECT_EQ(p.UltimoMessaggio, 0);
  CStlFile wing;
  ASSERT_EQ(p.CreaStlAla(wing, 0), 1);
  ASSERT_EQ(wing.parts_.GetSize(), 1);
  EXPECT_TRUE(wing::CheckMesh(*wing.parts_.GetAt(0)).IsClosedOutward());
  const CBox3D& box = wing.parts_.GetAt(0)->GetBox();
  EXPECT_NEAR(box.ymax - box.ymin, 700.0, 0.5);
  EXPECT_NEAR(box.xmax - box.xmin, 200.0, 0.5);
  EXPECT_GT(box.zmax - box.zmin, 0.12 * 200.0);  // 12 % at the root, and the outer panel's dihedral
}

}  // namespace
