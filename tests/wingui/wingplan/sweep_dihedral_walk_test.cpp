// A two-panel project walked offscreen from the wizard's wing plan page: the sweep angle wizard
// opened from its button on the selected panel sets a 10 degree leading-edge sweep (the page's
// list, edits and undo follow), then the elliptic dihedral wizard cuts its arc into both panels.
// The project's edge curves and dihedral must hold what the headless tables give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "../../app/AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/messages/Message.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/curveeditors/DihedralEditorDialog.h"
#include "wingui/curveeditors/DihedralEditorWnd.h"
#include "wingui/elliptic/EllipticDihedralDialog.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/wingplan/SweepWizardDialog.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/WizardLaunch.h"

namespace {

using namespace wingui;
namespace fs = std::filesystem;

constexpr double kRadPerDegree = 0.017453292519943295;
constexpr double kOpening = 700.0;  // two panels of 350 mm
constexpr double kSweep = 10.0;     // shown degrees: the LE runs rearward toward the tip
constexpr double kTipHeight = 40.0;
constexpr double kEndAngle = 60.0;
// The dihedral arc is a spline through points of the ellipse: it differs a little between them.
constexpr double kFitMM = 0.05;

std::vector<double> Ends(CCadElement& curve) {
  VessaPoint a{}, b{};
  if (!curve.GetEndPoint(0, a) || !curve.GetEndPoint(1, b)) return {};
  return {a.x, a.y, b.x, b.y};
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << what << " #" << k;
}

void Type(CProgettoPageGen& page, int id, const char* text) {
  qobject_cast<QLineEdit*>(page.Control(id))->setText(QString::fromUtf8(text));
}

// The sweep wizard without its modal loop: what the runner is handed, and a step to take in it.
struct Sweep {
  Sweep() {
    SetSweepWizardRunner([this](CDialSweepWizard& dialog) {
      ++runs;
      position = dialog.geometry().center();
      if (step) step(dialog);
    });
  }
  ~Sweep() { SetSweepWizardRunner(nullptr); }
  int runs = 0;
  QPoint position;
  std::function<void(CDialSweepWizard&)> step;
};

struct SweepDihedralWalk : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"sweep_dihedral_walk"};
  platform::ScopedRecordingSink sink;
  Sweep sweep;
  std::unique_ptr<CProjectSheet> sheet;
  CProgettoPageWingPlan* plan = nullptr;

  // A new project of two straight 350 mm panels, no wing tip, on the wing plan page.
  void SetUp() override {
    fs::create_directories(wing::ProjectsRoot());
    sheet = CreateWizard(std::make_unique<CProgetto>("", 1), nullptr);
    sheet->resize(1000, 700);
    sheet->show();
    auto& gen = *dynamic_cast<CProgettoPageGen*>(sheet->Page(wing::kGeneralPage));
    Type(gen, kIdProjectName, "Sweep walk");
    Type(gen, kIdLength, "700");
    Type(gen, kIdRootChord, "200");  // root chord, mm
    Type(gen, kIdPanelCount, "2");
    qobject_cast<QCheckBox*>(gen.Control(kIdApplyWingTip))->click();
    sheet->NextButton()->click();
    sheet->NextButton()->click();
    ASSERT_EQ(sheet->Progetto().PaginaAttiva, wing::kPlanformPage) << sink->Messages().size();
    plan = dynamic_cast<CProgettoPageWingPlan*>(sheet->Page(wing::kPlanformPage));
  }
};

