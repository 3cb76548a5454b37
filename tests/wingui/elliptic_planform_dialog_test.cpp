// The elliptic planform wizard window offscreen: one-edge choice disabling the other edge's
// controls, start angles clamped on reading, a preview reaching the owner, Reset, a refused OK
// (tip level with the root LE point) keeping the panels, and OK cutting the ellipses in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cmath>
#include <QPushButton>
#include <QRadioButton>

#include "../app/AppTestSupport.h"
#include "../wing/WingModelTestSupport.h"
#include "app/EditControls.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/Message.h"
#include "wingui/EllipticPlanformDialog.h"

namespace {

struct EllipticPlanformDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"elliptic_planform_dialog"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override { wingtest::BuildPanels(project, {{300, 20, 180}, {200, 40, 160}}, 200); }
};

TEST_F(EllipticPlanformDialog, EdgesPreviewResetAndOk) {
  wingui::CDialEllipticWizard dialog(project, 0, 0.0);
  int previews = 0;
  QObject::connect(&dialog, &wingui::CDialEllipticWizard::MostraAnteprima,
                   [&](const CCadElement&, const CCadElement&) { ++previews; });
  EXPECT_TRUE(dialog.Bordi(wingui::kBordiEntrambi)->isChecked());
  EXPECT_EQ(dialog.Risultato().le.GetType(), kTypeSpline) << "the opening previews at once";

  dialog.Bordi(wingui::kBordiSoloTE)->click();
  EXPECT_EQ(previews, 1);
  EXPECT_FALSE(dialog.AngoloLE()->isEnabled());
  EXPECT_FALSE(dialog.TipoLE()->isEnabled());
  EXPECT_TRUE(dialog.AngoloTE()->isEnabled());
  EXPECT_EQ(dialog.Risultato().le.GetType(), 0);

  dialog.Bordi(wingui::kBordiSoloLE)->click();
  dialog.AngoloLE()->setText("90");
  dialog.Anteprima()->click();
  EXPECT_EQ(dialog.AngoloLE()->text(), "81.00");
  dialog.AngoloLE()->setText("0");
  dialog.Arretramento()->SetValue(-100.0);  // the tip point level with the root LE point
  const double le0 = project.Pannelli[0]->yLEFineMM;
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(project.Pannelli[0]->yLEFineMM, le0);

  dialog.Reimposta()->click();
  EXPECT_EQ(dialog.AngoloLE()->text(), "0.00");
  EXPECT_DOUBLE_EQ(dialog.Arretramento()->GetValue(), 0.0);
  dialog.Bordi(wingui::kBordiEntrambi)->click();
  dialog.Extra()->SetValue(50.0);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NEAR(project.Pannelli[1]->yLEFineMM, 100.0 + 100.0 * std::sqrt(1.0 - (500.0 / 550.0) * (500.0 / 550.0)),
              0.05);
}

}  // namespace
