// The lineweight record, in a drawing stream or alone in a ".lwe" file. The reader takes the
// whole record into a copy first: a bad field refuses the record and the table keeps what it held.
#include <algorithm>

#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/records/StyleRecordFile.h"
#include "annotation/styles/records/StyleVersion.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

namespace {

constexpr std::size_t kLineweightBytes = 2;

// Every field after the version text; false at the first one missing or out of range.
bool ReadFields(CFile& f, std::vector<int>& lineweights, CDialSpessoriLinea& t) {
  std::int32_t count = 0;
  if (!ReadCount(f, count, kLineweightBytes)) return false;
  lineweights.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    std::int16_t v = 0;
    if (!ReadInt16(f, v) || v < kLineweightByColour) return false;
    lineweights.push_back(v);
  }
  for (std::int16_t& w : t.colourLineweights)
    if (!ReadInt16(f, w) || w < 0) return false;
  return ReadInt32(f, t.units) && (t.units == kLineweightMillimetres || t.units == kLineweightInches) &&
         ReadInt16(f, t.defaultLineweight) && t.defaultLineweight >= 0 && ReadInt32(f, t.applyOnScreen) &&
         ReadInt32(f, t.colourAssociationsInPrint);
}

}  // namespace

void CDialSpessoriLinea::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetCount());
  // Stored values were clamped when they came in; clamping again keeps a code a code.
  for (const int v : lineweights_) WriteInt16(f, static_cast<std::int16_t>(v < 0 ? v : ClampLineweight(v)));
  for (const std::int16_t w : colourLineweights) WriteInt16(f, w);
  WriteInt32(f, units);
  WriteInt16(f, defaultLineweight);
  WriteInt32(f, applyOnScreen);
  WriteInt32(f, colourAssociationsInPrint);
}

bool CDialSpessoriLinea::Read(CFile& f) {
  if (!ReadStyleRecordVersion(f, VersioneRecord())) return false;
  CDialSpessoriLinea read = *this;
  std::vector<int> lineweights;
  if (!ReadFields(f, lineweights, read)) {
    ShowStyleUnknownFormat();
    return false;
  }
  read.lineweights_ = std::move(lineweights);
  read.RebuildTexts();
  *this = std::move(read);
  return true;
}

bool CDialSpessoriLinea::LoadFromFile(const std::filesystem::path& path) {
  // Read into a copy, so that bytes after the record refuse the file without touching the table.
  CDialSpessoriLinea read = *this;
  if (!ReadStyleRecordFile(path, [&](CFile& file) { return read.Read(file); })) return false;
  *this = std::move(read);
  return true;
}

bool CDialSpessoriLinea::SaveToFile(const std::filesystem::path& path) const {
  // Written beside the target and renamed over it: a failed save leaves the old file whole.
  return WriteStyleRecordFile(path, [&](CFile& f) { Write(f); });
}
