// The started program's crash handling reaches the CAM windows as it reaches the CAD ones: the
// crash record lists an open project's ".bck2" backup, the crash report's save offer saves a
// modified project, and a recovered ".bck2" reopens as a ".kw2" project in a CAM window; a run
// ended by kill -9 after an edit and a backup offers the project at the next start, whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <QAction>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "app/errors/CrashRecord.h"
#include "app/errors/CrashReport.h"
#include "app/frame/MainFrame.h"
#include "cam/project/NewCamProjectValues.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cam_windows_crash_test {

namespace fs = std::filesystem;

// The backups a fatal signal's record would list now.
std::vector<std::string> RecordedBackups(const fs::path& record) {
  EXPECT_TRUE(crashrecord::InstallFatalSignalHandlers(record));
  crashrecord::WriteRecord(SIGSEGV, 0);
  crashrecord::UninstallFatalSignalHandlers();
  const auto read = crashrecord::ReadRecord(record);
  return read ? read->backups : std::vector<std::string>{};
}

TEST(CamWindowsCrash, ProjectsAreSavedListedAndRecoveredLikeDrawings) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::EnsureApplication();
  apptest::ScopedHome home("cam_crash");
  app::GetShellHooks() = app::ShellHooks{};
  const fs::path folder = testsupport::FreshDir("cam_crash_files");
  docwindows::GetDocumentPrompts().askSavePath = [&](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>((folder / "rescued.kw2").string());
  };
  app::GetCrashReporter().SetConsentAsker([](const std::string&, const std::string&) { return false; });
  {
    startup::ProgramOptions options;
    options.messages = std::make_shared<platform::RecordingMessageSink>();
    options.openWindows = false;
    startup::ProgramWiring wiring(std::move(options));
    CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
    ASSERT_TRUE(app.InitInstance());
    // The start-up installed the program's dialog: the test answers it.
    CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
    docwindows::CamWindows& windows = *wiring.CamWindows();
    wiring.Frame()->show();

    CDocCam* made = windows.NewProject();
    ASSERT_NE(made, nullptr);
    const std::vector<fs::path> unnamed = windows.BackupPaths();
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].filename(), "unnamed.bck2");
    EXPECT_EQ(RecordedBackups(folder / "first.txt"), std::vector<std::string>{unnamed[0].string()});

    // An unsaved change is offered and saved on a crash; the record then names the new backup.
    made->GetDisegno()->GetContainer()->NewElement()->SetLineCurve(VessaPoint{0.0, 0.0}, VessaPoint{5.0, 5.0});
    made->GetDisegno()->SetModified();
    std::vector<std::string> names;
    EXPECT_TRUE(app::GetCrashReporter().ReportException("CViewCam::OnTimer", "a fault", &names));
    EXPECT_EQ(names, std::vector<std::string>{(folder / "rescued.kw2").string()});
    EXPECT_TRUE(fs::exists(folder / "rescued.kw2"));
    EXPECT_EQ(windows.CountModified(), 0);
    const fs::path backup = folder / "rescued.bck2";
    const fs::path record = folder / "second.txt";
    EXPECT_EQ(RecordedBackups(record), std::vector<std::string>{backup.string()});

    // The next start offers the record's backup and opens it as a project of its own.
    made->GetDisegno()->Backup();
    ASSERT_TRUE(fs::exists(backup));
    const int elements = made->GetDisegno()->GetContainer()->CountLive();
    ASSERT_TRUE(app::GetCrashReporter().OfferCrashRecord(record));
    ASSERT_EQ(windows.Frames().size(), 2u);
    CDocCam& recovered = windows.ActiveFrame()->GetDocument();
    EXPECT_EQ(recovered.GetPathName(), (folder / "rescued.bck2.kw2").string());
    EXPECT_EQ(recovered.GetDisegno()->GetContainer()->CountLive(), elements);
    EXPECT_FALSE(windows.OpenBackup(folder / "rescued.kw2")) << "only CAM backups are opened";

    // File > Open takes the backup too, as the crash report does: a copy under a free ".kw2" name.
    docwindows::GetDocumentPrompts().askOpenPath = [&](const std::string& filter) {
      EXPECT_NE(filter.find("*.bck2"), std::string::npos) << filter;
      return std::optional<std::string>(backup.string());
    };
    QAction* open = wiring.Frame()->findChild<QAction*>(QStringLiteral("command%1").arg(kFileOpenCommand));
    ASSERT_NE(open, nullptr);
    open->trigger();
    ASSERT_EQ(windows.Frames().size(), 3u);
    CDocCam& reopened = windows.ActiveFrame()->GetDocument();
    EXPECT_EQ(reopened.GetPathName(), (folder / "rescued.bck2_1.kw2").string());
    EXPECT_EQ(reopened.GetDisegno()->GetContainer()->CountLive(), elements);
    EXPECT_TRUE(fs::exists(backup)) << "the backup itself stays";

    wiring.Frame()->close();
    app.ExitInstance();
  }
  app::GetCrashReporter().SetConsentAsker(nullptr);
  CDocCam::SetNewProjectPrompt(nullptr);
  docwindows::ResetDocumentPrompts();
  app::GetShellHooks() = app::ShellHooks{};
}

// The project the first run makes: a 120 x 80 x 8 block, one region and a toolpath named "Rib".
cam::NewCamProjectValues KilledRunValues() {
  cam::NewCamProjectValues values;
  values.width = 120.0;
  values.height = 80.0;
  values.thickness = 8.0;
  return values;
}

