// The per-user folders outside a test home: XDG folders that are relative or cannot be made give
// way to the defaults under the home folder, and start-up then works there, never in the install
// folder.
#include <gtest/gtest.h>

#include "../app/AppTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "kernel/Tolerance.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"

namespace fs = std::filesystem;

namespace {

// Sets the environment variables that steer the per-user folder lookup, then checks the result,
// first from the lookup alone and then through a whole start-up. Each table row is resolved
// against its own scratch root, exported, and compared with the two folders returned. The second
// test blocks both XDG variables with a file and reads the application's global folder variables
// after InitInstance.
struct XdgCase {
  const char* name;
  std::optional<std::string> documents;  // relative to the test folder when it starts with '@'
  std::optional<std::string> data;
  const char* expectedDocuments;  // relative to the test folder
  const char* expectedData;
};

// A value marked '@' is joined to the root: with root /tmp/r, "@made/docs" gives /tmp/r/made/docs.
// Anything else passes through unchanged, so "Docs" stays relative and nullopt stays nullopt.
std::optional<std::string> Resolve(const fs::path& root, const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '@') return value;
  return (root / value->substr(1)).string();
}

}  // namespace

TEST(UserFolders, UnusableXdgFoldersFallBackToTheHomeDefaults) {
  const XdgCase cases[] = {
      {"unset", std::nullopt, std::nullopt, "home/Documents", "home/.local/share"},
      {"relative", "Docs", "share", "home/Documents", "home/.local/share"},
      {"blocked by a file", "@blocker/docs", "@blocker/share", "home/Documents", "home/.local/share"},
      {"missing but can be made", "@made/docs", "@made/share", "made/docs", "made/share"},
      {"existing", "@home/MyDocs", "@home", "home/MyDocs", "home"},
  };
  for (const XdgCase& c : cases) {
    // A new root for each row, so a folder made for one row cannot already exist for the next.
    const fs::path root = testsupport::FreshDir("xdg");
    fs::create_directories(root / "home" / "MyDocs");
    // No folder can be created below a regular file, which makes the "@blocker/..." paths
    // unusable.
    testsupport::WriteFileBytes(root / "blocker", "a file, not a folder");
    // Cleared only after FreshDir has read it to place the root; the other way round, the root
    // would land directly in the system temporary folder, outside the home that test_main removes.
    apptest::ScopedEnv noTestHome("HALVANEMOLD_HOME", std::nullopt);
    apptest::ScopedEnv home("HOME", (root / "home").string());
    apptest::ScopedEnv documents("XDG_DOCUMENTS_DIR", Resolve(root, c.documents));
    apptest::ScopedEnv data("XDG_DATA_HOME", Resolve(root, c.data));
    EXPECT_EQ(platform::MyDocumentsFolder(), root / c.expectedDocuments) << c.name;
    EXPECT_EQ(platform::AppDataFolder(), root / c.expectedData) << c.name;
  }
}

TEST(UserFolders, StartUpWithBlockedXdgFoldersWorksUnderTheHomeFolder) {
  const fs::path root = testsupport::FreshDir("xdg_start");
  testsupport::WriteFileBytes(root / "blocker", "a file, not a folder");
  const fs::path install = root / "install";
  fs::create_directories(install);
  apptest::ScopedEnv noTestHome("HALVANEMOLD_HOME", std::nullopt);
  apptest::ScopedEnv home("HOME", (root / "home").string());
  apptest::ScopedEnv documents("XDG_DOCUMENTS_DIR", (root / "blocker" / "docs").string());
  apptest::ScopedEnv data("XDG_DATA_HOME", (root / "blocker" / "share").string());
  platform::ScopedRecordingSink sink;
  VessaToleranceScope tolerances;
  app::GetShellHooks() = app::ShellHooks{};
  app::GetShellHooks().createMainFrame = [] { return true; };
  CHalvaneMoldApp app(install);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(g_strCartellaDocumenti, root / "home" / "Documents" / "HalvaneMold");
  EXPECT_EQ(g_strCartellaAppData, root / "home" / ".local" / "share" / "HalvaneMold");
  EXPECT_TRUE(fs::is_directory(g_strCartellaProgetti));
  app.ExitInstance();
  // Drops the stub hook so it does not outlive this test in the process.
  app::GetShellHooks() = app::ShellHooks{};
  // Checked after ExitInstance, so anything written while closing counts too.
  EXPECT_TRUE(fs::is_empty(install)) << "nothing is written into the install folder";
}
