// Chunks of the element arena: 2 MiB blocks mapped on alignment, so the chunk of any object cut
// from one is its address rounded down; one bit per possible chunk address tells arena memory from
// heap memory when an object is freed, read without a lock. Freed huge-page chunks are kept for
// the next large read.
#include "drawing/element/ElementArena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "kernel/curves/Curve.h"

namespace {

// A chunk is one huge page, so a large read's chunks can each be backed by one.
constexpr unsigned kChunkShift = 21;
constexpr std::size_t kChunkBytes = std::size_t{1} << kChunkShift;
// Objects larger than this come from the heap: a chunk is meant for many small records.
constexpr std::size_t kLargestCut = 4096;
// Every type cut from a chunk needs at most this alignment (ElementArena::kAlignment).
constexpr std::size_t kCutAlignment = ElementArena::kAlignment;
// A chunk's holds while its arena still cuts from it: far above any number of objects it can
// hold, so frees on other threads never bring it to zero before the arena seals it.
constexpr std::size_t kSealBias = std::size_t{1} << 40;

thread_local ElementArena* currentArena = nullptr;
// Set by CurveRecords: kernel records made on this thread come from currentArena.
thread_local bool curveRecordsInArena = false;

constexpr std::size_t RoundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

// The chunks alive now: one bit per 2 MiB block of the 47-bit user address space (an 8 MiB table,
// mapped untouched, so only the pages covering addresses in use ever become resident), and their
// count. Never unmapped: objects may be freed during exit.
constexpr unsigned kAddressBits = 47;
constexpr std::uintptr_t kChunkSlots = std::uintptr_t{1} << (kAddressBits - kChunkShift);
constexpr std::uintptr_t kSlotsPerWord = 64;

// Mapped with the first chunk; null until then, so frees before any read never touch it.
std::atomic<std::uint64_t*> chunkBits{nullptr};

std::uint64_t* MakeChunkBits() {
  static std::uint64_t* const bits = [] {
    void* table =
        mmap(nullptr, kChunkSlots / 8, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (table == MAP_FAILED) throw std::bad_alloc();
    return static_cast<std::uint64_t*>(table);
  }();
  chunkBits.store(bits, std::memory_order_release);
  return bits;
}

std::atomic<std::size_t> liveChunks{0};

std::atomic_ref<std::uint64_t> ChunkWord(std::uint64_t* bits, std::uintptr_t slot) {
  return std::atomic_ref(bits[slot / kSlotsPerWord]);
}
std::uint64_t ChunkBit(std::uintptr_t slot) { return std::uint64_t{1} << (slot % kSlotsPerWord); }

void MarkChunk(std::uintptr_t base, bool live) {
  const std::uintptr_t slot = base >> kChunkShift;
  if (live) {
    ChunkWord(MakeChunkBits(), slot).fetch_or(ChunkBit(slot), std::memory_order_release);
    liveChunks.fetch_add(1, std::memory_order_relaxed);
  } else {
    ChunkWord(chunkBits.load(std::memory_order_acquire), slot).fetch_and(~ChunkBit(slot), std::memory_order_release);
    liveChunks.fetch_sub(1, std::memory_order_relaxed);
  }
}

bool IsChunk(std::uintptr_t base) {
  const std::uintptr_t slot = base >> kChunkShift;
  std::uint64_t* bits = chunkBits.load(std::memory_order_acquire);
  if (!bits || slot >= kChunkSlots) return false;
  return (ChunkWord(bits, slot).load(std::memory_order_acquire) & ChunkBit(slot)) != 0;
}

std::uintptr_t ChunkBase(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory) & ~(kChunkBytes - 1); }

}  // namespace

// The header at the start of a chunk: how many holds it has (one per object cut from it, plus the
// seal bias while its arena still cuts from it).
struct ElementArena::Chunk {
  explicit Chunk(bool huge) : hugePages(huge) {}
  std::atomic<std::size_t> holders{kSealBias};
  // Mapped to be backed by a huge page: only these are kept for reuse when freed.
  const bool hugePages;
};

