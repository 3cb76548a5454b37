// Per-user shared-memory objects of the open request. An object is always created exclusively (a
// name someone else holds is never reused or written) and readable and writable by this user only.
#include "app/shell/SiblingHandoff.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace app;

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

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

bool app::WriteOpenRequest(MappingKeeper& keeper, const std::string& name, const std::string& path) {
  keeper.CloseAll();
  std::vector<unsigned char> bytes(path.begin(), path.end());
  bytes.push_back('\0');
  if (CreateObject(name, bytes) != CreateResult::Created) return false;
  keeper.Keep(name);
  return true;
}
