// Forked, time-limited execution for the hostile-input tests (see BoundedRun.h).
#include "BoundedRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HALVANE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVANE_TEST_ASAN 1
#endif
#endif

namespace testsupport {

bool UnderSanitizer() {
#ifdef HALVANE_TEST_ASAN
  return true;
#else
  return false;
#endif
}

namespace {

// The parent's current virtual size in bytes, from /proc/self/statm (pages).
long long CurrentVirtualBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long long pages = 0;
  if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
  std::fclose(f);
  return pages * sysconf(_SC_PAGESIZE);
}

}  // namespace

BoundedResult RunBounded(const std::function<int()>& work, double limitSeconds,
                         long memoryCapMegabytes) {
  BoundedResult r;
  const long long baseBytes = CurrentVirtualBytes();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    if (memoryCapMegabytes > 0 && !UnderSanitizer()) {
      rlimit lim{};
      lim.rlim_cur = lim.rlim_max =
          static_cast<rlim_t>(baseBytes + memoryCapMegabytes * 1024LL * 1024LL);
      setrlimit(RLIMIT_AS, &lim);
    }
    int code = 0;
    try {
      code = work();
    } catch (...) {
      code = 254;
    }
    std::fflush(nullptr);
    _exit(code & 0xff);
  }
  int status = 0;
  rusage usage{};
  bool done = false;
  while (!done) {
    const pid_t w = wait4(pid, &status, WNOHANG, &usage);
    if (w == pid) {
      done = true;
      break;
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed > limitSeconds) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      r.timedOut = true;
      break;
    }
    usleep(2000);
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakMegabytes = usage.ru_maxrss / 1024;
  if (r.timedOut) return r;
  if (WIFEXITED(status)) {
    r.finished = true;
    r.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signalName = strsignal(WTERMSIG(status));
  }
  return r;
}

}  // namespace testsupport
