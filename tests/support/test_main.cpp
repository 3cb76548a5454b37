// Test entry point: every test process gets its own per-user home under the system temporary
// folder, so no test ever touches the real documents or settings of the machine's user. The home
// is emptied before each test, so the cases of a suite run in one process start from the same
// fresh home as a case run alone.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class FreshHomeListener : public testing::EmptyTestEventListener {
 public:
  explicit FreshHomeListener(std::filesystem::path home) : home_(std::move(home)) {}

  void OnTestStart(const testing::TestInfo&) override {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(home_, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  std::filesystem::path home_;
};

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "halvanemold-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  if (made) setenv("HALVANEMOLD_HOME", made, 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  if (made) testing::UnitTest::GetInstance()->listeners().Append(new FreshHomeListener(made));
  int rc = RUN_ALL_TESTS();
  if (made) {
    std::error_code ec;
    fs::remove_all(made, ec);
  }
  return rc;
}
