// The numeric version rule of the style records. Every style reader passes through
// ReadStyleRecordVersion, so a record from a newer program or a damaged head is told apart from
// an old record before a single field is read.
#include "annotation/styles/records/StyleVersion.h"

#include <string>

#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// Nine digits keep a part within a 32-bit long; version texts have two or three.
constexpr std::size_t kMaxVersionDigits = 9;

// Reads the digits at the front of text into value and drops them; false without a digit.
bool TakeNumber(std::string_view& text, long& value) {
  std::size_t n = 0;
  value = 0;
  while (n < text.size() && n < kMaxVersionDigits && text[n] >= '0' && text[n] <= '9')
    value = value * 10 + (text[n++] - '0');
  text.remove_prefix(n);
  return n > 0;
}

bool Refuse(int messageId, const std::string& path) {
  const std::string text = messageId == platform::kStrNewerFormatVersion ? platform::FormatString(messageId, {path})
                                                                         : platform::LoadString(messageId);
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

}  // namespace

std::optional<RecordVersion> annotation::ParseRecordVersion(std::string_view text) {
  RecordVersion v;
  if (text.empty() || text.front() != 'v') return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text, v.major) || text.empty() || text.front() != '.') return std::nullopt;
  text.remove_prefix(1);
  if (!TakeNumber(text, v.minor) || !text.empty()) return std::nullopt;
  return v;
}

bool annotation::ReadStyleRecordVersion(CFile& f, std::string_view own) {
  std::string stored;
  const std::optional<RecordVersion> ours = ParseRecordVersion(own);
  if (!ReadByteString(f, stored, kMaxVersionDigits * 2 + 2)) return Refuse(platform::kStrUnknownFileFormat, {});
  const std::optional<RecordVersion> theirs = ParseRecordVersion(stored);
  if (!ours || !theirs) return Refuse(platform::kStrUnknownFileFormat, {});
  if (*theirs > *ours) return Refuse(platform::kStrNewerFormatVersion, f.GetFilePath());
  return true;
}

bool annotation::CheckStyleRecordVersion(CFile& f, std::string_view own) {
  const std::uint64_t start = f.GetPosition();
  const bool readable = ReadStyleRecordVersion(f, own);
  f.Seek(static_cast<std::int64_t>(start), CFile::SeekFrom::Begin);
  return readable;
}
