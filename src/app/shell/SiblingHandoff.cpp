// Per-user shared-memory objects for the sibling programs and the starts that go with them. An
// object is always created exclusively (a name someone else holds is never reused or written)
// and readable and writable by this user only.
#include "app/shell/SiblingHandoff.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>

#include "drawing/services/Services.h"
#include "platform/messages/Message.h"
#include "platform/files/Spawn.h"
#include "platform/strings/StringTable.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr const char* kExecutableKey = "ExeFileName";
// The editions of the sibling CAD program, in the order their entries are looked up.
constexpr const char* kSiblingEntries[] = {
    "Software\\KorvelTeam software\\Tessiro\\Installazione",
    "Software\\KorvelTeam software\\Merovan\\Installazione",
    "Software\\KorvelTeam software\\Orlundo\\Installazione",
};

enum class CreateResult { Created, NameTaken, Failed };

// Creates name with bytes as its whole content. On NameTaken and Failed nothing is left behind
// that this call made.
CreateResult CreateObject(const std::string& name, const std::vector<unsigned char>& bytes) {
  const int fd = shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR, kOwnerOnly);
  if (fd < 0) return errno == EEXIST ? CreateResult::NameTaken : CreateResult::Failed;
  bool ok = ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  if (ok && !bytes.empty()) {
    void* view = mmap(nullptr, bytes.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ok = view != MAP_FAILED;
    if (ok) {
      std::memcpy(view, bytes.data(), bytes.size());
      munmap(view, bytes.size());
    }
  }
  close(fd);
  if (!ok) {
    shm_unlink(name.c_str());
    return CreateResult::Failed;
  }
  return CreateResult::Created;
}

void ShowError(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

void ShowError(int id, const std::string& arg) {
  platform::ShowMessage(platform::FormatString(id, {arg}), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

}  // namespace

std::string app::SharedMemoryName(std::string_view base, uid_t user) {
  return "/" + std::string(base) + "." + std::to_string(user);
}

app::MappingKeeper::MappingKeeper(Clock now) : now_(std::move(now)) {}

app::MappingKeeper::~MappingKeeper() { CloseAll(); }

void app::MappingKeeper::Keep(std::string name) {
  kept_.push_back(std::move(name));
  deadline_ = now_() + kKeepMappingFor;
  if (onCountdown) onCountdown(kKeepMappingFor);
}

void app::MappingKeeper::CloseAll() {
  for (const std::string& name : kept_) shm_unlink(name.c_str());
  kept_.clear();
  deadline_.reset();
}

bool app::MappingKeeper::CloseIfDue() {
  if (!deadline_ || now_() < *deadline_) return false;
  CloseAll();
  return true;
}

bool app::HandOffBlock(MappingKeeper& keeper, const std::vector<char>& data, const std::string& name,
                       const fs::path& executable) {
  keeper.CloseAll();
  const std::size_t total = data.size() + kBlockPrefixBytes;
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    ShowError(platform::kStrViewerSystemProblem);
    return false;
  }
  std::vector<unsigned char> bytes(total);
  for (std::size_t i = 0; i < kBlockPrefixBytes; ++i) bytes[i] = static_cast<unsigned char>((total >> (8 * i)) & 0xFF);
  // An empty block may have no data pointer, which memcpy must not be given.
  if (!data.empty()) std::memcpy(bytes.data() + kBlockPrefixBytes, data.data(), data.size());
  switch (CreateObject(name, bytes)) {
    case CreateResult::NameTaken:
      ShowError(platform::kStrViewerMappingBusy);
      return false;
    case CreateResult::Failed:
      ShowError(platform::kStrViewerSystemProblem);
      return false;
    case CreateResult::Created:
      break;
  }
  const platform::SpawnResult started = platform::SpawnDetached(executable, {});
  if (!started.started) ShowError(platform::kStrRunFileFailed, executable.string());
  keeper.Keep(name);  // the receiver may still be on its way even when this start failed
  return started.started;
}

bool app::WriteOpenRequest(MappingKeeper& keeper, const std::string& name, const std::string& path) {
  keeper.CloseAll();
  std::vector<unsigned char> bytes(path.begin(), path.end());
  bytes.push_back('\0');
  if (CreateObject(name, bytes) != CreateResult::Created) return false;
  keeper.Keep(name);
  return true;
}

bool app::SiblingCad::Find(IIniFile& registry) {
  executable.clear();
  for (const char* entry : kSiblingEntries) {
    const std::string value = registry.GetString(entry, kExecutableKey, "");
    if (!value.empty()) {
      executable = value;
      return true;
    }
  }
  return false;
}

SiblingLaunch app::SiblingLaunchFor(const SiblingCad& cad, const fs::path& file, const fs::path& desktopOpener) {
  for (const fs::path& program : {cad.executable, desktopOpener}) {
    if (program.is_absolute() && !platform::FindExecutable(program.string()).empty()) {
      return {program, {file.string()}};
    }
  }
  return {};
}

bool OpenInSiblingCad(const SiblingCad& cad, const fs::path& file, const fs::path& desktopOpener) {
  const SiblingLaunch launch = SiblingLaunchFor(cad, file, desktopOpener);
  if (launch.program.empty()) {
    ShowError(platform::kStrSiblingCadNotInstalled, file.string());
    return false;
  }
  if (!platform::SpawnDetached(launch.program, launch.args).started) {
    ShowError(platform::kStrRunFileFailed, launch.program.string());
    return false;
  }
  return true;
}
