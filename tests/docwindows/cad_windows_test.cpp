// The CAD windows of the main frame: File > New opens a maximised MDI child with the view over
// the command pane; activation hands the drawing's tolerance, palette, units and path to the
// program and deactivation takes them back; Close and the program's close go through the save
// question; the crash record learns the open drawings' backups and can reopen one.
#include <gtest/gtest.h>

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QSplitter>

#include "DocWindowsTestSupport.h"
#include "app/errors/CrashRecord.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/files/DocumentIo.h"
#include "settings/options/OpzioniGlobali.h"
#include "wing/project/WingOptions.h"

namespace cad_windows_test {

namespace fs = std::filesystem;
using docwintest::StandInView;
using platform::MessageAnswer;

// Gives each test a real main frame whose CAD windows hold StandInView objects, so that a test can
// trigger the program's commands and read from the view what reached it.
class CadWindowsTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    // The base comes first: it creates the application that the widgets below need and the folder
    // that the application data path then points to.
    DocumentFixture::SetUp();
    savedInstall_ = g_strCartellaInstallazione;
    savedAppData_ = g_strCartellaAppData;
    g_strCartellaInstallazione = testsupport::FreshDir("cad_install");
    g_strCartellaAppData = platform::AppDataProgramFolder();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->resize(1200, 900);
    frame_->show();
    windows_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwintest::MakeStandInView);
  }
  void TearDown() override {
    // The CAD windows were built on the frame, so they go before it, and the base takes down the
    // services last.
    windows_.reset();
    frame_.reset();
    g_strCartellaInstallazione = savedInstall_;
    g_strCartellaAppData = savedAppData_;
    DocumentFixture::TearDown();
  }
  // Closed windows wait for a posted DeferredDelete event. This sends just those events at once,
  // so a test sees the state after the deletion without running an event loop.
  static void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Finds the action by its object name, such as "command" followed by the id. The result is null
  // when no action has that name, and the tests use it unchecked.
  QAction* Command(int id) const { return frame_->findChild<QAction*>(QStringLiteral("command%1").arg(id)); }
  // Null when the frame's view is of another class, as in the test that uses the program's own
  // view.
  StandInView* ViewOf(CChildFrameCad* frame) const { return dynamic_cast<StandInView*>(frame->GetView()); }

  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> windows_;
  fs::path savedInstall_, savedAppData_;
};

// Without the command interpreter the frame holds the view alone; the started program's CAD
// window puts its command pane under the view.
TEST_F(CadWindowsTest, FileNewOpensAMaximisedWindowWithTheView) {
  EXPECT_FALSE(Command(kFileSaveCommand)->isEnabled());
  Command(kFileNewCommand)->trigger();
  ASSERT_EQ(windows_->Frames().size(), 1u);
  CChildFrameCad* frame = windows_->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->SplitterCreated());
  EXPECT_TRUE(frame->isMaximized());
  QSplitter* splitter = frame->Splitter();
  ASSERT_EQ(splitter->count(), 1);
  EXPECT_EQ(splitter->orientation(), Qt::Vertical);
  EXPECT_EQ(splitter->widget(0), frame->GetView()->ViewWidget());
  EXPECT_EQ(frame->GetPaneWidget(), nullptr);
  EXPECT_EQ(frame->GetDocument().GetViewCount(), 1);
  EXPECT_EQ(frame->GetDocument().GetViewCad(), frame->GetView());
  EXPECT_TRUE(ViewOf(frame)->active);
  // An active view is given cursor 134; the test that reopens a path expects 352 on a view that
  // has lost the activation.
  EXPECT_EQ(ViewOf(frame)->cursor, 134);
  EXPECT_GT(ViewOf(frame)->comboRefills, 0);
  EXPECT_TRUE(Command(kFileSaveCommand)->isEnabled());
  EXPECT_TRUE(Command(kFileCloseCommand)->isEnabled());
  EXPECT_TRUE(windows_->ViewMenu()->menuAction()->isVisible());
}

TEST_F(CadWindowsTest, ViewRowKeepsTheCommandPaneAtSixtyPixels) {
  struct Case {
    int clientHeight, border, row;
  };
  // With a border of 4 the row is 72 less than the client height: 800 gives 728 and 100 gives 28.
  // A height of 60 would give -12, so it gets the minimum of 10, as does an empty client area.
  for (const Case& c : {Case{800, 4, 728}, Case{100, 4, 28}, Case{60, 4, 10}, Case{0, 0, 10}}) {
    EXPECT_EQ(CChildFrameCad::ViewRowHeight(c.clientHeight, c.border), c.row) << c.clientHeight;
  }
}

