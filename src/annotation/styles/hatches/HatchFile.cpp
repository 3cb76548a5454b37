// The hatch records: a line family, a symbol grid, their array records and the pattern, in a
// drawing stream (with name) or alone in a ".hst" file (without). Every reader fills a copy and
// hands it over only when the whole record was read.
#include <cmath>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/document/records/RecordFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

// The least bytes a record of each kind takes, so that a count the bytes left cannot hold is
// refused before anything is allocated: version texts and names may be empty, numbers may not.
constexpr std::size_t kMinLinetypeBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4 + 4 + 4;
constexpr std::size_t kMinLineFamilyBytes = 4 + kMinLinetypeBytes + 2 + 2 + 5 * 8;
constexpr std::size_t kMinSymbolBytes = 4 + 4;
constexpr std::size_t kMinSymbolGridBytes = 4 + kMinSymbolBytes + 2 + 2 + 8 * 8;

// Reads doubles that must be finite: a NaN spacing or scale would make the region fill loop.
bool ReadFinite(CFile& f, std::initializer_list<double*> values) {
  for (double* v : values)
    if (!ReadDouble(f, *v) || !std::isfinite(*v)) return false;
  return true;
}

template <typename Record>
void WriteArray(CFile& f, const std::vector<Record>& records) {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, static_cast<std::int32_t>(records.size()));
  for (const Record& r : records) r.Write(f);
}

// All or nothing: the array is replaced only when every record was read.
template <typename Record>
bool ReadArray(CFile& f, std::vector<Record>& records, std::size_t minRecordBytes) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, minRecordBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  std::vector<Record> read(static_cast<std::size_t>(count));
  for (Record& r : read)
    if (!r.Read(f)) return false;
  records = std::move(read);
  return true;
}

}  // namespace

std::string annotation::HatchFileExtension() { return ".hst"; }

void annotation::HatchLineFamily::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  linetype.Write(f, true);
  WriteInt16(f, colour);
  WriteInt16(f, lineweight);
  for (const double v : {angle, shift, spacing, originX, originY}) WriteDouble(f, v);
}

bool annotation::HatchLineFamily::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  HatchLineFamily read;
  if (!read.linetype.Read(f, true)) return false;
  if (!ReadInt16(f, read.colour) || !ReadInt16(f, read.lineweight) ||
      !ReadFinite(f, {&read.angle, &read.shift, &read.spacing, &read.originX, &read.originY})) {
    ShowStyleUnknownFormat();
    return false;
  }
  *this = std::move(read);
  return true;
}

void annotation::HatchSymbolGrid::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  symbol.Write(f, true);
  WriteInt16(f, colour);
  WriteInt16(f, lineweight);
  for (const double v : {symbolRotation, symbolScale, rowAngle, skew, columnSpacing, rowSpacing, originX, originY})
    WriteDouble(f, v);
}

bool annotation::HatchSymbolGrid::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  HatchSymbolGrid read;
  if (!read.symbol.Read(f, true)) return false;
  if (!ReadInt16(f, read.colour) || !ReadInt16(f, read.lineweight) ||
      !ReadFinite(f, {&read.symbolRotation, &read.symbolScale, &read.rowAngle, &read.skew, &read.columnSpacing,
                      &read.rowSpacing, &read.originX, &read.originY})) {
    ShowStyleUnknownFormat();
    return false;
  }
  *this = std::move(read);
  return true;
}

void annotation::HatchStyle::Write(CFile& f, bool withName) const {
  ScriviStringaArchivio(f, VersioneRecord());
  if (withName) ScriviStringaArchivio(f, name);
  ScriviStringaArchivio(f, description);
  ScriviStringaArchivio(f, family);
  WriteDouble(f, scale);
  WriteDouble(f, angle);
  WriteInt32(f, floodFill);
  WriteInt16(f, fillColour);
  WriteUInt8(f, fillTransparency);
  WriteArray(f, lines);
  WriteArray(f, symbols);
}

bool annotation::HatchStyle::Read(CFile& f, bool withName) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  HatchStyle read;
  read.name = name;
  if ((withName && !LeggiStringaArchivio(f, read.name)) || !LeggiStringaArchivio(f, read.description) ||
      !LeggiStringaArchivio(f, read.family) || !ReadFinite(f, {&read.scale, &read.angle}) ||
      !ReadInt32(f, read.floodFill) || !ReadInt16(f, read.fillColour) || !ReadUInt8(f, read.fillTransparency)) {
    ShowStyleUnknownFormat();
    return false;
  }
  if (!ReadArray(f, read.lines, kMinLineFamilyBytes) || !ReadArray(f, read.symbols, kMinSymbolGridBytes)) return false;
  *this = std::move(read);
  return true;
}

bool annotation::HatchStyle::ReadFile(const std::filesystem::path& path) {
  HatchStyle read;
  read.name = path.stem().string();
  if (!ReadStyleRecordFile(path, [&](CFile& file) { return read.Read(file, false); })) return false;
  *this = std::move(read);
  return true;
}

bool annotation::HatchStyle::WriteFile(const std::filesystem::path& path) const {
  return WriteStyleRecordFile(path, [&](CFile& f) { Write(f, false); });
}
