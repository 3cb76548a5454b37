// Forked, time-limited execution for the hostile-input tests (see BoundedRun.h).
#include "BoundedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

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

using Clock = std::chrono::steady_clock;

// Blocks until the pipe's write ends are all closed (true) or the deadline passes (false).
bool AwaitPipeClosed(int readEnd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd end{readEnd, POLLIN, 0};
    const int ready = poll(&end, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

void ReapChild(pid_t pid, int& status, rusage& usage) {
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
}

}  // namespace

BoundedResult RunBounded(const std::function<int()>& work, double limitSeconds, long memoryCapMegabytes) {
  BoundedResult r;
  const long long baseBytes = CurrentVirtualBytes();
  // The child holds the write end of a pipe: its end (however it comes) closes it, so the parent
  // blocks in poll() on the read end until then or until the limit, instead of polling wait4.
  int endPipe[2];
  if (pipe2(endPipe, O_CLOEXEC) != 0) return r;
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    close(endPipe[0]);
    close(endPipe[1]);
    return r;
  }
  if (pid == 0) {
    close(endPipe[0]);
    if (memoryCapMegabytes > 0 && !UnderSanitizer()) {
      rlimit lim{};
      lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(baseBytes + memoryCapMegabytes * 1024LL * 1024LL);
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
  close(endPipe[1]);
  const auto limit = std::chrono::duration<double>(limitSeconds);
  const bool ended = AwaitPipeClosed(endPipe[0], start + std::chrono::duration_cast<Clock::duration>(limit));
  close(endPipe[0]);
  int status = 0;
  rusage usage{};
  // At the limit a child that has just ended is reaped as finished; a running one is killed.
  if (!ended && wait4(pid, &status, WNOHANG, &usage) != pid) {
    kill(pid, SIGKILL);
    r.timedOut = true;
    ReapChild(pid, status, usage);
  } else if (ended) {
    ReapChild(pid, status, usage);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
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