TEST_F(CadWindowsTest, DeactivationRestoresTollMmEvenForAnInchDrawing) {
  // The unit is set before the document is made, because the activation of the new window picks
  // the tolerance by it.
  SetInches(true);
  CDocCad* inch = windows_->NewDocument();
  ASSERT_NE(inch, nullptr);
  EXPECT_DOUBLE_EQ(g_GlobalOptions.TollUnits, wing::GetWingOptions().TollInch);
  EXPECT_EQ(docwindows::CurrentFilePath(), "");
  ASSERT_TRUE(windows_->CloseActive());
  DeleteClosed();
  EXPECT_TRUE(windows_->Frames().empty());
  // The unit is still inches here, yet the tolerance expected after the close is the millimetre
  // one.
  EXPECT_DOUBLE_EQ(g_GlobalOptions.TollUnits, wing::GetWingOptions().TollMM);
  EXPECT_FALSE(Command(kFileSaveCommand)->isEnabled());
}

TEST_F(CadWindowsTest, CloseThroughTheMenuAsksAndCancelKeepsTheWindow) {
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  // Only a modified drawing raises the save question; without this the close would go through
  // unasked.
  doc->GetDisegno()->SetModified();
  // The answer must be queued before the command, since the question is asked and answered while
  // trigger runs.
  sink_->QueueAnswer(MessageAnswer::Cancel);
  Command(kFileCloseCommand)->trigger();
  DeleteClosed();
  ASSERT_EQ(windows_->Frames().size(), 1u);
  EXPECT_EQ(Shown().back(), "Save changes to Untitled?");
  // The program's close asks too, and Cancel keeps the program open.
  sink_->QueueAnswer(MessageAnswer::Cancel);
  EXPECT_FALSE(frame_->close());
  DeleteClosed();
  EXPECT_EQ(windows_->Frames().size(), 1u);
  // No discards and lets both go.
  sink_->QueueAnswer(MessageAnswer::No);
  // One No is enough because a single modified drawing is open.
  EXPECT_TRUE(frame_->close());
  DeleteClosed();
  EXPECT_TRUE(windows_->Frames().empty());
}

TEST_F(CadWindowsTest, ZoomCommandsReachTheActiveView) {
  windows_->NewDocument();
  StandInView* view = ViewOf(windows_->ActiveFrame());
  for (const char* name : {"ZoomExtents", "ZoomIn", "ZoomOut"})
    frame_->findChild<QAction*>(QString::fromLatin1(name))->trigger();
  // Comparing the whole list checks the order too, and that no command reached the view twice.
  EXPECT_EQ(view->zooms, (std::vector<std::string>{"extents", "in", "out"}));
}

TEST_F(CadWindowsTest, OpeningAnOpenPathActivatesItsWindow) {
  const fs::path folder = testsupport::FreshDir("reopen");
  auto made = NewDrawingWithLine();
  // The fixture's save dialog answers with savePath, so SalvaConNome writes the file there without
  // a real dialog.
  savePath = (folder / "once.kw1").string();
  ASSERT_TRUE(made->SalvaConNome());
  CDocCad* first = windows_->OpenDocument(*savePath);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(docwindows::CurrentFilePath(), *savePath);
  // The second window takes the activation from the first, which gives the reopening below
  // something to change back.
  windows_->NewDocument();
  auto* firstView = dynamic_cast<StandInView*>(first->GetViewCad());
  ASSERT_NE(firstView, nullptr);
  EXPECT_FALSE(firstView->active) << "the other window's activation leaves this view inactive";
  EXPECT_EQ(firstView->cursor, 352);
  // The same pointer and a count of still two windows, the opened file and the new drawing, show
  // that no second copy was loaded.
  EXPECT_EQ(windows_->OpenDocument(*savePath), first);
  EXPECT_TRUE(firstView->active);
  EXPECT_EQ(windows_->Frames().size(), 2u);
  EXPECT_EQ(windows_->ActiveDocument(), first);
}

