// The mail sender over the desktop's mail program. Every part of the mail travels as its own
// argument, so a subject or a path with spaces, quotes or shell syntax arrives exactly as given.
#include "drawing/services/MailSender.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "drawing/document/files/FileHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/Spawn.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

using platform::kStrMailFilesSavedIn;
using platform::kStrSendMailFailed;
constexpr const char* kDefaultMailProgram = "xdg-email";

std::mutex g_settingsMutex;
std::string g_mailProgram;
fs::path g_fallbackFolder;

}  // namespace

void SetMailProgram(const std::string& program) {
  std::lock_guard lock(g_settingsMutex);
  g_mailProgram = program;
}

std::string GetMailProgram() {
  std::lock_guard lock(g_settingsMutex);
  return g_mailProgram.empty() ? kDefaultMailProgram : g_mailProgram;
}

void SetMailFallbackFolder(const fs::path& folder) {
  std::lock_guard lock(g_settingsMutex);
  g_fallbackFolder = folder;
}

fs::path GetMailFallbackFolder() {
  {
    std::lock_guard lock(g_settingsMutex);
    if (!g_fallbackFolder.empty()) return g_fallbackFolder;
  }
  return platform::DataFolderPath();
}

int CMapiMail::TakeError() {
  const int e = error_;
  error_ = kNone;
  return e;
}

bool CMapiMail::AddRecipients(const std::string& list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (end > start) recipients_.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

bool CMapiMail::AddAttachment(const std::string& path, const std::string& fileName) {
  attachments_.push_back({path, fileName});
  return true;
}

std::vector<std::string> CMapiMail::MailProgramArguments() const {
  std::vector<std::string> args{"--utf8", "--subject", subject_, "--body", body_};
  for (const Attachment& a : attachments_) {
    args.push_back("--attach");
    args.push_back(a.path);
  }
  // A recipient that begins with '-' would read as an option: "--" ends the options.
  if (!recipients_.empty()) args.push_back("--");
  args.insert(args.end(), recipients_.begin(), recipients_.end());
  return args;
}

bool CMapiMail::SaveAttachments(std::string& folder) const {
  const fs::path target = GetMailFallbackFolder();
  folder = target.string();
  std::error_code ec;
  fs::create_directories(target, ec);
  bool ok = !ec;
  for (const Attachment& a : attachments_) {
    std::string name = a.fileName.empty() ? fs::path(a.path).filename().string() : a.fileName;
    // The shown name is the mail's, not a path: it must stay a name inside the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
      name = fs::path(a.path).filename().string();
    if (name.empty() || name == "." || name == "..") name = "Unnamed";
    const std::string destination = MakeFreeFileName((target / name).string());
    ok = fs::copy_file(a.path, destination, ec) && ok;
  }
  return ok;
}

bool CMapiMail::Send(unsigned flags) {
  (void)flags;  // the mail program always lets the user log on and edit the mail
  const platform::SpawnResult run = platform::SpawnAndWait(GetMailProgram(), MailProgramArguments());
  if (run.Succeeded()) return true;
  error_ = kNoMailSystem;
  std::string text = platform::LoadString(kStrSendMailFailed);
  if (!attachments_.empty()) {
    std::string folder;
    SaveAttachments(folder);
    text += "\n" + platform::FormatString(kStrMailFilesSavedIn, {folder});
  }
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
  return false;
}
