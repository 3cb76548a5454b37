// The elliptic dihedral wizard window offscreen: the first reading shows 0, 88 and the owner's tip
// height, a preview reaches the owner, Reset shows 0, 88, 0, a flat tip keeps the window open with
// the panels unchanged, and OK cuts the arc into the panels and stores the settings; the up-down
// steps, the tip height's reference line on the owner's front view, the unit label and Help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "../HelpTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/elliptic/EllipticDihedralDialog.h"
#include "wingui/elliptic/EllipticReferences.h"

namespace {

// Members are built in the order written and destroyed in reverse, so the application object
// exists before the other members and outlives them, as Qt widgets need. Keep it first.
struct EllipticDihedralDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"elliptic_dihedral_dialog"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override { wingtest::BuildPanels(project, {{300, 20, 180}, {200, 40, 160}}, 200); }
};

TEST_F(EllipticDihedralDialog, PreviewResetAndOk) {
  wingui::CDialEllipticWizardDihedral dialog(project, 0, 50.0);
  int previews = 0;
  // Starts at a value other than 0, the type of an empty element, so a later 0 can only come from
  // a signal.
  int lastType = -1;
  // Connected after the constructor has run, so the preview made on opening is not counted and the
  // first click gives 1.
  QObject::connect(&dialog, &wingui::CDialEllipticWizardDihedral::ShowPreview,
                   [&](const CCadElement& c) { ++previews, lastType = c.GetType(); });
  EXPECT_EQ(dialog.EditStart()->text(), "0.00");
  EXPECT_EQ(dialog.EditFine()->text(), "88.00") << "the stored 60 radians read as the largest angle";
  EXPECT_EQ(dialog.Result().GetType(), kTypeSpline) << "the opening previews at once";
  dialog.Preview()->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(lastType, kTypeSpline);

  dialog.Reimposta()->click();
  EXPECT_EQ(dialog.EditStart()->text(), "0.00");
  EXPECT_EQ(dialog.EditFine()->text(), "88.00");
  EXPECT_DOUBLE_EQ(dialog.EditHeight()->GetValue(), 0.0);
  // The signal is sent even without an arc and carries an empty element, so the owner learns that
  // the earlier curve no longer holds.
  EXPECT_EQ(lastType, 0) << "a tip as high as the root has no arc";
  const double rise = project.Pannelli[1]->DiedroElevazioneMM;
  dialog.accept();
  // A QDialog's result is not Accepted until it is closed that way, so this shows that the refused
  // OK did not finish the window. The same dialog is then corrected and accepted below.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(project.Pannelli[1]->DiedroElevazioneMM, rise);

  dialog.EditHeight()->SetValue(40.0);
  // Beyond the largest end angle: accept() has to bring it to 88 before it cuts the arc, and the
  // settings must hold the limited value, not the typed one.
  dialog.EditFine()->setText("95");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.EditFine()->text(), "88.00");
  EXPECT_NEAR(project.Pannelli[1]->elevationEndMM, 40.0, 1e-6);
  EXPECT_EQ(project.Pannelli[0]->DiedroTipo, wing::kDihedralFromElevation);
  // Read only after OK, which writes the values. The angle is kept in radians, 88 degrees being
  // about 1.5359, and the default of 0 makes a missing key fail the checks.
  CSettingsIni ini;
  // The settings file keeps reals with 8 decimals.
  EXPECT_NEAR(ini.GetDouble("DialEllipticWizardDihedral", "EndAngle", 0.0), 88.0 * 0.017453292519943295, 1e-8);
  EXPECT_DOUBLE_EQ(ini.GetDouble("DialEllipticWizardDihedral", "DiedroTipMM", 0.0), 40.0);
}

