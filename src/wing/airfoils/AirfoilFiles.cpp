// The airfoil files' shared helpers: failure message, line splitting, the coordinate-line scan
// (locale-free: a German locale must read "0.5 0.25" as two numbers, never "0,5") and texts.
#include "wing/airfoils/AirfoilFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace airfoilfiles {

namespace {

// Counted in bytes, unlike the archive's limit, which counts characters.
constexpr std::size_t kMaxNameFromFile = 50;

// A fixed set instead of std::isspace, whose answer depends on the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// One number at the front of text after white space, as strtod reads it (sign, digits, point,
// exponent); text is advanced past it.
std::optional<double> TakeNumber(std::string_view& text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  std::string_view body = text;
  bool negative = false;
  // std::from_chars does not accept a leading plus, so the sign is taken off by hand and applied
  // at the end.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // Turns away "inf" and "nan", which from_chars would read, and a second sign as in "--5".
  if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (end == body.data()) return std::nullopt;
  if (ec == std::errc::result_out_of_range || !std::isfinite(value)) return std::nullopt;
  // Measured from the start of text, so the sign is passed as well: "-0.5 0.25" leaves " 0.25" and
  // gives -0.5.
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return negative ? -value : value;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes must follow, for example 0xC3 one and 0xE2
    // two; -1 marks a byte that cannot start a character.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

void ShowFileFailure(const std::filesystem::path& path, const std::string& cause) {
  std::string text = platform::FormatString(platform::kStrFileFailure, {path.string()});
  if (!cause.empty()) text += "\n" + cause;
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

std::optional<std::string> ReadFileOrReport(const std::filesystem::path& path) {
  bool ok = false;
  std::string bytes = platform::ReadWholeFile(path, &ok);
  if (ok) return bytes;
  std::error_code ec;
  // With the error code exists() does not throw; a failed check is reported as a file not found.
  ShowFileFailure(path, std::filesystem::exists(path, ec) ? "The file could not be read." : "The file was not found.");
  return std::nullopt;
}

// The lines are views into text, so its bytes must outlive them. LF, CR and CR LF each end one
// line, and blank lines are kept: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a line end still counts, while a final line end adds no empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<XY> ScanTwoNumbers(std::string_view line) {
  const std::optional<double> x = TakeNumber(line);
  // A line that ends right after its first number has no second one to read.
  if (!x || line.empty()) return std::nullopt;
  line.remove_prefix(1);  // the one separating character, whatever it is
  const std::optional<double> y = TakeNumber(line);
  if (!y) return std::nullopt;
  return XY{*x, *y};
}

int CountNumbers(std::string_view line) {
  int count = 0;
  while (TakeNumber(line)) {
    ++count;
    // A number with something other than white space right behind it is still counted but ends the
    // scan: "1 2 3" gives 3, "0.5,0.25" gives 1.
    if (!line.empty() && !IsSpace(line.front())) break;
  }
  return count;
}

std::string TextFromFile(std::string_view bytes) {
  // Bytes that do not form UTF-8 are taken as Windows-1252.
  return IsValidUtf8(bytes) ? std::string(bytes) : platform::Cp1252ToUtf8(bytes);
}

std::string NameFromPath(const std::filesystem::path& path) {
  std::string name = TextFromFile(path.stem().string());
  if (name.size() > kMaxNameFromFile) {
    // Cut before a character, never inside one.
    std::size_t cut = kMaxNameFromFile;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) >> 6) == 0x2) --cut;
    name.resize(cut);
  }
  return name;
}

void ImportRemarks::AddFault(const std::string& text) {
  // A fault repeated on many lines of a file is listed once, at its first place; announcements are
  // not filtered.
  if (std::find(faults_.begin(), faults_.end(), text) == faults_.end()) faults_.push_back(text);
}

void ImportRemarks::AddAnnouncement(const std::string& text) { announcements_.push_back(text); }

std::string ImportRemarks::Text(const std::filesystem::path& file) const {
  std::string text;
  // The file name heads the text only when there are faults. Announcements alone start without a
  // heading or a blank line.
  if (!faults_.empty()) text = file.string() + ":";
  for (const std::string& fault : faults_) text += "\n" + fault;
  for (const std::string& line : announcements_) text += (text.empty() ? "" : "\n") + line;
  return text;
}

void ImportRemarks::Show(const std::filesystem::path& file) const {
  if (Empty()) return;
  platform::ShowMessage(Text(file), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Information);
}

}  // namespace airfoilfiles
