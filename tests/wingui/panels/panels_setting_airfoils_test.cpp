// Real airfoils through the panels setting page: three coordinate files imported into a fresh
// archive, one loaded back for the panel's root and another for its tip, Apply, and the ribs the
// page recomputed run from the root airfoil to the tip airfoil, a middle rib half way between.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <string>
#include <tuple>
#include <vector>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;

struct ScopedArchiveStore {
  explicit ScopedArchiveStore(CAirfoilArchive& a) { CAirfoilArchive::InstallAsStore(&a); }
  ~ScopedArchiveStore() { CAirfoilArchive::InstallAsStore(nullptr); }
};

TEST(PanelsSettingAirfoils, RibsInterpolateBetweenTheRootAndTipAirfoilsChosenFromTheArchive) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils/uiuc-raw");
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"panels_setting_airfoils"};
  platform::ScopedRecordingSink sink;  // the imports' "added" messages
  CAirfoilArchive archive;
  ASSERT_TRUE(archive.Open(testsupport::FreshDir("panels-airfoils") / CAirfoilArchive::kFileName));
  ScopedArchiveStore store(archive);
  std::vector<std::string> names;
  for (const char* file : {"clarky.dat", "e205.dat", "e387.dat"}) {
    CProfilo imported;
    ASSERT_TRUE(imported.ImportaDat(testsupport::SharedDataDir() / "airfoils/uiuc-raw" / file, false, true, true))
        << file;
    names.push_back(imported.name_);
  }
  ASSERT_EQ(archive.List("", true).size(), 3u);
  CProfilo root, tip;
  ASSERT_TRUE(archive.Load(names[0], false, root));
  ASSERT_TRUE(archive.Load(names[2], false, tip));

  // One rectangular panel of 400 mm, chord 200, five ribs a quarter apart.
  auto project = std::make_unique<CProgetto>("", 1);
  project->Nome = "Airfoils";
  wingtest::BuildPanels(*project, {{400, 0, 200}}, 200);
  project->Pannelli[0]->ProfiloInizio = CProfilo();
  project->Pannelli[0]->ProfiloFine = CProfilo();
  wingtest::PlaceRibs(*project, 5);
  project->PaginaAttiva = wing::kPanelsPage;
  CProjectSheet sheet(std::move(project));
  for (int k = wing::kGeneralPage; k < wing::kPanelsPage; ++k) sheet.AddPage(new CProgettoPageBase(k));
  auto* page = new CProgettoPagePanelsSetting;
  sheet.AddPage(page);
  sheet.Start();
  sheet.show();

  ASSERT_TRUE(page->ChooseAirfoil(PanelEnd::Root, root));
  ASSERT_TRUE(page->ChooseAirfoil(PanelEnd::Tip, tip));
  EXPECT_EQ(page->AirfoilName(PanelEnd::Root)->text().toStdString(), names[0]);
  EXPECT_EQ(page->AirfoilName(PanelEnd::Tip)->text().toStdString(), names[2]);
  page->ApplyButton()->click();

  const CPannello& panel = *sheet.Progetto().Pannelli[0];
  EXPECT_EQ(panel.ProfiloInizio.name_, names[0]);
  EXPECT_EQ(panel.ProfiloFine.name_, names[2]);
  ASSERT_EQ(panel.Centine.GetSize(), 5);
  const CSezioneCentina& first = panel.Centine[0]->section;
  const CSezioneCentina& middle = panel.Centine[2]->section;
  const CSezioneCentina& last = panel.Centine[4]->section;
  ASSERT_TRUE(first.valid && middle.valid && last.valid);
  // The end ribs are the chosen airfoils at the chord: their thickness is the airfoil's.
  EXPECT_NEAR(first.GetSpessoreMax(), root.maxThickness_ * 2.0, 1.0);
  EXPECT_NEAR(last.GetSpessoreMax(), tip.maxThickness_ * 2.0, 1.0);
  ASSERT_GT(first.GetSpessoreMax() - last.GetSpessoreMax(), 3.0) << "two different airfoils";
  // Half way along the panel every point lies half way between the end ribs' points.
  ASSERT_EQ(middle.upper.GetSize(), first.upper.GetSize());
  ASSERT_EQ(middle.lower.GetSize(), last.lower.GetSize());
  for (const auto& [m, a, b] :
       {std::tuple{&middle.upper, &first.upper, &last.upper}, std::tuple{&middle.lower, &first.lower, &last.lower}}) {
    for (int i = 0; i < m->GetSize(); ++i) {
      EXPECT_NEAR(m->GetAt(i)->x, (a->GetAt(i)->x + b->GetAt(i)->x) / 2.0, 1e-9) << i;
      EXPECT_NEAR(m->GetAt(i)->y, (a->GetAt(i)->y + b->GetAt(i)->y) / 2.0, 1e-9) << i;
    }
  }
}

}  // namespace
