// The CAM dialogs through their modal runs: the Edit Tool dialog's live flute length, checks,
// the word on a refused minus sign and Cancel; the tool database as a picker nested in the profiling dialog, with OK
// asking before it writes; the profiling dialog collecting regions and refusing a safe Z inside the stock; the bridge
// dialogs' clamps and control states.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/controls/Labels.h"
#include "app/lists/TreeCtrlEx.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/toolpaths/EditToolDialog.h"
#include "docwindows/toolpaths/ToolDatabaseDialog.h"
#include "docwindows/toolpaths/ToolpathParamDialogs.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"

namespace cam_dialogs_test {

// Runs steps inside the dialog's own event loop: the timer is queued first and fires once run()
// has started that loop. The timer's function refers to this call's arguments, so run() must
// really enter a loop and not return before the timer has fired.
int RunModal(QDialog& dialog, const std::function<int()>& run, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
    // A failed ASSERT inside steps returns from that lambda only; without this reject() the dialog
    // would stay open and run() would never return.
    if (dialog.isVisible()) dialog.reject();
  });
  return run();
}

// Answers the next modal dialog of type T that opens with answer.
template <typename T>
void AnswerNext(QWidget& owner, int& answered, const std::function<void(T&)>& answer) {
  // Call it before the click that opens the dialog, because that click blocks until the dialog
  // closes. The answer is copied, since this function has returned by the time the timer fires;
  // owner and answered are references and must live on.
  QTimer::singleShot(0, &owner, [&owner, &answered, answer] {
    if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      ++answered;
      answer(*modal);
      if (modal->isVisible()) modal->reject();  // a failed expectation must not leave it open
    } else {
      // No T is on top yet, perhaps still the owner itself, so try again on the next turn of the
      // event loop. This goes on until a T opens or the owner is destroyed, which is why callers
      // check the counter.
      AnswerNext<T>(owner, answered, answer);
    }
  });
}

// Real key events pass through the field's key handling and validator and emit textEdited;
// setText() would skip them. Delete empties the field first, so the typed text replaces the old
// one.
void Retype(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

// Sets positive sizes and rates so that the dialog's checks have nothing else to refuse. The
// angle, radius and rate units are left alone; a test that needs them sets or types them itself.
void FillTool(CTool& t, const char* name, int type, double d) {
  t.name = name;
  t.type = type;
  t.diameter = d;
  t.stepdown = 1;
  t.stepover = 1;
  t.spindleSpeed = 12000;
  t.feedRate = 10;
  t.plungeRate = 5;
}

// The local rectangle only supplies the outline; the returned region belongs to the container.
// Callers keep such references while adding further squares, so elements must not move when the
// container grows.
CCadElement& AddSquare(CVessaCurves& c, double x, double y, double side) {
  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{x, y}, side, side, 0, 0);
  CCadElement& region = *c.NewElement();
  region.SetRegion(rectangle, false, false, 0);
  return region;
}

// Members are built in the order declared and destroyed in reverse, so app_ is there before the
// home folder and the recording sink and outlasts both.
class CamDialogs : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"cam_dialogs"};
  platform::ScopedRecordingSink sink_;
};

TEST_F(CamDialogs, EditToolShowsTheFluteLengthWhileTypingAndChecksOk) {
  CDialEditTool dialog;
  FillTool(dialog.tool, "V 90", kToolVBit, 10);
  const int result = RunModal(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        EXPECT_TRUE(dialog.Edit(cam::kIdToolDimension2).isVisible());
        EXPECT_FALSE(dialog.Edit(cam::kIdToolDimension2).isEnabled());  // the computed flute length
        EXPECT_FALSE(dialog.Edit(cam::kIdToolDimension3).isVisible());
        // The flute length of a V tool follows from half the diameter and half the angle: 5 /
        // tan(45°) = 5.0000 for diameter 10 and 90 degrees.
        Retype(dialog.Edit(cam::kIdToolDimension1), "90");
        EXPECT_EQ(dialog.Edit(cam::kIdToolDimension2).text(), "5.0000");
        // A refused OK keeps the dialog open, says why once and puts the focus into the field at
        // fault.
        Retype(dialog.Edit(cam::kIdToolDiameter), "0");
        dialog.OkButton().click();
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(sink_->Messages().size(), 1u);
        EXPECT_EQ(sink_->Messages()[0].text, "Error: Diameter must be greater than 0.0");
        EXPECT_EQ(dialog.focusWidget(), &dialog.Edit(cam::kIdToolDiameter));
        Retype(dialog.Edit(cam::kIdToolDiameter), "12");
        dialog.RateCombo().setCurrentIndex(kRateMmPerMin);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so
        // the test sends it to get the label changed.
        emit dialog.RateCombo().activated(kRateMmPerMin);
        EXPECT_EQ(dialog.FeedLabel().text(), "Feed Rate mm/min :");
        dialog.OkButton().click();
      });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_DOUBLE_EQ(dialog.tool.diameter, 12.0);
  // The angle was typed only into the first dimension field, so this shows that OK carried it over
  // to the tool.
  EXPECT_DOUBLE_EQ(dialog.tool.angle, 90.0);
  EXPECT_EQ(dialog.tool.rateUnits, kRateMmPerMin);
}

