// Bounded reading of regular files. The file is opened without blocking (opening a FIFO for
// reading would otherwise wait for a writer) and judged on the opened descriptor, so a name
// swapped for a device after a check cannot slip through.
#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <new>

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

// Owns a descriptor opened for reading a regular file; fd() is -1 after a refusal.
class RegularFileHandle {
 public:
  RegularFileHandle(const std::filesystem::path& path, std::string* error) {
    // A first look by name avoids even opening a device; the descriptor is judged again below.
    struct stat byName {};
    if (::stat(path.c_str(), &byName) == 0 && !S_ISREG(byName.st_mode)) {
      SetError(error, KindOf(byName.st_mode));
      return;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
      SetError(error, std::strerror(errno));
      return;
    }
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0) {
      SetError(error, std::strerror(errno));
      Close();
      return;
    }
    if (!S_ISREG(opened.st_mode)) {
      SetError(error, KindOf(opened.st_mode));
      Close();
      return;
    }
    size_ = static_cast<std::uint64_t>(opened.st_size);
    // Plain blocking reads from here on: the descriptor is known to be a regular file.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  }
  ~RegularFileHandle() { Close(); }
  RegularFileHandle(const RegularFileHandle&) = delete;
  RegularFileHandle& operator=(const RegularFileHandle&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Hands the descriptor over; the handle no longer closes it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  std::uint64_t Size() const { return size_; }

  // Reads up to n bytes into buffer; the number read (fewer only at the end of the file), or -1.
  long long ReadUpTo(char* buffer, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t got = ::read(fd_, buffer + done, n - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// Reads exactly `count` bytes into a buffer allocated once; nullopt when the read fails or ends
// early (the file shrank while it was read).
std::optional<std::string> ReadExactly(RegularFileHandle& file, std::size_t count, std::string* error) {
  std::string bytes;
  try {
    bytes.resize(count);
  } catch (const std::bad_alloc&) {
    SetError(error, "not enough memory to read the file");
    return std::nullopt;
  }
  const long long got = file.ReadUpTo(bytes.data(), count);
  if (got < 0) {
    SetError(error, std::strerror(errno));
    return std::nullopt;
  }
  if (static_cast<std::size_t>(got) != count) {
    SetError(error, "the file changed while it was read");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                           std::string* error) {
  RegularFileHandle file(path, error);
  if (!file.IsOpen()) return std::nullopt;
  if (file.Size() > maxBytes) {
    SetError(error, "the file is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  auto bytes = ReadExactly(file, static_cast<std::size_t>(file.Size()), error);
  if (!bytes) return std::nullopt;
  // A file that grew after it was measured would be read in part: refused, never grown into.
  char probe = 0;
  if (file.ReadUpTo(&probe, 1) != 0) {
    SetError(error, "the file changed while it was read");
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& path, std::size_t count,
                                               std::string* error) {
  RegularFileHandle file(path, error);
  if (!file.IsOpen()) return std::nullopt;
  const std::size_t wanted = file.Size() < count ? static_cast<std::size_t>(file.Size()) : count;
  return ReadExactly(file, wanted, error);
}

std::FILE* OpenRegularFileStream(const std::filesystem::path& path, std::string* error) {
  RegularFileHandle file(path, error);
  if (!file.IsOpen()) return nullptr;
  const int fd = file.Release();
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) {
    SetError(error, std::strerror(errno));
    ::close(fd);
  }
  return stream;
}

}  // namespace platform
