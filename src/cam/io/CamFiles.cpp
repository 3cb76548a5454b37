// The CAM records' file loads and saves and their read-failure messages.
#include "cam/io/CamFiles.h"

#include <new>
#include <system_error>

#include "drawing/document/files/DocumentIo.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace cam {

// The version text is read twice. The first read only proves that a string is there, then the
// position goes back so that ReadRecordVersion can read it itself. A failure of the second read
// can therefore be reported as a refusal and not as damage.
ReadOutcome ReadVersionText(CFile& f, std::string_view own, std::string& stored) {
  const std::uint64_t start = f.GetPosition();
  std::string text;
  if (!ReadByteString(f, text)) return ReadOutcome::kDamaged;
  f.Seek(static_cast<std::int64_t>(start), CFile::SeekFrom::Begin);
  return ReadRecordVersion(f, own, stored) ? ReadOutcome::kRead : ReadOutcome::kRefused;
}

// The outcomes kRead and kRefused return without a message, so a caller may pass on whatever
// outcome it got.
void ReportReadFailure(ReadOutcome outcome, const std::string& path, std::uint64_t at) {
  const long long byte = static_cast<long long>(at);
  std::string text;
  if (outcome == ReadOutcome::kDamaged)
    text = platform::FormatString(platform::kStrCamFileDamaged, {path, byte});
  else if (outcome == ReadOutcome::kTooDeep)
    text = platform::FormatString(platform::kStrToolGroupsTooDeep,
                                  {path, static_cast<long long>(kMaxToolGroupDepth), byte});
  else
    return;
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

std::optional<std::string> LoadWholeFile(const std::filesystem::path& path) {
  bool ok = false;
  std::string bytes = platform::ReadWholeFile(path, &ok);
  // The flag, not the length, tells success, so an empty file that was read loads as an empty
  // string.
  if (ok) return bytes;
  // The overload with an error code does not throw; a failed check counts as a missing file.
  std::error_code ec;
  docio::ShowFileError(
      path, std::filesystem::exists(path, ec) ? std::string() : platform::LoadString(platform::kStrFileNotFound));
  return std::nullopt;
}

bool SaveThroughMemory(const std::filesystem::path& path, const std::function<void(CFile& f)>& write) {
  const platform::WriteResult result = platform::SafeWriteFile(path, [&](std::string& out) {
    CMemFile f;
    write(f);
    // The bytes are copied out because the memory file ends with this callback. It reports success
    // each time, so write has no way to cancel the save.
    out.assign(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
    return true;
  });
  if (!result) docio::ShowFileError(path, result.error);
  return result.ok;
}

}  // namespace cam
