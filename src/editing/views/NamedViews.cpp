// Named views: the map's storage and its record on the drawing stream (left, right, bottom, top
// per entry, doubles; names as length-prefixed Windows-1252 strings).
#include "editing/views/NamedViews.h"

#include "drawing/document/DocumentContent.h"
#include "drawing/document/records/EmptyRecords.h"
#include "drawing/document/records/MioMemFile.h"

using namespace editing;

namespace {

// The least bytes one stored entry takes: an empty name's length and four doubles.
constexpr std::size_t kMinEntryBytes = sizeof(std::uint32_t) + 4 * sizeof(double);

}  // namespace

void CNamedViewMap::SetView(const std::string& name, const CRettangolo& rect) {
  auto view = std::make_unique<CViewRect>(rect);
  for (auto& [stored, record] : views_) {
    if (stored == name) {
      record = std::move(view);
      return;
    }
  }
  views_.emplace_back(name, std::move(view));
}

const CViewRect* CNamedViewMap::Lookup(const std::string& name) const {
  for (const auto& [stored, record] : views_)
    if (stored == name) return record.get();
  return nullptr;
}

void CNamedViewMap::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetCount());
  for (const auto& [name, record] : views_) {
    ScriviStringaArchivio(f, name);
    const CRettangolo& r = record->GetRect();
    WriteDouble(f, r.left);
    WriteDouble(f, r.right);
    WriteDouble(f, r.bottom);
    WriteDouble(f, r.top);
  }
}

bool CNamedViewMap::Read(CFile& f) {
  std::string version;
  if (!ReadRecordVersion(f, VersioneRecord(), version)) {
    // A newer version has shown its message; a version text that is not there has not.
    if (!VersionIsNewer(version, VersioneRecord())) emptyrecord::ShowUnknownFormat();
    return false;
  }
  std::int32_t count = 0;
  if (!ReadCount(f, count, kMinEntryBytes)) {
    emptyrecord::ShowUnknownFormat();
    return false;
  }
  // Read whole before any entry is stored, so a damaged record leaves the map as it was.
  std::vector<std::pair<std::string, CRettangolo>> read;
  read.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::string name;
    CRettangolo r;
    if (!LeggiStringaArchivio(f, name) || !ReadDouble(f, r.left) || !ReadDouble(f, r.right) ||
        !ReadDouble(f, r.bottom) || !ReadDouble(f, r.top)) {
      emptyrecord::ShowUnknownFormat();
      return false;
    }
    read.emplace_back(std::move(name), r);
  }
  for (const auto& [name, rect] : read) SetView(name, rect);
  return true;
}

void CNamedViewMap::Translate(double dx, double dy) {
  std::vector<std::pair<std::string, CRettangolo>> moved;
  for (int i = 0; i < GetCount(); ++i) {
    CRettangolo r = GetView(i).GetRect();
    r.Offset(dx, dy);
    moved.emplace_back(GetName(i), r);
  }
  // SetView keeps each name in its place in the map.
  for (const auto& [name, rect] : moved) SetView(name, rect);
}

CNamedViewMap* editing::GetNamedViews(const DocumentContent& content) {
  return dynamic_cast<CNamedViewMap*>(content.namedViews.get());
}
