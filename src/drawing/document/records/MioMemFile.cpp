// Field-by-field little-endian encoding of record values, length-prefixed strings and the
// version gate. Values are encoded byte by byte so the stored form never depends on the host.
#include "drawing/document/records/MioMemFile.h"

#include <bit>
#include <cstring>

#include "platform/messages/Message.h"
#include "platform/strings/Text.h"

// Numbers pass through two templates that work on unsigned integers; signed and floating values
// are turned into the unsigned type of the same width before writing and back after reading.
// Strings are a 32-bit length followed by bytes, and a stored count or length is checked against
// the bytes left before memory is reserved for it. Text adds a Windows-1252 conversion on top of
// the byte strings. Nothing here seeks back, so a failed read can leave the file position past the
// bytes it consumed.
std::unique_ptr<CMemFile> CreateMemFileByClassName(std::string_view className) {
  if (className == "CMioMemFile") return std::make_unique<CMioMemFile>(1024);
  if (className == "CMioMemFile2") return std::make_unique<CMioMemFile2>(1024);
  return nullptr;
}

bool CarriesEraseMarks(const CFile& f) { return f.HoldsUndoRecords(); }

namespace {

template <typename U>
void WriteLittle(CFile& f, U v) {
  unsigned char bytes[sizeof(U)];
  // Lowest byte first: the 32-bit value 0x12345678 is stored as 78 56 34 12.
  for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
  f.Write(bytes, sizeof(U));
}

template <typename U>
bool ReadLittle(CFile& f, U& out) {
  unsigned char bytes[sizeof(U)];
  if (f.Read(bytes, sizeof(U)) != sizeof(U)) return false;
  U v = 0;
  // The inner cast widens the byte to U before the shift; left as an int, it could not be shifted
  // by the 32 to 56 bits a 64-bit value needs.
  for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  out = v;
  return true;
}

}  // namespace

void WriteUInt8(CFile& f, std::uint8_t v) { WriteLittle(f, v); }
void WriteInt8(CFile& f, std::int8_t v) { WriteLittle(f, static_cast<std::uint8_t>(v)); }
void WriteUInt16(CFile& f, std::uint16_t v) { WriteLittle(f, v); }
void WriteInt16(CFile& f, std::int16_t v) { WriteLittle(f, static_cast<std::uint16_t>(v)); }
void WriteUInt32(CFile& f, std::uint32_t v) { WriteLittle(f, v); }
void WriteInt32(CFile& f, std::int32_t v) { WriteLittle(f, static_cast<std::uint32_t>(v)); }
// The bit pattern is stored, not a converted number, so 1.0f (0x3F800000) becomes 00 00 80 3F and
// negative zero keeps its sign.
void WriteFloat(CFile& f, float v) { WriteLittle(f, std::bit_cast<std::uint32_t>(v)); }
void WriteDouble(CFile& f, double v) { WriteLittle(f, std::bit_cast<std::uint64_t>(v)); }

bool ReadUInt8(CFile& f, std::uint8_t& out) { return ReadLittle(f, out); }
bool ReadUInt16(CFile& f, std::uint16_t& out) { return ReadLittle(f, out); }
bool ReadUInt32(CFile& f, std::uint32_t& out) { return ReadLittle(f, out); }

bool ReadInt8(CFile& f, std::int8_t& out) {
  // Read into a local of the unsigned type, so out changes only after a complete read; the other
  // signed and floating readers work the same way.
  std::uint8_t v;
  if (!ReadLittle(f, v)) return false;
  out = static_cast<std::int8_t>(v);
  return true;
}

bool ReadInt16(CFile& f, std::int16_t& out) {
  std::uint16_t v;
  if (!ReadLittle(f, v)) return false;
  out = static_cast<std::int16_t>(v);
  return true;
}

