// Safe file writing through a temporary file in the same folder and an atomic rename; whole-file
// reads through the bounded regular-file reader.
#include "platform/files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/files/RegularFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Replaces a file's content by filling a temporary file beside it and renaming that over the
// target. The constructor checks the path and creates the temporary file, Put moves the bytes for
// both Write and WriteAt, and Commit flushes, sets the mode, closes and renames, in that order.
// Once a step fails, failed_ stops further writing and Commit reports the stored failure. A
// process-wide fault hook, guarded by this mutex, can refuse a step before it runs.
std::mutex g_hookMutex;
std::function<bool(std::string_view)> g_hook;

// The hook runs with the mutex held, so it must not call SetSafeWriteFaultHook itself.
bool StepAllowed(std::string_view step) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  return !g_hook || g_hook(step);
}

WriteResult Fail(const std::string& what, const fs::path& p, int err) {
  WriteResult r;
  r.error = what + " '" + p.string() + "'" + (err ? std::string(": ") + std::strerror(err) : "");
  return r;
}

}  // namespace

void SetSafeWriteFaultHook(std::function<bool(std::string_view)> hook) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(hook);
}

SafeFileWriter::SafeFileWriter(const fs::path& path) : path_(path) {
  // Starts out failed so that each early return leaves a writer that refuses to write; only the
  // last line clears it.
  failed_ = true;
  if (path.empty()) {
    failure_ = Fail("Cannot write an unnamed file", path, 0);
    return;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    failure_ = Fail("Cannot write over a folder", path, EISDIR);
    return;
  }
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(dir, ec)) {
    failure_ = Fail("The folder does not exist for", path, ENOENT);
    return;
  }
  // For "out/a.txt" this gives "out/.a.txt.XXXXXX". Sharing the target's folder matters because a
  // rename cannot cross file systems.
  std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  if (!StepAllowed("open")) {
    failure_ = Fail("Cannot create a temporary file for", path, EIO);
    return;
  }
  fd_ = mkstemp(tmpl.data());
  if (fd_ < 0) {
    failure_ = Fail("Cannot create a temporary file for", path, errno);
    return;
  }
  // Copied only now, since mkstemp has replaced the X's in tmpl with the real name. After an
  // earlier return it stays empty and the destructor removes nothing.
  temporary_ = tmpl;
  failed_ = false;
}

SafeFileWriter::~SafeFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    std::error_code ignore;
    fs::remove(temporary_, ignore);
  }
}

// err is passed by value, so the caller's errno survives the close and remove below, which may
// change it.
void SafeFileWriter::Abandon(const char* what, int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ignore;
  fs::remove(temporary_, ignore);
  temporary_.clear();
  failure_ = Fail(what, path_, err);
  failed_ = true;
}

bool SafeFileWriter::Put(std::string_view bytes, const std::uint64_t* offset) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t at = offset ? *offset : 0;
  while (!failed_ && left > 0) {
    if (!StepAllowed("write")) {
      Abandon("Cannot write", EIO);
      break;
    }
    // A call may take fewer bytes than asked: if 6 of 10 go out, the loop comes back for the other
    // 4. pwrite leaves the file position alone, so a later Write still continues at the end.
    const ssize_t n = offset ? ::pwrite(fd_, p, left, static_cast<off_t>(at)) : ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Abandon("Cannot write", errno);
      break;
    }
    p += n;
    at += static_cast<std::uint64_t>(n);
    left -= static_cast<std::size_t>(n);
  }
  return !failed_;
}

bool SafeFileWriter::Write(std::string_view bytes) { return Put(bytes, nullptr); }

bool SafeFileWriter::WriteAt(std::uint64_t offset, std::string_view bytes) { return Put(bytes, &offset); }

WriteResult SafeFileWriter::Commit() {
  if (failed_) return failure_;
  if (!StepAllowed("flush") || ::fsync(fd_) != 0) {
    Abandon("Cannot flush", errno ? errno : EIO);
    return failure_;
  }
  // Keep the old file's permissions where there was one; mkstemp creates 0600.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0)
    ::fchmod(fd_, st.st_mode & 07777);
  else
    ::fchmod(fd_, 0644);
  const int closed = ::close(fd_);
  // Cleared before the result is checked, so that Abandon does not close the same number again.
  fd_ = -1;
  if (closed != 0) {
    Abandon("Cannot close", errno);
    return failure_;
  }
  if (!StepAllowed("rename") || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    Abandon("Cannot replace", errno ? errno : EIO);
    return failure_;
  }
  temporary_.clear();
  failed_ = true;  // committed: nothing more is written
  failure_ = Fail("Cannot write again after saving", path_, 0);
  WriteResult ok;
  ok.ok = true;
  return ok;
}

WriteResult SafeWriteFile(const fs::path& path, std::string_view bytes) {
  SafeFileWriter writer(path);
  // The result can be ignored because Commit returns the stored failure.
  writer.Write(bytes);
  return writer.Commit();
}

WriteResult SafeWriteFile(const fs::path& path, const std::function<bool(std::string&)>& produce) {
  std::string buffer;
  try {
    // The content is complete before a writer exists, so a failing callback touches no file.
    if (!produce(buffer)) return Fail("Cannot produce the content of", path, 0);
  } catch (const std::exception& e) {
    return Fail(std::string("Cannot produce the content (") + e.what() + ") of", path, 0);
  }
  return SafeWriteFile(path, buffer);
}

std::string ReadWholeFile(const fs::path& path, bool* ok) {
  // Names come from drawings and settings: only a regular file of bounded size is read.
  std::optional<std::string> bytes = ReadRegularFile(path, kMaxReadFileBytes, nullptr);
  // ok tells an empty file (true) from a refused one (false), as both return "".
  if (ok) *ok = bytes.has_value();
  return bytes ? std::move(*bytes) : std::string();
}

}  // namespace platform