TEST_F(SweepDihedralWalk, SweepFromThePageButtonThenAnEllipticDihedral) {
  CProgetto& p = sheet->Progetto();
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  QTreeWidget* list = plan->List();
  list->setCurrentItem(list->topLevelItem(0));
  const double le0 = p.Pannelli[0]->yLEStartMM, te0 = p.Pannelli[0]->yTEStartMM;
  const double chordA = p.Pannelli[0]->yLEFineMM - p.Pannelli[0]->yTEFineMM;
  const double te1 = p.Pannelli[1]->yTEFineMM;
  const double step = p.Pannelli[1]->yLEFineMM - p.Pannelli[0]->yLEFineMM;
  sweep.step = [](CDialSweepWizard& dialog) {
    dialog.Edit(SweepLine::LeadingEdgeSweepLine)->setText(QString::number(kSweep));
    dialog.Applica(SweepLine::LeadingEdgeSweepLine)->click();
  };
  plan->SweepButton()->click();
  ASSERT_EQ(sweep.runs, 1);
  // The sweep wizard opens over the middle of the project wizard.
  const QPoint middle = plan->window()->geometry().center();
  EXPECT_LE((sweep.position - middle).manhattanLength(), 2) << "not over the wizard";

  // The whole tip end moved rearward (the default rule), the next panel along with it.
  const double leTip = le0 - std::tan(kSweep * kRadPerDegree) * 350.0;
  CPannello& a = *p.Pannelli[0];
  CPannello& b = *p.Pannelli[1];
  EXPECT_NEAR(a.yLEFineMM, leTip, 1e-9);
  EXPECT_NEAR(a.yLEFineMM - a.yTEFineMM, chordA, 1e-9) << "the tip chord is kept";
  EXPECT_NEAR(b.yLEFineMM - a.yLEFineMM, step, 1e-9);
  ExpectNear(Ends(a.CurvaLE), {350, leTip, 0, le0}, "A's leading edge");
  ExpectNear(Ends(a.CurvaTE), {0, te0, 350, leTip - chordA}, "A's trailing edge");
  ExpectNear(Ends(b.CurvaLE), {700, b.yLEFineMM, 350, leTip}, "B's leading edge");
  // The page followed: the LE-as-y edit shows the moved tip, and its Undo takes the sweep back.
  EXPECT_NEAR(plan->Edit(kLeadingEdgePositionDimension)->GetValue(), leTip, 1e-2);
  ASSERT_TRUE(plan->UndoButton()->isEnabled());
  plan->UndoButton()->click();
  EXPECT_NEAR(p.Pannelli[1]->yTEFineMM, te1, 1e-9);
  plan->RedoButton()->click();
  EXPECT_NEAR(p.Pannelli[0]->yLEFineMM, leTip, 1e-9);

  // The elliptic dihedral from panel A's root to 40 mm at B's end, ending at 60 degrees.
  CDialEllipticWizardDihedral dihedral(p, 0, p.Pannelli[1]->elevationEndMM, plan);
  dihedral.EditStart()->setText("0");
  dihedral.EditFine()->setText(QString::number(kEndAngle));
  dihedral.EditHeight()->SetValue(kTipHeight);
  dihedral.accept();
  ASSERT_EQ(dihedral.result(), QDialog::Accepted);
  // Start angle 0: height hT (1 - cos(phi)) / (1 - cos(e)) where x = 700 sin(phi) / sin(e).
  const double e = kEndAngle * kRadPerDegree;
  const double phi = std::asin(350.0 * std::sin(e) / kOpening);
  const double atJoint = kTipHeight * (1.0 - std::cos(phi)) / (1.0 - std::cos(e));
  CPannello& a2 = *p.Pannelli[0];
  CPannello& b2 = *p.Pannelli[1];
  EXPECT_EQ(a2.DiedroTipo, wing::kDihedralFromElevation);
  EXPECT_EQ(b2.DiedroTipo, wing::kDihedralFromElevation);
  EXPECT_NEAR(a2.DiedroElevazioneMM, atJoint, kFitMM);
  EXPECT_NEAR(b2.DiedroElevazioneMM, kTipHeight - a2.DiedroElevazioneMM, 1e-6);
  EXPECT_NEAR(b2.elevationEndMM, kTipHeight, 1e-6);
  const std::vector<double> pieceA = Ends(a2.CurvaDiedro);
  ASSERT_EQ(pieceA.size(), 4u);
  EXPECT_NEAR(pieceA[3], a2.DiedroElevazioneMM, 1e-6) << "A's piece ends where B's starts";
  ExpectNear(Ends(b2.CurvaDiedro), {350, pieceA[3], 700, kTipHeight}, "B's dihedral");
  EXPECT_NEAR(p.Pannelli[0]->yLEFineMM, leTip, 1e-9) << "the dihedral leaves the plan as it was";
  EXPECT_TRUE(sink->Messages().empty());
}