bool ReadInt32(CFile& f, std::int32_t& out) {
  std::uint32_t v;
  if (!ReadLittle(f, v)) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadFloat(CFile& f, float& out) {
  std::uint32_t v;
  if (!ReadLittle(f, v)) return false;
  out = std::bit_cast<float>(v);
  return true;
}

bool ReadDouble(CFile& f, double& out) {
  std::uint64_t v;
  if (!ReadLittle(f, v)) return false;
  out = std::bit_cast<double>(v);
  return true;
}

bool ReadCount(CFile& f, std::int32_t& count, std::size_t itemBytes, std::int32_t maxCount) {
  std::int32_t n;
  if (!ReadInt32(f, n)) return false;
  if (n < 0 || n > maxCount) return false;
  // Multiplied in 64 bits, as 50,000,000 items of 48 bytes would overflow a signed 32-bit product.
  // Ten items of 24 bytes need 240 bytes, so with 239 left the count is refused. The sign test
  // above must come first, because the cast would turn a negative count into a huge one.
  if (static_cast<std::uint64_t>(n) * itemBytes > f.BytesLeft()) return false;
  count = n;
  return true;
}

void WriteByteString(CFile& f, std::string_view bytes) {
  // Checked before the prefix goes out, so a refused string leaves nothing in the file.
  if (bytes.size() > 0xFFFFFFFFu) throw CFileException("string too long for a 32-bit length prefix");
  WriteUInt32(f, static_cast<std::uint32_t>(bytes.size()));
  f.Write(bytes.data(), bytes.size());
}

bool ReadByteString(CFile& f, std::string& out, std::uint32_t maxBytes) {
  std::uint32_t n;
  if (!ReadUInt32(f, n)) return false;
  if (n > maxBytes || n > f.BytesLeft()) return false;
  // Allocated only after the length has passed both bounds, so a damaged prefix cannot ask for
  // gigabytes.
  std::string bytes(n, '\0');
  if (n > 0 && f.Read(bytes.data(), n) != n) return false;
  out = std::move(bytes);
  return true;
}

// The prefix counts converted bytes: an accented letter that takes two bytes in UTF-8 is stored
// with length 1.
void ScriviStringaArchivio(CFile& f, std::string_view text) { WriteByteString(f, platform::Utf8ToCp1252(text)); }

bool LeggiStringaArchivio(CFile& f, std::string& out) {
  std::string bytes;
  if (!ReadByteString(f, bytes)) return false;
  // The stored text ends at its first zero byte, as the original C-string reader saw it.
  const std::size_t zero = bytes.find('\0');
  // Only the text is cut; the file has already moved past the whole string. Seven stored bytes
  // "abc", zero, "xyz" give "abc", and the next field starts after the z.
  if (zero != std::string::npos) bytes.resize(zero);
  out = platform::Cp1252ToUtf8(bytes);
  return true;
}

// A failed read and a stored empty text look the same here; callers that must tell them apart need
// the overload returning bool.
std::string LeggiStringaArchivio(CFile& f) {
  std::string text;
  LeggiStringaArchivio(f, text);
  return text;
}

const char* VersioneRecord() { return "v1.00"; }
const char* VersioneRecord101() { return "v1.01"; }

// The order is textual, not numeric: "v1.01" is newer than "v1.00", but "v1.10" sorts before
// "v1.9".
bool VersionIsNewer(std::string_view stored, std::string_view reference) {
  // char_traits<char> compares as unsigned char, which is the code-page byte order.
  return stored.compare(reference) > 0;
}

bool ReadRecordVersion(CFile& f, std::string_view own, std::string& stored, int messageId) {
  // Compared as stored, in the code page, before any conversion to UTF-8.
  std::string bytes;
  if (!ReadByteString(f, bytes)) return false;
  const std::size_t zero = bytes.find('\0');
  if (zero != std::string::npos) bytes.resize(zero);
  // Filled in before the comparison, so the caller has the stored version even when the record is
  // refused as too new.
  stored = platform::Cp1252ToUtf8(bytes);
  if (VersionIsNewer(bytes, own)) {
    platform::ShowMessage(platform::FormatString(messageId, {f.GetFilePath()}), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  return true;
}
