// The whole road a new user takes, under a display (gui label, xvfb-run) and with real clicks and
// keys: the program's start-up on the install folder opens the Projects dialog; New runs the
// project wizard, whose pages take the typed wing, the sample plan picture calibrated on its two
// span marks, the two panels with airfoils chosen from the seeded library (or a root airfoil
// imported from a shared Selig file through the archive's Import and its file dialog), an angled
// tip where the case asks for one (and, where it asks, the wing in the panels and angled tips
// pages' 3D Preview), and Finish saves the project; Create Plug or Molds writes the
// three plugs and runs the mold wizard to the four saved halves. Every file written is one closed
// solid for the mesh check and for admesh.
#include "../RealInputTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "../MoldRoadTestSupport.h"
#include "GlTestSupport.h"
#include "app/controls/IconButtons.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "preview3d/stlpreview/DialStlPreview.h"
#include "preview3d/window/Vista3DWnd.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/picture/PictureMath.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/picture/PictureWnd.h"
#include "wingui/projects/DialProgetti.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/wizard/AngledTipsPage.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace wholeroad {
namespace {

using namespace wingui;
using realinput::ClickWidget;
using realinput::RunModal;
namespace fs = std::filesystem;

constexpr const char* kNome = "Road";
// The sample picture's span marks (scripts/make-sample-plan): the root and the tip end of a 700 mm
// half wing drawn at 2 pixels per millimetre.
constexpr picture::PixelPoint kRoot{80, 520}, kTip{1480, 520};
constexpr double kOpening = 700.0;
constexpr double kClickScale = 0.0025;  // mm per pixel: a click a screen pixel off on a fitted picture
constexpr int kCalibrateButton = 1009;  // the picture dialog's Calibrate button
// A road: the root airfoil imported from a shared file (or, without one, chosen from the seeded
// library), the tip airfoil from the library, the tip's horizontal angle (0: square), the panels,
// the mold shape, and whether the panels and angled tips pages' 3D Preview is looked at.
struct Road {
  const char* what;
  const char* rootFile;  // under the shared airfoils folder
  const char* root;
  const char* tip;
  double tipDegrees;
  int panels;
  int moldShape;
  bool previews = false;
};
const Road kRoads[] = {
    {"LibraryAirfoils", nullptr, "NACA 2412", "NACA 0009", 0.0, 2, kBoxForm},
    {"ImportedRootAndLibraryTip", "uiuc-raw/rg15.dat", nullptr, "NACA 2412", 0.0, 2, kBoxForm},
    {"AngledTip", nullptr, "NACA 2412", "NACA 2412", 10.0, 1, kShapedForm},
    {"AngledTipBoxMolds", nullptr, "NACA 2412", "NACA 0009", -10.0, 2, kBoxForm},
    {"ImportedRootAngledTipPreviews", "uiuc-raw/rg15.dat", nullptr, "NACA 2412", 10.0, 1, kBoxForm, true},
};
const std::vector<std::string> kPlugs = {"RightWing.stl", "LeftWing.stl", "FullWing.stl"};
const std::vector<std::string> kMolds = {"MoldA_Left.stl", "MoldB_Left.stl", "MoldA_Right.stl", "MoldB_Right.stl"};
constexpr int kLimitMs = 240'000;  // a stuck road is ended after this long

fs::path InstallFolder() {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  return source == nullptr ? fs::path() : fs::path(source) / "resources" / "install";
}

// A page's control by its id, as type W.
template <class W, class Page>
W& Di(const Page& page, int id) {
  W* w = qobject_cast<W*>(page.Control(id));
  EXPECT_NE(w, nullptr) << "no control " << id;
  return *w;
}

// A click on a row of a list, where the user sees it.
void ClickRow(QTreeWidget& list, QTreeWidgetItem* row) {
  list.scrollToItem(row);
  ClickWidget(*list.viewport(), list.visualItemRect(row).center());
}

// Calibrate, a click on each span mark, OK.
void Calibrate(CDialImmagine& dialog) {
  auto* calibrate = dialog.findChild<CHoverButton*>(QString::number(kCalibrateButton));
  ASSERT_NE(calibrate, nullptr);
  ClickWidget(*calibrate);
  CPictureWnd& window = dialog.PictureWindow();
  for (const picture::PixelPoint p : {kRoot, kTip}) {
    const picture::PixelPoint c = picture::PictureToClient(p, window.Scale(), window.GetDeviceScrollPosition());
    ASSERT_TRUE(window.viewport()->rect().contains(c.x, c.y)) << "span mark out of sight";
    ClickWidget(*window.viewport(), QPoint(c.x, c.y));
  }
  ASSERT_TRUE(dialog.OkEnabled()) << dialog.PromptText().toStdString();
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("OK")) ClickWidget(*b);
}

