// The started program's crash handling reaches the CAM windows as it reaches the CAD ones: the
// crash record lists an open project's ".bck2" backup, the crash report's save offer saves a
// modified project, and a recovered ".bck2" reopens as a ".kw2" project in a CAM window.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "app/errors/CrashRecord.h"
#include "app/errors/CrashReport.h"
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHooks.h"
#include "cam/project/NewCamProjectValues.h"
#include "docwindows/cam/CamWindows.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/cam/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/Message.h"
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

    wiring.Frame()->close();
    app.ExitInstance();
  }
  app::GetCrashReporter().SetConsentAsker(nullptr);
  CDocCam::SetNewProjectPrompt(nullptr);
  docwindows::ResetDocumentPrompts();
  app::GetShellHooks() = app::ShellHooks{};
}

}  // namespace cam_windows_crash_test
