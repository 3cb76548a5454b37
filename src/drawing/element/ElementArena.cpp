// Chunks of the element arena: 1 MiB blocks mapped on alignment, so the chunk of any object cut
// from one is its address rounded down; a registry of the live chunks tells arena memory from heap
// memory when an object is freed.
#include "drawing/element/ElementArena.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_set>

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// Objects larger than this come from the heap: a chunk is meant for many small records.
constexpr std::size_t kLargestCut = 4096;
// Every type cut from a chunk needs at most this alignment (ElementArena::kAlignment).
constexpr std::size_t kCutAlignment = ElementArena::kAlignment;

thread_local ElementArena* currentArena = nullptr;

// The chunks alive now, by base address. Never destroyed: objects may be freed during exit.
struct Registry {
  std::mutex mutex;
  std::unordered_set<std::uintptr_t> chunks;
};
Registry& Chunks() {
  static Registry* registry = new Registry();
  return *registry;
}

std::size_t RoundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

}  // namespace

// The header at the start of a chunk: how many holders it has (each object cut from it, and the
// arena while it is still cutting).
struct ElementArena::Chunk {
  std::atomic<std::size_t> holders{1};
};

namespace {

constexpr std::size_t kHeaderBytes = (sizeof(std::atomic<std::size_t>) + kCutAlignment - 1) / kCutAlignment * kCutAlignment;

void* MapAlignedChunk() {
  // Twice the size, then the unaligned ends are given back.
  void* raw = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kChunkBytes);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + 2 * kChunkBytes;
  if (end > aligned + kChunkBytes) munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

ElementArena::~ElementArena() { Seal(); }

ElementArena::Scope::Scope(ElementArena& arena) : previous_(currentArena) { currentArena = &arena; }
ElementArena::Scope::~Scope() { currentArena = previous_; }

void* ElementArena::Allocate(std::size_t bytes) {
  if (currentArena && bytes <= kLargestCut) return currentArena->Cut(bytes);
  return ::operator new(bytes);
}

void* ElementArena::Cut(std::size_t bytes) {
  bytes = RoundUp(bytes == 0 ? 1 : bytes, kCutAlignment);
  if (!chunk_ || used_ + bytes > kChunkBytes) {
    Seal();
    void* memory = MapAlignedChunk();
    {
      Registry& r = Chunks();
      const std::lock_guard<std::mutex> lock(r.mutex);
      r.chunks.insert(reinterpret_cast<std::uintptr_t>(memory));
    }
    chunk_ = ::new (memory) Chunk();
    used_ = kHeaderBytes;
  }
  void* cut = reinterpret_cast<unsigned char*>(chunk_) + used_;
  used_ += bytes;
  chunk_->holders.fetch_add(1, std::memory_order_relaxed);
  return cut;
}

void ElementArena::Release(Chunk* chunk) noexcept {
  if (chunk->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  {
    Registry& r = Chunks();
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.chunks.erase(reinterpret_cast<std::uintptr_t>(chunk));
  }
  chunk->~Chunk();
  munmap(chunk, kChunkBytes);
}

void ElementArena::Seal() {
  if (!chunk_) return;
  Chunk* chunk = chunk_;
  chunk_ = nullptr;
  used_ = 0;
  Release(chunk);
}

void ElementArena::Free(void* memory) noexcept {
  if (!memory) return;
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(memory) & ~(kChunkBytes - 1);
  bool inChunk = false;
  {
    Registry& r = Chunks();
    const std::lock_guard<std::mutex> lock(r.mutex);
    inChunk = r.chunks.count(base) != 0;
  }
  if (inChunk)
    Release(reinterpret_cast<Chunk*>(base));
  else
    ::operator delete(memory);
}

std::size_t ElementArena::LiveChunks() {
  Registry& r = Chunks();
  const std::lock_guard<std::mutex> lock(r.mutex);
  return r.chunks.size();
}
