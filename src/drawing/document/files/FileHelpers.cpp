// File and folder helpers. Deleting works on a listing taken first and never descends into a
// symbolic link, so emptying a folder cannot reach anything outside it; names are matched with the
// Windows wildcard rules the callers' patterns were written for.
#include "drawing/document/files/FileHelpers.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/strings/Text.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_removeHookMutex;
std::function<bool(const fs::path&)> g_removeHook;

// Removes one entry (a file or a link, never what a link points at) or one empty folder.
bool RemoveEntry(const fs::path& p) {
  std::function<bool(const fs::path&)> hook;
  {
    std::lock_guard lock(g_removeHookMutex);
    hook = g_removeHook;
  }
  if (hook && !hook(p)) return false;
  std::error_code ec;
  return fs::remove(p, ec) && !ec;
}

// True when something (also a dangling link) holds the name.
bool NameTaken(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(fs::path(path), ec));
}

// The folder's entries, listed before anything is deleted; false when the folder cannot be read.
bool ListFolder(const std::string& folder, std::vector<fs::directory_entry>& entries) {
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), ec), end;
  if (ec) return false;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    entries.push_back(*it);
  }
  return !ec;
}

// A real folder, not a link to one.
bool IsRealFolder(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec) && !entry.is_symlink(ec);
}

// atoi on a short suffix: leading blanks, an optional sign, the digits that follow.
int LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  int value = 0;
  std::from_chars(text.data() + i, text.data() + text.size(), value);
  return value;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";  // Windows: "*.*" also takes names without a dot
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void SetFileRemovalFaultHook(std::function<bool(const fs::path&)> hook) {
  std::lock_guard lock(g_removeHookMutex);
  g_removeHook = std::move(hook);
}

void SanitizeFileName(std::string& name) {
  constexpr std::string_view kUnsafe = "* :\\|.\"<>/?";
  std::replace_if(
      name.begin(), name.end(), [&](char c) { return kUnsafe.find(c) != std::string_view::npos; }, '-');
  if (name.empty()) name = "Unnamed";
}

std::string MakeFreeFileName(const std::string& path) {
  std::string current = path;
  while (NameTaken(current)) {
    // Folder (with its separator), title and extension (with its dot) of the current name.
    const std::size_t slash = current.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = current.substr(0, nameStart);
    std::string title = current.substr(nameStart);
    std::string extension;
    if (const std::size_t dot = title.find_last_of('.'); dot != std::string::npos) {
      extension = title.substr(dot);
      title.resize(dot);
    }
    const std::size_t underscore = title.find_last_of('_');
    int number = 0;
    if (underscore != std::string::npos && title.size() - underscore - 1 <= 2)
      number = LeadingInt(std::string_view(title).substr(underscore + 1));
    if (number > 0)
      current = folder + title.substr(0, underscore) + "_" + platform::FormatInt(number + 1) + extension;
    else
      current = folder + title + "_1" + extension;
  }
  return current;
}

bool DeleteFilesInFolder(const std::string& folder, const std::string& pattern) {
  if (folder.empty()) return false;
  // The pattern matches names in this folder only: a separator would reach another folder.
  if (pattern.find_first_of("/\\") != std::string::npos) return false;
  std::vector<fs::directory_entry> entries;
  if (!ListFolder(folder, entries)) return false;
  bool ok = true;
  for (const auto& entry : entries) {
    if (IsRealFolder(entry) || !WildcardMatch(pattern, entry.path().filename().string())) continue;
    if (ok && !RemoveEntry(entry.path())) ok = false;
  }
  return ok;
}

bool DeleteFolderContents(const std::string& folder, bool filesOnly) {
  if (folder.empty()) return false;
  std::vector<fs::directory_entry> entries;
  if (!ListFolder(folder, entries)) return false;
  bool ok = true;
  for (const auto& entry : entries) {
    if (!ok) break;
    if (IsRealFolder(entry)) {
      if (filesOnly) continue;
      std::error_code ec;
      ok = RemoveFolder(entry.path().string()) && !fs::exists(fs::symlink_status(entry.path(), ec));
    } else {
      // Files and links alike: a link to a folder elsewhere goes, its target stays untouched.
      ok = RemoveEntry(entry.path());
    }
  }
  return ok;
}

bool RemoveFolder(const std::string& folder) {
  const bool ok = DeleteFolderContents(folder, false);
  if (!folder.empty()) RemoveEntry(fs::path(folder));
  return ok;
}

void ResolveRelativePath(const std::string& relative, std::string& result, const std::string& baseFilePath) {
  result = relative;
  if (relative.empty() || baseFilePath.empty()) return;
  std::string r = relative;
  std::replace(r.begin(), r.end(), '\\', '/');
  const bool hasDrive = r.size() >= 2 && r[1] == ':' && std::isalpha(static_cast<unsigned char>(r[0]));
  const bool isShare = r.rfind("//", 0) == 0;
  if (hasDrive || isShare) {
    // A Windows location cannot exist here: the file is looked for beside the drawing.
    const std::size_t cut = r.find_last_of(hasDrive ? "/:" : "/");
    r = r.substr(cut + 1);
    if (r.empty() || r == "." || r == "..") return;
  }
  std::error_code ec;
  const fs::path folder = fs::absolute(fs::path(baseFilePath), ec).parent_path();
  if (ec) return;
  const fs::path rel(r);
  const fs::path full = rel.is_absolute() ? rel : folder / rel;
  result = full.lexically_normal().string();
}

bool GetFileModifiedTime(const std::string& path, std::int64_t& time) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  time = static_cast<std::int64_t>(st.st_mtime);
  return true;
}
