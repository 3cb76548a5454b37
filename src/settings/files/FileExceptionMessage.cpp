// "Failure on <path>" with the cause's text, shown with the warning icon.
#include "settings/files/FileExceptionMessage.h"

#include <array>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace app;

namespace {

// String ids by cause code; 0 where nothing is appended.
constexpr std::array<int, static_cast<int>(FileFailureCause::EndOfFile) + 1> kCauseText = {
    0,
    platform::kStrUnhandledError,
    platform::kStrFileNotFound,
    platform::kStrFileCauseBadPath,
    platform::kStrFileCauseTooManyOpenFiles,
    platform::kStrFileCauseAccessDenied,
    platform::kStrFileCauseInvalidFile,
    platform::kStrFileCauseRemoveCurrentDir,
    platform::kStrFileCauseDirectoryFull,
    platform::kStrFileCauseBadSeek,
    platform::kStrFileCauseHardIO,
    platform::kStrFileCauseSharingViolation,
    platform::kStrFileCauseLockViolation,
    platform::kStrFileCauseDiskFull,
    platform::kStrFileCauseEndOfFile,
};

}  // namespace

std::string app::FileExceptionText(const std::string& path, int cause) {
  // The path line always ends with a line feed, also when no cause follows it.
  std::string text = platform::FormatString(platform::kStrFileFailure, {path}) + "\n";
  if (cause > 0 && cause < static_cast<int>(kCauseText.size())) text += platform::LoadString(kCauseText[cause]);
  return text;
}

void ShowFileException(const std::string& path, int cause) {
  platform::ShowMessage(FileExceptionText(path, cause), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}