TEST_F(CadWindowsTest, CrashRecordKnowsTheBackupsAndSavesTheModifiedDrawings) {
  const fs::path folder = testsupport::FreshDir("crash_docs");
  CDocCad* unnamed = windows_->NewDocument();
  CDocCad* named = windows_->NewDocument();
  savePath = (folder / "named.kw1").string();
  // The drawing made last is the active one, so this saves the second and leaves the first without
  // a name.
  ASSERT_TRUE(windows_->SaveActiveAs());
  EXPECT_EQ(named->GetPathName(), *savePath);
  const std::vector<fs::path> backups = windows_->BackupPaths();
  ASSERT_EQ(backups.size(), 2u);
  // The backups follow the order of the windows, so index 1 belongs to the named drawing; its
  // backup lies beside the file with the extension replaced.
  EXPECT_EQ(backups[1], folder / "named.bck1");
  // The record a fatal signal would write now lists them.
  const fs::path record = folder / "crash.txt";
  ASSERT_TRUE(crashrecord::InstallFatalSignalHandlers(record));
  // Writes the record directly instead of raising the signal, so the test process lives on to read
  // it.
  crashrecord::WriteRecord(SIGSEGV, 0);
  crashrecord::UninstallFatalSignalHandlers();
  const auto read = crashrecord::ReadRecord(record);
  ASSERT_TRUE(read);
  // The test itself hands no paths to the crash record, so finding them here shows that the CAD
  // windows keep it informed.
  EXPECT_EQ(read->backups, (std::vector<std::string>{backups[0].string(), backups[1].string()}));

  unnamed->GetDisegno()->SetModified();
  EXPECT_EQ(windows_->CountModified(), 1);
  savePath = (folder / "rescued.kw1").string();
  const std::vector<std::string> paths = windows_->SaveModifiedDrawings();
  // Both drawings are listed although only one was modified: the unnamed one under the name the
  // dialog gave, the named one under the path it already had.
  EXPECT_EQ(paths, (std::vector<std::string>{(folder / "rescued.kw1").string(), (folder / "named.kw1").string()}));
  EXPECT_EQ(windows_->CountModified(), 0);
}

TEST_F(CadWindowsTest, RecoveredBackupOpensAsAFreeKw1Copy) {
  const fs::path folder = testsupport::FreshDir("recover");
  auto made = NewDrawingWithLine();
  savePath = (folder / "lost.kw1").string();
  ASSERT_TRUE(made->SalvaConNome());
  made->GetDisegno()->Backup();
  made->GetDisegno()->SetModified();
  made->GetDisegno()->Backup();
  const fs::path backup = folder / "lost.bck1";
  ASSERT_TRUE(fs::exists(backup));
  // Occupies the first name the copy would take, so the recovered drawing has to move on to
  // lost.bck1_1.kw1. The bytes are compared at the end to show that the existing file was left
  // alone.
  testsupport::WriteFileBytes(folder / "lost.bck1.kw1", "taken");
  ASSERT_TRUE(windows_->OpenBackup(backup));
  EXPECT_EQ(windows_->ActiveDocument()->GetPathName(), (folder / "lost.bck1_1.kw1").string());
  // The one live element is the line from NewDrawingWithLine, so the drawing's content came back
  // and not just its name.
  EXPECT_EQ(windows_->ActiveDocument()->GetDisegno()->GetContainer()->CountLive(), 1);
  EXPECT_EQ(testsupport::ReadFileBytes(folder / "lost.bck1.kw1"), "taken");
  EXPECT_FALSE(windows_->OpenBackup(folder / "lost.kw1")) << "only CAD backups are opened";
}

}  // namespace cad_windows_test

namespace cad_windows_test {

// The program's own view in the frame: a CAD view over the document's drawing that counts itself
// in the document while it lives.
TEST_F(CadWindowsTest, ProgramsViewShowsTheDrawingAndLeavesWithItsWindow) {
  // The old object is destroyed first; a plain assignment would build the second on the same main
  // frame while the first still existed.
  windows_.reset();
  windows_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwindows::MakeCadView);
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  CChildFrameCad* frame = windows_->ActiveFrame();
  // The frame holds a link object rather than the CAD view itself: the splitter shows
  // link->View(), while the document registers the link.
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(frame->Splitter()->widget(0), &link->View());
  EXPECT_EQ(link->View().GetDisegno(), doc->GetDisegno());
  EXPECT_TRUE(link->View().IsInitialised());
  EXPECT_EQ(link->View().viewActive_, 1);
  EXPECT_EQ(doc->GetViewCount(), 1);
  EXPECT_EQ(doc->GetViewCad(), link);
  ASSERT_TRUE(windows_->CloseActive());
  DeleteClosed();
  EXPECT_TRUE(windows_->Frames().empty());
}

}  // namespace cad_windows_test

