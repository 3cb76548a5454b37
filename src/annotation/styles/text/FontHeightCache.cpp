// The font-height cache's table and its file "FontsSizeK.txt": one line per face, the name and
// the six-decimal ratio each in double quotes, read and written by the delimited-record reader
// without the locale, so a cache written under a decimal comma reads back the same.
#include "annotation/styles/text/FontHeightCache.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "drawing/document/records/DelimitedRecord.h"
#include "drawing/text/TextData.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

CCacheFontRatio g_FontRatioCache;

namespace {

// A cache of thousands of faces stays far below this; a larger file is not ours.
constexpr std::uint64_t kMaxCacheFileBytes = std::uint64_t{4} << 20;
constexpr int kRatioDecimals = 6;  // "%.6lf"
// The face start-up puts in the cache.
constexpr const char* kStartUpFace = "Arial";

void ShowError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

void ShowFileFailure(const std::filesystem::path& path, const std::string& cause) {
  std::string text = platform::FormatString(platform::kStrFileFailure, {path.string()});
  if (!cause.empty()) text += "\n" + cause;
  ShowError(text);
}

std::string RatioText(double ratio) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, ratio, std::chars_format::fixed, kRatioDecimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("1.000000");
}

// The leading number of a text as the C library's atof reads it (blanks, a sign, digits with a
// '.' decimal point, an exponent), without the locale; 0 when there is none.
double LeadingNumber(const std::string& text) {
  std::size_t i = text.find_first_not_of(" \t\n\v\f\r");
  if (i == std::string::npos) return 0;
  double sign = 1;
  if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) return 0;  // from_chars would take a second sign
  double value = 0;
  const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
  return result.ec == std::errc() ? sign * value : 0;
}

bool IsUsableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0; }

bool BreaksALine(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return true;
  return false;
}

// One line into name and value; false, with a message, when the line is not two quoted fields.
bool ParseLine(const std::string& line, std::string& name, std::string& value) {
  CRecordDelimitato reader;
  std::string record = line + "\n";
  // A failing read has shown its own message; the ones that do not fail but leave a field
  // unquoted (the reader skips it as empty) or missing get the unknown-format message.
  if (reader.ReadString(record, name) != 1) return false;
  if (record.empty()) {
    ShowError(platform::LoadString(platform::kStrUnknownFileFormat));
    return false;
  }
  if (reader.ReadString(record, value) != 1) return false;
  if (name.empty() || value.empty()) {
    ShowError(platform::LoadString(platform::kStrUnknownFileFormat));
    return false;
  }
  return true;
}

}  // namespace

CCacheFontRatio::CCacheFontRatio(Measure measure) : measure_(std::move(measure)) {}

CCacheFontRatio::~CCacheFontRatio() { Save(); }

void CCacheFontRatio::Load(const std::filesystem::path& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = path;
  if (path.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::string error;
  const auto text = platform::ReadRegularFile(path, kMaxCacheFileBytes, &error);
  if (!text) {
    ShowFileFailure(path, error);
    return;
  }
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string name, value;
    if (!ParseLine(line, name, value)) break;
    ratios_[name] = value;
  }
}

double CCacheFontRatio::GetRatio(const std::string& faceName) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = ratios_.find(faceName);
  if (found != ratios_.end()) {
    const double stored = LeadingNumber(found->second);
    if (IsUsableRatio(stored)) return stored;
  }
  const double measured = measure_(faceName);
  ratios_[faceName] = RatioText(measured);
  changed_ = true;
  return measured;
}

bool CCacheFontRatio::Save() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty() || !changed_) return true;
  CRecordDelimitato writer;
  std::string text;
  for (const auto& [name, value] : ratios_) {
    if (BreaksALine(name)) continue;
    std::string record;
    writer.AppendString(record, name);
    writer.AppendString(record, value);
    writer.EndRecord(record);
    text += record;
  }
  const platform::WriteResult written = platform::SafeWriteFile(path_, text);
  if (!written) {
    ShowFileFailure(path_, written.error);
    return false;
  }
  changed_ = false;
  return true;
}

std::size_t CCacheFontRatio::GetCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ratios_.size();
}

bool CCacheFontRatio::Lookup(const std::string& faceName, std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = ratios_.find(faceName);
  if (found == ratios_.end()) return false;
  text = found->second;
  return true;
}

std::map<std::string, std::string> CCacheFontRatio::Entries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ratios_;
}

void annotation::StartFontRatioCache(CCacheFontRatio& cache, const std::filesystem::path& programAppDataFolder) {
  cache.Load(programAppDataFolder / kFontRatioFileName);
  cache.GetRatio(kStartUpFace);
}

void annotation::InstallFontRatioServices() {
  SetFontHeightRatioProvider([](const std::string& faceName) { return g_FontRatioCache.GetRatio(faceName); });
}