TEST_F(EllipticDihedralDialog, UpDownStepsPreviewAndTheTipHeightShowsItsLineOnTheFrontView) {
  // The project's own drawing stands in for the owner's front view: it has the reference layer.
  project.NuovoDisegno();
  CVessaCurves& front = *project.Disegno->GetContainer();
  const int layer = front.GetLayerTable()->FindByName(wing::kReferenceLinesLayer);
  // Gathers the end points of the line elements on the reference layer. The layer and type tests
  // come first, so end points are asked only of lines.
  auto lines = [&] {
    std::vector<std::vector<double>> out;
    for (int i = 0; i < front.GetSize(); ++i) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      CCadElement* e = front.GetAt(i);
      if (e->GetLayer() == layer && e->GetType() == kTypeLine && e->GetEndPointXY(0, x1, y1) &&
          e->GetEndPointXY(1, x2, y2))
        out.push_back({x1, y1, x2, y2});
    }
    return out;
  };
  wingui::CDialEllipticWizardDihedral dialog(project, 0, 50.0);
  // The dialog gets a plain pointer while the project keeps ownership, so the drawing must outlive
  // the dialog. Here the project is a fixture member and the dialog a local.
  dialog.SetFrontView(project.Disegno.get());
  int previews = 0, redraws = 0;
  QObject::connect(&dialog, &wingui::CDialEllipticWizardDihedral::ShowPreview, [&](const CCadElement&) { ++previews; });
  QObject::connect(&dialog, &wingui::CDialEllipticWizardDihedral::ChangedReferences, [&] { ++redraws; });
  using W = wingui::CDialEllipticWizardDihedral;

  dialog.Su(W::StartSpin)->click();
  EXPECT_EQ(dialog.EditStart()->text(), "1.00");
  EXPECT_EQ(previews, 1);
  // This step is let through and previews, although reading then takes 89 back to 88. The start
  // angle's step below stops at its range end instead and sends no preview.
  dialog.Su(W::SpinFine)->click();
  EXPECT_EQ(previews, 2);
  EXPECT_EQ(dialog.EditFine()->text(), "88.00") << "89 is read back as the largest end angle";
  dialog.EditStart()->setText("-60");
  dialog.Giu(W::StartSpin)->click();
  EXPECT_EQ(previews, 2) << "the start angle's range ends at -60 degrees";
  // Angle steps have no reference line, so the owner has had nothing to redraw so far.
  EXPECT_EQ(redraws, 0);

  dialog.Su(W::HeightSpin)->click();
  EXPECT_DOUBLE_EQ(dialog.EditHeight()->GetValue(), 51.0);
  EXPECT_EQ(previews, 3);
  // A step on the height sets the focus state without a real focus event. This dialog uses the
  // sweep value of the focus states for its tip height.
  EXPECT_EQ(dialog.Focus(), wingui::kSweepFocus);
  EXPECT_EQ(redraws, 1);
  // One upright line at the chain's end, x = 500, from the root height 0 to the new tip height 51.
  // The exact comparison also rules out a leftover line from an earlier height.
  EXPECT_EQ(lines(), (std::vector<std::vector<double>>{{500, 0, 500, 51}}));
  // The window is never shown, so the event is sent by hand. sendEvent delivers it before
  // returning, and the checks can follow at once.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(dialog.EditHeight(), &out);
  EXPECT_EQ(dialog.Focus(), wingui::kNoFocus);
  EXPECT_TRUE(lines().empty());
  // One redraw for showing the line and one for removing it.
  EXPECT_EQ(redraws, 2);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(EllipticDihedralDialog, UnitLabelFollowsTheUserUnitAndHelpOpensTheWizardsPage) {
  const wingtest::HelpPageRecorder help;
  // The unit is global, so the old object is held here and put back once the label has been read.
  // The check in between must stay an EXPECT: a failing ASSERT would return before the unit is
  // restored.
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  wingui::CDialEllipticWizardDihedral dialog(project, 0, 50.0);
  EXPECT_EQ(dialog.HeightUnit()->text(), "in");
  g_pUnitaMisura = std::move(previous);
  dialog.HelpButton()->click();
  EXPECT_EQ(help.Opened(), std::vector<std::string>{"AUG.70.082.htm"});
}

}  // namespace
