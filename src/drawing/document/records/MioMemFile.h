// The program's memory file (CMioMemFile, with the flag that tells documents from undo records),
// the little-endian field and string writers and readers every record uses, and the version gate
// by which a record family refuses records newer than its reader.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "drawing/document/records/RecordFile.h"
#include "platform/strings/StringTable.h"

class CMioMemFile : public CMemFile {
 public:
  explicit CMioMemFile(std::uint32_t growBytes = 1024) : CMemFile(growBytes) {}
  CMioMemFile(std::uint8_t* buffer, std::size_t size, std::uint32_t growBytes) : CMemFile(buffer, size, growBytes) {}

  bool HoldsUndoRecords() const override { return m_bDocumento == 0; }

  // 0: an undo snapshot or a hand-off to another program; 1: a document or backup. Only the
  // document and backup writers set it, right after construction.
  std::int32_t m_bDocumento = 0;
};

// A memory file of the same kind with nothing added; created by class name only.
class CMioMemFile2 : public CMemFile {
 public:
  explicit CMioMemFile2(std::uint32_t growBytes = 1024) : CMemFile(growBytes) {}
};

// Dynamic creation by registered class name ("CMioMemFile", "CMioMemFile2"), grow size 1024;
// null for any other name.
std::unique_ptr<CMemFile> CreateMemFileByClassName(std::string_view className);

// True when records written to f carry undo-only data (an element's erase mark): f is a
// CMioMemFile whose m_bDocumento is 0. Disk files and document memory files never do.
bool CarriesEraseMarks(const CFile& f);

// Sane upper bounds for what a record may declare, on top of the bytes that remain in the file.
inline constexpr std::uint32_t kMaxRecordStringBytes = 64u << 20;  // 64 MiB
inline constexpr std::int32_t kMaxRecordCount = 50'000'000;

// Little-endian field writers; they throw what the file throws.
void WriteUInt8(CFile& f, std::uint8_t v);
void WriteInt8(CFile& f, std::int8_t v);
void WriteUInt16(CFile& f, std::uint16_t v);
void WriteInt16(CFile& f, std::int16_t v);
void WriteUInt32(CFile& f, std::uint32_t v);
void WriteInt32(CFile& f, std::int32_t v);
void WriteFloat(CFile& f, float v);    // IEEE-754 binary32
void WriteDouble(CFile& f, double v);  // IEEE-754 binary64

// Little-endian field readers: false on a short read, and then out is left as it was.
bool ReadUInt8(CFile& f, std::uint8_t& out);
bool ReadInt8(CFile& f, std::int8_t& out);
bool ReadUInt16(CFile& f, std::uint16_t& out);
bool ReadInt16(CFile& f, std::int16_t& out);
bool ReadUInt32(CFile& f, std::uint32_t& out);
bool ReadInt32(CFile& f, std::int32_t& out);
bool ReadFloat(CFile& f, float& out);
bool ReadDouble(CFile& f, double& out);

// Reads a signed 32-bit count of items of itemBytes bytes each and accepts it only when it is
// 0..maxCount and that many items fit in the bytes left: a record can never make its reader loop
// or allocate beyond the data it actually holds.
bool ReadCount(CFile& f, std::int32_t& count, std::size_t itemBytes, std::int32_t maxCount = kMaxRecordCount);

// Length-prefixed byte string: unsigned 32-bit length, then the bytes, no terminating zero.
void WriteByteString(CFile& f, std::string_view bytes);
// False when the prefix is short, the length exceeds maxBytes or the bytes left, or the bytes
// come back short; out is then left as it was.
bool ReadByteString(CFile& f, std::string& out, std::uint32_t maxBytes = kMaxRecordStringBytes);

// Text as a length-prefixed string in Windows-1252 (UTF-8 in memory; unmappable characters
// become '?').
void ScriviStringaArchivio(CFile& f, std::string_view text);
// Reads a length-prefixed Windows-1252 string; the text ends at its first zero byte. False, out
// unchanged, on a missing or short string or a length the file cannot hold.
bool LeggiStringaArchivio(CFile& f, std::string& out);
// The same, with "" for a string that cannot be read.
std::string LeggiStringaArchivio(CFile& f);

// Version texts: "v1.00" for most records, "v1.01" for the families that added fields.
const char* VersioneRecord();
const char* VersioneRecord101();

// Byte-wise comparison in the code page: true when stored is newer than reference (a higher
// byte at the first difference, or a longer text that begins with the other).
bool VersionIsNewer(std::string_view stored, std::string_view reference);

// The version gate: reads the stored version text into stored. When it is newer than own, shows
// message messageId (the file's path in '%s') with the error icon and returns false; a version
// text that cannot be read also returns false (without a message: the caller reports the
// damaged file). True: read the fields, and the later ones only when VersionIsNewer(stored, ...).
bool ReadRecordVersion(CFile& f, std::string_view own, std::string& stored,
                       int messageId = platform::kStrNewerFormatVersion);
