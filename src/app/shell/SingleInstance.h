// One running program per user: a lock file held with flock in the per-user data folder. The
// lock dies with the process, so a crash never leaves a stale "already running".
#pragma once
#include <filesystem>

inline constexpr const char* kInstanceLockFileName = "halvaneMold.lock";

namespace app {
class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock() { Release(); }
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Takes the lock on the file (made when missing: an existing file is opened, never changed).
  // False when another holder has it, or the file cannot be opened.
  bool Acquire(const std::filesystem::path& lockFile);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
}  // namespace app
