// The warning the program's file readers and writers show for a failed file operation: "Failure on
// <path>" and, on the next line, the text of the cause the file layer reported.
#pragma once
#include <string>

namespace app {
// The causes a file operation reports, in their stored numbering (0 is "no error").
enum class FileFailureCause {
  None = 0,
  Generic = 1,
  FileNotFound = 2,
  BadPath = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidFile = 6,
  RemoveCurrentDir = 7,
  DirectoryFull = 8,
  BadSeek = 9,
  HardIO = 10,
  SharingViolation = 11,
  LockViolation = 12,
  DiskFull = 13,
  EndOfFile = 14,
};
}  // namespace app

namespace app {
// The message text: the path line and the cause's text; nothing follows the line feed for
// cause 0 or a code outside the table.
std::string FileExceptionText(const std::string& path, int cause);
}  // namespace app
// Shows that text as a warning through the message sink. The caller keeps its own error state.
void ShowFileException(const std::string& path, int cause);
