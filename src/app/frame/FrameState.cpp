// First-run layout, bar state and open request of the main frame.
#include "app/frame/FrameState.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <fstream>

#include "drawing/services/FileIni.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

// 1 MiB; a larger file is refused before anything is read.
constexpr std::uintmax_t kMaxLayoutFileBytes = 1u << 20;
constexpr const char* kHexDigits = "0123456789abcdef";

// The result is 0 to 15, or -1 for a character that is no hex digit, which makes LoadBarState
// refuse the whole text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The carriage return counts as blank, so a file with CR LF line ends reads like one with LF
// alone.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// Closes the descriptor and unmaps the view however the read ends.
struct SharedView {
  // These start values mean nothing to release. A failed mmap returns MAP_FAILED and not null, so
  // that is what the destructor compares with.
  int fd = -1;
  void* data = MAP_FAILED;
  std::size_t size = 0;
  ~SharedView() {
    if (data != MAP_FAILED) munmap(data, size);
    if (fd >= 0) close(fd);
  }
};

}  // namespace

const char* app::FirstRunLayoutFile(int screenHeight) {
  // Tested from the tallest down: a height of 900 fails the first test, passes the second and
  // gives "L768.reg".
  if (screenHeight >= kLayoutLargeHeight) return "L1024.reg";
  if (screenHeight >= kLayoutMediumHeight) return "L768.reg";
  return "L600.reg";
}

std::optional<fs::path> app::FirstRunLayoutToImport(CFileIni& registry, const fs::path& install, int screenHeight) {
  // StoreBarState sets this marker, so once a bar state has been saved no layout is offered again.
  if (registry.GetInt(kBarStateSection, kBarsMarkerKey, 0) != 0) return std::nullopt;
  fs::path file = install / kLayoutFolderName / FirstRunLayoutFile(screenHeight);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

bool app::ImportLayoutFile(const fs::path& layout, CFileIni& registry) {
  std::error_code ec;
  const auto size = fs::file_size(layout, ec);
  if (ec || size > kMaxLayoutFileBytes) return false;
  std::ifstream in(layout, std::ios::binary);
  if (!in) return false;
  // The values are collected first and written only after the last line has passed, so a bad line
  // anywhere leaves the registry as it was.
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> values;
  std::string section, line;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[') {
      // The shortest accepted header has one character between the brackets; "[]" is refused.
      if (t.back() != ']' || t.size() < 3) return false;
      section = t.substr(1, t.size() - 2);
      continue;
    }
    // Split at the first equals sign: "a=b=c" gives the key "a" and the value "b=c". An empty
    // value is accepted, but a missing key or a line before the first section refuses the file.
    const auto eq = t.find('=');
    if (eq == std::string::npos || eq == 0 || section.empty()) return false;  // not a layout file
    values.push_back({section, {Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))}});
  }
  for (const auto& [sec, kv] : values) registry.WriteString(sec, kv.first, kv.second);
  return true;
}

void app::StoreBarState(CFileIni& registry, const std::vector<char>& state) {
  std::string hex;
  hex.reserve(state.size() * 2);
  for (char c : state) {
    // Made unsigned before the shift, since a negative char would give a negative index. The byte
    // 0xE7 gives 14 and 7, written as "e7".
    const auto b = static_cast<unsigned char>(c);
    hex += kHexDigits[b >> 4];
    hex += kHexDigits[b & 0xF];
  }
  registry.WriteString(kBarStateSection, kBarStateKey, hex);
  registry.WriteInt(kBarStateSection, kBarStateSizeKey, static_cast<int>(state.size()));
  // The marker makes LoadBarState look at the other two values and ends the first-run import.
  // Flushing is left to the caller.
  registry.WriteInt(kBarStateSection, kBarsMarkerKey, 1);
}

std::optional<std::vector<char>> app::LoadBarState(CFileIni& registry) {
  if (registry.GetInt(kBarStateSection, kBarsMarkerKey, 0) == 0) return std::nullopt;
  const std::string hex = registry.GetString(kBarStateSection, kBarStateKey, "");
  const int claimed = registry.GetInt(kBarStateSection, kBarStateSizeKey, -1);
  // The size limit is checked on the text, before the byte buffer is allocated. An empty state is
  // refused too.
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > kMaxBarStateBytes) return std::nullopt;
  // A missing count reads as -1 and is refused. The text "0aff" passes only with a count of 2.
  if (claimed < 0 || static_cast<std::size_t>(claimed) != hex.size() / 2) return std::nullopt;
  std::vector<char> bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = HexValue(hex[2 * i]);
    const int lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<char>((hi << 4) | lo);
  }
  return bytes;
}

std::string app::OpenRequestObjectName(uid_t user) {
  std::string name = kOpenRequestName;
  name += '.';
  name += std::to_string(user);
  return name;
}

OpenRequest app::ReadOpenRequest(const std::string& name, uid_t owner) {
  // From here each return releases what has been opened or mapped so far through this object's
  // destructor.
  SharedView view;
  // A failed open, whatever its cause, gives the default status NoRequest.
  view.fd = shm_open(name.c_str(), O_RDONLY, 0);
  if (view.fd < 0) return {};
  // Asked of the open descriptor and not of the name, so the owner, mode and size belong to the
  // very object that is mapped below.
  struct stat st {};
  if (fstat(view.fd, &st) != 0) return {OpenRequestStatus::Malformed, {}};
  // A request counts only when this user wrote it and no one else could have changed it.
  if (st.st_uid != owner || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {OpenRequestStatus::ForeignOwner, {}};
  // An empty object cannot be mapped, and the upper limit bounds the search for the terminator.
  if (st.st_size <= 0 || static_cast<std::size_t>(st.st_size) > kMaxOpenRequestBytes) {
    return {OpenRequestStatus::Malformed, {}};
  }
  view.size = static_cast<std::size_t>(st.st_size);
  view.data = mmap(nullptr, view.size, PROT_READ, MAP_SHARED, view.fd, 0);
  if (view.data == MAP_FAILED) return {OpenRequestStatus::Malformed, {}};
  const char* text = static_cast<const char*>(view.data);
  const void* end = std::memchr(text, '\0', view.size);
  if (end == nullptr || end == text) return {OpenRequestStatus::Malformed, {}};  // no terminator: never read past
  // The path holds its own copy of the text, so it stays valid after the view is unmapped on
  // return.
  fs::path path(std::string(text, static_cast<const char*>(end)));
  std::error_code ec;
  if (!fs::exists(path, ec)) return {OpenRequestStatus::PathMissing, {}};
  return {OpenRequestStatus::Ready, std::move(path)};
}