// The first run, in a child process: the program started, a new project edited, the backup its
// CAM view's timer takes once the interval has passed, then the ready mark; it waits for its kill.
[[noreturn]] void RunUntilKilled(const fs::path& source, const fs::path& ready) {
  const auto fail = [](int code) { std::_Exit(code); };
  apptest::EnsureApplication();
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  startup::ProgramWiring wiring(std::move(options));
  CHalvaneMoldApp app(source / "resources" / "install");
  if (!app.InitInstance()) fail(10);
  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(KilledRunValues()); });
  docwindows::CamWindows& windows = *wiring.CamWindows();
  wiring.Frame()->show();
  CDocCam* made = windows.NewProject();
  if (made == nullptr) fail(11);
  CDisegnoCam& drawing = *made->GetDisegno();
  // A 50 x 25 rectangle region at (10, 10), as a paste of a drawing's outline makes it.
  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{10.0, 10.0}, 50.0, 25.0, 0, 0);
  CCadElement& line = *drawing.GetContainer()->NewElement();
  line.SetRegion(rectangle, false, false, 0);
  CToolpathParam rib;
  rib.kind = kToolpathProfiling;
  rib.name = "Rib";
  rib.elementIds = {line.GetId()};
  cam::ToolpathListOf(drawing)->AddCopy(rib);
  drawing.SetModified();
  CViewCam* view = windows.ActiveFrame()->GetView();
  const docwindows::ViewClock system = docwindows::SystemViewClock();
  // An hour on: the backup is due whatever the interval.
  view->SetClock({system.milliseconds, [system] { return system.seconds() + 3600; }});
  view->OnTimer(1);
  drawing.WaitForBackup();
  if (!fs::exists(platform::DataFolderPath() / "unnamed.bck2")) fail(12);
  testsupport::WriteFileBytes(ready, "ready");
  for (;;) pause();
}

// A suite of its own: ctest runs it in a process of its own, which forks before any window exists.
TEST(KilledCamProgram, AProjectEditedAndBackedUpComesBackWholeAfterKillNine) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ScopedHome home("cam_kill");  // both runs' per-user folders
  app::GetShellHooks() = app::ShellHooks{};
  const fs::path ready = home.Root() / "first-run-ready";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunUntilKilled(source, ready);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int status = 0;
  bool ended = false;
  while (!fs::exists(ready) && std::chrono::steady_clock::now() < until) {
    if (waitpid(child, &status, WNOHANG) == child) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
  }
  ASSERT_TRUE(fs::exists(ready)) << "the first run ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const fs::path backup = platform::DataFolderPath() / "unnamed.bck2";
  const auto left = crashrecord::ReadRecord(crashrecord::DefaultRecordPath());
  ASSERT_TRUE(left) << "the killed run left no record";
  EXPECT_EQ(left->signal, 0);
  EXPECT_EQ(left->backups, std::vector<std::string>{backup.string()});

  // The next start through the crash report: the question, Yes, and the project in a window.
  apptest::EnsureApplication();
  app::GetShellHooks() = app::ShellHooks{};
  auto messages = std::make_shared<platform::RecordingMessageSink>();
  messages->QueueAnswer(platform::MessageAnswer::Yes);
  {
    startup::ProgramOptions options;
    options.messages = messages;
    options.openWindows = false;
    startup::ProgramWiring wiring(std::move(options));
    CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
    ASSERT_TRUE(app.InitInstance());
    docwindows::CamWindows& windows = *wiring.CamWindows();
    std::string asked;
    for (const auto& m : messages->Messages())
      if (m.buttons == platform::MessageButtons::YesNo) asked = m.text;
    EXPECT_NE(asked.find("did not close normally"), std::string::npos) << asked;
    EXPECT_NE(asked.find(backup.string()), std::string::npos) << asked;
    ASSERT_EQ(windows.Frames().size(), 1u);
    CDocCam& recovered = windows.ActiveFrame()->GetDocument();
    EXPECT_EQ(recovered.GetPathName(), backup.string() + ".kw2");
    CDisegnoCam& drawing = *recovered.GetDisegno();
    EXPECT_DOUBLE_EQ(drawing.GetParams().materialThickness, 8.0);
    const CToolpathList& toolpaths = *cam::ToolpathListOf(drawing);
    ASSERT_EQ(toolpaths.GetSize(), 1);
    EXPECT_EQ(toolpaths.GetAt(0)->name, "Rib");
    ASSERT_EQ(toolpaths.GetAt(0)->elementIds.size(), 1u) << "the toolpath lost its element";
    CCadElement* line = drawing.GetContainer()->FindById(toolpaths.GetAt(0)->elementIds[0]);
    ASSERT_NE(line, nullptr) << "the edit did not come back";
    EXPECT_EQ(drawing.GetContainer()->CountLive(), 3);  // the material block, its print area and the region
    const CRettangolo box = line->GetExtents();
    EXPECT_NEAR(box.left, 10.0, 1e-9);
    EXPECT_NEAR(box.right, 60.0, 1e-9);
    // While it runs the record lists this run's backups: the recovered copy's.
    const auto running = crashrecord::ReadRecord(crashrecord::DefaultRecordPath());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->backups, std::vector<std::string>{(fs::path(backup.string()) += ".bck2").string()});
    wiring.Frame()->close();
    app.ExitInstance();
  }
  EXPECT_FALSE(fs::exists(crashrecord::DefaultRecordPath())) << "a normal end leaves nothing to offer";
  CDocCam::SetNewProjectPrompt(nullptr);
  app::GetShellHooks() = app::ShellHooks{};
}

}  // namespace cam_windows_crash_test
