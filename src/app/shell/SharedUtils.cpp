// The folder, wildcard and extension helpers shared across the program.
#include "app/shell/SharedUtils.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "drawing/document/files/FileHelpers.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

// Copies and deletes a folder's files by pattern, matches text against '*' patterns, and converts
// extensions and dates. CopyFolderFiles and DeleteFolderFiles both take their files from
// MatchingFiles, which completes its list before either one changes a folder. MatchWildcard is a
// separate matcher with its own rules for case and empty text. Lower casts to unsigned char first
// because tolower is undefined for negative values other than EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// The regular files of folder whose names match pattern, in name order.
std::vector<fs::path> MatchingFiles(const fs::path& folder, std::string_view pattern) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that can't be opened sets ec and gives an end iterator, so the list comes back empty.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    if (MatchFileSearchPattern(entry.path().filename().string(), pattern)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool app::MatchFileSearchPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  return WildcardMatch(pattern, name);
}

bool CopyFolderFiles(std::string_view pattern, const fs::path& sourceFolder, const fs::path& targetFolder,
                     bool overwrite) {
  for (const fs::path& file : MatchingFiles(sourceFolder, pattern)) {
    const fs::path target = targetFolder / file.filename();
    std::error_code ec;
    // A skipped file isn't a failure, so the result can be true with nothing copied.
    if (!overwrite && fs::exists(target, ec)) continue;
    fs::copy_file(file, target, fs::copy_options::overwrite_existing, ec);
    // Files copied before the failure stay in the target.
    if (ec) return false;
  }
  return true;
}

void DeleteFolderFiles(const fs::path& folder, std::string_view pattern) {
  if (folder.empty()) return;
  for (const fs::path& file : MatchingFiles(folder, pattern)) {
    std::error_code ec;
    // A file that can't be removed is passed over without a report, and the loop goes on.
    fs::remove(file, ec);
  }
}

bool MatchWildcard(std::string_view text, std::string_view patternIn, bool ignoreCase) {
  std::string pattern(patternIn);
  // Dropping one star at a time shrinks any run: "a***b" becomes "a**b", then "a*b".
  for (std::size_t at; (at = pattern.find("**")) != std::string::npos;) pattern.erase(at, 1);
  if (pattern.empty() || pattern == "*") return true;
  if (text.empty()) return false;
  std::string subject(text);
  if (ignoreCase) {
    subject = Lowered(subject);
    pattern = Lowered(pattern);
  }
  const std::size_t firstStar = pattern.find('*');
  if (firstStar == std::string::npos) return subject == pattern;
  // The first segment is a prefix; middle segments are found leftmost from the position reached.
  if (subject.compare(0, firstStar, pattern, 0, firstStar) != 0 || subject.size() < firstStar) return false;
  std::size_t position = firstStar;
  std::size_t segmentStart = firstStar + 1;
  const std::size_t lastStar = pattern.rfind('*');
  // Taking the leftmost match leaves the most text for later segments. For "a*bc*d" on "axbcyd",
  // "bc" is found at 2 and position becomes 4; the final "d" at 5 then fits.
  while (segmentStart <= lastStar) {
    const std::size_t segmentEnd = pattern.find('*', segmentStart);
    const std::string segment = pattern.substr(segmentStart, segmentEnd - segmentStart);
    const std::size_t found = subject.find(segment, position);
    if (found == std::string::npos) return false;
    position = found + segment.size();
    segmentStart = segmentEnd + 1;
  }
  const std::string last = pattern.substr(lastStar + 1);
  if (last.empty()) return true;
  if (subject.size() < last.size()) return false;
  const std::size_t endAt = subject.size() - last.size();
  // The position test stops the tail from reusing matched characters: "ab*ba" on "aba" has its
  // tail at 1, but position is 2, so it fails.
  return subject.compare(endAt, last.size(), last) == 0 && endAt >= position;
}

int GetImageTypeFromExtension(const fs::path& path) {
  // Only the last extension counts, dot included: "photo.old.JPG" gives ".jpg".
  const std::string ext = Lowered(path.extension().string());
  struct Entry {
    const char* extension;
    int type;
  };
  static constexpr Entry kTypes[] = {{".jpg", kImageTypeJpg}, {".tif", kImageTypeTif}, {".gif", kImageTypeGif},
                                     {".pcx", kImageTypePcx}, {".tga", kImageTypeTga}, {".bmp", kImageTypeBmp},
                                     {".png", kImageTypePng}};
  for (const Entry& e : kTypes) {
    if (ext == e.extension) return e.type;
  }
  return kImageTypeUnknown;
}

std::string FormatDateUS(const CivilDate& date) {
  // The year isn't tested, so a year of 0 is still written.
  if (date.month <= 0 || date.day <= 0) return {};
  return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}
