// Safe file writing: the new content goes to a temporary file in the target's folder, is flushed
// and then renamed over the target, so a failure at any point leaves the old file whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct WriteResult {
  bool ok = false;
  std::string error;  // why it failed, for the user; empty on success
  explicit operator bool() const { return ok; }
};

// Writes bytes to path atomically. Never truncates the existing file in place.
WriteResult SafeWriteFile(const std::filesystem::path& path, std::string_view bytes);

// A file written in pieces the way SafeWriteFile writes it whole (the same checks, steps and
// messages): the pieces go to a temporary file in the target's folder, which Commit flushes and
// renames over the target. Dropped without a successful Commit, the writer removes its temporary
// file and the target stays as it was.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::filesystem::path& path);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Appends bytes; false once a step has failed (nothing more is written then).
  bool Write(std::string_view bytes);
  // Writes bytes again over those at offset (a count known only once the rest is written); the
  // same failure rule as Write.
  bool WriteAt(std::uint64_t offset, std::string_view bytes);
  // Flushes, keeps the old file's permissions, closes and renames; the first failure otherwise.
  WriteResult Commit();

 private:
  void Abandon(const char* what, int err);
  // Writes bytes at the end, or at *offset when given.
  bool Put(std::string_view bytes, const std::uint64_t* offset);

  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  WriteResult failure_;  // set at the first failed step
  bool failed_ = false;
};

// Same, with the content produced by a writer callback appending to a buffer (may throw).
WriteResult SafeWriteFile(const std::filesystem::path& path, const std::function<bool(std::string& out)>& produce);

// Test hook: when set, it is called before each step ("open", "write", "flush", "rename");
// returning false makes that step fail as an I/O error would. Tests run as root, so failures
// that permissions would cause elsewhere are simulated here.
void SetSafeWriteFaultHook(std::function<bool(std::string_view step)> hook);

// The content of a regular file of at most kMaxReadFileBytes (RegularFile.h); ok false and ""
// for anything else (missing, unreadable, a device, a pipe, a folder, too large).
std::string ReadWholeFile(const std::filesystem::path& path, bool* ok);

}  // namespace platform
