// The CAM view's Simulate Toolpaths, Save Toolpaths in Machining code and Export to 3D DXF file
// commands: their dialogs run (here by a test runner that fills them in), and the chosen
// toolpaths reach the simulator's hand-off or the chosen file; a cancelled dialog does nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "CamWindowTestSupport.h"
#include "TestSupport.h"
#include "app/help/ContextHelp.h"
#include "cam/simulation/SimulationLaunch.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/simulation/SimulationWindow.h"
#include "docwindows/toolpaths/SimulateToolpathsDialog.h"
#include "docwindows/toolpaths/ToolDatabaseDialog.h"
#include "docwindows/toolpaths/ToolpathExportDialogs.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/services/FileIni.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"

namespace cam_output_commands_test {

// Gives each test a window on a project where "Outline" has a tool and a generated path and
// "Pocket" is switched off. Dialogs are answered through the prompt of CamViewCommands, and the
// messages are recorded for the checks.
class CamOutputCommands : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    doc_ = NewProject();
    CToolpathList& list = *cam::ToolpathListOf(*doc_->GetDisegno());
    CToolpathParam& outline = *list.GetAt(0);
    outline.tool.type = kToolSlotDrill;
    outline.tool.name = "slot 6";
    outline.tool.diameter = 6;
    outline.tool.fluteLength = 20;
    outline.tool.stepdown = 2;
    outline.tool.feedRate = 10;
    outline.tool.spindleSpeed = 12000;
    outline.finalDepth = 4;
    outline.machineSafeZ = 25;
    outline.homeZ = 30;
    // Needs the tool and depths set above. Checked with ASSERT because the simulation and export
    // tests need a generated path to work on.
    ASSERT_EQ(outline.GenerateStage1(*doc_->GetDisegno()->GetContainer(), true), 1);
    list.GetAt(1)->enabled = 0;  // "Pocket" has no tool
    frame_ = std::make_unique<CChildFrameCam>(*doc_, nullptr);
    ASSERT_TRUE(frame_->OnCreateClient());
    frame_->resize(900, 600);
    frame_->show();
    frame_->GetViewLink()->OnInitialUpdate();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The prompt is static and would otherwise carry over into the next test.
    docwindows::CamViewCommands::SetDialogPrompt(nullptr);
    frame_.reset();
    doc_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  // Runs the command with a runner that shows the dialog, lets fill change it and presses OK.
  template <typename Dialog>
  void RunWith(int command, const std::function<void(Dialog&)>& fill) {
    // The runner stays installed after RunWith returns but holds fill by reference, so it is good
    // only for the Run() below. A later command that opens a dialog needs a runner of its own.
    docwindows::CamViewCommands::SetDialogPrompt([&fill](QDialog& dialog) {
      // Shown without exec(), so nothing blocks: fill runs at once in the same call, and no timer
      // is needed to reach the dialog.
      dialog.show();
      Dialog* d = dynamic_cast<Dialog*>(&dialog);
      EXPECT_NE(d, nullptr);
      if (d == nullptr) return false;
      fill(*d);
      dialog.accept();
      // The result is read back instead of assumed, so a dialog whose accept() does not go through
      // is reported to the command as not confirmed.
      return dialog.result() == QDialog::Accepted;
    });
    frame_->Commands()->Run(command);
  }
  // Compares the whole button text, so a caption with a mnemonic ampersand must be given with it.
  // Without a match nothing is clicked.
  static void Click(QDialog& dialog, const char* text) {
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
      if (b->text() == QString::fromUtf8(text)) b->click();
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : sink_->Messages()) out.push_back(m.text);
    return out;
  }
  // Hides the inherited member of the same name, so Messages() reads this sink. Declared before
  // the document and the frame, it is also destroyed after them.
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CDocCam> doc_;
  std::unique_ptr<CChildFrameCam> frame_;
};

