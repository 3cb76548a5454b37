// The file history a CAD drawing carries: its list of saved versions (id, time, path) and the
// settings that say where and how versions are saved, seeded from the per-user settings file and
// stored in the document stream from "V0.03" on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFile;
class IIniFile;

// One saved version of a drawing. Owned by its CFileHistory.
class CFileHistoryItem {
 public:
  CFileHistoryItem();  // time stamp: now
  virtual ~CFileHistoryItem() = default;

  // Record: "v1.00", id (int32), time stamp (32-bit seconds), path (length-prefixed).
  void Write(CFile& f) const;
  // 1 when read; 0 when the version is newer (message 64033) or the record is short. The item is
  // left as it was on failure.
  int Read(CFile& f);
  // True when the path is not empty and a file of that path exists.
  bool Exists() const;

  std::int32_t id = 0;
  std::int64_t timeStamp = 0;  // seconds since 1970; stored as an unsigned 32-bit value
  std::string path;            // UTF-8
  std::int32_t work = 0;       // 0 at construction, never stored
};

class CFileHistory {
 public:
  // Defaults (20 entries, folder type 1, no custom folder, save type 0, save-as type 1, creation
  // time now), then LoadSettings.
  CFileHistory();
  virtual ~CFileHistory() = default;
  CFileHistory(const CFileHistory&) = delete;
  CFileHistory& operator=(const CFileHistory&) = delete;

  // Reads "NumMaxItems", "TipoCartella", "CartellaCustom", "TipoSave" and "TipoSaveAs" of section
  // "FileHistory" from the per-user settings file (SetFileHistoryIniHook), each defaulting to the
  // current value. Without a settings file nothing changes.
  void LoadSettings();

  // Record: "v1.00", creation time, maximum entries, folder type, save type, save-as type (the
  // four integers before the custom folder), custom folder, entry count, the entries.
  void Write(CFile& f) const;
  // Empties the list, then reads the record. 1 when everything was read. 0 when the version is
  // newer (message 64033), the head is short or the count does not fit the bytes left (settings
  // unchanged, list empty), or an entry cannot be read (the entries before it are kept).
  // Afterwards the last id is the largest id in the list, so AddNew never repeats an id.
  int Read(CFile& f);

  // A new item with id last id + 1 (the last id advances), appended at the end.
  CFileHistoryItem* AddNew();
  // Deletes every item; the last id becomes 0.
  void RemoveAll();

  int GetSize() const { return static_cast<int>(items_.size()); }
  // The item at index, or null outside the list.
  CFileHistoryItem* GetAt(int index) const;
  const std::vector<std::unique_ptr<CFileHistoryItem>>& Items() const { return items_; }

  std::int64_t creationTime = 0;  // seconds since 1970; stored as an unsigned 32-bit value
  std::int32_t maxItems = 20;     // "NumMaxItems"
  std::int32_t folderType = 1;    // "TipoCartella"
  std::string customFolder;       // "CartellaCustom"
  std::int32_t saveType = 0;      // "TipoSave"
  std::int32_t saveAsType = 1;    // "TipoSaveAs"
  std::int32_t lastId = 0;        // the highest id handed out

 private:
  std::vector<std::unique_ptr<CFileHistoryItem>> items_;
};

// Filled by the settings layer at start-up: the per-user settings file (may return null). Tests
// install their own; an empty hook means no settings file.
using FileHistoryIniHook = std::function<IIniFile*()>;
void SetFileHistoryIniHook(FileHistoryIniHook hook);
bool HasFileHistoryIniHook();
