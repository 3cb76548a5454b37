// A new project walked through the wizard's first three pages offscreen, as a user would: the
// general values typed in, a half-wing picture set and calibrated in the real picture edit dialog,
// two panels edited, one split, undone and redone on the wing plan page, then saved; the saved
// folder's "Settings.ini" and edge curves must hold what the pages showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "app/controls/EditControls.h"
#include "app/controls/IconButtons.h"
#include "drawing/services/FileIni.h"
#include "drawing/services/InputValue.h"
#include "platform/messages/Message.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/picture/PictureEditDialog.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/picture/PictureWnd.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/WizardLaunch.h"

namespace {

using namespace wingui;
namespace fs = std::filesystem;

// The picture edit dialog's Calibrate button (its template id).
constexpr int kCalibrateButton = 1009;
// tests/data/wingui/halfwing.png: 160 x 80, root chord at x 10, tip chord at x 150, each end of
// the span marked with a red cross at y 70 — the two points a user clicks to calibrate.
constexpr picture::PixelPoint kRoot{10, 70}, kTip{150, 70};
constexpr int kWidth = 160, kHeight = 80;
constexpr double kOpening = 700.0;  // typed span: 140 px give 5 mm per pixel
constexpr double kMMPerPixel = kOpening / (kTip.x - kRoot.x);
// "Settings.ini" keeps eight decimals of a millimetre value.
constexpr double kToleranceIni = 1e-7;

// A left click released on picture pixel p of the dialog's picture window.
void ClickPicture(CDialImmagine& dialog, picture::PixelPoint p) {
  CPictureWnd& window = dialog.PictureWindow();
  const picture::PixelPoint client = picture::PictureToClient(p, window.Scale(), window.GetDeviceScrollPosition());
  const QPoint at(client.x, client.y);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(window.viewport()->mapToGlobal(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window.viewport(), &release);
}

// The real dialog without its modal loop: Calibrate, the two span ends, OK.
PictureEditResult CalibrateInDialog(int kind, const fs::path& source, const fs::path& target, QWidget* parent) {
  CDialImmagine dialog(kind, source, target, parent);
  dialog.resize(640, 480);
  dialog.show();
  auto* calibrate = dialog.findChild<CHoverButton*>(QString::number(kCalibrateButton));
  if (!calibrate) return {};
  calibrate->click();
  ClickPicture(dialog, kRoot);
  ClickPicture(dialog, kTip);
  dialog.OnOK();
  return dialog.Result();
}

std::vector<std::string> Lengths(QTreeWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(1).toStdString());
  return texts;
}

void Type(CProgettoPageGen& page, int id, const char* text) {
  qobject_cast<QLineEdit*>(page.Control(id))->setText(QString::fromUtf8(text));
}

// The end points of an edge curve as read back, in millimetres.
std::vector<double> Ends(CCadElement& curve) {
  VessaPoint a{}, b{};
  if (!curve.GetEndPoint(0, a) || !curve.GetEndPoint(1, b)) return {};
  return {a.x, a.y, b.x, b.y};
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << what << " #" << k;
}

// The two modal runs the walk answers, put back however the test ends.
struct Hooks {
  Hooks() {
    wingui::SetPictureEditRunner(&CalibrateInDialog);
    previous = SetInputValueHook([](CDialInputValue& d) {
      d.value = 100.0;  // the split point, from the panel's root end
      return true;
    });
  }
  ~Hooks() {
    wingui::SetPictureEditRunner(nullptr);
    SetInputValueHook(previous);
  }
  InputValueHook previous;
};

TEST(WizardWalk, ANewProjectThroughTheFirstThreePagesIsSavedWithItsPictureAndPanels) {
  apptest::EnsureApplication();
  const apptest::ScopedHome home("wizard_walk");
  fs::create_directories(wing::ProjectsRoot());
  platform::ScopedRecordingSink sink;
  const Hooks hooks;
  std::unique_ptr<CProjectSheet> sheet = CreateWizard(std::make_unique<CProgetto>("", 1), nullptr);
  sheet->resize(1000, 700);
  sheet->show();
  CProgetto& p = sheet->Progetto();

  // Page 0: two panels over the span, no wing tip.
  auto& gen = *dynamic_cast<CProgettoPageGen*>(sheet->Page(wing::kGeneralPage));
  Type(gen, kIdProjectName, "Walk");
  Type(gen, kIdLength, "700");
  Type(gen, kIdRootChord, "200");
  Type(gen, kIdPanelCount, "2");
  qobject_cast<QCheckBox*>(gen.Control(kIdApplyWingTip))->click();
  sheet->NextButton()->click();
  ASSERT_EQ(p.PaginaAttiva, wing::kPicturePage) << sink->Messages().size();

  // Page 1: the fixture picture through the file hook and the real dialog.
  auto& image = *dynamic_cast<CProgettoPageImage*>(sheet->Page(wing::kPicturePage));
  image.chooseFile = [] { return testsupport::FixtureDir() / "wingui" / "halfwing.png"; };
  qobject_cast<QPushButton*>(image.Control(kIdSetPicture))->click();
  ASSERT_EQ(p.EsisteImmagine, 1);
  EXPECT_DOUBLE_EQ(p.ScalaImmagine(), kMMPerPixel);
  EXPECT_TRUE(fs::exists(p.FileImmagine(1)));
  sheet->NextButton()->click();
  ASSERT_EQ(p.PaginaAttiva, wing::kPlanformPage);

  // Page 2: panel A 300 mm (B takes the rest), B's tip chord 120 mm, A split at 100 mm.
  auto& plan = *dynamic_cast<CProgettoPageWingPlan*>(sheet->Page(wing::kPlanformPage));
  QTreeWidget* list = plan.List();
  EXPECT_EQ(Lengths(list), (std::vector<std::string>{"350.00 mm", "350.00 mm"}));
  list->setCurrentItem(list->topLevelItem(0));
  plan.Edit(kLengthDimension)->setText("300");
  plan.Applica(kLengthDimension)->click();
  list->setCurrentItem(list->topLevelItem(1));
  plan.Edit(kEndChordDimension)->setText("120");
  plan.Applica(kEndChordDimension)->click();
  list->setCurrentItem(list->topLevelItem(0));
  plan.SplitButton()->click();
  const std::vector<std::string> split{"100.00 mm", "200.00 mm", "400.00 mm"};
  EXPECT_EQ(Lengths(list), split);
  plan.UndoButton()->click();
  EXPECT_EQ(Lengths(list), (std::vector<std::string>{"300.00 mm", "400.00 mm"}));
  plan.RedoButton()->click();
  EXPECT_EQ(Lengths(list), split);
  EXPECT_TRUE(sink->Messages().empty());
  ASSERT_EQ(p.Pannelli.GetSize(), 3);
  EXPECT_NEAR(p.Pannelli[2]->yLEFineMM - p.Pannelli[2]->yTEFineMM, 120.0, 1e-9);

  ASSERT_EQ(p.SalvaProgetto(), 1) << p.saveError_;
  const fs::path folder = CartellaProgetto("Walk");
  EXPECT_TRUE(fs::exists(folder / "View.gif"));

  CFileIni ini;
  ASSERT_TRUE(ini.Load(folder / wing::kFileSettings));
  EXPECT_DOUBLE_EQ(ini.GetDouble("Gen", "LunghezzaMM", 0), kOpening);
  EXPECT_DOUBLE_EQ(ini.GetDouble("Gen", "CordaRootMM", 0), 200.0);
  struct IntKey {
    const char* key;
    int value;
  };
  for (const IntKey& k :
       {IntKey{"Punto1ImmaginePixel.x", kRoot.x}, IntKey{"Punto1ImmaginePixel.y", kRoot.y},
        IntKey{"Punto2ImmaginePixel.x", kTip.x}, IntKey{"Punto2ImmaginePixel.y", kTip.y},
        IntKey{"SizeImmaginePixel.cx", kWidth}, IntKey{"SizeImmaginePixel.cy", kHeight}, IntKey{"ESISTE_IMMAGINE", 1}})
    EXPECT_EQ(ini.GetInt("Immagini", k.key, -1), k.value) << k.key;
  // Millimetres count y upwards from the picture's bottom edge.
  EXPECT_DOUBLE_EQ(ini.GetDouble("Immagini", "Punto1ImmagineMM.x", 0), kMMPerPixel * kRoot.x);
  EXPECT_DOUBLE_EQ(ini.GetDouble("Immagini", "Punto1ImmagineMM.y", 0), kMMPerPixel * (kHeight - kRoot.y));
  EXPECT_DOUBLE_EQ(ini.GetDouble("Immagini", "Punto2ImmagineMM.x", 0), kMMPerPixel * kTip.x);
  EXPECT_EQ(ini.GetInt("Pannelli", "Num", 0), 3);
  const double lengths[] = {100.0, 200.0, 400.0};
  for (int i = 0; i < 3; ++i) {
    const std::string s = "Pannello_#" + std::to_string(i);
    EXPECT_DOUBLE_EQ(ini.GetDouble(s, "LunghezzaMM", 0), lengths[i]) << s;
    EXPECT_NEAR(ini.GetDouble(s, "yTEFineMM", 0), p.Pannelli[i]->yTEFineMM, kToleranceIni) << s;
    EXPECT_NEAR(ini.GetDouble(s, "yLEFineMM", 0), p.Pannelli[i]->yLEFineMM, kToleranceIni) << s;
  }
  EXPECT_NEAR(ini.GetDouble("Pannello_#2", "yLEFineMM", 0) - ini.GetDouble("Pannello_#2", "yTEFineMM", 0), 120.0,
              kToleranceIni);

  // The project read back from the folder: each panel's edges end where the walked panel's did.
  CProgetto back("Walk", 1);
  ASSERT_EQ(back.Pannelli.GetSize(), 3);
  EXPECT_EQ(back.EsisteImmagine, 1);
  EXPECT_DOUBLE_EQ(back.ScalaImmagine(), kMMPerPixel);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CPannello& w = *p.Pannelli[i];
    CPannello& r = *back.Pannelli[i];
    ExpectNear(Ends(r.CurvaTE), {w.xStartMM, w.yTEStartMM, w.xEndMM, w.yTEFineMM}, "trailing edge");
    ExpectNear(Ends(r.CurvaLE), {w.xEndMM, w.yLEFineMM, w.xStartMM, w.yLEStartMM}, "leading edge");
    EXPECT_NEAR(r.xEndMM - r.xStartMM, lengths[i], kToleranceIni);
    EXPECT_NEAR(r.yLEFineMM - r.yTEFineMM, w.yLEFineMM - w.yTEFineMM, kToleranceIni);
  }

  // Opened again in the wizard, the plan page lists the saved panels over the saved picture.
  sheet.reset();
  std::unique_ptr<CProjectSheet> reopened = CreateWizard(std::make_unique<CProgetto>("Walk", 1), nullptr);
  reopened->resize(1000, 700);
  reopened->show();
  reopened->NextButton()->click();
  reopened->NextButton()->click();
  ASSERT_EQ(reopened->Progetto().PaginaAttiva, wing::kPlanformPage);
  auto& again = *dynamic_cast<CProgettoPageWingPlan*>(reopened->Page(wing::kPlanformPage));
  EXPECT_EQ(Lengths(again.List()), split);
  EXPECT_EQ(reopened->Progetto().EsisteImmagine, 1);
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace
