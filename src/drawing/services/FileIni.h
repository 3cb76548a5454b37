// CFileIni: one INI file in the Windows dialect, held in memory. Section and key names match
// without regard to case, values stand as written (no quoting or escaping), numbers are written
// and read without the locale, and a save replaces the file only once the new one is complete.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/services/Services.h"

class CFileIni : public IIniFile {
 public:
  CFileIni() = default;

  // Reads path; a missing file is an empty INI (true). False, content empty, when the file
  // exists but cannot be read (a folder, a device, too large).
  bool Load(const std::filesystem::path& path);
  // The file Load last read (empty for text parsed with FromText), for messages.
  const std::filesystem::path& Path() const { return path_; }
  // Writes the whole content atomically; false when it could not be written.
  bool Save(const std::filesystem::path& path) const;
  // The text form (CR LF line ends) and its parser, for files that travel inside others.
  void FromText(std::string_view text);
  std::string ToText() const;

  bool HasKey(const std::string& section, const std::string& key) const;
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
  double GetDouble(const std::string& section, const std::string& key, double defaultValue) override;
  std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) override;
  void WriteInt(const std::string& section, const std::string& key, int value) override;
  void WriteDouble(const std::string& section, const std::string& key, double value) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

  // A key that is present but whose value GetInt or GetDouble could not read as a number: the
  // getter returned its default, and a reader that must not fall back silently asks for the
  // first such key here. A key that is absent is not unreadable.
  struct UnreadableValue {
    std::string section;
    std::string key;
    std::string value;
  };
  const std::optional<UnreadableValue>& FirstUnreadable() const { return unreadable_; }

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;                          // in file order
    std::unordered_map<std::string, std::size_t> index;  // folded key -> entry
  };
  const std::string* Find(const std::string& section, const std::string& key) const;
  Section& SectionFor(const std::string& section);
  // Adds key unless the section holds it already; returns the entry that has the key.
  static Entry& EntryFor(Section& s, const std::string& key, const std::string& value);
  void NoteUnreadable(const std::string& section, const std::string& key, const std::string& value);

  std::vector<Section> sections_;                              // in file order, so a rewrite keeps the reader's layout
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> section
  std::filesystem::path path_;
  std::optional<UnreadableValue> unreadable_;
};
