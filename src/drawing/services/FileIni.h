// CFileIni: one INI file in the Windows dialect, held in memory. Section and key names match
// without regard to case, values stand as written (no quoting or escaping), numbers are written
// and read without the locale, and a save replaces the file only once the new one is complete.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/services/Services.h"

class CFileIni : public IIniFile {
 public:
  CFileIni() = default;

  // Reads path; a missing file is an empty INI (true). False, content empty, when the file
  // exists but cannot be read (a folder, a device, too large).
  bool Load(const std::filesystem::path& path);
  // Writes the whole content atomically; false when it could not be written.
  bool Save(const std::filesystem::path& path) const;
  // The text form (CR LF line ends) and its parser, for files that travel inside others.
  void FromText(std::string_view text);
  std::string ToText() const;

  bool HasKey(const std::string& section, const std::string& key) const;
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
  double GetDouble(const std::string& section, const std::string& key, double defaultValue) override;
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& defaultValue) override;
  void WriteInt(const std::string& section, const std::string& key, int value) override;
  void WriteDouble(const std::string& section, const std::string& key, double value) override;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const std::string* Find(const std::string& section, const std::string& key) const;
  Section& SectionFor(const std::string& section);

  std::vector<Section> sections_;  // in file order, so a rewrite keeps the reader's layout
};
