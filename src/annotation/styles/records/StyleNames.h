// Style names as keys and as file names: the case-blind key every style table indexes by, the
// test that keeps a name taken from a file from leading out of its folder, and the listing of a
// style folder in a fixed order whatever the file system's own order is.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace annotation {
// The upper-cased name (UTF-8 in, UTF-8 out): ASCII and the Windows-1252 letters fold the way
// the program's code page does, whatever the C locale says, so "é" and "É" are one name.
std::string StyleNameKey(std::string_view name);
}  // namespace annotation

// The longest name (in bytes) a style file may have: far below every file system's limit, with
// room for the folder, the extension and a "_N" a free name adds.
inline constexpr std::size_t kMaxStyleFileNameBytes = 200;

namespace annotation {
// True when name can be a file title in a style folder: not empty, not "." or "..", at most
// kMaxStyleFileNameBytes long, and without path separators ('/', '\\', ':'), the other characters
// Windows reserves (< > " | ? *) or control characters.
bool IsSafeStyleFileName(std::string_view name);

// folder / (name + extension), or an empty path when the name is not safe.
std::filesystem::path StyleFilePath(const std::filesystem::path& folder, std::string_view name,
                                    std::string_view extension);

// The regular files of folder whose extension is extension (any case), sorted by their title's
// key and then byte-wise. A file whose title has the key of one already listed ("STANDARD.tst"
// after "Standard.tst") is skipped with a warning naming it; so is a title that is not a safe
// style name. Empty when the folder cannot be read.
std::vector<std::filesystem::path> ListStyleFolder(const std::filesystem::path& folder, std::string_view extension);
}  // namespace annotation
