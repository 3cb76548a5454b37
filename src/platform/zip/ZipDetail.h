// Internal to the ZIP layer (Zip*.cpp): minizip's file callbacks over a memory buffer, and the
// progress meter that turns "more than 200000 bytes, every 1/30 of the data" into Step calls.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <minizip/ioapi.h>

#include "platform/messages/Progress.h"
#include "platform/zip/Zip.h"

namespace platform::zipdetail {

// A memory "file" for minizip. Reading: `readData`/`readSize` (not owned). Writing: `out`, which
// minizip may also seek back into (it patches local headers after each entry).
struct MemoryFile {
  const char* readData = nullptr;
  std::size_t readSize = 0;
  std::string* out = nullptr;
  std::uint64_t pos = 0;
  bool failed = false;  // a write could not be done (no buffer, out of memory)
};

// Callbacks whose opaque pointer is `file`; it must outlive the minizip handle.
zlib_filefunc64_def MemoryFileFunctions(MemoryFile* file);

// Reports `done` out of `total` bytes to a progress object only when the job is large enough,
// at most once per 1/kZipProgressSteps of it (and once at the start and at the end).
class ProgressMeter {
 public:
  ProgressMeter(IProgress* progress, std::uint64_t total)
      : progress_(total > kZipProgressThreshold ? progress : nullptr),
        total_(total),
        stride_(std::max<std::uint64_t>(1, (total + kZipProgressSteps - 1) / kZipProgressSteps)),
        next_(stride_) {}

  bool Active() const { return progress_ != nullptr; }

  // The largest piece to hand the compressor at once, so a report can fall between pieces.
  std::size_t ChunkLimit() const {
    constexpr std::uint64_t kMaxChunk = 1u << 20;  // bytes
    return static_cast<std::size_t>(progress_ ? std::min(stride_, kMaxChunk) : kMaxChunk);
  }

  // False when the user asked to stop.
  bool Start() { return !progress_ || progress_->Step(0, total_); }

  bool Advance(std::uint64_t bytes) {
    if (bytes == 0) return true;
    done_ += bytes;
    if (!progress_ || (done_ < next_ && done_ < total_)) return true;
    while (next_ <= done_) next_ += stride_;
    return progress_->Step(std::min(done_, total_), total_);
  }

 private:
  IProgress* progress_;
  std::uint64_t total_;
  std::uint64_t stride_;
  std::uint64_t next_;
  std::uint64_t done_ = 0;
};

}  // namespace platform::zipdetail
