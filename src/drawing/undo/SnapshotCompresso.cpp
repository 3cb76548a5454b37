// CSnapshotCompresso: compression into a one-entry in-memory ZIP archive on a worker thread, and
// expansion on read. Every call from the owning thread first joins the worker, so the worker's
// writes to the snapshot happen-before anything the owner reads: no field is shared while it runs.
#include "drawing/undo/SnapshotCompresso.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <string_view>

#include "platform/files/SafeFile.h"
#include "platform/zip/Zip.h"

namespace {
std::atomic<CSnapshotCompresso::WaitHook> g_waitHook{nullptr};
}

void CSnapshotCompresso::SetWaitHook(WaitHook hook) { g_waitHook.store(hook); }
CSnapshotCompresso::WaitHook CSnapshotCompresso::GetWaitHook() { return g_waitHook.load(); }

CSnapshotCompresso::~CSnapshotCompresso() {
  // No quitting here: the worker uses this object and must end before it goes.
  if (worker_.joinable()) worker_.join();
  ReleaseContent();
}

bool CSnapshotCompresso::WaitForWorker() {
  if (!worker_.joinable()) return true;
  if (WaitHook hook = g_waitHook.load()) {
    while (busy_.load(std::memory_order_acquire)) {
      if (!hook()) return false;
      std::unique_lock<std::mutex> lock(doneMutex_);
      doneSignal_.wait_for(lock, std::chrono::milliseconds(10),
                           [this] { return !busy_.load(std::memory_order_acquire); });
    }
  }
  worker_.join();
  return true;
}

CMioMemFile* CSnapshotCompresso::Create(std::uint32_t growBytes) {
  WaitForWorker();
  if (worker_.joinable()) worker_.join();
  ReleaseContent();
  state_ = kCreated;
  try {
    memFile_ = std::make_unique<CMioMemFile>(growBytes);
  } catch (const std::bad_alloc&) {
    memFile_.reset();
    return nullptr;
  }
  memFile_->m_bDocumento = 0;
  return memFile_.get();
}

bool CSnapshotCompresso::HasData() const {
  Settle();
  return compressedSize_ != 0 || uncompressedSize_ != 0 || memFile_ != nullptr;
}

bool CSnapshotCompresso::IsCompressed() const {
  Settle();
  return compressed_ && uncompressedSize_ != 0;
}

void CSnapshotCompresso::StartCompression() {
  // A second start while one runs would race with it; the first one does the work.
  if (worker_.joinable()) {
    if (busy_.load(std::memory_order_acquire)) return;
    worker_.join();
  }
  if (!HasData() || IsCompressed()) return;
  busy_.store(true, std::memory_order_release);
  try {
    worker_ = std::thread([this] {
      {
        std::mutex& lock = ownerLock_ ? *ownerLock_ : ownLock_;
        std::lock_guard<std::mutex> hold(lock);
        if (workerProbe_) workerProbe_(false);
        CompressLocked();
        if (workerProbe_) workerProbe_(true);
      }
      {
        std::lock_guard<std::mutex> signal(doneMutex_);
        busy_.store(false, std::memory_order_release);
      }
      doneSignal_.notify_all();
    });
  } catch (const std::system_error&) {
    // No thread to be had: compress here instead.
    CompressLocked();
    busy_.store(false, std::memory_order_release);
  }
}

void CSnapshotCompresso::Compress() {
  if (worker_.joinable()) worker_.join();
  busy_.store(true, std::memory_order_release);
  CompressLocked();
  busy_.store(false, std::memory_order_release);
}

void CSnapshotCompresso::CompressLocked() {
  if (compressed_ || !memFile_ || memFile_->GetLength() == 0) return;
  const std::uint64_t length = memFile_->GetLength();
  if (length > 0xFFFFFFFFu) return;  // the sizes are 32-bit: such a snapshot stays as it is
  uncompressedSize_ = static_cast<std::uint32_t>(length);
  if (uncompressedSize_ <= kMinCompressBytes) return;
  std::optional<std::string> archive;
  try {
    const std::string_view bytes(reinterpret_cast<const char*>(memFile_->Data()), uncompressedSize_);
    archive = platform::ZipOneEntry(platform::kOneEntryName, bytes);
  } catch (const std::bad_alloc&) {
    archive.reset();
  }
  // A failed compression leaves the snapshot uncompressed with its data.
  if (!archive || archive->size() > 0xFFFFFFFFu) return;
  memFile_.reset();
  compressedData_ = std::move(*archive);
  compressedSize_ = static_cast<std::uint32_t>(compressedData_.size());
  state_ = kCompressed;
  expanded_ = false;
  compressed_ = true;
}

CMioMemFile* CSnapshotCompresso::GetForRead() {
  if (!WaitForWorker()) return nullptr;
  state_ = kReading;
  if (compressed_ && !expanded_) {
    if (compressedData_.empty()) return memFile_.get();
    // The archive's own size claims are checked against the size recorded at compression.
    std::optional<std::string> bytes =
        platform::UnzipOneEntry(compressedData_, platform::kOneEntryName, uncompressedSize_);
    if (!bytes || bytes->size() != uncompressedSize_) return nullptr;
    try {
      // One growth step the size of the snapshot: the whole content in one allocation.
      auto file = std::make_unique<CMioMemFile>(std::max<std::uint32_t>(uncompressedSize_, 1024));
      file->Write(bytes->data(), bytes->size());
      file->SeekToBegin();
      memFile_ = std::move(file);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    expanded_ = true;
    return memFile_.get();
  }
  if (memFile_) memFile_->SeekToBegin();
  return memFile_.get();
}

void CSnapshotCompresso::Release() {
  WaitForWorker();
  if (worker_.joinable()) worker_.join();
  ReleaseContent();
}

void CSnapshotCompresso::ReleaseContent() {
  memFile_.reset();
  compressedData_.clear();
  compressedData_.shrink_to_fit();
  state_ = kEmpty;
  busy_.store(false, std::memory_order_release);
  compressed_ = false;
  expanded_ = false;
  compressedSize_ = 0;
  uncompressedSize_ = 0;
}

bool CSnapshotCompresso::WriteZipFile(const std::filesystem::path& path, platform::IProgress* progress,
                                      std::string* error) {
  if (worker_.joinable()) worker_.join();
  busy_.store(true, std::memory_order_release);
  platform::ZipStatus status;
  if (compressed_ && !compressedData_.empty()) {
    // The compressed copy already is the one-entry archive.
    const platform::WriteResult written = platform::SafeWriteFile(path, compressedData_);
    status.ok = written.ok;
    status.error = written.error;
  } else if (memFile_ && memFile_->GetLength() > 0) {
    const std::string_view bytes(reinterpret_cast<const char*>(memFile_->Data()),
                                 static_cast<std::size_t>(memFile_->GetLength()));
    status = platform::ZipOneEntryToFile(path, platform::kOneEntryName, bytes, progress);
  } else {
    status.error = "Nothing to write.";
  }
  busy_.store(false, std::memory_order_release);
  if (!status.ok && error) *error = status.error;
  return status.ok;
}
