// Test helpers: temporary per-user home and fixture folders.
#include "TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

// Gives tests their scratch folders, data locations and whole-file byte access. The environment is
// read on every call, so a test that changes HALVANEMOLD_HOME also moves the folders FreshDir
// makes afterwards.
fs::path TempHome() {
  const char* h = std::getenv("HALVANEMOLD_HOME");
  return h ? fs::path(h) : fs::temp_directory_path();
}

fs::path FreshDir(const std::string& hint) {
  // One counter serves all hints, so no name repeats within a process; remove_all below clears a
  // leftover from an earlier one.
  static std::atomic<int> counter{0};
  fs::path p = TempHome() / ("t_" + hint + "_" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

fs::path FixtureDir() { return fs::path(HALVANEMOLD_TEST_DATA); }

fs::path SharedDataDir() {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(HALVANEMOLD_SHARED_DATA), ec);
  if (ec || !fs::is_directory(p)) return {};
  return p;
}

std::string ReadFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + p.string());
  std::ostringstream ss;
  // An empty file inserts nothing and sets failbit on ss, yet str() still returns an empty string.
  ss << in.rdbuf();
  return ss.str();
}

void WriteFileBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace testsupport
