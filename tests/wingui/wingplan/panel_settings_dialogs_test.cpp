// The two settings dialogs offscreen: Cancel keeps the rules and the file as they were and the
// next opening shows the old choices, OK writes them; the DXF dialog shows and stores its
// tolerances in the user's unit and enables only the edit of the chosen polyline type.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <utility>

#include "../../app/AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/wingplan/PanelSettingsDialogs.h"

namespace {

using wingui::CDialDxfOptimizations;
using wingui::CDialPanelSettings;

// Drives each dialog through its widgets, then checks the outcome in the dialog's own rules or in
// the settings read back through a fresh CSettingsIni. Members are constructed in declaration
// order, so the application exists before the home folder and before a test body creates a dialog.
// The DXF test also swaps the global unit that the tolerance edits work in, and puts it back at
// its end.
struct SettingsDialogs : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"panel_settings_dialogs"};
};

TEST_F(SettingsDialogs, CancelKeepsTheRulesAndTheFileOkWritesThem) {
  CDialPanelSettings dialog;
  dialog.show();
  ASSERT_TRUE(dialog.Radio(0, 1)->isChecked()) << "length: next panels by default";
  // Both discarded picks differ from the defaults, length 2 against 1 and chord 2 against 0, so a
  // value leaking through Cancel would show.
  dialog.Radio(0, 2)->setChecked(true);
  dialog.Radio(2, 2)->setChecked(true);
  dialog.reject();
  EXPECT_EQ(dialog.Rules().length, 1);
  EXPECT_EQ(dialog.Rules().chord, 0);
  EXPECT_FALSE(CSettingsIni().HasKey("HowToApplyPanelSettings", "TipoModLength"));
  dialog.show();
  EXPECT_TRUE(dialog.Radio(0, 1)->isChecked()) << "the next opening shows the old choice";
  EXPECT_TRUE(dialog.Radio(2, 0)->isChecked());

  dialog.Radio(1, 1)->setChecked(true);
  dialog.Radio(3, 1)->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.Rules().leadingEdge, 1);
  EXPECT_EQ(dialog.Rules().trailingEdge, 1);
  CSettingsIni ini;
  EXPECT_EQ(ini.GetInt("HowToApplyPanelSettings", "TipoModLE", -1), 1);
  EXPECT_EQ(ini.GetInt("HowToApplyPanelSettings", "TipoModTE", -1), 1);
  // The length was not picked again after the reopening, yet OK stores it too; the fallback of -1
  // tells a written 1 from a missing key.
  EXPECT_EQ(ini.GetInt("HowToApplyPanelSettings", "TipoModLength", -1), 1);
  CDialPanelSettings again;
  EXPECT_EQ(again.Rules().leadingEdge, 1) << "a new dialog reads what OK wrote";
}

TEST_F(SettingsDialogs, DxfTolerancesInInchesAndTheEnablingOfTheirEdits) {
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  {
    CDialDxfOptimizations dialog;
    dialog.show();
    // The default of 0.2 mm divided by 25.4 is 0.00787 inches, shown as 0.0079.
    EXPECT_EQ(dialog.EditArcs()->text().toStdString(), "0.0079");
    EXPECT_FALSE(dialog.EditArcs()->isEnabled());
    EXPECT_FALSE(dialog.EditVertices()->isEnabled());
    dialog.Radio(wingui::kArcPolylines)->click();
    EXPECT_TRUE(dialog.EditArcs()->isEnabled());
    EXPECT_FALSE(dialog.EditVertices()->isEnabled());
    dialog.Radio(wingui::kReducedPolylines)->click();
    EXPECT_FALSE(dialog.EditArcs()->isEnabled());
    EXPECT_TRUE(dialog.EditVertices()->isEnabled());
    dialog.EditArcs()->setText("0.01");
    dialog.EditVertices()->setText("-0.02");
    dialog.accept();
  }
  CSettingsIni ini;
  EXPECT_EQ(ini.GetInt("DXF", "TipoPolilinee", -1), 2);
  // The stored values are millimetres: 0.01 x 25.4 = 0.254, and -0.02 becomes 0.508.
  EXPECT_NEAR(ini.GetDouble("DXF", "ErrOttArchi", 0.0), 0.254, 1e-9);
  EXPECT_NEAR(ini.GetDouble("DXF", "ErrOttVertici", 0.0), 0.508, 1e-9) << "stored without its sign";
  g_pUnitaMisura = std::move(previous);
}

}  // namespace
