// The backup side shared by CAD and CAM drawings: the guards between backups and editing
// commands, the backup names, and the writer that puts serialised bytes on disk from a worker
// thread. The writer never sees the drawing, only the bytes taken on the owning thread.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

#include "drawing/document/files/DocumentIo.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeFile.h"

namespace fs = std::filesystem;

namespace docio {
namespace {

constexpr auto kGuardPoll = std::chrono::milliseconds(50);
constexpr int kLowestNiceness = 19;  // the niceness of the backup worker thread

}  // namespace

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool DrawingGuards::TryEnter(bool exclusive, bool& counted) {
  std::lock_guard<std::mutex> lock(mutex_);
  const bool available = exclusive ? users_ <= 0 && !exclusive_ : !exclusive_;
  if (!available) {
    if (!counted) ++waiting_;
    counted = true;
    return false;
  }
  if (counted) --waiting_;
  if (exclusive)
    exclusive_ = true;
  else
    ++users_;
  return true;
}

void DrawingGuards::BeginExclusive() {
  bool counted = false;
  while (!TryEnter(true, counted)) std::this_thread::sleep_for(kGuardPoll);
}

bool DrawingGuards::TryBeginExclusive() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (users_ > 0 || exclusive_) return false;
  exclusive_ = true;
  return true;
}

void DrawingGuards::EndExclusive() {
  std::lock_guard<std::mutex> lock(mutex_);
  exclusive_ = false;
}

void DrawingGuards::BeginUse() {
  bool counted = false;
  while (!TryEnter(false, counted)) std::this_thread::sleep_for(kGuardPoll);
}

void DrawingGuards::EndUse() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (users_ > 0) --users_;
}

int DrawingGuards::Users() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return users_;
}

bool DrawingGuards::IsExclusive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return exclusive_;
}

int DrawingGuards::Waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_;
}

BackupState::BackupState() : clock_(&Now), lastTime_(Now()) {}

void BackupState::SetClock(Clock clock) {
  clock_ = clock ? std::move(clock) : Clock(&Now);
  lastTime_.store(clock_());
}

void BackupState::AddChanges(int n) {
  std::lock_guard<std::mutex> lock(changesMutex_);
  changes_ += n;
}

void BackupState::ResetChanges() {
  std::lock_guard<std::mutex> lock(changesMutex_);
  changes_ = 0;
  ++resets_;
}

int BackupState::Changes() const {
  std::lock_guard<std::mutex> lock(changesMutex_);
  return changes_;
}

void BackupState::StampChanges(Job& job) const {
  std::lock_guard<std::mutex> lock(changesMutex_);
  job.changes = changes_;
  job.resets = resets_;
}

BackupState::~BackupState() { Wait(); }

std::optional<BackupState::Names> BackupState::NamesFor(const std::string& documentPath, std::string_view unnamedName,
                                                        std::string_view suffix) {
  fs::path path(documentPath);
  if (documentPath.empty()) {
    // The data folder is made at start-up; a backup does not depend on it having been.
    std::error_code ec;
    fs::create_directories(platform::DataFolderPath(), ec);
    path = platform::DataFolderPath() / std::string(unnamedName);
  }
  // The last "." of the file name: a dot in a folder name is no extension.
  const std::string name = path.filename().string();
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const fs::path stem = path.parent_path() / name.substr(0, dot);
  Names names;
  names.final = stem.string() + std::string(suffix);
  names.temp = stem.string() + std::string(suffix) + ".temp";
  return names;
}

bool BackupState::TryStart() {
  int idle = 0;
  return running_.compare_exchange_strong(idle, 1);
}

void BackupState::Finish() {
  lastTime_.store(ClockNow());
  running_.store(0);
}

namespace {

bool SaveBackupFile(const BackupState::Job& job) {
  bool ok = platform::SafeWriteFile(job.names.temp, job.bytes).ok;
  if (ok) {
    // The rename replaces the old backup in one step, so a failure leaves it whole.
    std::error_code ec;
    fs::rename(job.names.temp, job.names.final, ec);
    ok = !ec;
    if (!ok) fs::remove(job.names.temp, ec);
  }
  return ok;
}

}  // namespace

bool BackupState::Write(Job job) {
  const bool ok = saver_ ? saver_(job) : SaveBackupFile(job);
  // Only the changes these bytes hold are backed up; edits made since still count. A save or a
  // load since the bytes were taken has cleared those changes already: taking them off again
  // would leave a negative count, and an unchanged drawing would be backed up once more.
  if (ok) {
    std::lock_guard<std::mutex> lock(changesMutex_);
    if (resets_ == job.resets) changes_ -= job.changes;
  }
  Finish();
  return ok;
}

void BackupState::WriteInBackground(Job job) {
  std::lock_guard<std::mutex> lock(threadMutex_);
  if (worker_.joinable()) worker_.join();  // a finished earlier worker
  worker_ = std::thread([this, j = std::move(job)]() mutable {
    // The backup runs at the lowest priority: editing never waits for it.
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLowestNiceness);
    Write(std::move(j));
  });
}

void BackupState::Wait() {
  std::lock_guard<std::mutex> lock(threadMutex_);
  if (worker_.joinable()) worker_.join();
}

}  // namespace docio
