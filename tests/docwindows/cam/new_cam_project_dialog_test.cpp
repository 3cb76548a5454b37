// The New CAM Project dialog on a unit table of millimetres and inches: the first start's values,
// the unit switch's rounding there and back, choosing the unit already shown, origin clicks,
// the refusal of a zero size or tolerance (nothing stored, the dialog stays open), OK storing
// the eight keys and the tolerance, and modify mode fixing unit, width and height.
#include <QComboBox>
#include <QLineEdit>

#include "CamWindowTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/settings/TabellaUnita.h"
#include "docwindows/dialogs/NewCamProjectDialog.h"
#include "drawing/services/FileIni.h"
#include "settings/options/OpzioniGlobali.h"

namespace new_cam_project_dialog_test {

namespace fs = std::filesystem;

class NewCamProjectDialog : public camwintest::CamDocumentFixture {
 protected:
  std::unique_ptr<CDialNewCamProject> Open(int modifyMode = 0) {
    const fs::path table = testsupport::FreshDir("cam-units") / "units.uni";
    testsupport::WriteFileBytes(
        table, "\"millimeter\",\"mm\",1,1\r\n\"centimeter\",\"cm\",10,1\r\n\"inch\",\"in\",25.4,1\r\n");
    auto dialog = std::make_unique<CDialNewCamProject>(ini_, nullptr, std::make_unique<CTabellaUnita>(table));
    dialog->modifyMode = modifyMode;
    dialog->OnInitDialog();
    return dialog;
  }
  static std::vector<std::string> Texts(const CDialNewCamProject& d) {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) out.push_back(d.Edit(i)->text().toStdString());
    return out;
  }
  CFileIni ini_;
};

TEST_F(NewCamProjectDialog, FirstStartShowsTheDefaults) {
  auto d = Open();
  EXPECT_EQ(d->UnitCombo()->currentText().toStdString(), "millimeter");
  EXPECT_EQ(d->UnitCombo()->count(), 2);  // centimetres are not offered
  EXPECT_EQ(Texts(*d), (std::vector<std::string>{"300.000", "200.000", "20.000", "0.01000"}));
  EXPECT_EQ(d->values.OriginIndex(), 0);
}

TEST_F(NewCamProjectDialog, UnitSwitchRoundsThereAndBack) {
  auto d = Open();
  d->UnitCombo()->setCurrentIndex(d->UnitCombo()->findText(QStringLiteral("inch")));
  EXPECT_EQ(Texts(*d), (std::vector<std::string>{"11.811", "7.874", "0.787", "0.00039"}));
  EXPECT_DOUBLE_EQ(d->values.unitFactor, 25.4);
  d->UnitCombo()->setCurrentIndex(d->UnitCombo()->findText(QStringLiteral("millimeter")));
  EXPECT_EQ(Texts(*d), (std::vector<std::string>{"300.0", "200.0", "20.0", "0.010"}));
  // The unit already shown changes nothing.
  d->OnUnitSelected();
  EXPECT_EQ(Texts(*d), (std::vector<std::string>{"300.0", "200.0", "20.0", "0.010"}));
}

TEST_F(NewCamProjectDialog, ClicksNearASpotChooseTheOrigin) {
  auto d = Open();
  d->OnLeftButtonDown(482 + 3, 70 + 4);
  EXPECT_EQ(d->values.OriginIndex(), 16);
  EXPECT_EQ(d->values.originX, 1);
  EXPECT_EQ(d->values.originY, 2);
  EXPECT_EQ(d->values.originZ, 1);
  d->OnLeftButtonDown(10, 10);
  EXPECT_EQ(d->values.OriginIndex(), 16);
}

TEST_F(NewCamProjectDialog, ZeroSizeOrToleranceIsRefusedAndNothingStored) {
  for (int field = 0; field < 4; ++field) {
    SCOPED_TRACE(field);
    ini_ = CFileIni();
    auto d = Open();
    d->Edit(field)->setText(QStringLiteral("0"));
    d->accept();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_FALSE(ini_.HasKey("NewCamDoc", "Width"));
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("greater than zero"), std::string::npos) << Shown().back();
  }
}

TEST_F(NewCamProjectDialog, OkStoresTheEightKeysAndTheTolerance) {
  auto d = Open();
  d->Edit(0)->setText(QStringLiteral("250"));
  d->Edit(3)->setText(QStringLiteral("0.05"));
  d->OnLeftButtonDown(440, 150);  // the middle of the bottom
  d->accept();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(ini_.GetString("NewCamDoc", "NomeUnita", ""), "millimeter");
  EXPECT_DOUBLE_EQ(ini_.GetDouble("NewCamDoc", "Width", 0), 250);
  EXPECT_DOUBLE_EQ(ini_.GetDouble("NewCamDoc", "Tolerance", 0), 0.05);
  EXPECT_EQ(ini_.GetInt("NewCamDoc", "iXOrigin", -1), 1);
  EXPECT_EQ(ini_.GetInt("NewCamDoc", "iYOrigin", -1), 1);
  EXPECT_EQ(ini_.GetInt("NewCamDoc", "iZOrigin", -1), 0);
  for (const char* key : {"Height", "Thickness"}) EXPECT_TRUE(ini_.HasKey("NewCamDoc", key)) << key;
  EXPECT_DOUBLE_EQ(g_GlobalOptions.TollUnits, 0.05);
  // The next dialog starts from them.
  auto next = Open();
  EXPECT_EQ(Texts(*next)[0], "250.000");
  EXPECT_EQ(next->values.OriginIndex(), 4);
}

TEST_F(NewCamProjectDialog, ModifyModeFixesUnitWidthAndHeight) {
  auto d = Open(1);
  EXPECT_FALSE(d->UnitCombo()->isEnabled());
  EXPECT_FALSE(d->Edit(0)->isEnabled());
  EXPECT_FALSE(d->Edit(1)->isEnabled());
  EXPECT_TRUE(d->Edit(2)->isEnabled());
  EXPECT_TRUE(d->Edit(3)->isEnabled());
  d->accept();
  EXPECT_TRUE(ini_.HasKey("NewCamDoc", "iZOrigin"));
}

}  // namespace new_cam_project_dialog_test
