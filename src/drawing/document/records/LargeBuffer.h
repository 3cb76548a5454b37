// Memory of the memory file's buffer: small buffers on the heap, large ones mapped from the system
// with a request for huge pages. A large document stream is written once front to back, and with
// 4 KiB pages every page costs a fault on first touch; with 2 MiB pages a stream of 100 MB takes
// fifty faults instead of twenty-five thousand.
#pragma once
#include <cstddef>
#include <cstdint>

namespace large_buffer {

// Buffers of at least this many bytes are mappings; smaller ones come from malloc.
inline constexpr std::size_t kMappedBytes = std::size_t{2} << 20;

// A buffer of newSize bytes (newSize > 0) that starts with the first keep bytes of old, a buffer
// of oldSize bytes from an earlier Resize, or null with oldSize 0; old is given up. Null when the
// memory cannot be had, and then old is untouched. Bytes past keep are undefined.
std::uint8_t* Resize(std::uint8_t* old, std::size_t oldSize, std::size_t newSize, std::size_t keep);

// Frees a buffer of size bytes from Resize; null does nothing. The last mapping freed is kept
// for the next one instead of being unmapped.
void Free(std::uint8_t* buffer, std::size_t size) noexcept;

// The length of the mapping kept for reuse (0 when none is), and how much of it is resident now.
std::size_t KeptBytes();
std::size_t KeptResidentBytes();
// Unmaps the kept mapping.
void ReleaseKept();

}  // namespace large_buffer
