// Heap or mapped buffers by size (LargeBuffer.h). Whether a buffer is a mapping follows from its
// size alone, so the memory file keeps no extra state; a mapping grows by remapping, without a copy.
// The last freed mapping is kept for the next one.
#include "drawing/document/records/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace large_buffer {

namespace {

bool IsMapped(std::size_t size) { return size >= kMappedBytes; }

// Mappings are whole pages long.
std::size_t MappedLength(std::size_t size) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (size + page - 1) / page * page;
}

// Huge pages are only a request: without them the mapping works with small pages.
std::uint8_t* AskForHugePages(void* memory, std::size_t size) {
  ::madvise(memory, MappedLength(size), MADV_HUGEPAGE);
  return static_cast<std::uint8_t*>(memory);
}

// The mapping of the last large buffer freed, kept for the next one: a document saved again, an
// undo snapshot or a backup of the same size finds its pages already there, with no fault and no
// zeroing by the system. Its pages are lazily freed, so under memory pressure the system takes
// them back instead of swapping them. Mappings longer than this are unmapped at once.
constexpr std::size_t kLongestKept = std::size_t{1} << 30;

std::mutex keptLock;
std::uint8_t* kept = nullptr;
std::size_t keptLength = 0;

// The kept mapping as one of length bytes (shrunk or grown by remapping), or null when none is
// kept or it cannot be remapped (it is then unmapped).
std::uint8_t* TakeKept(std::size_t length) {
  std::uint8_t* memory;
  std::size_t had;
  {
    const std::lock_guard<std::mutex> lock(keptLock);
    memory = kept;
    had = keptLength;
    kept = nullptr;
    keptLength = 0;
  }
  if (!memory || had == length) return memory;
  void* moved = ::mremap(memory, had, length, MREMAP_MAYMOVE);
  if (moved != MAP_FAILED) return static_cast<std::uint8_t*>(moved);
  ::munmap(memory, had);
  return nullptr;
}

std::uint8_t* Map(std::size_t size) {
  if (std::uint8_t* reused = TakeKept(MappedLength(size))) return AskForHugePages(reused, size);
  void* memory = ::mmap(nullptr, MappedLength(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : AskForHugePages(memory, size);
}

// Keeps the mapping in place of the one kept before, which is unmapped.
void Unmap(std::uint8_t* buffer, std::size_t length) noexcept {
  if (length > kLongestKept) {
    ::munmap(buffer, length);
    return;
  }
  ::madvise(buffer, length, MADV_FREE);
  std::uint8_t* older;
  std::size_t olderLength;
  {
    const std::lock_guard<std::mutex> lock(keptLock);
    older = kept;
    olderLength = keptLength;
    kept = buffer;
    keptLength = length;
  }
  if (older) ::munmap(older, olderLength);
}

std::uint8_t* Allocate(std::size_t size) {
  return IsMapped(size) ? Map(size) : static_cast<std::uint8_t*>(std::malloc(size));
}

}  // namespace

std::uint8_t* Resize(std::uint8_t* old, std::size_t oldSize, std::size_t newSize, std::size_t keep) {
  if (!old) return Allocate(newSize);
  if (!IsMapped(oldSize) && !IsMapped(newSize)) return static_cast<std::uint8_t*>(std::realloc(old, newSize));
  if (IsMapped(oldSize) && IsMapped(newSize)) {
    void* moved = ::mremap(old, MappedLength(oldSize), MappedLength(newSize), MREMAP_MAYMOVE);
    return moved == MAP_FAILED ? nullptr : AskForHugePages(moved, newSize);
  }
  // From the heap to a mapping or back: a new buffer and one copy.
  std::uint8_t* fresh = Allocate(newSize);
  if (!fresh) return nullptr;
  const std::size_t kept = std::min({keep, oldSize, newSize});
  if (kept > 0) std::memcpy(fresh, old, kept);
  Free(old, oldSize);
  return fresh;
}

void Free(std::uint8_t* buffer, std::size_t size) noexcept {
  if (!buffer) return;
  if (IsMapped(size))
    Unmap(buffer, MappedLength(size));
  else
    std::free(buffer);
}

std::size_t KeptResidentBytes() {
  const std::lock_guard<std::mutex> lock(keptLock);
  if (!kept) return 0;
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident(keptLength / page);
  if (::mincore(kept, keptLength, resident.data()) != 0) return keptLength;
  std::size_t pages = 0;
  for (unsigned char r : resident) pages += r & 1u;
  return pages * page;
}

std::size_t KeptBytes() {
  const std::lock_guard<std::mutex> lock(keptLock);
  return keptLength;
}

void ReleaseKept() {
  const std::lock_guard<std::mutex> lock(keptLock);
  if (kept) ::munmap(kept, keptLength);
  kept = nullptr;
  keptLength = 0;
}

}  // namespace large_buffer
