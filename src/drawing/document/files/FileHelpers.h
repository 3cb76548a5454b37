// Small helpers on file names and folders shared by the document code: safe names, free names
// beside an existing file, deleting files and folder trees without leaving the folder, resolving
// paths stored relative to a drawing (also when they were written on Windows), and file times.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Replaces each of * space : \ | . " < > / ? by '-'; an empty result becomes "Unnamed". The result
// is a single name: it can neither climb nor name a folder.
void SanitizeFileName(std::string& name);

// path when no file of that name exists; otherwise the first free name of the series T_1, T_2,
// ... T_99, T_100, T_100_1 ... (a "_N" suffix of at most two characters with N > 0 is raised,
// anything else gets "_1"), always in the same folder and with the same extension.
std::string MakeFreeFileName(const std::string& path);

// Windows wildcard match of a file name: '*' any run, '?' one character, letters without regard to
// case; "*.*" also takes names without a dot. Backtracks over the last star only: never exponential.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Deletes every entry of folder matching pattern ('*' and '?' wildcards, e.g. "*.lnp") that is
// not a folder; symbolic links are removed themselves, never followed. False for an empty folder
// name, a pattern that names anything outside the folder ("..", a separator), an unreadable folder,
// or when a deletion failed: after the first failure no further file is deleted.
bool DeleteFilesInFolder(const std::string& folder, const std::string& pattern);

// Deletes every file of folder and, unless filesOnly, removes each sub-folder with RemoveFolder.
// A symbolic link (to a file or a folder) is removed as a link: nothing outside folder is touched.
// True when everything asked for was removed; false for an empty folder name, an unreadable folder
// or a failure (after the first failure no further deletion is attempted).
bool DeleteFolderContents(const std::string& folder, bool filesOnly);

// DeleteFolderContents(folder, false), then removes the folder itself (that result is not reported).
bool RemoveFolder(const std::string& folder);

// The full, normalised path of relative taken from the folder of baseFilePath. Paths written on
// Windows resolve too: backslashes are separators, and a path with a drive letter or a network
// share ("C:\Parts\a.kw1", "\\srv\x\a.kw1") names its file in the base file's folder. A POSIX
// absolute path stays where it is. When no full path can be formed (empty relative path or
// base), result is relative unchanged.
void ResolveRelativePath(const std::string& relative, std::string& result, const std::string& baseFilePath);

// True and the last modification time (seconds since 1970) when the file's status can be read.
bool GetFileModifiedTime(const std::string& path, std::int64_t& time);

// Test hook: tests run as root, where no permission makes a deletion fail. When set, it is called
// before each removal, and returning false makes that removal fail. Empty: no hook.
void SetFileRemovalFaultHook(std::function<bool(const std::filesystem::path&)> hook);
