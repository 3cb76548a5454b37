// The memory and disk file objects behind every record reader and writer.
#include "drawing/document/records/RecordFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "drawing/document/records/LargeBuffer.h"

// Implements CFile twice, over a memory buffer and over a C stdio stream. In the memory file,
// reads and writes go through data_, while owned_ is set only for a buffer obtained from
// large_buffer; fileSize_ stays within bufferSize_, but position_ may lie beyond both after a
// seek. Each non-empty write passes through Grow, which can replace the buffer, so a pointer taken
// from Data() must not be kept across writes. Reads report short counts, whereas failed writes and
// seeks throw.
CMemFile::CMemFile(std::uint32_t growBytes) : growBytes_(growBytes) {}

// A null buffer gives an empty, unattached file whatever size says. For a real one owned_ stays
// null, so the destructor does not free the caller's memory.
CMemFile::CMemFile(std::uint8_t* buffer, std::size_t size, std::uint32_t growBytes)
    : data_(buffer),
      bufferSize_(buffer ? size : 0),
      fileSize_(buffer ? size : 0),
      growBytes_(growBytes),
      attached_(buffer != nullptr) {}

CMemFile::~CMemFile() { FreeOwned(); }

void CMemFile::FreeOwned() {
  // An owned buffer is always bufferSize_ bytes long.
  large_buffer::Free(owned_, bufferSize_);
  owned_ = nullptr;
}

void CMemFile::Grow(std::size_t needed) {
  if (needed <= bufferSize_) return;
  // This test also keeps the remainder below from dividing by zero.
  if (growBytes_ == 0) throw std::bad_alloc();  // a read-only attachment cannot grow
  // At least half the buffer again, so a file written in small pieces is not copied once per grow
  // step; always a whole multiple of the grow size.
  std::size_t size = std::max(needed, bufferSize_ + bufferSize_ / 2);
  // With a 1024-byte buffer, a grow size of 1024 and 1025 bytes needed, the size starts as 1536,
  // the remainder is 512, and rounding up gives 2048.
  const std::size_t rest = size % growBytes_;
  if (rest != 0) {
    if (size > std::numeric_limits<std::size_t>::max() - growBytes_) throw std::bad_alloc();
    size += growBytes_ - rest;
  }
  if (attached_) {
    // Members change only once the new buffer exists, so a failed allocation leaves the file still
    // attached with its content intact.
    std::uint8_t* copy = large_buffer::Resize(nullptr, 0, size, 0);
    if (!copy) throw std::bad_alloc();
    if (fileSize_ > 0) std::memcpy(copy, data_, fileSize_);
    owned_ = copy;
    attached_ = false;
  } else {
    std::uint8_t* grown = large_buffer::Resize(owned_, bufferSize_, size, fileSize_);
    if (!grown) throw std::bad_alloc();  // the old buffer and its bytes stay
    owned_ = grown;
  }
  data_ = owned_;
  bufferSize_ = size;
}

std::size_t CMemFile::Read(void* destination, std::size_t n) {
  // The end test must precede the subtraction below, which would wrap to a huge count when the
  // position is past the end.
  if (n == 0 || position_ >= fileSize_) return 0;
  const std::size_t count = std::min(n, fileSize_ - position_);
  std::memcpy(destination, data_ + position_, count);
  position_ += count;
  return count;
}

void CMemFile::Write(const void* source, std::size_t n) {
  if (n == 0) return;
  // Without this test the sum could wrap to a small end, Grow would see enough room, and the copy
  // would land outside the buffer.
  if (position_ > std::numeric_limits<std::size_t>::max() - n) throw std::bad_alloc();
  const std::size_t end = position_ + n;
  Grow(end);
  // A write after a seek past the end leaves zeros in the gap rather than stale bytes.
  if (position_ > fileSize_) std::memset(data_ + fileSize_, 0, position_ - fileSize_);
  std::memcpy(data_ + position_, source, n);
  position_ = end;
  // Overwriting inside the file does not shorten it: 5 bytes written at position 10 of a 100-byte
  // file leave the position at 15 and the size at 100.
  fileSize_ = std::max(fileSize_, position_);
}

// A target past the end is accepted and allocates nothing; the size changes only when a later
// write lands there.
std::uint64_t CMemFile::Seek(std::int64_t offset, SeekFrom from) {
  std::int64_t base = 0;
  if (from == SeekFrom::Current) base = static_cast<std::int64_t>(position_);
  if (from == SeekFrom::End) base = static_cast<std::int64_t>(fileSize_);
  const std::int64_t target = base + offset;
  if (target < 0) throw CFileException("seek before the start of a memory file");
  position_ = static_cast<std::size_t>(target);
  return position_;
}

std::vector<std::uint8_t> CMemFile::Detach() {
  // Copied before Close, so if the vector cannot be allocated the file keeps its content.
  std::vector<std::uint8_t> bytes(data_, data_ + fileSize_);
  Close();
  return bytes;
}

void CMemFile::Close() {
  // Must run before the sizes are cleared, because freeing needs the buffer's length. The grow
  // size is kept, so a file that could grow can be written again.
  if (!attached_) FreeOwned();
  owned_ = nullptr;
  data_ = nullptr;
  bufferSize_ = fileSize_ = position_ = 0;
  attached_ = false;
}

CDiskFile::~CDiskFile() { Close(); }

bool CDiskFile::Open(const std::filesystem::path& path, Mode mode) {
  // Any earlier file is closed first, so a failed open leaves the object closed with an empty
  // path.
  Close();
  file_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
  if (!file_) return false;
  path_ = path.string();
  return true;
}

void CDiskFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
}

std::size_t CDiskFile::Read(void* destination, std::size_t n) {
  if (!file_ || n == 0) return 0;
  return std::fread(destination, 1, n, file_);
}

void CDiskFile::Write(const void* source, std::size_t n) {
  if (n == 0) return;
  // A partial write counts as a failure, though some bytes may already have reached the stream.
  if (!file_ || std::fwrite(source, 1, n, file_) != n) throw CFileException("cannot write to '" + path_ + "'");
}

std::uint64_t CDiskFile::GetPosition() const {
  if (!file_) return 0;
  const long pos = std::ftell(file_);
  return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

std::uint64_t CDiskFile::Seek(std::int64_t offset, SeekFrom from) {
  const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  if (!file_ || std::fseek(file_, static_cast<long>(offset), whence) != 0)
    throw CFileException("cannot seek in '" + path_ + "'");
  return GetPosition();
}

std::uint64_t CDiskFile::GetLength() const {
  if (!file_) return 0;
  // The length is found by seeking to the end, so the position is saved and restored for the next
  // read. BytesLeft calls this, so each length check on a disk file costs two seeks.
  const long pos = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, pos, SEEK_SET);
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}
