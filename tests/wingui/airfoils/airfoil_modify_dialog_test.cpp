// The airfoil modification window offscreen: measured values and targets in millimetres and in
// percent, camber rows locked for a symmetric airfoil, an up-down step to the bound and a refused
// one, Reset, the ".dat" copy through the save question, and OK or Cancel on the caller's record.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "wingui/airfoils/AirfoilModifyDialog.h"

namespace {

using wingui::CDialModificaProfilo;

// Drives the modification window through its own widgets, found by accessor or by numeric object
// name, and checks both the texts shown and the airfoil record behind them. A test opens a dialog
// on the fixture's caller at a 250 mm chord, types or clicks, then reads the edits, the logic's
// targets or the preview container. The Qt application, the home folder and the message sink are
// members declared before caller, so they exist before a test body builds a widget. The dialog
// works on caller directly, which is why the tests compare that record afterwards.
struct AirfoilModifyDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"airfoil_modify_dialog"};
  platform::ScopedRecordingSink sink;
  CProfilo caller = Cambered();

  static CProfilo Cambered() {
    CProfilo p = wingtest::Naca(0.04, 0.4, 0.12);
    p.name_ = "NACA 4412";
    return p;
  }
  static QPushButton* Button(CDialModificaProfilo& d, int id) { return d.findChild<QPushButton*>(QString::number(id)); }
  // The dialog hands its drawing out as const, while these tests want the mutable container, hence
  // the cast. The reference belongs to the dialog's drawing and must not outlive the dialog.
  static CVessaCurves& Preview(CDialModificaProfilo& d) { return *const_cast<CDisegno&>(d.Disegno()).GetContainer(); }
};

TEST_F(AirfoilModifyDialog, ShowsMeasuresInLengthsAndPercentAndLocksCamberOfSymmetricAirfoils) {
  CDialModificaProfilo dialog(caller, 250.0);
  EXPECT_EQ(dialog.NameText()->text().toStdString(), "NACA 4412");
  EXPECT_EQ(dialog.ChordText()->text().toStdString(), "250.00 mm");
  EXPECT_EQ(dialog.Unit(0)->text().toStdString(), "mm");
  // Thickness is 0.12 of the chord, so 0.12 * 250 = 30 mm; in percent mode the same edit reads 12.
  EXPECT_NEAR(dialog.EditMeasured(wingui::kMaxThickness)->GetValue(), 30.0, 0.5);
  EXPECT_EQ(dialog.EditTarget(wingui::kMaxThickness)->text(), dialog.EditMeasured(wingui::kMaxThickness)->text());
  EXPECT_TRUE(dialog.EditTarget(wingui::kCamberMax)->isEnabled());
  EXPECT_EQ(Preview(dialog).GetSize(), 4) << "the opening previews";

  dialog.Percentage()->setChecked(true);
  EXPECT_EQ(dialog.Unit(7)->text().toStdString(), "%");
  EXPECT_NEAR(dialog.EditMeasured(wingui::kMaxThickness)->GetValue(), 12.0, 0.2);
  EXPECT_NEAR(dialog.EditTarget(wingui::kCamberPosition)->GetValue(), 40.0, 3.0);

  CProfilo symmetric = wingtest::Naca0012();
  CDialModificaProfilo flat(symmetric, 250.0);
  for (int p : {wingui::kCamberMax, wingui::kCamberPosition}) {
    EXPECT_FALSE(flat.EditTarget(p)->isEnabled()) << p;
    EXPECT_FALSE(flat.Su(p)->isEnabled()) << p;
  }
  EXPECT_EQ(flat.EditMeasured(wingui::kCamberMax)->text(), "0.000");
  // With no camber there is no position to measure, so the row repeats the thickness position
  // instead of showing an arbitrary place.
  EXPECT_EQ(flat.EditMeasured(wingui::kCamberPosition)->text(), flat.EditMeasured(wingui::kThicknessPosition)->text());
}

