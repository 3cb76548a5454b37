// The elliptic dihedral wizard window offscreen: the first reading shows 0, 88 and the owner's tip
// height, a preview reaches the owner, Reset shows 0, 88, 0, a flat tip keeps the window open with
// the panels unchanged, and OK cuts the arc into the panels and stores the settings.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../app/AppTestSupport.h"
#include "../wing/WingModelTestSupport.h"
#include "app/EditControls.h"
#include "app/SettingsIni.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/Message.h"
#include "wingui/EllipticDihedralDialog.h"

namespace {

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
  int lastType = -1;
  QObject::connect(&dialog, &wingui::CDialEllipticWizardDihedral::MostraAnteprima,
                   [&](const CCadElement& c) { ++previews, lastType = c.GetType(); });
  EXPECT_EQ(dialog.EditInizio()->text(), "0.00");
  EXPECT_EQ(dialog.EditFine()->text(), "88.00") << "the stored 60 radians read as the largest angle";
  EXPECT_EQ(dialog.Risultato().GetType(), kTypeSpline) << "the opening previews at once";
  dialog.Anteprima()->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(lastType, kTypeSpline);

  dialog.Reimposta()->click();
  EXPECT_EQ(dialog.EditInizio()->text(), "0.00");
  EXPECT_EQ(dialog.EditFine()->text(), "88.00");
  EXPECT_DOUBLE_EQ(dialog.EditAltezza()->GetValue(), 0.0);
  EXPECT_EQ(lastType, 0) << "a tip as high as the root has no arc";
  const double rise = project.Pannelli[1]->DiedroElevazioneMM;
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(project.Pannelli[1]->DiedroElevazioneMM, rise);

  dialog.EditAltezza()->SetValue(40.0);
  dialog.EditFine()->setText("95");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.EditFine()->text(), "88.00");
  EXPECT_NEAR(project.Pannelli[1]->elevationEndMM, 40.0, 1e-6);
  EXPECT_EQ(project.Pannelli[0]->DiedroTipo, kDiedroDaElevazione);
  CSettingsIni ini;
  // The settings file keeps reals with 8 decimals.
  EXPECT_NEAR(ini.GetDouble("DialEllipticWizardDihedral", "EndAngle", 0.0), 88.0 * 0.017453292519943295, 1e-8);
  EXPECT_DOUBLE_EQ(ini.GetDouble("DialEllipticWizardDihedral", "DiedroTipMM", 0.0), 40.0);
}

}  // namespace
