// Starting the project wizard: the page of each step comes from the page list or is the plain base
// page, the sheet holds them in step order, a page's Finish decides whether the wizard ends, and a
// new project goes through the wizard into the projects root, where the Projects dialog's folder
// operations (list with preview, clone, export, import, delete) take it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <set>

#include "../../app/AppTestSupport.h"
#include "../../wing/ProjectTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wing/project/ProjectStore.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/wizard/WizardLaunch.h"
#include "wingui/wizard/WizardPageList.h"

namespace {

using namespace wingui;
namespace fs = std::filesystem;

// A page class of its own for the wing-plan step, and a last page whose Finish refuses.
class TestPlanformPage : public CProgettoPageBase {
 public:
  TestPlanformPage() : CProgettoPageBase(wing::kPlanformPage) {}
};
class LastPageReject : public CProgettoPageBase {
 public:
  LastPageReject() : CProgettoPageBase(wing::kLastPage) {}
  bool OnWizardFinish() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

TEST(WizardPageList, AStepWithoutAClassOfItsOwnGetsThePlainBasePage) {
  apptest::EnsureApplication();
  const PageItem list[] = {{wing::kPlanformPage, &CreatePageOf<TestPlanformPage>}};
  for (int passo = 0; passo < wing::kPageCount; ++passo) {
    std::unique_ptr<CProgettoPageBase> page(CreatePage(passo, list));
    EXPECT_EQ(page->Passo(), passo);
    EXPECT_EQ(dynamic_cast<TestPlanformPage*>(page.get()) != nullptr, passo == wing::kPlanformPage) << passo;
    std::unique_ptr<CProgettoPageBase> plain(CreatePage(passo, {}));
    EXPECT_EQ(typeid(*plain), typeid(CProgettoPageBase)) << passo;
  }
}

TEST(WizardPageList, EveryRegisteredClassFillsTheStepItIsListedFor) {
  apptest::EnsureApplication();
  std::set<int> seen;
  for (const PageItem& item : RegisteredPages()) {
    SCOPED_TRACE(item.passo);
    EXPECT_TRUE(seen.insert(item.passo).second) << "listed twice";
    std::unique_ptr<CProgettoPageBase> page(CreatePage(item.passo));
    EXPECT_EQ(page->Passo(), item.passo);
    EXPECT_NE(typeid(*page), typeid(CProgettoPageBase));
  }
}

TEST(WizardLaunch, TheSheetHoldsOnePagePerStepInOrderAndOpensOnTheFirst) {
  apptest::EnsureApplication();
  std::unique_ptr<CProjectSheet> sheet = CreateWizard(std::make_unique<CProgetto>("", 1), nullptr);
  for (int passo = 0; passo < wing::kPageCount; ++passo) {
    ASSERT_NE(sheet->Page(passo), nullptr) << passo;
    EXPECT_EQ(sheet->Page(passo)->Passo(), passo);
  }
  EXPECT_EQ(sheet->Page(wing::kPageCount), nullptr);
  EXPECT_EQ(sheet->Progetto().PaginaAttiva, wing::kGeneralPage);
  EXPECT_EQ(sheet->Progetto().NuovoSenzaNome, 1);
}

// A project whose name, panels and airfoils let every page pass.
std::unique_ptr<CProgetto> ValidWing(const std::string& name) {
  auto p = std::make_unique<CProgetto>("", 1);
  p->Nome = name;
  wingtest::BuildPanels(*p, {{300.0, 0.0, 100.0}, {300.0, 0.0, 80.0}}, 100.0);
  return p;
}

TEST(WizardLaunch, FinishEndsTheWizardOnlyWhenTheLastPageSaysSo) {
  apptest::EnsureApplication();
  wingtest::EmptyProjectsRoot();
  platform::ScopedRecordingSink sink;
  auto sheet = std::make_unique<CProjectSheet>(ValidWing("Finish"));
  auto* last = new LastPageReject;
  for (int passo = 0; passo < wing::kPageCount; ++passo)
    sheet->AddPage(passo == wing::kLastPage ? last : CreatePage(passo, {}));
  sheet->Start();
  sheet->show();
  sheet->Go(wing::kLastPage);
  ASSERT_EQ(sheet->Progetto().PaginaAttiva, wing::kLastPage);
  sheet->EndButton()->click();
  EXPECT_EQ(last->asked, 1);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(fs::exists(CartellaProgetto("Finish")));
}

TEST(WizardLaunch, FinishSavesAndAFailedSaveKeepsTheWizardOpenWhenTheUserSaysNo) {
  apptest::EnsureApplication();
  wingtest::EmptyProjectsRoot();
  platform::ScopedRecordingSink sink;
  wing::SetSaveFault([](const char*) { return true; });
  std::unique_ptr<CProjectSheet> sheet = CreateWizard(ValidWing("Failing"), nullptr);
  sheet->show();
  sheet->Go(wing::kLastPage);
  ASSERT_EQ(sheet->Progetto().PaginaAttiva, wing::kLastPage);
  sink->QueueAnswer(platform::MessageAnswer::Ok);
  sink->QueueAnswer(platform::MessageAnswer::No);
  sheet->EndButton()->click();
  wing::SetSaveFault(nullptr);
  EXPECT_TRUE(sheet->isVisible());
  // The cause of the failed save, then the last page's question whether to leave anyway: No.
  ASSERT_EQ(sink->Messages().size(), 2u);
  EXPECT_EQ(sink->Messages()[1].text, platform::LoadString(platform::kStrProjectNotSavedExit));
  EXPECT_FALSE(fs::exists(CartellaProgetto("Failing")));
  sheet->EndButton()->click();
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  EXPECT_TRUE(fs::exists(CartellaProgetto("Failing") / wing::kFileSettings));
  ASSERT_EQ(sink->Messages().size(), 3u);
  EXPECT_EQ(sink->Messages()[2].text, platform::LoadString(platform::kStrSavingFinished));
}

TEST(WizardLaunch, APageMarksItselfChangedAndTheStatusBarTakesAColourAtOnce) {
  apptest::EnsureApplication();
  // Plain pages: a real page may mark itself changed when it shows.
  auto sheet = std::make_unique<CProjectSheet>(ValidWing("Marks"));
  for (int passo = 0; passo < wing::kPageCount; ++passo) sheet->AddPage(CreatePage(passo, {}));
  sheet->Start();
  sheet->resize(600, 400);
  sheet->show();
  CProgettoPageBase* page = sheet->Page(wing::kGeneralPage);
  EXPECT_EQ(page->GetModificata(), 0);
  page->SetModificata(1);
  EXPECT_EQ(page->GetModificata(), 1);
  EXPECT_EQ(sheet->Progetto().Modificato, 1);
  page->SetModificata(0);
  EXPECT_EQ(sheet->Progetto().Modificato, 1);
  struct Case {
    int index;
    QColor colour;
  };
  for (const Case& c : {Case{kYellowColour, QColor(255, 255, 0)}, Case{kGreenColour, QColor(0, 255, 0)},
                        Case{7, QColor(0, 255, 0)}, Case{kRedColour, QColor(255, 0, 0)}}) {
    sheet->ImpostaPasso(c.index);
    const QImage shot = sheet->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, kStatusBarHeight - 1), c.colour) << c.index;
    EXPECT_NE(shot.pixelColor(shot.width() / 2, kStatusBarHeight), c.colour) << c.index;
  }
}

