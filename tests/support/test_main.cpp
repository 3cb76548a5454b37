// Test entry point: every test process gets its own per-user home under the system temporary
// folder, so no test ever touches the real documents or settings of the machine's user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "halvanemold-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  if (made) setenv("HALVANEMOLD_HOME", made, 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  if (made) {
    std::error_code ec;
    fs::remove_all(made, ec);
  }
  return rc;
}