TEST_F(CamDialogs, EditToolSaysWhyATypedMinusIsNotTaken) {
  CDialEditTool dialog;
  FillTool(dialog.tool, "End mill 3", kToolSlotDrill, 3);
  RunModal(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        // The cast to a reference throws if the field is of another class, so the signal is surely
        // connected to a CEditBase.
        auto& stepdown = dynamic_cast<CEditBase&>(dialog.Edit(cam::kIdToolStepdown));
        QStringList said;
        QObject::connect(&stepdown, &CEditBase::SignRefused, &dialog, [&said](const QString& why) { said << why; });
        // Only the sign is dropped: "-1" leaves "1", with one notice. The later "2.5" has no sign
        // and must not add a second.
        Retype(stepdown, "-1");
        EXPECT_EQ(stepdown.text(), "1");
        ASSERT_EQ(said.size(), 1) << "the minus sign went without a word";
        EXPECT_EQ(said[0], "Only positive values can be typed here: the '-' was not taken.");
        Retype(stepdown, "2.5");
        EXPECT_EQ(said.size(), 1);
        dialog.OkButton().click();
      });
  EXPECT_DOUBLE_EQ(dialog.tool.stepdown, 2.5);
}

TEST_F(CamDialogs, EditToolCancelLeavesTheCallersToolAndAsksAboutMissingProfiles) {
  CDialEditTool dialog;
  FillTool(dialog.tool, "Slot", kToolRadiusedSlotDrill, 6);
  dialog.tool.radius = 1;
  RunModal(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        Retype(dialog.Edit(cam::kIdToolDimension1), "4");  // R > D/2: no profile
        // The answer has to be queued before the click, as the question is put and answered within
        // click(). No means the tool is not accepted with a radius of 4 on a diameter of 6, where
        // at most 3 fits.
        sink_->QueueAnswer(platform::MessageAnswer::No);
        dialog.OkButton().click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(sink_->Messages().size(), 1u);
        EXPECT_NE(sink_->Messages()[0].text.find("invalid geometry"), std::string::npos);
        dialog.reject();
      });
  EXPECT_DOUBLE_EQ(dialog.tool.radius, 1.0);  // Cancel: the caller's tool as it was
}

