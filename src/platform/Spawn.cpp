// posix_spawn with an argument vector and a wait for the child. The environment is passed on as
// it is; nothing goes through /bin/sh.
#include "platform/Spawn.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Finds a program, starts it directly with its arguments and blocks until it ends. SpawnAndWait
// resolves the name through FindExecutable before starting anything, and its result separates a
// child that never started from one that exited with a code or was ended by a signal.
extern char** environ;

namespace platform {

namespace {

bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

// A name containing a slash is checked as it stands and skips the PATH search; otherwise the first
// folder holding an executable regular file wins. An empty path means nothing was found.
std::filesystem::path FindExecutable(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? std::filesystem::path(program) : "";
  const char* pathVar = std::getenv("PATH");
  std::string_view dirs = pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    if (dir.empty()) dir = ".";  // an empty PATH element is the current folder
    const std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

SpawnResult SpawnAndWait(const std::string& program, const std::vector<std::string>& args) {
  SpawnResult result;
  const std::filesystem::path executable = FindExecutable(program);
  if (executable.empty()) {
    result.error = "'" + program + "' was not found";
    return result;
  }
  // argv points into these strings, so storage must be complete before the pointers are taken and
  // must outlive the spawn call. The child sees the name as the caller gave it, not the resolved
  // path.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns its error code instead of setting errno.
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;
  int status = 0;
  pid_t waited;
  // A signal arriving in this process can interrupt the wait, so it is retried; otherwise the
  // child would be left unreaped.
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    result.error = std::strerror(errno);
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else {
    result.error = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

}  // namespace platform
