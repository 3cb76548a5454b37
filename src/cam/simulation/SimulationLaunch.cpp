// The private job file (made by mkstemp, so 0600 and never an existing file) and the start of the
// simulator with it; the previous job file goes when the next one is handed off.
#include "cam/simulation/SimulationLaunch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cam/simulation/SimulateChoices.h"
#include "drawing/services/FileIni.h"
#include "platform/files/Folders.h"
#include "platform/files/Spawn.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace simulationlaunch {

// Writes job bytes to a uniquely named file and starts the simulator on it, keeping at most one
// such path in memory. The executable is checked first, then the previous file is removed, the new
// one written and the process started. The path is remembered after a successful start, so the
// next hand-off can remove that file. It lives in a function static, so files from an earlier run
// of the program are unknown here.
std::filesystem::path& PreviousJobFile() {
  static std::filesystem::path previous;
  return previous;
}

void Show(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

// The bytes in a new file of folder only this user may read; empty with why on failure.
std::filesystem::path WritePrivateFile(const std::string& bytes, const std::filesystem::path& folder,
                                       std::string& why) {
  // The error code is not looked at: if the folder could not be made, mkstemp fails next and its
  // errno supplies the reason.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string name = (folder / "simulation-job-XXXXXX").string();
  // mkstemp replaces the six X characters in place, so it needs a writable, null-terminated buffer
  // instead of the string.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    why = std::strerror(errno);
    return {};
  }
  const std::filesystem::path path(buffer.data());
  std::size_t done = 0;
  // One write may take fewer bytes than asked, so the loop goes on from what was done, and a call
  // interrupted by a signal is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = std::strerror(errno);
      ::close(fd);
      ::unlink(path.c_str());
      return {};
    }
    done += static_cast<std::size_t>(n);
  }
  // Some write errors surface only at fsync or close, so both must succeed before the path is
  // given out.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    why = std::strerror(errno);
    ::unlink(path.c_str());
    return {};
  }
  return path;
}

}  // namespace simulationlaunch

std::filesystem::path cam::OutsideSimulator(IIniFile& ini) {
  return ini.GetString(kSimulateSection, kOutsideSimulatorKey, std::string());
}

bool cam::HandOffJob(const std::string& bytes, const std::filesystem::path& executable,
                     const std::filesystem::path& folder) {
  using namespace simulationlaunch;
  // A bare name is refused even if it can be found, because the path must be absolute. This
  // precedes the removal below, so a missing simulator leaves the previous job file in place.
  if (platform::FindExecutable(executable.string()).empty() || !executable.is_absolute()) {
    Show(platform::FormatString(platform::kStrSimulatorNotInstalled, {executable.string()}));
    return false;
  }
  std::error_code ec;
  if (!PreviousJobFile().empty()) std::filesystem::remove(PreviousJobFile(), ec);
  // Cleared at once, so a failure further down does not leave the path of a removed file behind.
  PreviousJobFile().clear();
  std::string why;
  const std::filesystem::path file = WritePrivateFile(bytes, folder, why);
  if (file.empty()) {
    Show(platform::FormatString(platform::kStrSimulationJobFailed, {(folder / "simulation-job").string(), why}));
    return false;
  }
  const platform::SpawnResult started = platform::SpawnDetached(executable, {file.string()});
  if (!started.started) {
    // No process will read the file after a failed start, so it is removed here.
    std::filesystem::remove(file, ec);
    Show(platform::FormatString(platform::kStrRunFileFailed, {executable.string()}));
    return false;
  }
  // The file has to stay after this returns, because the detached simulator reads it in its own
  // time.
  PreviousJobFile() = file;
  return true;
}
