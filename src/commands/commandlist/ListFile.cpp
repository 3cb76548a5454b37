// Bounded reading of the small list files of the command line (see ListFile.h).
#include "commands/commandlist/ListFile.h"

#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"
#include "settings/files/FileExceptionMessage.h"

namespace commandlist {

// Cuts the text of a list file into numbered records for the field reader, and builds the message
// for a file that could not be read. ReadListFile joins the size-limited read with the splitting,
// while callers that already hold the text use SplitListLines directly.
std::vector<ListLine> SplitListLines(const std::string& text) {
  std::vector<ListLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // A carriage return and line feed pair ends one line.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    // For a last line without a line end this passes the text's size, which ends the loop.
    start = end + 1;
    // Counted before the blank test, so reported numbers match the file: "A\r\n\r\nB" gives
    // records 1 and 3.
    ++number;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // The line feed is added even to a last line that had none, so every record ends alike.
    lines.push_back({number, line + "\n"});
  }
  return lines;
}

std::optional<std::vector<ListLine>> ReadListFile(const std::filesystem::path& path, std::string* error) {
  const std::optional<std::string> text = platform::ReadRegularFile(path, platform::kMaxListFileBytes, error);
  if (!text) return std::nullopt;
  return SplitListLines(*text);
}

void ShowListFileFailure(const std::filesystem::path& path, const std::string& reason) {
  std::error_code ec;
  // Looked up again only to choose between the two causes, as the reason text does not tell them
  // apart.
  const bool exists = std::filesystem::exists(path, ec);
  std::string text = app::FileExceptionText(
      path.string(), static_cast<int>(exists ? app::FileFailureCause::Generic : app::FileFailureCause::FileNotFound));
  if (!reason.empty()) text += "\n" + reason;
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

}  // namespace commandlist
