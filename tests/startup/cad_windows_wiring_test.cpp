// The started program's CAD windows: File > New makes a drawing that takes the program-wide styles
// the start-up loaded, an opened drawing becomes the active document's path that external
// references resolve against, and the crash report finds the open drawings and their backups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>

#include "../app/AppTestSupport.h"
#include "annotation/styles/lines/Linetypes.h"
#include "app/errors/CrashReport.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CadWindows.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/services/Services.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cad_windows_wiring_test {

namespace fs = std::filesystem;

TEST(CadWindowsWiring, NewOpenAndTheCrashReportReachTheStartedProgramsWindows) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::EnsureApplication();
  apptest::ScopedHome home("cad_wiring");
  app::GetShellHooks() = app::ShellHooks{};
  const fs::path folder = testsupport::FreshDir("cad_wiring_files");
  docwindows::GetDocumentPrompts().askSavePath = [&](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>((folder / "made.kw1").string());
  };
  {
    startup::ProgramOptions options;
    options.messages = std::make_shared<platform::RecordingMessageSink>();
    options.openWindows = false;
    startup::ProgramWiring wiring(std::move(options));
    CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
    ASSERT_TRUE(app.InitInstance());
    docwindows::CadWindows* windows = wiring.CadWindows();
    ASSERT_NE(windows, nullptr);
    wiring.Frame()->show();

    wiring.Frame()->findChild<QAction*>(QStringLiteral("command%1").arg(kFileNewCommand))->trigger();
    CDocCad* made = windows->ActiveDocument();
    ASSERT_NE(made, nullptr);
    const int linetypes = made->GetDisegno()->GetContainer()->GetLinetypeTable()->GetSize();
    ASSERT_GT(g_LinetypeTable.GetSize(), 0) << "the install folder's linetypes were not loaded";
    EXPECT_EQ(linetypes, std::min(g_LinetypeTable.GetSize(), 70));

    made->GetDisegno()->GetContainer()->NewElement()->SetLineCurve(VessaPoint{0.0, 0.0}, VessaPoint{5.0, 5.0});
    made->GetDisegno()->SetModified();
    // The crash report's offer to save goes through the open windows.
    app::GetCrashReporter().SetConsentAsker([](const std::string&, const std::string&) { return false; });
    std::vector<std::string> names;
    EXPECT_TRUE(app::GetCrashReporter().ReportException("CViewCad::OnTimer", "a fault", &names));
    app::GetCrashReporter().SetConsentAsker(nullptr);
    EXPECT_EQ(names, std::vector<std::string>{(folder / "made.kw1").string()});
    EXPECT_TRUE(fs::exists(folder / "made.kw1"));
    EXPECT_FALSE(made->GetDisegno()->IsModified());

    // A dropped file or another process's request opens the drawing in a window of its own...
    ASSERT_TRUE(windows->CloseActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(windows->OpenDocument((folder / "made.kw1").string()), nullptr);
    // ...and external references resolve against it.
    EXPECT_EQ(ActiveCadDocumentPath(), (folder / "made.kw1").string());
    wiring.Frame()->close();
    app.ExitInstance();
  }
  docwindows::ResetDocumentPrompts();
  app::GetShellHooks() = app::ShellHooks{};
  EXPECT_EQ(GetActiveCadDocumentPathHook(), nullptr);
}

}  // namespace cad_windows_wiring_test
