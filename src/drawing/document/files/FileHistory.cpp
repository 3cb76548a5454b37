// The file history record and its per-user settings. Ids are unique in the list: after a read the
// last id is the largest stored id, so a list stored out of order never hands out an id twice.
#include "drawing/document/files/FileHistory.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"
#include "drawing/values/PtrArray.h"

namespace {

constexpr const char* kSection = "FileHistory";
// Smallest entry record: version text (4 + 5), id, time stamp, empty path length.
constexpr std::size_t kMinEntryBytes = 4 + 5 + 4 + 4 + 4;

std::mutex g_hookMutex;
FileHistoryIniHook g_iniHook;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Times are 32-bit seconds in the record; unsigned so that they last until 2106.
void WriteTime(CFile& f, std::int64_t t) { WriteUInt32(f, static_cast<std::uint32_t>(t)); }
bool ReadTime(CFile& f, std::int64_t& t) {
  std::uint32_t v;
  if (!ReadUInt32(f, v)) return false;
  t = v;
  return true;
}

}  // namespace

void SetFileHistoryIniHook(FileHistoryIniHook hook) {
  std::lock_guard lock(g_hookMutex);
  g_iniHook = std::move(hook);
}

bool HasFileHistoryIniHook() {
  std::lock_guard lock(g_hookMutex);
  return static_cast<bool>(g_iniHook);
}

// ---- CFileHistoryItem

CFileHistoryItem::CFileHistoryItem() : timeStamp(Now()) {}

void CFileHistoryItem::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, id);
  WriteTime(f, timeStamp);
  ScriviStringaArchivio(f, path);
}

int CFileHistoryItem::Read(CFile& f) {
  std::string stored;
  if (!ReadRecordVersion(f, VersioneRecord(), stored)) return 0;
  std::int32_t readId;
  std::int64_t readTime;
  std::string readPath;
  if (!ReadInt32(f, readId) || !ReadTime(f, readTime) || !LeggiStringaArchivio(f, readPath)) return 0;
  id = readId;
  timeStamp = readTime;
  path = std::move(readPath);
  return 1;
}

bool CFileHistoryItem::Exists() const {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

// ---- CFileHistory

CFileHistory::CFileHistory() : creationTime(Now()) { LoadSettings(); }

void CFileHistory::LoadSettings() {
  FileHistoryIniHook hook;
  {
    std::lock_guard lock(g_hookMutex);
    hook = g_iniHook;
  }
  IIniFile* ini = hook ? hook() : nullptr;
  if (!ini) return;
  maxItems = ini->GetInt(kSection, "NumMaxItems", maxItems);
  folderType = ini->GetInt(kSection, "TipoCartella", folderType);
  customFolder = ini->GetString(kSection, "CartellaCustom", customFolder);
  saveType = ini->GetInt(kSection, "TipoSave", saveType);
  saveAsType = ini->GetInt(kSection, "TipoSaveAs", saveAsType);
}

void CFileHistory::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteTime(f, creationTime);
  // The stored order differs from the order in memory: the four integers, then the folder.
  WriteInt32(f, maxItems);
  WriteInt32(f, folderType);
  WriteInt32(f, saveType);
  WriteInt32(f, saveAsType);
  ScriviStringaArchivio(f, customFolder);
  WriteInt32(f, static_cast<std::int32_t>(items_.size()));
  for (const auto& item : items_) item->Write(f);
}

int CFileHistory::Read(CFile& f) {
  RemoveAll();
  std::string stored;
  if (!ReadRecordVersion(f, VersioneRecord(), stored)) return 0;
  std::int64_t time;
  std::int32_t maxN, folder, save, saveAs, count;
  std::string custom;
  if (!ReadTime(f, time) || !ReadInt32(f, maxN) || !ReadInt32(f, folder) || !ReadInt32(f, save) ||
      !ReadInt32(f, saveAs) || !LeggiStringaArchivio(f, custom) || !ReadCount(f, count, kMinEntryBytes))
    return 0;
  creationTime = time;
  maxItems = maxN;
  folderType = folder;
  saveType = save;
  saveAsType = saveAs;
  customFolder = std::move(custom);

  int result = 1;
  for (std::int32_t i = 0; i < count && result; ++i) {
    auto item = std::make_unique<CFileHistoryItem>();
    result = item->Read(f);
    // An entry that could not be read is not kept: it would carry an id of 0 and no path.
    if (result) items_.push_back(std::move(item));
  }
  lastId = 0;
  for (const auto& item : items_) lastId = std::max(lastId, item->id);
  return result;
}

CFileHistoryItem* CFileHistory::AddNew() {
  auto item = std::make_unique<CFileHistoryItem>();
  item->id = ++lastId;
  items_.push_back(std::move(item));
  return items_.back().get();
}

void CFileHistory::RemoveAll() {
  PtrArrayDeleteAll(items_);
  lastId = 0;
}

CFileHistoryItem* CFileHistory::GetAt(int index) const { return PtrArrayGetItem(items_, index); }
