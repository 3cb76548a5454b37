// Safe file writing through a temporary file in the same folder and an atomic rename; whole-file
// reads through the bounded regular-file reader.
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Replaces a file's content by way of a temporary sibling: write it fully, flush it, give it
// permissions, close it, then rename it over the target, so a failure before the rename leaves the
// old file as it was. Each error exit after creation removes the temporary. The hook shared below
// is asked by name before the open, write, flush and rename steps and can make any of them fail.
std::mutex g_hookMutex;
std::function<bool(std::string_view)> g_hook;

bool StepAllowed(std::string_view step) {
  std::lock_guard<std::mutex> lock(g_hookMutex);
  // The hook runs with the mutex held, so it must not set a hook or write through SafeWriteFile
  // itself; the mutex is not recursive.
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

WriteResult SafeWriteFile(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return Fail("Cannot write an unnamed file", path, 0);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Fail("Cannot write over a folder", path, EISDIR);
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(dir, ec)) return Fail("The folder does not exist for", path, ENOENT);

  // mkstemp overwrites the six X's in place, so tmp is copied from tmpl only afterwards. For
  // out/a.dat the template is out/.a.dat.XXXXXX.
  std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  if (!StepAllowed("open")) return Fail("Cannot create a temporary file for", path, EIO);
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return Fail("Cannot create a temporary file for", path, errno);
  const fs::path tmp = tmpl;
  auto abandon = [&](const char* what, int err) {
    ::close(fd);
    std::error_code ignore;
    fs::remove(tmp, ignore);
    return Fail(what, path, err);
  };

  const char* p = bytes.data();
  std::size_t left = bytes.size();
  // A write may take fewer bytes than asked: if 4 of 10 go out, the next pass sends the remaining
  // 6.
  while (left > 0) {
    if (!StepAllowed("write")) return abandon("Cannot write", EIO);
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("Cannot write", errno);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (!StepAllowed("flush") || ::fsync(fd) != 0) return abandon("Cannot flush", errno ? errno : EIO);
  // Keep the old file's permissions where there was one; mkstemp creates 0600.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  else ::fchmod(fd, 0644);
  // From here abandon must not be used, as it would close fd a second time.
  if (::close(fd) != 0) {
    std::error_code ignore;
    fs::remove(tmp, ignore);
    return Fail("Cannot close", path, errno);
  }
  if (!StepAllowed("rename") || ::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno ? errno : EIO;
    std::error_code ignore;
    fs::remove(tmp, ignore);
    return Fail("Cannot replace", path, err);
  }
  WriteResult ok;
  ok.ok = true;
  return ok;
}

// The content is built in memory first, so a false return or a standard exception from produce
// leaves the target untouched.
WriteResult SafeWriteFile(const fs::path& path, const std::function<bool(std::string&)>& produce) {
  std::string buffer;
  try {
    if (!produce(buffer)) return Fail("Cannot produce the content of", path, 0);
  } catch (const std::exception& e) {
    return Fail(std::string("Cannot produce the content (") + e.what() + ") of", path, 0);
  }
  return SafeWriteFile(path, buffer);
}

std::string ReadWholeFile(const fs::path& path, bool* ok) {
  // Names come from drawings and settings: only a regular file of bounded size is read.
  std::optional<std::string> bytes = ReadRegularFile(path, kMaxReadFileBytes, nullptr);
  // A failed read and an empty file both return an empty string; only ok tells them apart.
  if (ok) *ok = bytes.has_value();
  return bytes ? std::move(*bytes) : std::string();
}

}  // namespace platform