TEST_F(CamDialogs, ProfilingDialogPicksAToolFromTheDatabaseAndCollectsRegions) {
  // A database with one group holding one tool, as the picker shows it.
  const auto database = home_.Root() / "Tools.too";
  {
    // The inner block ends the form's life before the file is read back for the later comparison.
    // The empty path given to AddGroup() stands for the root.
    cam::ToolDatabaseForm form(database);
    const cam::ToolPath group = form.AddGroup({}, "Mills", "");
    CTool tool;
    FillTool(tool, "Slot 3", kToolSlotDrill, 3);
    form.AddTool(group, tool);
    form.PrepareOk(nullptr);
    ASSERT_TRUE(form.Commit());
  }
  const std::string databaseBefore = testsupport::ReadFileBytes(database);
  {
    // The profiling dialog is not told of a database, so the path reaches it through the settings
    // file; its folder must exist before Flush() can write there.
    std::filesystem::create_directories(app::UserSettingsPath().parent_path());
    CSettingsIni ini;
    cam::SetCurrentToolDatabasePath(ini, database);
    ASSERT_TRUE(ini.Flush());
  }

  CDisegnoCam cam;
  cam.Initialize("", nullptr);
  CVessaCurves& c = *cam.GetContainer();
  // The 300 mm block encloses both small squares. All three are selected and counted in the label,
  // yet only a and b end up in elementIds.
  CCadElement& block = AddSquare(c, 0, 0, 300);
  CCadElement& a = AddSquare(c, 10, 10, 20);
  CCadElement& b = AddSquare(c, 50, 10, 20);
  for (CCadElement* e : {&block, &a, &b}) e->Select(true, 0);

  CDialProfilingToolpath dialog;
  dialog.camDrawing = &cam;
  dialog.SetDefaults();
  int picked = 0;
  const int result = RunModal(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        EXPECT_EQ(dialog.SelectionLabel().text(), "3 selected Region(s)");
        EXPECT_EQ(dialog.ToolLabel().text(), "Undefined Tool.....");
        EXPECT_FALSE(dialog.OkButton().isEnabled());
        EXPECT_EQ(dialog.LengthEdit(cam::kIdToolpathFinalDepth).text(), "20.00");
        // Armed ahead of the "Select Tool" click below, which does not return until the picker has
        // closed.
        AnswerNext<CDialToolDatabase>(dialog, picked, [&](CDialToolDatabase& picker) {
          EXPECT_EQ(picker.Button(1).text(), "&Select");
          EXPECT_FALSE(picker.Button(1).isEnabled());  // the root is selected
          // The tree's top item is the database root, its first child the group "Mills" and that
          // one's first child the tool "Slot 3". Only a tool enables Select.
          QTreeWidgetItem* group = picker.Tree().topLevelItem(0)->child(0);
          picker.Tree().setCurrentItem(group);
          EXPECT_FALSE(picker.Button(1).isEnabled());  // a group cannot be picked
          picker.Tree().setCurrentItem(group->child(0));
          ASSERT_TRUE(picker.Button(1).isEnabled());
          sink_->QueueAnswer(platform::MessageAnswer::No);  // do not write the view state
          picker.Button(1).click();
        });
        // The button is found by its caption, so a changed caption would leave picked at 0 and the
        // tool undefined.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
          if (button->text() == "Select Tool") button->click();
        EXPECT_EQ(dialog.ToolLabel().text(), "Slot 3");
        ASSERT_TRUE(dialog.OkButton().isEnabled());
        Retype(dialog.LengthEdit(cam::kIdToolpathSafeZ), "20");  // origin at the bottom of 20 mm
        dialog.OkButton().click();
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_NE(sink_->Messages().back().text.find("Safe Z is an absolute value"), std::string::npos);
        // The stock reaches from 0 to 20 mm, so a safe Z of 20 only touches its top and is
        // refused, while 25 clears it by 5 mm.
        Retype(dialog.LengthEdit(cam::kIdToolpathSafeZ), "25");
        dialog.OkButton().click();
      });
  EXPECT_EQ(picked, 1);
  ASSERT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.toolpath.tool.name, "Slot 3");
  EXPECT_EQ(dialog.toolpath.elementIds, (std::vector<std::int32_t>{a.GetId(), b.GetId()}));
  EXPECT_DOUBLE_EQ(dialog.toolpath.machineSafeZ, 25.0);
  // The picker's No left the database file as it was.
  EXPECT_EQ(testsupport::ReadFileBytes(database), databaseBefore);
}

