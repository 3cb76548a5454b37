// The shared failure messages and whole-file record read and write of the style files.
#include "annotation/styles/records/StyleRecordFile.h"

#include <string_view>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/document/records/RecordFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

// Names no file, since it takes no path; record readers such as CSagoma::Read also call it just
// before they return false.
void annotation::ShowStyleUnknownFormat() {
  platform::ShowMessage(platform::kStrUnknownFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

void annotation::ShowStyleFileFailure(const std::filesystem::path& path, const std::string& cause) {
  std::string text = platform::FormatString(platform::kStrFileFailure, {path.string()});
  if (!cause.empty()) text += "\n" + cause;
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

bool annotation::ReadStyleRecordFile(const std::filesystem::path& path, const std::function<bool(CFile&)>& read) {
  CDiskFile file;
  if (!file.Open(path, CDiskFile::Mode::Read)) {
    ShowStyleFileFailure(path);
    return false;
  }
  // No message here: read has already shown its own, and a second would report the same refusal
  // twice.
  if (!read(file)) return false;
  // Runs after read has succeeded, so one stray byte still turns the result to false with read's
  // target already filled; CSagoma::ReadFile therefore reads into a temporary symbol.
  if (file.BytesLeft() != 0) {
    ShowStyleUnknownFormat();
    return false;
  }
  return true;
}

bool annotation::WriteStyleRecordFile(const std::filesystem::path& path, const std::function<void(CFile&)>& write) {
  CMioMemFile record;
  record.m_bDocumento = 1;  // a file never carries the erase marks of undo records
  write(record);
  // The view borrows record's buffer, so record must stay alive and unchanged until SafeWriteFile
  // returns. The explicit length keeps zero bytes inside the binary record from ending it early.
  const std::string_view bytes(reinterpret_cast<const char*>(record.Data()),
                               static_cast<std::size_t>(record.GetLength()));
  const platform::WriteResult written = platform::SafeWriteFile(path, bytes);
  if (!written) {
    ShowStyleFileFailure(path, written.error);
    return false;
  }
  return true;
}
