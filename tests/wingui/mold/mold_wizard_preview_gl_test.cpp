// The mold wizard's preview pages over a real GL context (label gui, under xvfb-run; skipped
// where no GL context can be made): the render window starts over the frame, the background
// colour goes to the window and to the settings in 0x00RRGGBB, the slider's release sets the
// transparency, leaving page 1 releases the wing's vertex data, and page 2 places its halves.
#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "GlTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "platform/messages/Message.h"
#include "preview3d/window/Vista3DWnd.h"
#include "settings/files/SettingsIni.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage2.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace moldpreviewgl {
namespace {

using namespace wingui;

bool ConGl() {
  apptest::EnsureApplication();
  return testsupport::ContestoGl33();
}

class FinalPage : public CMoldWizardPage {
 public:
  using CMoldWizardPage::CMoldWizardPage;
  void OnSetActive() override { Sheet()->SetWizardButtons(kWizardBack | kWizardFine); }
};

TEST(MoldWizardPreviewGl, PagesStartTheirPreviewKeepTheColourAndPlaceTheHalves) {
  if (!ConGl()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  apptest::ScopedHome home("mold_wizard_preview_gl");
  std::filesystem::create_directories(app::UserSettingsPath().parent_path());  // the program made it at start-up
  platform::ScopedRecordingSink sink;
  ResetMemories();
  const int previous3D = g_bDisabilita3D;
  g_bDisabilita3D = 0;
  CProgetto project;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(project, 0.0));
  ASSERT_EQ(project.CreaSuperfici(), 1);
  {
    CWizardMoldSheet sheet(&project);
    auto* page1 = new CWizardMoldPage1(&sheet);
    auto* page2 = new CWizardMoldPage2(&sheet);
    sheet.AddPage(page1);
    sheet.AddPage(page2);
    sheet.AddPage(new FinalPage(&sheet));
    sheet.show();
    ASSERT_TRUE(page1->HasPreview());
    EXPECT_EQ(page1->Control(preview3d::kIdWindow3D), page1->Window());

    page1->chooseColour_ = [](const QColor&, QWidget*) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); };
    page1->OnSetBackgroundColor();
    EXPECT_EQ(page1->Window()->BackgroundColour(), 0x123456u);
    CSettingsIni settings;
    EXPECT_EQ(settings.GetInt("3DStl", "BGColor", 0), 0x123456);

    page1->SliderRilasciato(55);
    EXPECT_EQ(page1->Scene().SolidsAlpha(), 200);

    const CMesh3D& wing = *page1->SolidGroup().mesh_.GetAt(0);
    page1->Window()->grabFramebuffer();  // a frame builds the vertex data
    EXPECT_FALSE(wing.GetVertexArray().empty());
    sheet.Next();
    ASSERT_EQ(sheet.PaginaAttiva(), 1);
    EXPECT_TRUE(wing.GetVertexArray().empty());

    ASSERT_TRUE(page2->HasPreview());
    page2->OnPreview3D();
    const MoldWizardStatus& s = sheet.Status();
    const MoldLayout layout = ComputeLayout(s.moldA.parts_.GetBox(), s.moldB.parts_.GetBox(), 0);
    const CGruppo3D& solids = page2->SolidGroup();
    ASSERT_EQ(solids.mesh_.GetSize(), 2);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        EXPECT_DOUBLE_EQ(solids.mesh_.GetAt(0)->placement_.m[r][c], layout.placementA.m[r][c]);
        EXPECT_DOUBLE_EQ(solids.mesh_.GetAt(1)->placement_.m[r][c], layout.placementB.m[r][c]);
      }
  }
  g_bDisabilita3D = previous3D;
  ResetMemories();
}

}  // namespace
}  // namespace moldpreviewgl