TEST_F(CamDialogs, ToolDatabaseOkAsksBeforeWritingAndCancelWritesNothing) {
  const auto path = home_.Root() / "New.too";
  {
    // First run: the group is added in the dialog and then cancelled, so no file may appear. The
    // second run repeats the same steps with OK and Yes, so only the ending differs.
    CDialToolDatabase dialog(nullptr, path);
    int named = 0;
    RunModal(
        dialog, [&] { return dialog.DoModal(); },
        [&] {
          AnswerNext<CDialGroupProperties>(dialog, named, [](CDialGroupProperties& group) {
            // The group dialog keeps OK disabled while the name is empty.
            EXPECT_FALSE(group.OkButton().isEnabled());
            QTest::keyClicks(&group.NameEdit(), "Drills");
            group.OkButton().click();
          });
          dialog.Button(2161).click();
          dialog.reject();
        });
    EXPECT_EQ(named, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  CDialToolDatabase dialog(nullptr, path);
  int named = 0;
  const int result = RunModal(
      dialog, [&] { return dialog.DoModal(); },
      [&] {
        AnswerNext<CDialGroupProperties>(dialog, named, [](CDialGroupProperties& group) {
          QTest::keyClicks(&group.NameEdit(), "Drills");
          group.OkButton().click();
        });
        dialog.Button(2161).click();
        EXPECT_EQ(dialog.Tree().topLevelItem(0)->child(0)->text(0), "Drills");
        sink_->QueueAnswer(platform::MessageAnswer::Yes);
        dialog.Button(1).click();
      });
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_TRUE(std::filesystem::exists(path));
  // A fresh form reads the file from disk, so the name cannot come from the closed dialog's
  // memory. The path {0} is the root's first entry.
  EXPECT_EQ(cam::ToolDatabaseForm(path).EntryAt({0})->name, "Drills");
}

TEST_F(CamDialogs, AddBridgesRaisesSmallValuesAndNeedsSelectedRegions) {
  CVessaCurves c;
  // The square is left unselected on purpose: the count starts at 0 and the "selected regions"
  // choice has nothing to work on.
  AddSquare(c, 0, 0, 300);
  CDialAddBridges dialog;
  RunModal(
      dialog, [&] { return dialog.DoModal(&c, false); },
      [&] {
        EXPECT_EQ(dialog.NumberEdit().text(), "10");
        EXPECT_EQ(dialog.SpacingEdit().text(), "80.0");
        EXPECT_EQ(dialog.LengthEdit().text(), "5.0");
        EXPECT_EQ(dialog.HeightEdit().text(), "1.0");
        EXPECT_TRUE(dialog.NumberEdit().isEnabled());
        EXPECT_FALSE(dialog.SpacingEdit().isEnabled());
        EXPECT_FALSE(dialog.SelectRegionsButton().isVisible());
        EXPECT_EQ(dialog.CountLabel().text(), "0 region(s) selected");
        dialog.SpacingMode().click();
        EXPECT_TRUE(dialog.SpacingEdit().isEnabled());
        dialog.RegionChoice().setCurrentIndex(1);
        emit dialog.RegionChoice().activated(1);
        EXPECT_TRUE(dialog.SelectRegionsButton().isVisible());
        // With the second choice active and no region selected, accept() has to refuse and leave
        // the dialog open.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(sink_->Messages().back().text, "No regions selected");
        dialog.RegionChoice().setCurrentIndex(0);
        // Values below the minimum are raised rather than refused: a length of 0.1 becomes 0.5 and
        // a spacing of 2 becomes 5.
        Retype(dialog.LengthEdit(), "0.1");
        Retype(dialog.SpacingEdit(), "2");
        dialog.accept();
      });
  EXPECT_DOUBLE_EQ(dialog.values.length, 0.5);
  EXPECT_DOUBLE_EQ(dialog.values.spacing, 5.0);
  // Mode 1 is the spacing mode, set by the click on SpacingMode().
  EXPECT_EQ(dialog.values.mode, 1);
}

TEST_F(CamDialogs, BridgeParametersNeedOneBoxAndRaiseTheHeight) {
  CDialBridgesParameters dialog;
  dialog.values.length = 3;
  dialog.values.height = 1;
  const int result = RunModal(
      dialog, [&] { return dialog.DoModal(false); },
      [&] {
        // Both boxes start ticked, so these two clicks clear them and OK goes grey. The third
        // click ticks the height again, which is enough for OK and leaves applyLength false.
        dialog.ApplyLength().click();
        dialog.ApplyHeight().click();
        EXPECT_FALSE(dialog.OkButton().isEnabled());
        dialog.ApplyHeight().click();
        EXPECT_TRUE(dialog.OkButton().isEnabled());
        // 0.01 lies below the smallest height, so OK accepts the dialog and stores 0.1 instead.
        Retype(dialog.HeightEdit(), "0.01");
        dialog.OkButton().click();
      });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(dialog.values.applyLength);
  EXPECT_DOUBLE_EQ(dialog.values.height, 0.1);
}

}  // namespace cam_dialogs_test
