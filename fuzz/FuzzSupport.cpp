// The per-input preparation and scratch files shared by the fuzz targets (see FuzzSupport.h).
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"

namespace fs = std::filesystem;

namespace fuzzsupport {
namespace {

// Answers every message with its default button and keeps quiet.
class SilentSink : public platform::MessageSink {
 public:
  platform::MessageAnswer Show(const std::string&, platform::MessageButtons, platform::MessageAnswer defaultAnswer,
                               platform::MessageIcon) override {
    return defaultAnswer;
  }
};

void RemoveScratchFolder() {
  std::error_code ec;
  fs::remove_all(ScratchFolder(), ec);
}

fs::path MakeScratchFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "halvanemold-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("fuzz: cannot make a scratch folder");
    std::abort();
  }
  return pattern;
}

}  // namespace

const fs::path& ScratchFolder() {
  static const fs::path folder = MakeScratchFolder();
  // Registered only once the path is whole: exit handlers run in reverse order of registration,
  // so the removal runs while the path still exists.
  static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void BeginInput() {
  static const bool prepared = [] {
    platform::SetMessageSink(std::make_shared<SilentSink>());
    const fs::path home = ScratchFolder() / "home";
    std::error_code ec;
    fs::create_directories(home, ec);
    setenv("HALVANEMOLD_HOME", home.c_str(), 1);
    return true;
  }();
  (void)prepared;
  VessaSetStartupTolerances();
}

fs::path WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
  const fs::path path = ScratchFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  Require(out.good(), "the input could not be written to the scratch folder");
  return path;
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
  std::abort();
}

}  // namespace fuzzsupport
