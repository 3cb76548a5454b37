// The dihedral editor dialog offscreen: its own front view holds the panels' dihedral curves, the
// controls that need one panel follow the selection, straightening a run never asks and gives it
// one angle, the elliptic dihedral wizard's OK reaches the panels and can be undone, and Cancel
// puts the panels back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/DihedralEditorDialog.h"
#include "wingui/curveeditors/DihedralEditorWnd.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/elliptic/EllipticDihedralDialog.h"

namespace {

using namespace wingui;
using platform::MessageAnswer;

// Two panels of 300 and 200 mm rising 30 and 40 mm (front view 0 -> 30 -> 70).
struct DihedralEditorDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"dihedral_editor_dialog"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
    for (auto [i, rise] : {std::pair{0, 30.0}, std::pair{1, 40.0}}) {
      P(i).DiedroTipo = wing::kDihedralFromElevation;
      P(i).DiedroElevazioneMM = rise;
    }
    project.Pannelli.ConcatenaPannelli(0);
    project.Pannelli.AggiornaCurvePannelli();
  }
  CPannello& P(int i) { return *project.Pannelli[i]; }
  int DihedralCurvesInFrontView(CDialDihedral& dialog) {
    CVessaCurves& view = *dialog.FrontView().GetContainer();
    int curves = 0;
    for (int i = 0; i < view.GetSize(); ++i)
      if (view.GetAt(i)->GetType() == kTypePolyline || view.GetAt(i)->GetType() == kTypeSpline) ++curves;
    return curves;
  }
};

// The editor opens fitted to its window, the heights up the screen: a dihedral rises to the tip.
TEST_F(DihedralEditorDialog, OpensFittedWithTheDihedralRisingToTheTip) {
  CDialDihedral dialog(project);
  dialog.resize(900, 600);
  dialog.show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const CScalaVideo& m = dialog.Window()->Mapping();
  EXPECT_LT(m.WorldToScreenY(70.0), m.WorldToScreenY(0.0)) << "the tip's 70 mm are drawn below the root";
  // Fitted: the 500 mm of the two panels take most of the window's width.
  const int span = m.WorldToScreenX(500.0) - m.WorldToScreenX(0.0);
  EXPECT_GT(span, dialog.Window()->viewport()->width() / 2);
}

TEST_F(DihedralEditorDialog, FrontViewSelectionAndInformation) {
  CDialDihedral dialog(project);
  dialog.show();
  EXPECT_EQ(DihedralCurvesInFrontView(dialog), 2);
  EXPECT_FALSE(dialog.Transparency()->isVisible()) << "the front view has no picture to fade";
  EXPECT_TRUE(
      dialog.Info()->text().startsWith("Actual panel root Dihedral height = 0.00 mm\n"
                                       "Actual panel tip Dihedral height = 30.00 mm"));
  dialog.SelectPanels({0, 1});
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.KindCombo(), dialog.Applica(), dialog.EllipticDihedral()})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(dialog.Straighten()->isEnabled());
  EXPECT_EQ(dialog.DihedralWindow()->SelectedPanel(), -1);
  EXPECT_TRUE(dialog.Info()->text().startsWith("Num. selected panels = 2"));

  dialog.Straighten()->click();
  EXPECT_TRUE(sink->Messages().empty()) << "straightening the dihedral never asks";
  const double angle = std::atan2(70.0, 500.0);
  EXPECT_NEAR(P(0).DiedroAngolo, angle, 1e-12);
  EXPECT_NEAR(P(1).DiedroAngolo, angle, 1e-12);
  EXPECT_NEAR(P(0).elevationEndMM, 42.0, 1e-9);
  EXPECT_EQ(dialog.Selection(), (std::vector<int>{0, 1})) << "the refill keeps the selection";
  EXPECT_TRUE(dialog.Command(kIdCancel)->isEnabled());
}

TEST_F(DihedralEditorDialog, ApplyThenCancelPutsThePanelsBack) {
  CDialDihedral dialog(project);
  dialog.show();
  dialog.SelectPanels({1});
  dialog.KindCombo()->setCurrentIndex(kSplineCurve);
  dialog.Points()->SetValue(2);
  dialog.Applica()->click();
  EXPECT_EQ(GetCurveKind(P(1).CurvaDiedro), kSplineCurve);
  EXPECT_EQ(GetInternalPointCount(P(1).CurvaDiedro), 2);
  sink->QueueAnswer(MessageAnswer::Yes);
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(GetCurveKind(P(1).CurvaDiedro), kPolylineCurve);
}

// The wizard is modal: its OK is pressed from inside its own loop.
TEST_F(DihedralEditorDialog, EllipticDihedralReachesThePanelsAndUndoes) {
  CDialDihedral dialog(project);
  dialog.show();
  dialog.SelectPanels({0});
  double startHeight = -1.0;
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<CDialEllipticWizardDihedral*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    startHeight = wizard->EditHeight()->GetValue();
    wizard->accept();
  });
  dialog.EllipticDihedral()->click();
  EXPECT_NEAR(startHeight, 70.0, 1e-9) << "the wizard starts from the last tip's height";
  // The arc starts level at the root, so it stays well below the straight 0 -> 30 of panel A.
  EXPECT_LT(P(0).elevationEndMM, 25.0) << "the arc is cut into the panels";
  EXPECT_NEAR(P(1).elevationEndMM, 70.0, 1e-6);
  ASSERT_TRUE(dialog.Command(kIdCancel)->isEnabled());
  dialog.Command(kIdCancel)->click();
  EXPECT_NEAR(P(0).elevationEndMM, 30.0, 1e-9);
}

}  // namespace
