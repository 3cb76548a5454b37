// Bounded reading of files named by drawings or users: only regular files are read (a FIFO, a
// device such as /dev/zero, a socket or a folder is refused without blocking), the size is checked
// against a cap before anything is allocated, and the buffer is allocated once at that size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The largest file a drawing may make the program read whole: 1 GiB, far past any real picture
// or drawing, small enough that a forged name cannot exhaust memory.
inline constexpr std::uint64_t kMaxReadFileBytes = std::uint64_t{1} << 30;
// The small list files of the install and style folders (hatch families, paper sizes): 64 KiB,
// hundreds of times a real one, so a damaged or foreign file cannot stall the start.
inline constexpr std::uint64_t kMaxListFileBytes = std::uint64_t{64} << 10;
// The script files of user commands, scanned whole at start-up: 4 MiB, far past a real script.
inline constexpr std::uint64_t kMaxScriptFileBytes = std::uint64_t{4} << 20;

// The whole content of a regular file of at most maxBytes bytes. nullopt, with the reason in
// error (for the user), when the file cannot be opened, is not a regular file, is larger than
// maxBytes, cannot be read, or changes size while it is read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                           std::string* error);

// The first count bytes of a regular file (all of it when it is shorter). nullopt, with the reason
// in error, when the file cannot be opened, is not a regular file or cannot be read.
std::optional<std::string> ReadRegularFileHead(const std::filesystem::path& path, std::size_t count,
                                               std::string* error);

// A stdio stream reading a regular file, opened and judged as ReadRegularFile does (a FIFO or a
// device is refused without blocking), for readers that go through a file piece by piece. Null,
// with the reason in error, when it cannot be opened or is no regular file; the caller closes it.
std::FILE* OpenRegularFileStream(const std::filesystem::path& path, std::string* error);

}  // namespace platform