// The airfoil of that name chosen in the archive dialog: its row clicked, then OK.
void ChooseAirfoil(CDialArchivioProfili& archive, const char* name) {
  // The dialog opens with the last filter (an import leaves the imported name there): emptied
  // with Backspace first, as the user does.
  QLineEdit& filter = *archive.FilterText();
  if (!filter.text().isEmpty()) {
    ClickWidget(filter);
    QTest::keyClick(&filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&filter, Qt::Key_Backspace);
    QTest::keyClick(&filter, Qt::Key_Return);  // Enter filters
    QApplication::processEvents();
    ASSERT_TRUE(filter.text().isEmpty());
  }
  QTreeWidget& list = *archive.List();
  const QList<QTreeWidgetItem*> rows = list.findItems(QString::fromLatin1(name), Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << name << " is not in the seeded library";
  ClickRow(list, rows.front());
  ASSERT_EQ(archive.NomeSelezionato(), name);
  ClickWidget(*archive.ButtonWithId(kIdArchiveOk));
}

// The archive's Import of a .DAT file: the menu command, the file named in its file dialog; the
// imported airfoil is then the selected row, taken with OK. Answers its name.
std::string ImportAirfoil(CDialArchivioProfili& archive, const fs::path& file) {
  const bool asked = RunModal<QFileDialog>([&] { archive.Command(kCmdImportDat)->trigger(); },
                                           [&](QFileDialog& d) {
                                             // The path typed into the file name, then Enter.
                                             auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                             ASSERT_NE(name, nullptr) << "not the program's own file dialog";
                                             realinput::TypeInto(*name, QString::fromStdString(file.string()));
                                             QTest::keyClick(name, Qt::Key_Return);
                                           });
  EXPECT_TRUE(asked) << "the import's file dialog did not open";
  const std::string name = archive.NomeSelezionato();
  EXPECT_FALSE(name.empty()) << "the imported airfoil is not selected";
  ClickWidget(*archive.ButtonWithId(kIdArchiveOk));
  return name;
}

// A page's 3D Preview: the Stl Preview dialog opens with the wing drawn in its render window (far
// more pixels than the axes alone), then is closed. The dialog is looked for among the shown
// windows: under a bare X server the wizard, which keeps the focus, stays the active modal one.
void LookAtPreview(QAbstractButton& button, const char* page) {
  constexpr int kWingPixels = 2000;
  int drawn = -1;
  bool came = false;
  QTimer poll;
  poll.setInterval(realinput::kStepMs);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    CDialStlPreview* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* shown = dynamic_cast<CDialStlPreview*>(w); shown != nullptr && shown->isVisible()) d = shown;
    if (d == nullptr || !realinput::Exposed(*d) || d->Window() == nullptr) return;
    poll.stop();
    came = true;
    QApplication::processEvents();
    const QImage picture = d->Window()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QRgb background = picture.pixel(0, picture.height() - 1) & 0xFFFFFF;
    drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) drawn += (picture.pixel(x, y) & 0xFFFFFF) != background;
    d->done(QDialog::Rejected);
  });
  poll.start();
  ClickWidget(button);
  poll.stop();
  EXPECT_TRUE(came) << page << ": 3D Preview opened no window";
  EXPECT_GT(drawn, kWingPixels) << page << ": the preview shows no wing";
}

void Next(CProjectSheet& sheet, int page) {
  ClickWidget(*sheet.NextButton());
  ASSERT_EQ(sheet.Progetto().PaginaAttiva, page) << "Next did not reach page " << page;
}

