// The table of named units (CTabellaUnita) read from "HalvaneMold.uni" in the application-data
// folder: one unit per line, "name","abbreviation",size in millimetres,offer flag. The DXF import
// looks units up by size; the CAM dialogs offer the metric and inch entries in a combo box.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/Tolerance.h"

class QComboBox;

inline constexpr const char* kUnitTableFileName = "HalvaneMold.uni";
// Two sizes are the same unit when they differ by less than this (mm).
inline constexpr double kUnitSizeTolerance = tolerance::kZeroLength;
// A flag value above this offers the unit in combo boxes.
inline constexpr double kUnitOfferedFlag = 0.5;
// A unit table larger than this (1 MiB) is refused like a file that cannot be read.
inline constexpr std::size_t kMaxUnitTableBytes = 1 << 20;

class CTabellaUnita {
 public:
  // Loads the program's table from the application-data folder.
  CTabellaUnita();
  explicit CTabellaUnita(const std::filesystem::path& file);

  // Empties the table and reads the file: each line is handed to the delimited-record parser with
  // a line feed appended; a malformed field shows the parser's message, reads as its default and
  // the line is still added. A file that cannot be opened shows "Failure on <path>" with its cause
  // and leaves the table empty. False in that case.
  bool Load(const std::filesystem::path& file);

  int GetCount() const { return static_cast<int>(names_.size()); }
  const std::string& GetName(int i) const { return names_.at(static_cast<std::size_t>(i)); }
  const std::string& GetAbbrev(int i) const { return abbrevs_.at(static_cast<std::size_t>(i)); }
  double GetSize(int i) const { return sizes_.at(static_cast<std::size_t>(i)); }
  double GetFlag(int i) const { return flags_.at(static_cast<std::size_t>(i)); }

  // Refills the combo with the offered entries whose size is 1 mm or 25.4 mm (the entry's index
  // as item data), selects the text it showed before, else its first item.
  void FillCombo(QComboBox& combo) const;
  // The entry of the combo's selected item; false when nothing is selected.
  bool GetSelected(const QComboBox& combo, std::string& name, std::string& abbrev, double& size) const;
  // The first entry whose size is within kUnitSizeTolerance of size; false (outputs untouched)
  // when none is.
  bool FindBySize(double size, std::string& name, std::string& abbrev) const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> abbrevs_;
  std::vector<double> sizes_;
  std::vector<double> flags_;
};
