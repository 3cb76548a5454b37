// posix_spawn with an argument vector and a wait for the child. The environment is passed on as
// it is; nothing goes through /bin/sh.
#include "platform/files/Spawn.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

// Finds and starts other programs, either waiting for them or leaving them to run. Both ways check
// the file first, build a null-terminated argument array in ArgVector and pass this process's
// environment to posix_spawn. SpawnAndWait turns the child's status into an exit code or an error
// text, while SpawnDetached hands the wait to a background thread.
extern char** environ;

namespace platform {

namespace {

// The regular-file test is needed because folders usually carry execute permission too.
bool IsExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// argv storage: argv[0] followed by args, each a writable copy, ending with null.
class ArgVector {
 public:
  ArgVector(const std::string& first, const std::vector<std::string>& args) {
    storage_.reserve(args.size() + 1);
    storage_.push_back(first);
    storage_.insert(storage_.end(), args.begin(), args.end());
    argv_.reserve(storage_.size() + 1);
    // Pointers are taken only once storage_ is full: if it grew afterwards, the strings would move
    // and short ones would take their characters with them.
    for (std::string& s : storage_) argv_.push_back(s.data());
    argv_.push_back(nullptr);
  }
  char* const* Get() { return argv_.data(); }

 private:
  std::vector<std::string> storage_;
  std::vector<char*> argv_;
};

// Returns 0 or an errno value; a wait interrupted by a signal is started again.
int WaitForChild(pid_t pid, int* status) {
  pid_t waited;
  do {
    waited = ::waitpid(pid, status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited < 0 ? errno : 0;
}

constexpr int kFirstInheritableDescriptor = 3;  // after standard input, output and error

}  // namespace

std::filesystem::path FindExecutable(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? std::filesystem::path(program) : "";
  const char* pathVar = std::getenv("PATH");
  // The default list serves only an unset PATH. One that is set but empty yields a single empty
  // element, the current folder.
  std::string_view dirs = pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    // Without a colon the count is npos, which takes the whole rest. "/a::/b" is tried as "/a",
    // ".", "/b".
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
  ArgVector argv(program, args);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so rc, not errno, goes to strerror. The resolved
  // path is run while argv[0] keeps the name as given.
  const int rc = ::posix_spawn(&pid, executable.c_str(), nullptr, nullptr, argv.Get(), environ);
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;
  int status = 0;
  if (const int err = WaitForChild(pid, &status); err != 0) {
    result.error = std::strerror(err);
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else {
    // Without extra wait options, waitpid reports only children that have ended, so one that did
    // not exit was killed by a signal. Signal 9 gives "ended by signal 9", and exitCode stays -1.
    result.error = "ended by signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

SpawnResult SpawnDetached(const std::filesystem::path& executable, const std::vector<std::string>& args) {
  SpawnResult result;
  if (!executable.is_absolute() || !IsExecutableFile(executable)) {
    result.error = "'" + executable.string() + "' is not an executable file";
    return result;
  }
  ArgVector argv(executable.string(), args);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  // The program's own files, sockets and shared memory stay private to it.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, kFirstInheritableDescriptor);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.Get(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;
  // Without this wait the ended child would remain a zombie until this process exits. pid is
  // captured by value because the function returns before the thread is done.
  std::thread([pid] {
    int status = 0;
    WaitForChild(pid, &status);
  }).detach();
  return result;
}

}  // namespace platform
