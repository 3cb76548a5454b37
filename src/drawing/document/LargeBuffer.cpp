// Heap or mapped buffers by size (LargeBuffer.h). Whether a buffer is a mapping follows from its
// size alone, so the memory file keeps no extra state; a mapping grows by remapping, without a copy.
#include "drawing/document/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

std::uint8_t* Map(std::size_t size) {
  void* memory = ::mmap(nullptr, MappedLength(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : AskForHugePages(memory, size);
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
    ::munmap(buffer, MappedLength(size));
  else
    std::free(buffer);
}

}  // namespace large_buffer