// The darkest grey level in a square of the grabbed view around a pixel: 255 when nothing is
// drawn there.
int DarkestAround(const QImage& view, QPoint at, int half) {
  int darkest = 255;
  for (int y = at.y() - half; y <= at.y() + half; ++y)
    for (int x = at.x() - half; x <= at.x() + half; ++x)
      if (view.valid(x, y)) darkest = std::min(darkest, qGray(view.pixel(x, y)));
  return darkest;
}

// Both panels given a positive dihedral angle on the panels page, then its advanced dihedral
// button: the editor draws the tip above the root, where its curve lies in the grabbed view.
TEST_F(SweepDihedralWalk, TheDihedralEditorDrawsAPositiveDihedralRisingToTheTip) {
  constexpr double kDegrees = 8.0;
  sheet->NextButton()->click();
  CProgetto& p = sheet->Progetto();
  ASSERT_EQ(p.PaginaAttiva, wing::kPanelsPage);
  auto* panels = dynamic_cast<CProgettoPagePanelsSetting*>(sheet->Page(wing::kPanelsPage));
  ASSERT_NE(panels, nullptr);
  for (int row = 0; row < 2; ++row) {
    panels->List()->setCurrentItem(panels->List()->topLevelItem(row));
    panels->DihedralType()->button(wing::kDihedralFromAngle)->click();
    panels->DihedralAngle()->setText(QString::number(kDegrees));
    panels->ApplyButton()->click();
  }
  const double tipHeight = p.Pannelli[1]->elevationEndMM;
  ASSERT_NEAR(tipHeight, 2.0 * 350.0 * std::tan(kDegrees * kRadPerDegree), 1e-6);

  QPoint root, tip;
  QImage view;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<CDialDihedral*>(QApplication::activeModalWidget());
    if (editor == nullptr) return;
    opened = true;
    editor->resize(1000, 700);
    QApplication::processEvents();
    // As it opened: no zoom asked for.
    CChildViewWingplanDihedral& w = *editor->DihedralWindow();
    w.viewport()->repaint();
    view = w.viewport()->grab().toImage();
    const VessaPoint origin = w.Origin();
    root = w.WorldToClient({origin.x, origin.y});
    tip = w.WorldToClient({origin.x + kOpening, origin.y + tipHeight});
    editor->reject();
  });
  panels->DihedralButton()->click();
  ASSERT_TRUE(opened) << "the dihedral editor did not open";
  EXPECT_LT(tip.y(), root.y() - 20) << "the tip is drawn below the root: a droop";
  // The curve is drawn where the mapping puts its ends (its lines are dark on the white view).
  constexpr int kNear = 3, kInk = 160;
  EXPECT_LT(DarkestAround(view, root, kNear), kInk) << "nothing drawn at the root";
  EXPECT_LT(DarkestAround(view, tip, kNear), kInk) << "nothing drawn at the tip";
  // A droop's mirror image of the tip would lie as far below the root line.
  const QPoint mirrored(tip.x(), 2 * root.y() - tip.y());
  EXPECT_EQ(DarkestAround(view, mirrored, kNear), 255) << "a curve is drawn at the drooping tip";
  EXPECT_NEAR(p.Pannelli[1]->elevationEndMM, tipHeight, 1e-9) << "the stored dihedral keeps its sign";
}

TEST_F(SweepDihedralWalk, WithoutASelectedPanelTheSweepButtonOpensNothing) {
  plan->List()->clearSelection();
  plan->SweepButton()->click();
  EXPECT_EQ(sweep.runs, 0);
}

}  // namespace
