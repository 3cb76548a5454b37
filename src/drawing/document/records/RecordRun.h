// Fixed-layout runs of record fields: gathered in the stored little-endian order and written with
// one call, or read with one call and taken apart in the same order. The bytes are exactly those
// the field-by-field writers and readers of MioMemFile.h produce; only the number of calls drops.
#pragma once
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "drawing/document/records/RecordFile.h"

namespace record_run {

// Encodes an unsigned value little-endian at p (byte by byte on a big-endian host).
template <typename U>
inline void Encode(unsigned char* p, U v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof(U));
  } else {
    for (std::size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
  }
}

template <typename U>
inline U Decode(const unsigned char* p) {
  U v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof(U));
  } else {
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  }
  return v;
}

}  // namespace record_run

// Collects fields and writes them when full or at Flush. Nothing is written by the destructor: a
// run abandoned by a throw is lost with the stream it was part of.
class RecordRunWriter {
 public:
  explicit RecordRunWriter(CFile& f) : f_(f) {}
  RecordRunWriter(const RecordRunWriter&) = delete;
  RecordRunWriter& operator=(const RecordRunWriter&) = delete;

  void UInt8(std::uint8_t v) { Put(v); }
  void Int16(std::int16_t v) { Put(static_cast<std::uint16_t>(v)); }
  void Int32(std::int32_t v) { Put(static_cast<std::uint32_t>(v)); }
  void Float(float v) { Put(std::bit_cast<std::uint32_t>(v)); }
  void Double(double v) { Put(std::bit_cast<std::uint64_t>(v)); }
  void UInt32(std::uint32_t v) { Put(v); }
  // Raw bytes in the run when they fit, else written straight after what the run holds.
  void Bytes(const void* source, std::size_t n) {
    if (size_ + n > kBytes) {
      Flush();
      f_.Write(source, n);
      return;
    }
    if (n > 0) std::memcpy(bytes_ + size_, source, n);
    size_ += n;
  }
  void Flush() {
    if (size_ > 0) f_.Write(bytes_, size_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kBytes = 512;
  template <typename U>
  void Put(U v) {
    if (size_ + sizeof(U) > kBytes) Flush();
    record_run::Encode(bytes_ + size_, v);
    size_ += sizeof(U);
  }

  CFile& f_;
  unsigned char bytes_[kBytes];
  std::size_t size_ = 0;
};

// Reads up to kBytes bytes in one call; a run cut short by the end of the file holds what was
// there, and Has tells the caller how far it may take fields (a field-by-field reader would have
// stopped at the same place, with the file at its end either way).
class RecordRunReader {
 public:
  static constexpr std::size_t kBytes = 64;
  RecordRunReader(CFile& f, std::size_t n) : size_(f.Read(bytes_, n < kBytes ? n : kBytes)) {}
  RecordRunReader(const RecordRunReader&) = delete;
  RecordRunReader& operator=(const RecordRunReader&) = delete;

  // True when the next n bytes were read.
  bool Has(std::size_t n) const { return at_ + n <= size_; }
  std::uint8_t UInt8() { return Take<std::uint8_t>(); }
  std::uint16_t UInt16() { return Take<std::uint16_t>(); }
  std::int16_t Int16() { return static_cast<std::int16_t>(Take<std::uint16_t>()); }
  std::int32_t Int32() { return static_cast<std::int32_t>(Take<std::uint32_t>()); }
  float Float() { return std::bit_cast<float>(Take<std::uint32_t>()); }
  double Double() {
    const double v = std::bit_cast<double>(Take<std::uint64_t>());
    if (!std::isfinite(v)) finite_ = false;
    return v;
  }
  // Whether every double taken so far was a finite number.
  bool DoublesFinite() const { return finite_; }

 private:
  // The caller has checked Has(sizeof(U)).
  template <typename U>
  U Take() {
    const U v = record_run::Decode<U>(bytes_ + at_);
    at_ += sizeof(U);
    return v;
  }

  unsigned char bytes_[kBytes];
  std::size_t size_;
  std::size_t at_ = 0;
  bool finite_ = true;
};