TEST_F(AirfoilModifyDialog, UpDownStopsAtTheBoundAndResetPutsTheOutlinesOnEachOther) {
  CDialModificaProfilo dialog(caller, 250.0);
  dialog.Percentage()->setChecked(true);
  // One step up from 74.5 would pass the 75 % bound, so the click must land on 75.00 rather than
  // be refused. The second click then has nowhere to go.
  dialog.EditTarget(wingui::kMaxThickness)->setText("74.500");
  dialog.Su(wingui::kMaxThickness)->click();
  EXPECT_EQ(dialog.EditTarget(wingui::kMaxThickness)->text(), "75.00");
  EXPECT_DOUBLE_EQ(dialog.Logic().Targets()[wingui::kMaxThickness], 0.75);
  const CRettangolo thick = Preview(dialog).GetAt(2)->GetExtents();
  // A thickness of 0.75 at this chord is 187.5 mm, about 94 mm of it above the chord line. The 75
  // mm threshold is far beyond the original 30 mm thick outline, so only a redrawn one passes.
  EXPECT_GT(thick.top, 0.3 * 250.0) << "the red outline redrawn at once";
  dialog.Su(wingui::kMaxThickness)->click();
  EXPECT_EQ(dialog.EditTarget(wingui::kMaxThickness)->text(), "75.00") << "already at the bound";

  Button(dialog, 1336)->click();
  EXPECT_EQ(dialog.Logic().Targets(), dialog.Logic().Measured());
  for (int p = 0; p < wingui::kAirfoilParameterCount; ++p)
    EXPECT_EQ(dialog.EditTarget(p)->text(), dialog.EditMeasured(p)->text()) << p;
  // The container holds the two given outlines at 0 and 1 and the two changed ones at 2 and 3, so
  // i and i + 2 are the same surface before and after.
  for (int i = 0; i < 2; ++i) {
    const CRettangolo blue = Preview(dialog).GetAt(i)->GetExtents(), red = Preview(dialog).GetAt(i + 2)->GetExtents();
    EXPECT_NEAR(blue.top, red.top, 1e-6) << i;
    EXPECT_NEAR(blue.bottom, red.bottom, 1e-6) << i;
  }
}

TEST_F(AirfoilModifyDialog, DatCopyIsAskedForUnderTheModName) {
  CDialModificaProfilo dialog(caller, 250.0);
  std::string proposed;
  const auto dir = testsupport::FreshDir("modify_dialog_dat");
  dialog.askFileDat = [&](const std::string& name) {
    proposed = name;
    // An empty path is how the question reports a cancel.
    return std::filesystem::path();
  };
  Button(dialog, 1682)->click();
  EXPECT_EQ(proposed, "NACA 4412-Mod.dat");
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a cancelled question writes nothing";

  dialog.askFileDat = [&](const std::string&) { return dir / "thinner.dat"; };
  dialog.Percentage()->setChecked(true);
  dialog.EditTarget(wingui::kMaxThickness)->setText("9");
  // This click comes between typing and saving so that the 9 % shape has been worked out before
  // the copy is written.
  Button(dialog, 1034)->click();
  Button(dialog, 1682)->click();
  CProfilo read;
  ASSERT_TRUE(read.ImportaDat(dir / "thinner.dat", false, false, false));
  EXPECT_EQ(read.name_, "thinner");
  // Measuring the file read back gives chord fractions, so 9 % is expected as 0.09, whatever the
  // display mode was.
  EXPECT_NEAR(wingui::AirfoilModifyLogic(read, 250.0, nullptr).Measured()[wingui::kMaxThickness], 0.09, 0.002);
  EXPECT_EQ(caller.name_, "NACA 4412") << "saving leaves the caller's airfoil alone";
}

TEST_F(AirfoilModifyDialog, OkReplacesTheCallersAirfoilAndCancelLeavesIt) {
  const CProfilo before = caller;
  {
    CDialModificaProfilo dialog(caller, 250.0);
    dialog.Percentage()->setChecked(true);
    dialog.EditTarget(wingui::kMaxThickness)->setText("16");
    dialog.reject();
  }
  EXPECT_EQ(caller.name_, before.name_);
  EXPECT_EQ(caller.maxThickness_, before.maxThickness_);
  ASSERT_EQ(caller.upper_.GetSize(), before.upper_.GetSize());
  for (int i = 0; i < caller.upper_.GetSize(); ++i) ASSERT_EQ(caller.upper_[i]->y, before.upper_[i]->y) << i;

  // The second run opens on the airfoil the first one already changed and named, which shows that
  // accepting again neither doubles the suffix nor drifts from 16 %.
  for (int run = 0; run < 2; ++run) {
    CDialModificaProfilo dialog(caller, 250.0);
    dialog.Percentage()->setChecked(true);
    // Typed without a Preview: OK applies it.
    dialog.EditTarget(wingui::kMaxThickness)->setText("16");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(caller.name_, "NACA 4412-Mod") << "run " << run;
    // The record stores its thickness in percent, 16.0, while the logic's targets hold the same
    // value as 0.16.
    EXPECT_NEAR(caller.maxThickness_, 16.0, 0.3) << "run " << run;
  }
}

}  // namespace