namespace cad_windows_test {

// A view that cannot be made leaves no window behind and no document open.
TEST_F(CadWindowsTest, FrameWithoutItsViewIsNotShown) {
  windows_.reset();
  // The factory returns null for the view. The checks then look at the program's own list, Qt's
  // list of MDI windows and the backup paths, since a half-made window could linger in any of
  // them.
  windows_ = std::make_unique<docwindows::CadWindows>(*frame_,
                                                      [](CDocCad&, QWidget*) -> ICadDocumentView* { return nullptr; });
  EXPECT_EQ(windows_->NewDocument(), nullptr);
  EXPECT_TRUE(windows_->Frames().empty());
  EXPECT_TRUE(frame_->MdiArea().subWindowList().isEmpty());
  EXPECT_TRUE(windows_->BackupPaths().empty());
}

}  // namespace cad_windows_test

namespace cad_windows_test {

// The automatic backup: only with "CAD_BACKUP" on, only after more than the interval since the
// drawing's last backup, and not while a script runs; a started backup renews the time.
TEST_F(CadWindowsTest, AutomaticBackupFollowsTheOptionAndTheInterval) {
  const fs::path folder = testsupport::FreshDir("auto_backup");
  std::int64_t now = 1000000;
  // The clock reads now by reference, so assigning to now moves the time. The drawing gets the
  // same clock below, because the interval is measured from the backup time that the drawing
  // keeps.
  windows_->SetBackupClock([&now] { return now; });
  CDocCad* doc = windows_->NewDocument();
  savePath = (folder / "auto.kw1").string();
  ASSERT_TRUE(windows_->SaveActiveAs());
  CDisegno& drawing = *doc->GetDisegno();
  drawing.SetBackupClock([&now] { return now; });
  drawing.GetContainer()->NewElement()->SetLineCurve(VessaPoint{0.0, 0.0}, VessaPoint{1.0, 2.0});
  drawing.SetModified();
  // These options are global to the process, so their values are kept and put back at the end for
  // the tests that follow.
  const int savedOption = g_GlobalOptions.CAD_BACKUP;
  const int savedSeconds = g_GlobalOptions.SecondsBetweenBackupsCad;
  g_GlobalOptions.SecondsBetweenBackupsCad = 120;
  const std::int64_t start = drawing.GetLastBackupTime();

  struct Step {
    const char* what;
    int option;
    std::int64_t seconds;  // after the last backup
    int scripts;
    int started;
  };
  // Each of the first three steps is held back by one condition alone: 500 seconds is well past
  // the interval of 120 but the option is off, 120 is not more than 120, and at 121 a script runs.
  // The step that starts a backup must come last, because it renews the time from which start was
  // taken.
  for (const Step& s : {Step{"option off", 0, 500, 0, 0}, Step{"at the interval", 1, 120, 0, 0},
                        Step{"script running", 1, 121, 1, 0}, Step{"past the interval", 1, 121, 0, 1}}) {
    SCOPED_TRACE(s.what);
    g_GlobalOptions.CAD_BACKUP = s.option;
    doc->runningScripts = s.scripts;
    now = start + s.seconds;
    EXPECT_EQ(windows_->BackupTick(), s.started);
    // Waits until a started backup is finished, so that the file exists when it is checked after
    // the loop.
    drawing.WaitForBackup();
  }
  EXPECT_TRUE(fs::exists(folder / "auto.bck1"));
  EXPECT_EQ(drawing.GetLastBackupTime(), now);
  // The clock has not moved since the backup, so zero seconds have passed and nothing may start.
  EXPECT_EQ(windows_->BackupTick(), 0) << "the next backup waits a whole interval";
  g_GlobalOptions.CAD_BACKUP = savedOption;
  g_GlobalOptions.SecondsBetweenBackupsCad = savedSeconds;
}

}  // namespace cad_windows_test

namespace cad_windows_test {

// A window closed just before the program ends (no event loop deletes it any more) still takes
// its document with it, after a backup being written has finished.
TEST_F(CadWindowsTest, ClosedWindowsGoWithTheWindowsEvenWithoutAnEventLoop) {
  CDocCad* doc = windows_->NewDocument();
  ASSERT_NE(doc, nullptr);
  // A QPointer turns null when its object is destroyed, so the deletion can be watched without
  // touching a dead frame.
  QPointer<CChildFrameCad> frame = windows_->ActiveFrame();
  ASSERT_TRUE(windows_->CloseActive());
  EXPECT_FALSE(frame.isNull()) << "deleted later, by the event loop";
  // DeleteClosed is left out on purpose: the posted deletion never runs here, so the frame can
  // only go with the CAD windows.
  windows_.reset();
  EXPECT_TRUE(frame.isNull());
}

}  // namespace cad_windows_test