// The project wizard from the first page to Finish.
void NewProject(CProjectSheet& sheet, const Road& road) {
  CProgetto& p = sheet.Progetto();
  ASSERT_EQ(p.PaginaAttiva, wing::kGeneralPage);
  auto& gen = *dynamic_cast<CProgettoPageGen*>(sheet.Page(wing::kGeneralPage));
  realinput::TypeInto(Di<QLineEdit>(gen, kIdProjectName), QString::fromLatin1(kNome));
  realinput::TypeInto(Di<QLineEdit>(gen, kIdLength), QStringLiteral("700"));
  realinput::TypeInto(Di<QLineEdit>(gen, kIdRootChord), QStringLiteral("200"));
  realinput::TypeInto(Di<QLineEdit>(gen, kIdPanelCount), QString::number(road.panels));
  if (Di<QCheckBox>(gen, kIdApplyWingTip).isChecked()) ClickWidget(Di<QCheckBox>(gen, kIdApplyWingTip));
  Next(sheet, wing::kPicturePage);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  auto& image = *dynamic_cast<CProgettoPageImage*>(sheet.Page(wing::kPicturePage));
  image.chooseFile = [] { return InstallFolder() / "InstImages" / "SampleGlider.png"; };
  ASSERT_TRUE(RunModal<CDialImmagine>([&] { ClickWidget(Di<QPushButton>(image, kIdSetPicture)); }, Calibrate))
      << "the picture dialog did not open";
  ASSERT_EQ(p.EsisteImmagine, 1);
  // The clicks land on the screen's pixels, a little coarser than the picture's.
  EXPECT_NEAR(p.ScalaImmagine(), kOpening / (kTip.x - kRoot.x), kClickScale);
  Next(sheet, wing::kPlanformPage);
  Next(sheet, wing::kPanelsPage);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  auto& panels = *dynamic_cast<CProgettoPagePanelsSetting*>(sheet.Page(wing::kPanelsPage));
  QTreeWidget& list = *panels.List();
  ASSERT_EQ(list.topLevelItemCount(), road.panels);
  std::string rootName = road.root == nullptr ? std::string() : road.root;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    ClickRow(list, list.topLevelItem(row));
    for (const PanelEnd end : {PanelEnd::Root, PanelEnd::Tip}) {
      const bool import = end == PanelEnd::Root && road.rootFile != nullptr && rootName.empty();
      const std::string name = end == PanelEnd::Root ? rootName : road.tip;
      ASSERT_TRUE(RunModal<CDialArchivioProfili>([&] { ClickWidget(*panels.SelectButton(end)); },
                                                 [&](CDialArchivioProfili& a) {
                                                   if (import)
                                                     rootName = ImportAirfoil(
                                                         a, testsupport::SharedDataDir() / "airfoils" / road.rootFile);
                                                   else
                                                     ChooseAirfoil(a, name.c_str());
                                                 }))
          << "the airfoil archive did not open";
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      EXPECT_EQ(panels.AirfoilName(end)->text().toStdString(), end == PanelEnd::Root ? rootName : name);
    }
    ClickWidget(*panels.ApplyButton());
    EXPECT_EQ(p.Pannelli[row]->ProfiloInizio.name_, rootName);
    EXPECT_EQ(p.Pannelli[row]->ProfiloFine.name_, road.tip);
  }
  if (road.previews) LookAtPreview(*panels.Preview3DButton(), "panels page");
  Next(sheet, wing::kAngledTipsPage);
  auto& tips = *dynamic_cast<CProgettoPageAngledTips*>(sheet.Page(wing::kAngledTipsPage));
  if (road.tipDegrees != 0.0) {
    ClickWidget(*tips.Check(kTipHorizontal));
    realinput::TypeInto(*tips.Edit(kTipHorizontal), QString::number(road.tipDegrees));
  }
  if (road.previews) LookAtPreview(*tips.PreviewButton(), "angled tips page");
  Next(sheet, wing::kLastPage);
  // Leaving the page applied the typed angle.
  EXPECT_EQ(p.ApplicaAngoloTipOrizz(), road.tipDegrees != 0.0);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ClickWidget(*sheet.EndButton());
}

// Create Plug or Molds: the three plug buttons, then the mold wizard to the saved halves, Close.
void PlugAndMolds(CDialPlugMolds& dialog, moldroad::Seen& seen, const Road& road) {
  for (int id : {kIdPlugRight, kIdPlugLeft, kIdPlugWhole}) ClickWidget(*dialog.ButtonWithId(id));
  moldroad::Mani mani;
  mani.press = [](QAbstractButton& b) { ClickWidget(b); };
  mani.write = [](CEditLengthPos& e, double v) { realinput::TypeInto(e, QString::number(v)); };
  EXPECT_TRUE(RunModal<CWizardMoldSheet>(
      [&] { ClickWidget(*dialog.ButtonWithId(kIdMoldWizard)); },
      [&](CWizardMoldSheet& sheet) { moldroad::Traverse(sheet, kHalfWingMold, seen, mani, road.moldShape); }))
      << "the mold wizard did not open";
  ClickWidget(*dialog.findChild<QPushButton*>(QStringLiteral("2")));
}

