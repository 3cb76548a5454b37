// Element memory for container reads: while an ElementArena::Scope is open on a thread, elements,
// their side records, point payloads and the kernel records of their curves made on that thread
// are cut from large chunks of the read's arena instead of one heap block each (no per-block
// header, no allocator search). Each chunk counts the objects cut from it and is returned to the
// system with the last of them, so objects keep being freed one by one, from any thread, in any
// order, without a lock.
#pragma once
#include <cstddef>

class ElementArena {
 public:
  // The alignment of what is cut from a chunk: types allocated through the arena need no more.
  static constexpr std::size_t kAlignment = 8;

  ElementArena() = default;
  // Hands the chunk being filled back: it is freed now if nothing cut from it is still alive.
  ~ElementArena();
  ElementArena(const ElementArena&) = delete;
  ElementArena& operator=(const ElementArena&) = delete;

  // Makes this arena the one the current thread's element allocations come from, for the life of
  // the scope; the scope before it (a read nested inside another) comes back afterwards.
  class Scope {
   public:
    explicit Scope(ElementArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ElementArena* previous_;
  };

  // Lets the kernel cut the records of the curves built on this thread from the open scope's
  // arena, for the life of the guard (the records of a plain curve element being read: a reader
  // that builds temporary curves leaves this off, as their records would stay in the chunk).
  class CurveRecords {
   public:
    explicit CurveRecords(bool on);
    ~CurveRecords();
    CurveRecords(const CurveRecords&) = delete;
    CurveRecords& operator=(const CurveRecords&) = delete;

   private:
    bool previous_;
  };

  // bytes from the open scope's arena, else from the heap (operator new). Never null.
  static void* Allocate(std::size_t bytes);
  // Frees memory from Allocate, whichever way it was given.
  static void Free(void* memory) noexcept;
  // bytes from the open scope's arena; null when no scope is open on this thread or the block is
  // too large to be cut (the caller then takes it from its own allocator).
  static void* TryCut(std::size_t bytes);
  // True when memory was cut from an arena chunk (and so must be given back with Free).
  static bool IsCut(const void* memory) noexcept;
  // Chunks alive in the whole process (being filled or holding live objects): the check that a
  // read and the freeing of its container give every chunk back.
  static std::size_t LiveChunks();
  // Freed chunks kept for the next large read (not counted by LiveChunks), and their size in
  // bytes: address space the system may still count as resident until it needs the pages.
  static std::size_t KeptChunks();
  static std::size_t KeptBytes();
  // How much of the kept chunks is resident now (the system may have taken pages back).
  static std::size_t KeptResidentBytes();
  // Unmaps the kept chunks (memory pressure, or a measure of what one read costs on its own).
  static void ReleaseKeptChunks();

 private:
  struct Chunk;
  void* Cut(std::size_t bytes);
  void StartChunk();
  void Seal();
  // Drops holds on the chunk; the last one unmaps it.
  static void Release(Chunk* chunk, std::size_t holds) noexcept;

  Chunk* chunk_ = nullptr;
  std::size_t used_ = 0;
  // Objects cut from chunk_ so far: counted here and handed to the chunk when it is sealed, so a
  // cut costs no atomic operation.
  std::size_t cuts_ = 0;
  std::size_t chunksStarted_ = 0;
};