TEST_F(CamOutputCommands, SimulationOfTheSelectedToolpathOpensTheSimulationWindow) {
  // Item -1 means the toolpath's own node, here "Outline". The choice "Only the selected Toolpath"
  // made below depends on this selection.
  frame_->GetTree()->setCurrentIndex(frame_->GetTree()->IndexOf(cam::TreeNode{0, -1}));
  // An outside simulator named in the settings but not there is said, by its path; the program's
  // own window shows the job.
  const std::string outside = (testsupport::FreshDir("camsim") / "simulator").string();
  {
    CSettingsIni ini;
    ini.WriteString(cam::kSimulateSection, cam::kOutsideSimulatorKey, outside);
    ini.Flush();
  }
  bool shown = false;
  RunWith<CDialSimulateToolpaths>(docwindows::kCamCmdSimulate, [&shown](CDialSimulateToolpaths& d) {
    shown = true;
    // The project's material block is 300 x 200, so the whole area is 60000.
    EXPECT_EQ(d.Choices().wholeArea, 300.0 * 200.0);
    Click(d, "Only the selected Toolpath");
  });
  ASSERT_TRUE(shown);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find(outside), std::string::npos) << Messages()[0];
  for (const std::string& m : Messages()) EXPECT_EQ(m.find(".exe"), std::string::npos) << m;
  docwindows::CSimulationWindow* window = nullptr;
  // The command does not hand its window back, so it is looked up among the application's
  // top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = dynamic_cast<docwindows::CSimulationWindow*>(w)) window = s;
  ASSERT_NE(window, nullptr);
  EXPECT_GT(window->Replay().Job().points.size(), 10u);
  EXPECT_EQ(window->Replay().Step(), window->Replay().StepCount() - 1) << "it opens on the carved block";
  // The window outlives the command, so the test deletes it. Left open, it would also be found by
  // the next test, which expects no simulation window among the top-level widgets.
  delete window;
}

TEST_F(CamOutputCommands, AnOutsideSimulatorNamedInTheSettingsGetsTheJob) {
  {
    CSettingsIni ini;
    ini.WriteString(cam::kSimulateSection, cam::kOutsideSimulatorKey, HALVANE_SIMULATION_RECEIVER);
    ini.Flush();
  }
  // The empty fill confirms the dialog with its initial choices.
  RunWith<CDialSimulateToolpaths>(docwindows::kCamCmdSimulate, [](CDialSimulateToolpaths&) {});
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_EQ(dynamic_cast<docwindows::CSimulationWindow*>(w), nullptr) << "the outside simulator shows it";
  // The stand-in read the job it was started with and says so beside it.
  const std::filesystem::path folder = platform::DataFolderPath() / "Temp";
  std::string verdict;
  // The simulator is a separate program and answers in its own time, so the folder is polled up to
  // 200 times at 25 ms, about five seconds. If nothing comes, verdict stays empty and the prefix
  // check below fails.
  for (int i = 0; i < 200 && verdict.empty(); ++i) {
    // With an error code the iterator of a folder that cannot be opened is simply the end
    // iterator, so the loop finds nothing and tries again instead of throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().extension() == ".checked") verdict = testsupport::ReadFileBytes(entry.path());
    // A file that exists but is still empty leaves verdict empty as well, and is read again on the
    // next turn.
    if (verdict.empty()) QTest::qWait(25);
  }
  EXPECT_EQ(verdict.rfind("ok ", 0), 0u) << verdict;
}

