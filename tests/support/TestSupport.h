// Helpers every subsystem's tests share: a private per-user home for each test run and
// the locations of our own fixtures and of the third-party data kept beside the project.
#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// The temporary folder HALVANEMOLD_HOME points at for this test process.
std::filesystem::path TempHome();

// A fresh, empty folder under the temporary home, unique per call.
std::filesystem::path FreshDir(const std::string& hint);

// tests/data in the source tree.
std::filesystem::path FixtureDir();

// ../shared/data beside the checkout; empty when it is not there (tests then skip).
std::filesystem::path SharedDataDir();

std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace testsupport

// Skips the current test with a message when the shared third-party data is absent.
#define HALVANE_REQUIRE_SHARED_DATA(sub)                                                                        \
  do {                                                                                                          \
    if (testsupport::SharedDataDir().empty() || !std::filesystem::exists(testsupport::SharedDataDir() / (sub))) \
      GTEST_SKIP() << "shared data folder '" << (sub) << "' is not present";                                    \
  } while (0)