// The Projects dialog the start-up opens: New, then the saved project's plugs and molds, Close.
void Projects(CDialProgetti& projects, moldroad::Seen& seen, const Road& road) {
  ASSERT_TRUE(RunModal<CProjectSheet>([&] { ClickWidget(*projects.ButtonWithId(kIdNew)); },
                                      [&](CProjectSheet& sheet) { NewProject(sheet, road); }))
      << "the project wizard did not open";
  ASSERT_EQ(projects.GetNomeSelezionato(), kNome) << "the saved project is not listed and selected";
  ASSERT_TRUE(RunModal<CDialPlugMolds>([&] { ClickWidget(*projects.ButtonWithId(kIdPlugMolds)); },
                                       [&](CDialPlugMolds& d) { PlugAndMolds(d, seen, road); }))
      << "the Create Plug or Molds dialog did not open";
  ClickWidget(*projects.ButtonWithId(kIdClose));
}

// The program's start-up with its main frame and the Projects dialog, as the executable runs it.
class WholeRoad : public testing::TestWithParam<Road> {
 protected:
  WholeRoad() { app::GetShellHooks() = app::ShellHooks{}; }
  ~WholeRoad() override { app::GetShellHooks() = app::ShellHooks{}; }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"whole_road"};
  VessaToleranceScope tolerances_;
  platform::ScopedRecordingSink sink_;
};

TEST_P(WholeRoad, FromTheProjectsDialogToThePlugAndTheSavedMoldHalves) {
  const Road& road = GetParam();
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !testsupport::ContestoGl33())
    GTEST_SKIP() << "needs a display with an OpenGL 3.3 context";
  if (road.rootFile != nullptr) HALVANE_REQUIRE_SHARED_DATA("airfoils");
  const fs::path install = InstallFolder();
  if (install.empty()) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR does not name the source folder";
  const fs::path out = testsupport::FreshDir("whole_road_out");
  wizardend::StlAnswers answers(out);
  moldroad::Seen seen;
  // The program's own wiring (main frame, Projects dialog, 3D preview...); the messages stay with
  // the recording sink.
  startup::ProgramWiring wiring{startup::ProgramOptions{}};
  QTimer limit;
  limit.setSingleShot(true);
  bool late = false;
  QObject::connect(&limit, &QTimer::timeout, [&late] {
    late = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->done(QDialog::Rejected);
  });
  limit.start(kLimitMs);

  CHalvaneMoldApp app(install);
  bool ran = false;
  ASSERT_TRUE(RunModal<CDialProgetti>([&] { ran = app.InitInstance(); },
                                      [&](CDialProgetti& projects) { Projects(projects, seen, road); }))
      << "the start-up did not open the Projects dialog";
  app.ExitInstance();
  ASSERT_TRUE(ran);
  EXPECT_FALSE(late) << "the road was stuck and ended from outside";
  EXPECT_TRUE(seen.finished) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text);
  // Nothing on the road stops the user with a message but the note that the project was saved.
  std::vector<std::string> messages;
  for (const auto& m : sink_->Messages()) messages.push_back(m.text);
  // An import says where the airfoil went.
  if (road.rootFile != nullptr && !messages.empty()) {
    EXPECT_EQ(messages.front().rfind("Airfoil added to database as '", 0), 0u) << messages.front();
    messages.erase(messages.begin());
  }
  EXPECT_EQ(messages, std::vector<std::string>{platform::LoadString(platform::kStrSavingFinished)});

  std::vector<std::string> written = kPlugs;
  written.insert(written.end(), kMolds.begin(), kMolds.end());
  EXPECT_EQ(answers.proposti, written);
  for (const std::string& plug : kPlugs) stltest::ExpectClosedSolid(out / plug);
  std::vector<stltest::StlRead> read;
  moldroad::ReadMolds(out, kMolds, read);
  if (!meshtest::AdmeshInstalled())
    GTEST_SKIP() << "mesh check done; admesh is not installed (scripts/setup installs it)";
}

INSTANTIATE_TEST_SUITE_P(Roads, WholeRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace wholeroad
