// The start after a crash: a child process that dies of SIGSEGV with the program's handler in
// place leaves its record in the per-user folder, and the next start-up finds it, tells the user
// and offers the report once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "../app/AppTestSupport.h"
#include "BoundedRun.h"
#include "app/errors/CrashRecord.h"
#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"

namespace crash_start_test {

namespace fs = std::filesystem;

constexpr double kChildSeconds = 30;

TEST(StartAfterCrash, TheNextStartFindsTheRecordOfAChildKilledBySegv) {
  apptest::ScopedHome home("crash_start");
  fs::create_directories(platform::AppDataProgramFolder());
  const testsupport::BoundedResult child = testsupport::RunBounded(
      [] {
        if (!crashrecord::InstallFatalSignalHandlers(crashrecord::DefaultRecordPath())) return 2;
        AddTraceLine("CWingView::OnLButtonDown");
        std::raise(SIGSEGV);
        return 3;
      },
      kChildSeconds);
  ASSERT_EQ(child.signalName, strsignal(SIGSEGV));
  ASSERT_TRUE(fs::exists(crashrecord::DefaultRecordPath()));

  app::GetShellHooks() = app::ShellHooks{};
  app::GetShellHooks().createMainFrame = [] { return true; };
  std::string shown;
  app::GetCrashReporter().SetConsentAsker([&shown](const std::string&, const std::string& report) {
    shown = report;
    return false;
  });
  platform::ScopedRecordingSink sink;
  CHalvaneMoldApp app(testsupport::FreshDir("crash_start_install"));
  ASSERT_TRUE(app.InitInstance());
  app.ExitInstance();
  app::GetCrashReporter().SetConsentAsker(nullptr);
  app::GetShellHooks() = app::ShellHooks{};

  bool told = false;
  for (const auto& m : sink->Messages()) told = told || m.text.find("ended unexpectedly") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_NE(shown.find("CWingView::OnLButtonDown\nEXCEPTION code: EXCEPTION_ACCESS_VIOLATION\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(crashrecord::DefaultRecordPath()));  // offered once
}

}  // namespace crash_start_test