// The preview the Projects dialog shows: "WingPlan1.kw1" when there is one, else "MainDraw.kw1".
int PreviewElements(const fs::path& folder) {
  fs::path file = folder / "WingPlan1.kw1";
  if (!fs::exists(file)) file = folder / wing::kDrawingFile;
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  if (drawing.Load(file.string(), true, false) != 1) return -1;
  const CVessaCurves& c = *drawing.GetContainer();
  const int plan = c.GetLayerTable()->FindByName(wing::kPlanformLayer);
  int onPlan = 0;
  for (int i = 0; i < c.GetSize(); ++i) onPlan += c.GetAt(i)->GetLayer() == plan;
  return onPlan;
}

std::vector<std::string> Names(const wing::ProjectStore& store) {
  std::vector<std::string> names;
  for (const wing::ProjectListEntry& e : store.List()) names.push_back(e.name);
  return names;
}

// The user's road on a fresh projects root. The pages whose classes are not in the list yet are
// stood in for by the test doing what those pages do to the project: the name typed on the first
// page, the wing plan drawn when its page shows, the airfoils chosen on the panels page.
TEST(WizardLaunch, ANewProjectGoesThroughTheWizardIntoTheListAndThroughEveryFolderOperation) {
  apptest::EnsureApplication();
  const apptest::ScopedHome home("wizard_road");
  fs::create_directories(wing::ProjectsRoot());
  platform::ScopedRecordingSink sink;
  auto project = std::make_unique<CProgetto>("", 1);
  project->Nome = "Glider";
  std::unique_ptr<CProjectSheet> sheet = CreateWizard(std::move(project), nullptr);
  sheet->show();
  CProgetto& p = sheet->Progetto();
  for (int passo = wing::kPicturePage; passo <= wing::kPanelsPage; ++passo) {
    sheet->NextButton()->click();
    ASSERT_EQ(p.PaginaAttiva, passo) << sink->Messages().size();
    if (passo == wing::kPlanformPage) {
      ASSERT_EQ(p.DisegnaPianta(-1, nullptr), 1);
    }
  }
  // The defaults: one real panel of the default span and chord, and the wing tip.
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM + p.Pannelli[1]->LunghezzaMM, 1000.0);
  EXPECT_EQ(p.Pannelli[1]->IS_WINGTIP, 1);
  EXPECT_TRUE(sink->Messages().empty());

  // Without airfoils the panels page cannot be left.
  sheet->NextButton()->click();
  EXPECT_EQ(p.PaginaAttiva, wing::kPanelsPage);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrProjectAirfoilsMissing));
  // The airfoils are chosen on the page, as the archive's OK hands them over, and applied.
  auto* panelsPage = dynamic_cast<wingui::CProgettoPagePanelsSetting*>(sheet->Page(wing::kPanelsPage));
  ASSERT_NE(panelsPage, nullptr);
  for (int k = 0; k < p.Pannelli.GetSize(); ++k) {
    panelsPage->List()->clearSelection();
    panelsPage->List()->topLevelItem(k)->setSelected(true);
    panelsPage->ChooseAirfoil(wingui::PanelEnd::Root, wingtest::Naca0012());
    panelsPage->ChooseAirfoil(wingui::PanelEnd::Tip, wingtest::Naca0012());
    panelsPage->ApplyButton()->click();
  }
  sheet->NextButton()->click();
  sheet->NextButton()->click();
  ASSERT_EQ(p.PaginaAttiva, wing::kLastPage);
  EXPECT_TRUE(sheet->EndButton()->isVisible());
  sheet->EndButton()->click();
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  EXPECT_EQ(p.Salvato, 1);
  // The airfoils message above, then the last page's word that the saving finished.
  ASSERT_EQ(sink->Messages().size(), 2u);
  EXPECT_EQ(sink->Messages()[1].text, platform::LoadString(platform::kStrSavingFinished));

  wing::ProjectStore store(wing::ProjectsRoot());
  const fs::path glider = store.Folder("Glider");
  EXPECT_EQ(Names(store), (std::vector<std::string>{"Glider"}));
  const auto saved = wingtest::FolderFiles(glider);
  for (const char* f : {wing::kFileSettings, wing::kDrawingFile, "CurvaTE_0.cur", "CurvaLE_0.cur"})
    EXPECT_TRUE(saved.count(f)) << f;
  EXPECT_EQ(PreviewElements(glider), 4);  // the outlines and labels of the two panels

  ASSERT_TRUE(store.Clone("Glider"));
  EXPECT_EQ(Names(store), (std::vector<std::string>{"Glider", "Glider~1"}));
  EXPECT_EQ(wingtest::FolderFiles(store.Folder("Glider~1")), saved);

  const fs::path archive = home.Root() / "Glider.hvmp";
  ASSERT_TRUE(store.Export("Glider", archive));
  EXPECT_TRUE(fs::is_regular_file(archive));
  const wing::ProjectStoreResult imported = store.Import(archive);
  ASSERT_TRUE(imported) << imported.error;
  EXPECT_EQ(imported.name, "Glider_1");
  EXPECT_EQ(wingtest::FolderFiles(store.Folder("Glider_1")), saved);

  ASSERT_TRUE(store.Delete("Glider"));
  EXPECT_FALSE(fs::exists(glider));
  EXPECT_EQ(Names(store), (std::vector<std::string>{"Glider_1", "Glider~1"}));
  std::set<std::string> entries;
  for (const auto& e : fs::directory_iterator(wing::ProjectsRoot())) entries.insert(e.path().filename().string());
  EXPECT_EQ(entries, (std::set<std::string>{"Glider_1", "Glider~1"}));

  // The imported copy opens in the wizard with the wing it was saved with.
  std::unique_ptr<CProjectSheet> reopened = CreateWizard(std::make_unique<CProgetto>("Glider_1", 1), nullptr);
  EXPECT_EQ(reopened->Progetto().NuovoSenzaNome, 0);
  EXPECT_EQ(reopened->Progetto().Pannelli.GetSize(), 2);
  EXPECT_EQ(reopened->Progetto().Pannelli[0]->ProfiloInizio.name_, "NACA test");
}

}  // namespace
