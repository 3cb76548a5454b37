// Bounded reading of files named by drawings or users: only regular files are read (a FIFO, a
// device such as /dev/zero, a socket or a folder is refused without blocking), the size is checked
// against a cap before anything is allocated, and the buffer is allocated once at that size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The largest file a drawing may make the program read whole: 1 GiB, far past any real picture
// or drawing, small enough that a forged name cannot exhaust memory.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t{1} << 30;

// The whole content of a regular file of at most maxBytes bytes. nullopt, with the reason in
// error (for the user), when the file cannot be opened, is not a regular file, is larger than
// maxBytes, cannot be read, or changes size while it is read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                           std::string* error);

// The first count bytes of a regular file (all of it when it is shorter). nullopt, with the reason
// in error, when the file cannot be opened, is not a regular file or cannot be read.
std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& path, std::size_t count,
                                               std::string* error);

}  // namespace platform