TEST_F(CamOutputCommands, MachiningCodeGoesToTheChosenFile) {
  const std::filesystem::path folder = testsupport::FreshDir("camout");
  RunWith<CDialSaveToolpaths>(docwindows::kCamCmdSaveMachiningCode, [&folder](CDialSaveToolpaths& d) {
    EXPECT_FALSE(d.OkEnabled());
    // OK needs both an output file and a configuration. The name is given as part.txt, yet the
    // result is read from part.ngc, because the chosen configuration decides the extension.
    d.ChooseOutput((folder / "part.txt").string());
    EXPECT_FALSE(d.OkEnabled()) << "no configuration yet";
    d.ChooseConfiguration((platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con").string());
    EXPECT_TRUE(d.OkEnabled());
    Click(d, "Only enabled Toolpaths");
  });
  const std::string text = testsupport::ReadFileBytes(folder / "part.ngc");
  // The title joins the output file's name without extension and the toolpath's name: part.txt and
  // "Outline" give "(part for Outline)". Finding it at position 0 makes this a prefix check.
  EXPECT_EQ(text.rfind("(part for Outline)\n", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find(" G1 "), std::string::npos);
  EXPECT_NE(text.find(" M2\n"), std::string::npos);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(CamOutputCommands, ATypedConfigurationIsTakenAndComesBackAtTheNextExport) {
  const std::filesystem::path folder = testsupport::FreshDir("camout");
  const std::string conf = (platform::InstallFolder() / "install" / "MachineConf" / "Rs274MillMm.con").string();
  RunWith<CDialSaveToolpaths>(docwindows::kCamCmdSaveMachiningCode, [&](CDialSaveToolpaths& d) {
    d.ChooseOutput((folder / "part.txt").string());
    QLineEdit* field = nullptr;
    // The dialog has several line edits, so the right one is picked by its control id and not by
    // its position.
    for (QLineEdit* e : d.findChildren<QLineEdit*>())
      if (app::ControlId(*e) == kIdExportConfiguration) field = e;
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isReadOnly());
    field->setFocus();
    QTest::keyClicks(field, QString::fromStdString(conf));
    // Typing alone does not raise editingFinished, which Qt sends on Return or loss of focus, so
    // the test emits it to make the dialog take the text.
    emit field->editingFinished();
    EXPECT_EQ(d.Choices().configurationPath, conf);
    EXPECT_TRUE(d.OkEnabled());
  });
  EXPECT_TRUE(std::filesystem::exists(folder / "part.ngc")) << "the typed configuration gave the extension";
  // The next export starts from that configuration.
  bool shown = false;
  RunWith<CDialSaveToolpaths>(docwindows::kCamCmdSaveMachiningCode, [&](CDialSaveToolpaths& d) {
    shown = true;
    // Nothing has been typed into this second dialog, so the path can only come from what the
    // first export kept.
    EXPECT_EQ(d.Choices().configurationPath, conf);
    d.reject();
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(CamOutputCommands, ToolpathsGoToTheChosenDxfFile) {
  const std::filesystem::path folder = testsupport::FreshDir("camout");
  RunWith<CDialExportToolpaths3dDxf>(docwindows::kCamCmdExportDxf, [&folder](CDialExportToolpaths3dDxf& d) {
    // Unlike the machining code dialog, this one needs no configuration: choosing the output file
    // is enough to enable OK.
    EXPECT_FALSE(d.OkEnabled());
    d.ChooseOutput((folder / "paths.dxf").string());
    EXPECT_TRUE(d.OkEnabled());
  });
  const std::string text = testsupport::ReadFileBytes(folder / "paths.dxf");
  EXPECT_EQ(text.rfind("0\nSECTION\n2\nHEADER\n", 0), 0u);
  EXPECT_NE(text.find("Id-1_Outline"), std::string::npos);
}

TEST_F(CamOutputCommands, CancelledDialogsDoNothing) {
  // Answers as a cancel would, without showing the dialog. The commands must then stay silent as
  // well.
  docwindows::CamViewCommands::SetDialogPrompt([](QDialog&) { return false; });
  for (int command : {docwindows::kCamCmdSimulate, docwindows::kCamCmdSaveMachiningCode, docwindows::kCamCmdExportDxf})
    frame_->Commands()->Run(command);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST(CamFileFilters, ProgramFiltersBecomeQtFilters) {
  // Program filters are pairs of description and pattern separated by bars and closed by two bars.
  // A description that already ends with its pattern is kept as it is, so the pattern does not
  // appear twice.
  EXPECT_EQ(docwindows::QtFileFilter("Machine conf. file (*.con)|*.con||").toStdString(), "Machine conf. file (*.con)");
  // Here the description lacks the pattern, so it is added in brackets, the form from which Qt
  // reads it.
  EXPECT_EQ(docwindows::QtFileFilter("Mill|*.tap||").toStdString(), "Mill (*.tap)");
  // Two pairs become two filters joined by Qt's separator, the double semicolon.
  EXPECT_EQ(docwindows::QtFileFilter("A|*.a|B|*.b||").toStdString(), "A (*.a);;B (*.b)");
}

TEST_F(CamOutputCommands, ToolDatabaseOpensAsTheManagerOfTheCurrentDatabase) {
  bool shown = false;
  docwindows::CamViewCommands::SetDialogPrompt([&shown](QDialog& dialog) {
    auto* d = dynamic_cast<CDialToolDatabase*>(&dialog);
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return false;
    shown = true;
    EXPECT_EQ(d->selectMode, 0);
    EXPECT_NE(d->Button(1).text(), QStringLiteral("&Select"));  // its OK button
    EXPECT_TRUE(d->FilePathLabel().text().endsWith(QStringLiteral(".too"))) << d->FilePathLabel().text().toStdString();
    // Ends the command as cancelled; the checks above have already run on the live dialog.
    return false;
  });
  frame_->Commands()->Run(docwindows::kCamCmdToolDatabase);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

}  // namespace cam_output_commands_test

namespace cam_output_commands_test {

TEST_F(CamOutputCommands, SimulateDialogPrecisionFollowsTheResolutionAndTheVisibleSwitch) {
  CFileIni ini;
  // Stored as on, to show that a saved choice gives way when the visible part does not differ from
  // the whole block: the box comes up disabled and unchecked, and OK writes 0 back.
  ini.WriteInt("SimulateToolpath", "ShowOnlyViewed", 1);
  CDialSimulateToolpaths whole(ini);
  // The areas are set after construction, so they must be in place before show() for the dialog to
  // use them.
  whole.Choices().wholeArea = 300.0 * 200.0;
  whole.Choices().visibleArea = 100.0 * 100.0;
  whole.Choices().visibleDiffers = 0;
  whole.show();
  auto* check = whole.findChild<QCheckBox*>();
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->isEnabled()) << "the visible part is the whole block";
  EXPECT_FALSE(check->isChecked());
  auto labels = whole.findChildren<QLabel*>();
  // Reads the label's current text on each call, so the same lambda serves before and after the
  // resolution changes. It returns an empty string if no label starts with that word.
  const auto precision = [&labels] {
    for (QLabel* l : labels)
      if (l->text().startsWith(QStringLiteral("Molded"))) return l->text().toStdString();
    return std::string();
  };
  EXPECT_EQ(precision(), "Molded Block precision = 0.24 mm");
  // The resolution combo is recognised by its four entries. Index 3, the last, halves the
  // precision value from 0.24 to 0.12 mm.
  for (QComboBox* combo : whole.findChildren<QComboBox*>())
    if (combo->count() == 4) combo->setCurrentIndex(3);
  EXPECT_EQ(precision(), "Molded Block precision = 0.12 mm");
  whole.accept();
  // The combo's index is what gets stored. The default of -1 would reveal a key that was not
  // written.
  EXPECT_EQ(ini.GetInt("SimulateToolpath", "Resolution", -1), 3);
  EXPECT_EQ(ini.GetInt("SimulateToolpath", "ShowOnlyViewed", -1), 0);
  EXPECT_EQ(whole.Choices().main, 1);
  EXPECT_EQ(whole.Choices().preDrilling, 1);
}

}  // namespace cam_output_commands_test
