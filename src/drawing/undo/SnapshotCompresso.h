// CSnapshotCompresso: one serialised snapshot (a part of an undo step, or a document being saved)
// kept in a memory file and shrunk on a worker thread into an in-memory ZIP archive with the one
// entry "a.dat"; reading it back waits for that worker and expands the archive on demand.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "drawing/document/records/MioMemFile.h"

namespace platform {
class IProgress;
}

class CSnapshotCompresso {
 public:
  // Snapshots of this many bytes or fewer are not worth an archive and are never compressed.
  static constexpr std::uint32_t kMinCompressBytes = 1000;

  enum State : std::int32_t { kEmpty = 0, kCreated = 1, kReading = 2, kCompressed = 3 };

  CSnapshotCompresso() = default;
  // Waits for a running compression, then releases the content.
  virtual ~CSnapshotCompresso();
  CSnapshotCompresso(const CSnapshotCompresso&) = delete;
  CSnapshotCompresso& operator=(const CSnapshotCompresso&) = delete;

  // Releases the current content, then an empty memory file (document flag 0) with that grow size
  // for the owner to write into; state 1. Null when memory runs out. The file stays the snapshot's.
  CMioMemFile* Create(std::uint32_t growBytes);
  // The owner's lock (borrowed; it must outlive the snapshot). A compression worker holds it for
  // the whole compression. Without one, the snapshot's own lock is used.
  void SetLock(std::mutex* lock) { ownerLock_ = lock; }

  // The queries below first wait for a running compression, whose worker owns these fields.
  // True when there is something: a compressed copy, a size, or a memory file.
  bool HasData() const;
  // The compressed copy is the content (and it is not empty).
  bool IsCompressed() const;
  State GetState() const {
    Settle();
    return state_;
  }
  std::uint32_t GetCompressedSize() const {
    Settle();
    return compressedSize_;
  }
  std::uint32_t GetUncompressedSize() const {
    Settle();
    return uncompressedSize_;
  }
  // True while a compression worker runs (or is about to); never waits.
  bool IsBusy() const { return busy_.load(std::memory_order_acquire); }

  // When HasData and not IsCompressed: starts a worker thread that takes the owner's lock and runs
  // Compress. Busy is set before the thread starts, so a read that follows at once waits for it.
  // Any later call on the snapshot (read, release, create, destroy) first waits for the worker.
  void StartCompression();
  // Compresses now, on the calling thread, when the content is uncompressed and longer than
  // kMinCompressBytes. A compression that fails leaves the snapshot uncompressed and intact.
  void Compress();

  // The memory file positioned at its start (a compressed snapshot is expanded once and the
  // expanded file kept with the compressed copy); state 2. Null when there is nothing to read,
  // memory runs out, the archive cannot be read back, or the wait hook reported that the
  // application is quitting.
  CMioMemFile* GetForRead();

  // Frees the content and returns to state 0 (the lock binding stays).
  void Release();

  // Writes the snapshot as a ZIP file on disk with the single entry "a.dat" (through a safe write:
  // a failure leaves an old file whole); the snapshot stays readable with the same bytes. False,
  // with the reason in *error when given, when there is nothing to write or the write failed.
  bool WriteZipFile(const std::filesystem::path& path, platform::IProgress* progress, std::string* error = nullptr);

  // Called over and over on the waiting thread while a read waits for a compression (the GUI
  // installs its event pump so the interface stays responsive). Returning false means the
  // application is quitting: the read gives up and returns null. Unset: the reader just blocks.
  using WaitHook = bool (*)();
  static void SetWaitHook(WaitHook hook);
  static WaitHook GetWaitHook();

  // Called on the compression worker while it holds the lock: right before it compresses
  // (compressed false) and right after (true). Lets a caller see the worker's state without
  // guessing at timing. Set it before StartCompression and leave it while a worker runs.
  using WorkerProbe = std::function<void(bool compressed)>;
  void SetWorkerProbe(WorkerProbe probe) { workerProbe_ = std::move(probe); }

 private:
  // Joins a finished or running worker; false when the wait hook asked to quit first.
  bool WaitForWorker();
  // Joins the worker, if any, without the wait hook.
  void Settle() const {
    if (worker_.joinable()) worker_.join();
  }
  void ReleaseContent();
  void CompressLocked();

  std::unique_ptr<CMioMemFile> memFile_;
  State state_ = kEmpty;
  std::atomic<bool> busy_{false};
  bool compressed_ = false;
  bool expanded_ = false;
  std::string compressedData_;  // the whole in-memory ZIP archive
  std::uint32_t compressedSize_ = 0;
  std::uint32_t uncompressedSize_ = 0;
  std::mutex* ownerLock_ = nullptr;
  WorkerProbe workerProbe_;
  std::mutex ownLock_;
  mutable std::thread worker_;
  // Signalled by the worker when it is done, for waits that pump events in between.
  std::mutex doneMutex_;
  std::condition_variable doneSignal_;
};