namespace {

// Room for the chunk header (its hold count and page kind) before the first object.
constexpr std::size_t kHeaderBytes = 2 * kCutAlignment;

// Freed chunks kept for the next large read (a drawing opened again, reloaded or read from an
// undo step): taking one costs no mapping, no page faults and no zeroing by the system, which
// is most of what a fresh chunk costs. They are handed to the system as lazily freed memory, so
// under memory pressure it takes their pages back instead of swapping them (a page it took
// comes back zeroed, which a chunk never relies on either way). At most this many are kept
// (512 MiB of address space); the rest are unmapped.
constexpr std::size_t kMaxKeptChunks = 256;

// The kept chunks, linked through their first word. Only chunks of huge pages are kept: a read's
// first chunk has small pages so that a small read holds little, and must stay that way.
struct KeptChunk {
  KeptChunk* next;
};
std::mutex keptLock;
KeptChunk* keptChunks = nullptr;
std::size_t keptCount = 0;

// False when the cache is full: the caller unmaps the chunk.
bool KeepChunk(void* memory) {
  {
    const std::lock_guard<std::mutex> lock(keptLock);
    if (keptCount >= kMaxKeptChunks) return false;
    ++keptCount;
  }
  madvise(memory, kChunkBytes, MADV_FREE);
  auto* kept = ::new (memory) KeptChunk{nullptr};
  const std::lock_guard<std::mutex> lock(keptLock);
  kept->next = keptChunks;
  keptChunks = kept;
  return true;
}

// A kept chunk, or null when there is none.
void* TakeKeptChunk() {
  const std::lock_guard<std::mutex> lock(keptLock);
  KeptChunk* kept = keptChunks;
  if (!kept) return nullptr;
  keptChunks = kept->next;
  --keptCount;
  return kept;
}

// hugePages: the read has already filled a chunk, so this one will be filled too and is backed by
// a huge page if the system has one (one fault instead of 512). A read's first chunk keeps small
// pages: a small read that leaves a few objects alive then holds a few pages, not 2 MiB.
void* MapAlignedChunk(bool hugePages) {
  // Twice the size, then the unaligned ends are given back.
  void* raw = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kChunkBytes);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + 2 * kChunkBytes;
  if (end > aligned + kChunkBytes) munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
  void* chunk = reinterpret_cast<void*>(aligned);
  if ((aligned >> kChunkShift) >= kChunkSlots) {
    // Above the table's reach (only mappings asked for there): not usable as a chunk.
    munmap(chunk, kChunkBytes);
    throw std::bad_alloc();
  }
  madvise(chunk, kChunkBytes, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
  return chunk;
}

// The kernel's way to the arena (VessaSetRecordSource): installed with the first scope, before
// anything could have been cut for it.
void* CutCurveRecord(std::size_t bytes) { return curveRecordsInArena ? ElementArena::TryCut(bytes) : nullptr; }
bool IsCutMemory(const void* memory) { return ElementArena::IsCut(memory); }
void FreeCutMemory(void* memory) { ElementArena::Free(memory); }
const VessaRecordSource kArenaRecords{CutCurveRecord, IsCutMemory, FreeCutMemory};

void InstallArenaRecords() {
  static const bool installed = [] {
    VessaSetRecordSource(&kArenaRecords);
    return true;
  }();
  (void)installed;
}

}  // namespace

ElementArena::~ElementArena() { Seal(); }

ElementArena::CurveRecords::CurveRecords(bool on) : previous_(curveRecordsInArena) { curveRecordsInArena = on; }
ElementArena::CurveRecords::~CurveRecords() { curveRecordsInArena = previous_; }

ElementArena::Scope::Scope(ElementArena& arena) : previous_(currentArena) {
  InstallArenaRecords();
  currentArena = &arena;
}
ElementArena::Scope::~Scope() { currentArena = previous_; }

void* ElementArena::Allocate(std::size_t bytes) {
  if (void* cut = TryCut(bytes)) return cut;
  return ::operator new(bytes);
}

void* ElementArena::TryCut(std::size_t bytes) {
  if (!currentArena || bytes > kLargestCut) return nullptr;
  return currentArena->Cut(bytes);
}

void* ElementArena::Cut(std::size_t bytes) {
  bytes = RoundUp(bytes == 0 ? 1 : bytes, kCutAlignment);
  if (!chunk_ || used_ + bytes > kChunkBytes) StartChunk();
  void* cut = reinterpret_cast<unsigned char*>(chunk_) + used_;
  used_ += bytes;
  ++cuts_;
  return cut;
}

void ElementArena::StartChunk() {
  Seal();
  const bool hugePages = chunksStarted_ > 0;
  void* memory = hugePages ? TakeKeptChunk() : nullptr;
  if (!memory) memory = MapAlignedChunk(hugePages);
  ++chunksStarted_;
  static_assert(sizeof(Chunk) <= kHeaderBytes);
  chunk_ = ::new (memory) Chunk(hugePages);
  MarkChunk(reinterpret_cast<std::uintptr_t>(memory), true);
  used_ = kHeaderBytes;
  cuts_ = 0;
}

void ElementArena::Release(Chunk* chunk, std::size_t holds) noexcept {
  if (chunk->holders.fetch_sub(holds, std::memory_order_acq_rel) != holds) return;
  MarkChunk(reinterpret_cast<std::uintptr_t>(chunk), false);
  const bool hugePages = chunk->hugePages;
  chunk->~Chunk();
  if (!hugePages || !KeepChunk(chunk)) munmap(chunk, kChunkBytes);
}

void ElementArena::Seal() {
  if (!chunk_) return;
  Chunk* chunk = chunk_;
  const std::size_t cuts = cuts_;
  chunk_ = nullptr;
  used_ = 0;
  cuts_ = 0;
  // The bias goes and the objects cut stay: the chunk now lives exactly as long as they do.
  Release(chunk, kSealBias - cuts);
}

bool ElementArena::IsCut(const void* memory) noexcept { return memory && IsChunk(ChunkBase(memory)); }

void ElementArena::Free(void* memory) noexcept {
  if (!memory) return;
  if (IsCut(memory))
    Release(reinterpret_cast<Chunk*>(ChunkBase(memory)), 1);
  else
    ::operator delete(memory);
}

std::size_t ElementArena::LiveChunks() { return liveChunks.load(std::memory_order_relaxed); }

std::size_t ElementArena::KeptChunks() {
  const std::lock_guard<std::mutex> lock(keptLock);
  return keptCount;
}

std::size_t ElementArena::KeptBytes() { return KeptChunks() * kChunkBytes; }

std::size_t ElementArena::KeptResidentBytes() {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident(kChunkBytes / page);
  std::size_t pages = 0;
  const std::lock_guard<std::mutex> lock(keptLock);
  for (KeptChunk* kept = keptChunks; kept; kept = kept->next) {
    if (::mincore(kept, kChunkBytes, resident.data()) != 0) return keptCount * kChunkBytes;
    for (unsigned char r : resident) pages += r & 1u;
  }
  return pages * page;
}

void ElementArena::ReleaseKeptChunks() {
  while (void* memory = TakeKeptChunk()) munmap(memory, kChunkBytes);
}
