// The advanced print settings: the defaults without a section, and the overlaps shown and stored
// through the user's unit.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <utility>

#include "../view/ViewTestSupport.h"
#include "TestSupport.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/dialogs/AdvancedPrintSettingsDialog.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"

namespace advanced_print_settings_test {

// The file is freshly named and never written, so Load finds no section and has to supply the
// defaults itself.
TEST(AdvancedPrintSettingsTest, WithoutASectionTheDefaults) {
  CSettingsIni ini(testsupport::FreshDir("tiling") / "empty.ini");
  print::TilingSettings s;
  // These differ from the defaults on purpose, so the checks fail if Load merely leaves the fields
  // as they were.
  s.continuousSheet = 1;
  s.overlapX = s.overlapY = 3;
  s.Load(ini);
  EXPECT_EQ(s.continuousSheet, 0);
  EXPECT_EQ(s.overlapX, 10.0);
  EXPECT_EQ(s.overlapY, 10.0);
}

TEST(AdvancedPrintSettingsTest, InchesShowAndStoreThroughTheUnit) {
  viewtest::EnsureApplication();
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  std::filesystem::create_directories(app::UserSettingsPath().parent_path());
  {
    CSettingsIni ini;
    // The defaults are written and flushed in their own scope, so the dialog opened next reads
    // known overlaps of 10 mm.
    print::TilingSettings{}.Save(ini);
    ASSERT_TRUE(ini.Flush());
  }
  {
    CImpostazioniStampaAvanzate dialog;
    auto* x = dialog.findChild<QLineEdit*>("1714");
    ASSERT_NE(x, nullptr);
    // 10 mm / 25.4 is 0.3937 in, shown with three decimals.
    EXPECT_EQ(x->text(), "0.394");
    x->setText("1");
    dialog.accept();
  }
  CSettingsIni ini;
  print::TilingSettings stored;
  stored.Load(ini);
  EXPECT_DOUBLE_EQ(stored.overlapX, 25.4);
  // The Y overlap was not edited and must stay exactly 10; taking it back from a rounded 0.394 in
  // would give 10.0076.
  EXPECT_DOUBLE_EQ(stored.overlapY, 10.0);
  // The defaults go back into the user's settings so that the edited 25.4 is not left for later
  // tests.
  print::TilingSettings{}.Save(ini);
  ini.Flush();
  g_pUnitaMisura = std::move(previous);
}

}  // namespace advanced_print_settings_test
