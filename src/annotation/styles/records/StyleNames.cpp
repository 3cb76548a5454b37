// Case folding, safe file titles and sorted folder listings for the style tables and folders.
// Folding works on the code page because the names are stored in it; the listing is sorted
// because directory order differs between file systems and "Standard" must win the same way on all.
#include "annotation/styles/records/StyleNames.h"

#include <algorithm>
#include <system_error>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

using namespace annotation;

namespace {

// Separators and the characters Windows reserves in file names: a name read on either system must
// stay one file in its folder, and a folder copied to Windows must still open.
constexpr const char* kReservedFileNameChars = "/\\:<>\"|?*";

// Windows-1252 upper case: ASCII, the Latin-1 letters 0xE0-0xFE (but the division sign 0xF7) and
// the four letters of 0x80-0x9F that have capitals there.
unsigned char UpperCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - ('a' - 'A'));
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return out;
}

void Warn(int messageId, const std::filesystem::path& file) {
  platform::ShowMessage(platform::FormatString(messageId, {file.string()}), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
}

}  // namespace

std::string annotation::StyleNameKey(std::string_view name) {
  std::string bytes = platform::Utf8ToCp1252(name);
  for (char& c : bytes) c = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
  return platform::Cp1252ToUtf8(bytes);
}

bool annotation::IsSafeStyleFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxStyleFileNameBytes) return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F || std::string_view(kReservedFileNameChars).find(ch) != std::string_view::npos;
  });
}

std::filesystem::path annotation::StyleFilePath(const std::filesystem::path& folder, std::string_view name,
                                                std::string_view extension) {
  if (!IsSafeStyleFileName(name)) return {};
  return folder / (std::string(name) + std::string(extension));
}

std::vector<std::filesystem::path> annotation::ListStyleFolder(const std::filesystem::path& folder,
                                                               std::string_view extension) {
  struct Entry {
    std::string key, title;
    std::filesystem::path path;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  const std::string wanted = LowerAscii(extension);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::filesystem::path& p = it->path();
    if (LowerAscii(p.extension().string()) != wanted) continue;
    const std::string title = p.stem().string();
    entries.push_back({StyleNameKey(title), title, p});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.title < b.title; });
  std::vector<std::filesystem::path> files;
  const Entry* kept = nullptr;
  for (const Entry& e : entries) {
    if (!IsSafeStyleFileName(e.title)) {
      Warn(platform::kStrStyleFileUnsafeName, e.path);
    } else if (kept && kept->key == e.key) {
      Warn(platform::kStrStyleFileCaseTwin, e.path);
    } else {
      files.push_back(e.path);
      kept = &e;
    }
  }
  return files;
}
