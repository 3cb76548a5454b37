// The file objects every binary record is written to and read from: the abstract CFile, the
// growable memory file CMemFile and the disk file CDiskFile. Records take a CFile& so the same
// writer serves a document on disk, a document in memory and an undo snapshot.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown when a disk file cannot be written or sought; reads report short counts instead.
class CFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CFile {
 public:
  enum class SeekFrom { Begin, Current, End };

  virtual ~CFile() = default;
  // Copies up to n bytes; returns how many were read (0 at or past the end).
  virtual std::size_t Read(void* destination, std::size_t n) = 0;
  // Writes all n bytes or throws (CFileException, std::bad_alloc).
  virtual void Write(const void* source, std::size_t n) = 0;
  virtual std::uint64_t GetPosition() const = 0;
  // Returns the new position; a position before the start throws.
  virtual std::uint64_t Seek(std::int64_t offset, SeekFrom from) = 0;
  virtual std::uint64_t GetLength() const = 0;
  // The path shown in messages about this file; empty for a memory file.
  virtual std::string GetFilePath() const { return {}; }
  // True for undo memory files only (see CarriesEraseMarks in MioMemFile.h): asked once per
  // element record, so a virtual call instead of a cast.
  virtual bool HoldsUndoRecords() const { return false; }

  std::uint64_t SeekToBegin() { return Seek(0, SeekFrom::Begin); }
  // Bytes between the position and the end: the bound every length read from the file is checked against.
  std::uint64_t BytesLeft() const {
    const std::uint64_t pos = GetPosition(), len = GetLength();
    return pos < len ? len - pos : 0;
  }
};

// A file in memory that grows in whole steps of its grow size, or a view of a caller's buffer.
// Growing never zero-fills: bytes beyond the file size are undefined until written (a gap left by
// a seek past the end is zeroed when the write after it lands), so a large grow size costs no
// time and no resident memory until it is used.
class CMemFile : public CFile {
 public:
  explicit CMemFile(std::uint32_t growBytes = 1024);
  // Attaches the caller's buffer (file size = size, position 0). The buffer is borrowed and is
  // never written beyond its size: with growBytes 0 a write past it throws std::bad_alloc, with
  // growBytes > 0 the content first moves to a buffer of the file's own.
  CMemFile(std::uint8_t* buffer, std::size_t size, std::uint32_t growBytes);
  ~CMemFile() override;
  CMemFile(const CMemFile&) = delete;
  CMemFile& operator=(const CMemFile&) = delete;

  std::size_t Read(void* destination, std::size_t n) override;
  void Write(const void* source, std::size_t n) override;
  std::uint64_t GetPosition() const override { return position_; }
  std::uint64_t Seek(std::int64_t offset, SeekFrom from) override;
  std::uint64_t GetLength() const override { return fileSize_; }

  // The bytes written so far (file size), still owned by the file.
  const std::uint8_t* Data() const { return data_; }
  std::size_t BufferSize() const { return bufferSize_; }
  std::uint32_t GrowBytes() const { return growBytes_; }
  // Hands out a copy of the content and empties the file.
  std::vector<std::uint8_t> Detach();
  // Empties the file (file size 0, position 0); an attached buffer is released, not freed.
  void Close();

 private:
  void Grow(std::size_t needed);

  void FreeOwned();

  std::uint8_t* owned_ = nullptr;  // from large_buffer::Resize, bufferSize_ bytes: a grow remaps instead of copying
  std::uint8_t* data_ = nullptr;   // owned_ or the attached buffer
  std::size_t bufferSize_ = 0;
  std::size_t fileSize_ = 0;
  std::size_t position_ = 0;
  std::uint32_t growBytes_ = 1024;
  bool attached_ = false;
};

// A file on disk, binary, opened for reading or for writing (created or truncated).
class CDiskFile : public CFile {
 public:
  enum class Mode { Read, Write };
  CDiskFile() = default;
  ~CDiskFile() override;
  CDiskFile(const CDiskFile&) = delete;
  CDiskFile& operator=(const CDiskFile&) = delete;

  bool Open(const std::filesystem::path& path, Mode mode);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  std::size_t Read(void* destination, std::size_t n) override;
  void Write(const void* source, std::size_t n) override;
  std::uint64_t GetPosition() const override;
  std::uint64_t Seek(std::int64_t offset, SeekFrom from) override;
  std::uint64_t GetLength() const override;
  std::string GetFilePath() const override { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};
