// The whole road a new user takes, under a display (gui label, xvfb-run) and with real clicks and
// keys: the program's start-up on the install folder opens the Projects dialog; New runs the
// project wizard, whose pages take the typed wing, the sample plan picture calibrated on its two
// span marks, the two panels with airfoils chosen from the seeded library, and Finish saves the
// project; Create Plug or Molds writes the three plugs and runs the mold wizard to the four saved
// halves. Every file written is one closed solid for the mesh check and for admesh.
#include "RealInputTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>

#include "GlTestSupport.h"
#include "MoldRoadTestSupport.h"
#include "startup/Bootstrap.h"
#include "app/controls/IconButtons.h"
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHooks.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/projects/DialogoProgetti.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/picture/PictureMath.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/picture/PictureWnd.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/wizard/WizardSheet.h"

namespace wholeroad {
namespace {

using namespace wingui;
using realinput::Clicca;
using realinput::EseguiModale;
namespace fs = std::filesystem;

constexpr const char* kNome = "Road";
// The sample picture's span marks (scripts/make-sample-plan): the root and the tip end of a 700 mm
// half wing drawn at 2 pixels per millimetre.
constexpr picture::PixelPoint kRadice{80, 490}, kPunta{1480, 490};
constexpr double kApertura = 700.0;
constexpr double kScalaClic = 0.0025;  // mm per pixel: a click a screen pixel off on a fitted picture
constexpr int kPulsanteCalibra = 1009;  // the picture dialog's Calibrate button
const char* const kProfili[] = {"NACA 2412", "NACA 0009"};  // root and tip, from the seeded library
const std::vector<std::string> kPlugs = {"RightWing.stl", "LeftWing.stl", "FullWing.stl"};
const std::vector<std::string> kStampi = {"MoldA_Left.stl", "MoldB_Left.stl", "MoldA_Right.stl", "MoldB_Right.stl"};
constexpr int kLimiteMs = 240'000;  // a stuck road is ended after this long

fs::path CartellaInstallazione() {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  return source == nullptr ? fs::path() : fs::path(source) / "resources" / "install";
}

// A page's control by its id, as type W.
template <class W, class Page>
W& Di(const Page& page, int id) {
  W* w = qobject_cast<W*>(page.Controllo(id));
  EXPECT_NE(w, nullptr) << "no control " << id;
  return *w;
}

// A click on a row of a list, where the user sees it.
void ClicRiga(QTreeWidget& list, QTreeWidgetItem* row) {
  list.scrollToItem(row);
  Clicca(*list.viewport(), list.visualItemRect(row).center());
}

// Calibrate, a click on each span mark, OK.
void Calibra(CDialImmagine& dialog) {
  auto* calibrate = dialog.findChild<CHoverButton*>(QString::number(kPulsanteCalibra));
  ASSERT_NE(calibrate, nullptr);
  Clicca(*calibrate);
  CPictureWnd& window = dialog.PictureWindow();
  for (const picture::PixelPoint p : {kRadice, kPunta}) {
    const picture::PixelPoint c = picture::PictureToClient(p, window.Scale(), window.GetDeviceScrollPosition());
    ASSERT_TRUE(window.viewport()->rect().contains(c.x, c.y)) << "span mark out of sight";
    Clicca(*window.viewport(), QPoint(c.x, c.y));
  }
  ASSERT_TRUE(dialog.OkEnabled()) << dialog.PromptText().toStdString();
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("OK")) Clicca(*b);
}

// The airfoil of that name chosen in the archive dialog: its row clicked, then OK.
void ScegliProfilo(CDialArchivioProfili& archive, const char* name) {
  QTreeWidget& list = *archive.Lista();
  const QList<QTreeWidgetItem*> rows = list.findItems(QString::fromLatin1(name), Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << name << " is not in the seeded library";
  ClicRiga(list, rows.front());
  ASSERT_EQ(archive.NomeSelezionato(), name);
  Clicca(*archive.Pulsante(kIdOkArchivio));
}

void Avanti(CProgettoSheet& sheet, int page) {
  Clicca(*sheet.BottoneAvanti());
  ASSERT_EQ(sheet.Progetto().PaginaAttiva, page) << "Next did not reach page " << page;
}

// The project wizard from the first page to Finish.
void NuovoProgetto(CProgettoSheet& sheet) {
  CProgetto& p = sheet.Progetto();
  ASSERT_EQ(p.PaginaAttiva, wing::kGeneralPage);
  auto& gen = *dynamic_cast<CProgettoPageGen*>(sheet.Pagina(wing::kGeneralPage));
  realinput::Digita(Di<QLineEdit>(gen, kIdNomeProgetto), QString::fromLatin1(kNome));
  realinput::Digita(Di<QLineEdit>(gen, kIdLunghezza), QStringLiteral("700"));
  realinput::Digita(Di<QLineEdit>(gen, kIdCordaRoot), QStringLiteral("200"));
  realinput::Digita(Di<QLineEdit>(gen, kIdNumPannelli), QStringLiteral("2"));
  if (Di<QCheckBox>(gen, kIdApplicaWingTip).isChecked()) Clicca(Di<QCheckBox>(gen, kIdApplicaWingTip));
  Avanti(sheet, wing::kPicturePage);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  auto& image = *dynamic_cast<CProgettoPageImage*>(sheet.Pagina(wing::kPicturePage));
  image.scegliFile = [] { return CartellaInstallazione() / "InstImages" / "SampleGlider.png"; };
  ASSERT_TRUE(EseguiModale<CDialImmagine>([&] { Clicca(Di<QPushButton>(image, kIdImpostaImmagine)); }, Calibra))
      << "the picture dialog did not open";
  ASSERT_EQ(p.EsisteImmagine, 1);
  // The clicks land on the screen's pixels, a little coarser than the picture's.
  EXPECT_NEAR(p.ScalaImmagine(), kApertura / (kPunta.x - kRadice.x), kScalaClic);
  Avanti(sheet, wing::kPlanformPage);
  Avanti(sheet, wing::kPanelsPage);
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  auto& panels = *dynamic_cast<CProgettoPagePanelsSetting*>(sheet.Pagina(wing::kPanelsPage));
  QTreeWidget& list = *panels.Lista();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    ClicRiga(list, list.topLevelItem(row));
    for (const Estremo end : {Estremo::Radice, Estremo::Punta}) {
      const char* name = kProfili[end == Estremo::Radice ? 0 : 1];
      ASSERT_TRUE(EseguiModale<CDialArchivioProfili>([&] { Clicca(*panels.PulsanteSeleziona(end)); },
                                                    [&](CDialArchivioProfili& a) { ScegliProfilo(a, name); }))
          << "the airfoil archive did not open";
      EXPECT_EQ(panels.NomeProfilo(end)->text().toStdString(), name);
    }
    Clicca(*panels.PulsanteApplica());
    EXPECT_EQ(p.Pannelli[row]->ProfiloInizio.name_, kProfili[0]);
    EXPECT_EQ(p.Pannelli[row]->ProfiloFine.name_, kProfili[1]);
  }
  Avanti(sheet, wing::kAngledTipsPage);
  Avanti(sheet, wing::kLastPage);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  Clicca(*sheet.BottoneFine());
}

// Create Plug or Molds: the three plug buttons, then the mold wizard to the saved halves, Close.
void PlugEStampi(CDialPlugMolds& dialog, moldroad::Visto& seen) {
  for (int id : {kIdPlugDestra, kIdPlugSinistra, kIdPlugIntera}) Clicca(*dialog.Pulsante(id));
  moldroad::Mani mani;
  mani.premi = [](QAbstractButton& b) { Clicca(b); };
  mani.scrivi = [](CEditLengthPos& e, double v) { realinput::Digita(e, QString::number(v)); };
  EXPECT_TRUE(EseguiModale<CWizardMoldSheet>(
      [&] { Clicca(*dialog.Pulsante(kIdWizardStampi)); },
      [&](CWizardMoldSheet& sheet) { moldroad::Percorri(sheet, kStampoMezzaAla, seen, mani); }))
      << "the mold wizard did not open";
  Clicca(*dialog.findChild<QPushButton*>(QStringLiteral("2")));
}

// The Projects dialog the start-up opens: New, then the saved project's plugs and molds, Close.
void Progetti(CDialProgetti& projects, moldroad::Visto& seen) {
  ASSERT_TRUE(EseguiModale<CProgettoSheet>([&] { Clicca(*projects.Pulsante(kIdNuovo)); }, NuovoProgetto))
      << "the project wizard did not open";
  ASSERT_EQ(projects.GetNomeSelezionato(), kNome) << "the saved project is not listed and selected";
  ASSERT_TRUE(EseguiModale<CDialPlugMolds>([&] { Clicca(*projects.Pulsante(kIdPlugMolds)); },
                                           [&](CDialPlugMolds& d) { PlugEStampi(d, seen); }))
      << "the Create Plug or Molds dialog did not open";
  Clicca(*projects.Pulsante(kIdChiudi));
}

// The program's start-up with its main frame and the Projects dialog, as the executable runs it.
class WholeRoad : public testing::Test {
 protected:
  WholeRoad() { GetShellHooks() = ShellHooks{}; }
  ~WholeRoad() override {
    GetShellHooks() = ShellHooks{};
    frame_.reset();
  }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"whole_road"};
  VessaToleranceScope tolerances_;
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(WholeRoad, FromTheProjectsDialogToThePlugAndTheSavedMoldHalves) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || !testsupport::ContestoGl33())
    GTEST_SKIP() << "needs a display with an OpenGL 3.3 context";
  const fs::path install = CartellaInstallazione();
  if (install.empty()) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR does not name the source folder";
  const fs::path out = testsupport::FreshDir("whole_road_out");
  wizardend::RisposteStl answers(out);
  moldroad::Visto seen;
  ShellHooks& hooks = GetShellHooks();
  hooks.createMainFrame = [this] {
    frame_ = std::make_unique<CMainFrame>();
    return true;
  };
  hooks.showMainWindow = [this] { frame_->showMaximized(); };
  InstallaDialogoProgetti([this]() -> QWidget* { return frame_.get(); });
  QTimer limit;
  limit.setSingleShot(true);
  bool late = false;
  QObject::connect(&limit, &QTimer::timeout, [&late] {
    late = true;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->done(QDialog::Rejected);
  });
  limit.start(kLimiteMs);

  CHalvaneMoldApp app(install);
  bool ran = false;
  ASSERT_TRUE(EseguiModale<CDialProgetti>([&] { ran = app.InitInstance(); },
                                          [&](CDialProgetti& projects) { Progetti(projects, seen); }))
      << "the start-up did not open the Projects dialog";
  app.ExitInstance();
  ASSERT_TRUE(ran);
  EXPECT_FALSE(late) << "the road was stuck and ended from outside";
  EXPECT_TRUE(seen.finito) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text);
  // Nothing on the road stops the user with a message but the note that the project was saved.
  std::vector<std::string> messages;
  for (const auto& m : sink_->Messages()) messages.push_back(m.text);
  EXPECT_EQ(messages, std::vector<std::string>{platform::LoadString(platform::kStrSavingFinished)});

  std::vector<std::string> written = kPlugs;
  written.insert(written.end(), kStampi.begin(), kStampi.end());
  EXPECT_EQ(answers.proposti, written);
  for (const std::string& plug : kPlugs) stltest::ExpectClosedSolid(out / plug);
  std::vector<stltest::StlRead> read;
  moldroad::LeggiStampi(out, kStampi, read);
  if (!meshtest::AdmeshInstalled()) GTEST_SKIP() << "mesh check done; admesh is not installed (scripts/setup installs it)";
}

}  // namespace
}  // namespace wholeroad
