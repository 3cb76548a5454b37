// Linetypes on disk and in streams. The record: "v1.00"; description; adjust flag and solid flag
// (int32); scale and lineweight (double); the dash count and each dash's advance, offset (double)
// and pen byte; "v1.00"; the placement count and each placement's "v1.00", symbol record with its
// name, scale, offset, spacing, angle (double) and align flag (int32); the name when written
// with it. Readers read aside and keep nothing of a record they could not read whole.
#include <cmath>
#include <set>
#include <system_error>

#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/files/FileHelpers.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

constexpr std::size_t kDashBytes = 8 + 8 + 1;
// Version, the smallest symbol record with its name, five numbers.
constexpr std::size_t kMinPlacementBytes = (4 + 5) + (4 + 5 + 9 + 4) + 4 * 8 + 4;
// Version, description, two flags, two doubles, the dash count, version, placement count, name.
constexpr std::size_t kMinLinetypeRecordBytes = (4 + 5) + 4 + 4 + 4 + 8 + 8 + 4 + (4 + 5) + 4 + 4;

bool ReadFinite(CFile& f, double& value) { return ReadDouble(f, value) && std::isfinite(value); }

bool ReadFlag(CFile& f, std::int32_t& value) { return ReadInt32(f, value) && (value == 0 || value == 1); }

bool ReadDashes(CFile& f, std::vector<LinetypeDash>& dashes) {
  std::int32_t n = 0;
  if (!ReadCount(f, n, kDashBytes)) return false;
  dashes.resize(static_cast<std::size_t>(n));
  for (LinetypeDash& d : dashes) {
    // A negative advance would walk the pattern backwards along the curve.
    if (!ReadFinite(f, d.x) || d.x < 0.0 || !ReadFinite(f, d.y) || !ReadUInt8(f, d.penDown)) return false;
  }
  return true;
}

// False after the version gate has shown its own message: the caller must not add another.
bool ReadPlacement(CFile& f, CSagomaTipoLinea& p, bool& reported) {
  if (!ReadStyleRecordVersion(f, VersioneRecord()) || !p.symbol.Read(f, true)) {
    reported = true;
    return false;
  }
  return ReadFinite(f, p.scale) && ReadFinite(f, p.offset) && ReadFinite(f, p.spacing) && ReadFinite(f, p.angle) &&
         ReadFlag(f, p.align);
}

// The fields after the leading version text; reported tells whether a message was shown already.
bool ReadBody(CFile& f, CTipoLinea& l, bool withName, bool& reported) {
  if (!LeggiStringaArchivio(f, l.description) || !ReadFlag(f, l.adjustPatternLength) || !ReadFlag(f, l.solid) ||
      !ReadFinite(f, l.scale) || !ReadFinite(f, l.lineweight) || !ReadDashes(f, l.dashes))
    return false;
  if (!ReadStyleRecordVersion(f, VersioneRecord())) {
    reported = true;
    return false;
  }
  std::int32_t m = 0;
  if (!ReadCount(f, m, kMinPlacementBytes)) return false;
  l.symbols.resize(static_cast<std::size_t>(m));
  for (CSagomaTipoLinea& p : l.symbols)
    if (!ReadPlacement(f, p, reported)) return false;
  return !withName || LeggiStringaArchivio(f, l.name);
}

}  // namespace

void CTipoLinea::Write(CFile& f, bool withName) const {
  ScriviStringaArchivio(f, VersioneRecord());
  ScriviStringaArchivio(f, description);
  WriteInt32(f, adjustPatternLength);
  WriteInt32(f, solid);
  WriteDouble(f, scale);
  WriteDouble(f, lineweight);
  WriteInt32(f, static_cast<std::int32_t>(dashes.size()));
  for (const LinetypeDash& d : dashes) {
    WriteDouble(f, d.x);
    WriteDouble(f, d.y);
    WriteUInt8(f, d.penDown);
  }
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, static_cast<std::int32_t>(symbols.size()));
  for (const CSagomaTipoLinea& p : symbols) {
    ScriviStringaArchivio(f, VersioneRecord());
    p.symbol.Write(f, true);
    WriteDouble(f, p.scale);
    WriteDouble(f, p.offset);
    WriteDouble(f, p.spacing);
    WriteDouble(f, p.angle);
    WriteInt32(f, p.align);
  }
  if (withName) ScriviStringaArchivio(f, name);
}

bool CTipoLinea::Read(CFile& f, bool withName) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  CTipoLinea read(name);
  read.dashes.clear();
  bool reported = false;
  if (!ReadBody(f, read, withName, reported)) {
    if (!reported) ShowStyleUnknownFormat();
    return false;
  }
  read.UpdatePatternLength();
  *this = std::move(read);
  return true;
}

bool CTipoLinea::ReadFile(const std::filesystem::path& path) {
  CTipoLinea read;
  if (!ReadStyleRecordFile(path, [&](CFile& file) { return read.Read(file, false); })) return false;
  read.name = path.stem().string();
  *this = std::move(read);
  return true;
}

bool CTipoLinea::WriteFile(const std::filesystem::path& path) const {
  return WriteStyleRecordFile(path, [&](CFile& f) { Write(f, false); });
}

bool CTabellaTipiLinea::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  RemoveAll();
  for (const std::filesystem::path& file : ListStyleFolder(folder, GetEstensioneTipiLinea())) {
    auto linetype = std::make_unique<CTipoLinea>();
    if (linetype->ReadFile(file)) Attach(linetype);
  }
  return true;
}

bool CTabellaTipiLinea::SaveFolder(const std::filesystem::path& folder) const {
  std::set<std::filesystem::path> written;
  for (const auto& l : linetypes_) {
    const std::filesystem::path file = StyleFilePath(folder, l->name, GetEstensioneTipiLinea());
    if (file.empty()) continue;  // an empty or unsafe name has no file of its own
    if (!l->WriteFile(file)) return false;
    written.insert(file);
  }
  // Every linetype is on disk now; the files left over are the ones the table replaced.
  bool removed = true;
  for (const std::filesystem::path& old : ListStyleFolder(folder, GetEstensioneTipiLinea())) {
    std::error_code ec;
    if (!written.count(old) && !std::filesystem::remove(old, ec)) removed = false;
  }
  return removed;
}

void CTabellaTipiLinea::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& l : linetypes_) l->Write(f, true);
}

bool CTabellaTipiLinea::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinLinetypeRecordBytes)) {
    ShowStyleUnknownFormat();
    return false;
  }
  CTabellaTipiLinea fresh;
  for (std::int32_t i = 0; i < count; ++i) {
    auto linetype = std::make_unique<CTipoLinea>();
    if (!linetype->Read(f, true)) return false;
    fresh.MakeUniqueName(*linetype);
    fresh.Attach(linetype);
  }
  *this = std::move(fresh);
  return true;
}
