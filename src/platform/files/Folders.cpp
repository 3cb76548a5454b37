// Resolution of the per-user and install folders.
#include "platform/files/Folders.h"

#include <unistd.h>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

fs::path UserHome() {
  if (const char* h = Env("HOME")) return h;
  return fs::temp_directory_path();
}

// The folder an XDG variable names, when it is usable: absolute (the XDG rule: a relative value
// is ignored) and a folder that exists or can be made now. Empty otherwise, so the caller takes
// the default under the home folder, never a folder of the program's own.
fs::path UsableXdgFolder(const char* name) {
  const char* value = Env(name);
  if (value == nullptr) return {};
  const fs::path folder(value);
  if (!folder.is_absolute()) return {};
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return folder;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) ? folder : fs::path();
}

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path MyDocumentsFolder() {
  if (const char* root = Env("HALVANEMOLD_HOME")) return fs::path(root) / "Documents";
  if (fs::path d = UsableXdgFolder("XDG_DOCUMENTS_DIR"); !d.empty()) return d;
  return UserHome() / "Documents";
}

fs::path AppDataFolder() {
  if (const char* root = Env("HALVANEMOLD_HOME")) return fs::path(root) / ".local" / "share";
  if (fs::path d = UsableXdgFolder("XDG_DATA_HOME"); !d.empty()) return d;
  return UserHome() / ".local" / "share";
}

fs::path DataFolderPath() { return MyDocumentsFolder() / "HalvaneMold"; }
fs::path AppDataProgramFolder() { return AppDataFolder() / "HalvaneMold"; }
fs::path SharedAppDataFolder() { return AppDataFolder() / "KorvelShared"; }

fs::path InstallFolder() {
  if (const char* r = Env("HALVANEMOLD_RESOURCES")) return r;
  std::error_code ec;
  fs::path exeDir = ExecutableDir();
  if (!exeDir.empty()) {
    fs::path installed = exeDir.parent_path() / "share" / "halvanemold";
    if (fs::is_directory(installed, ec)) return installed;
  }
#ifdef HALVANEMOLD_SOURCE_RESOURCES
  return fs::path(HALVANEMOLD_SOURCE_RESOURCES);
#else
  return exeDir / "resources";
#endif
}

}  // namespace platform
