// Reading uname and os-release into the system record. os-release is shell-like text: only the
// quoting rules the file format documents are honoured, nothing is expanded or run.
#include "app/shell/SystemVersion.h"

#include <sys/utsname.h>

#include <charconv>

#include "platform/files/SafeFile.h"

using namespace app;

namespace {

// Builds the system record in two stages: ReadSystemVersion collects the raw uname strings and the
// os-release text, and MakeSystemVersion derives the numbers, flags and names from its arguments
// alone. No step reports an error: what cannot be read or parsed ends up as an empty string or 0.
// GetSystemVersion keeps one record for the whole run, and DescribeSystem turns a record into a
// line of text.
constexpr std::size_t kMaxOsReleaseBytes = 64 * 1024;
constexpr unsigned kMinorShift = 8;
constexpr int kNewShellMajor = 4;
constexpr const char* kFallbackOsRelease = "/usr/lib/os-release";

// Strips one matching pair of quotes. The length test matters because a lone quote is both first
// and last character; it comes back unchanged, as does a value with unmatched quotes.
// Single-quoted text is taken literally, backslashes included.
std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
    return std::string(value.substr(1, value.size() - 2));
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
  std::string out;
  const std::string_view inner = value.substr(1, value.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    // Drops the backslash and keeps the character after it; a backslash in last place has nothing
    // to escape and is kept itself.
    if (inner[i] == '\\' && i + 1 < inner.size()) ++i;
    out += inner[i];
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The leading number of text at p ("6" of "6.1.0-18"); 0 when none.
int LeadingNumber(std::string_view text, std::size_t& p) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data() + p, text.data() + text.size(), value);
  // No number at p, or one too large for int, gives 0 and leaves p where it was.
  if (ec != std::errc()) return 0;
  p = static_cast<std::size_t>(end - text.data());
  return value;
}

}  // namespace

std::map<std::string, std::string> app::ParseOsRelease(std::string_view text) {
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    values[std::string(Trim(line.substr(0, eq)))] = Unquote(Trim(line.substr(eq + 1)));
  }
  return values;
}

SystemVersionRecord app::MakeSystemVersion(std::string kernelName, std::string kernelRelease, std::string machine,
                                           std::string_view osReleaseText) {
  SystemVersionRecord r;
  r.kernelName = std::move(kernelName);
  r.kernelRelease = std::move(kernelRelease);
  r.machine = std::move(machine);
  std::size_t p = 0;
  r.majorVersion = LeadingNumber(r.kernelRelease, p);
  // In "6.1.0-18" p is now 1, on the dot, and the minor number is read from 2. Without a dot the
  // minor version stays 0.
  if (p < r.kernelRelease.size() && r.kernelRelease[p] == '.') {
    ++p;
    r.minorVersion = LeadingNumber(r.kernelRelease, p);
  }
  // Each part is cut to one byte, so a large number cannot spill into its neighbour: 6.1 gives
  // 0x0106, while a minor number of 300 would be stored here as 44 and stay 300 in minorVersion.
  r.versionNumber = (static_cast<unsigned>(r.majorVersion) & 0xFFu) |
                    ((static_cast<unsigned>(r.minorVersion) & 0xFFu) << kMinorShift);
  r.major4OrLater = r.majorVersion >= kNewShellMajor;
  r.newShell = r.major4OrLater ? 1 : 0;
  const auto values = ParseOsRelease(osReleaseText);
  auto get = [&values](const char* key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
  r.distributionName = get("NAME");
  r.distributionVersion = get("VERSION_ID");
  r.prettyName = get("PRETTY_NAME");
  if (r.prettyName.empty()) {
    r.prettyName = r.distributionName;
    if (!r.distributionVersion.empty()) r.prettyName += (r.prettyName.empty() ? "" : " ") + r.distributionVersion;
  }
  return r;
}

SystemVersionRecord app::ReadSystemVersion(const std::filesystem::path& osRelease) {
  utsname names{};
  const bool haveNames = ::uname(&names) == 0;
  std::string text;
  for (const std::filesystem::path& candidate : {osRelease, std::filesystem::path(kFallbackOsRelease)}) {
    std::error_code ec;
    // When file_size fails it returns the largest value of its type, so the limit also skips a
    // file whose size cannot be read.
    if (!std::filesystem::is_regular_file(candidate, ec) ||
        std::filesystem::file_size(candidate, ec) > kMaxOsReleaseBytes)
      continue;
    bool ok = false;
    text = platform::ReadWholeFile(candidate, &ok);
    if (ok) break;
    // Drops whatever a failed read returned, so it is not parsed when no candidate succeeds.
    text.clear();
  }
  return MakeSystemVersion(haveNames ? names.sysname : "", haveNames ? names.release : "",
                           haveNames ? names.machine : "", text);
}

const SystemVersionRecord& app::GetSystemVersion() {
  // Initialised once, even when several threads make the first call together.
  static const SystemVersionRecord record = ReadSystemVersion();
  return record;
}

std::string app::DescribeSystem(const SystemVersionRecord& r) {
  std::string text = r.prettyName.empty() ? std::string("unknown distribution") : r.prettyName;
  text += ", " + r.kernelName + " " + r.kernelRelease;
  if (!r.machine.empty()) text += " (" + r.machine + ")";
  return text;
}
