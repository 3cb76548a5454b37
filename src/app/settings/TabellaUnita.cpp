// Reading the unit table, its combo box and its lookups.
#include "app/settings/TabellaUnita.h"

#include <cmath>

#include <QComboBox>

#include "drawing/document/records/DelimitedRecord.h"
#include "platform/files/Folders.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"

namespace {

// Holds the unit table as four parallel vectors, in which one index stands for the same unit. Load
// fills them line by line, FillCombo stores the index as item data, and GetSelected turns it back
// into a name, abbreviation and size. FindBySize and the combo's filter both compare sizes through
// SameSize.
bool SameSize(double a, double b) { return std::fabs(a - b) < kUnitSizeTolerance; }

}  // namespace

CTabellaUnita::CTabellaUnita() : CTabellaUnita(platform::AppDataProgramFolder() / kUnitTableFileName) {}

CTabellaUnita::CTabellaUnita(const std::filesystem::path& file) { Load(file); }

bool CTabellaUnita::Load(const std::filesystem::path& file) {
  names_.clear(), abbrevs_.clear(), sizes_.clear(), flags_.clear();
  bool ok = false;
  const std::string bytes = platform::ReadWholeFile(file, &ok);
  if (!ok || bytes.size() > kMaxUnitTableBytes) {
    std::error_code ec;
    // A file that exists but was unreadable or over the size limit gets the general cause. The
    // error_code overload returns false instead of throwing when the query itself fails.
    const int cause = std::filesystem::exists(file, ec) ? platform::kStrUnhandledError : platform::kStrFileNotFound;
    const std::string text =
        platform::FormatString(platform::kStrFileFailure, {file.string()}) + "\n" + platform::LoadString(cause);
    platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Warning);
    return false;
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line feed runs to the end of the bytes, and start then passes the size
    // and ends the loop.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string record = line + "\n";
    CRecordDelimitato parser;
    std::string name, abbrev;
    // A flag left at -1 is below kUnitOfferedFlag, so such an entry stays out of the combo.
    double size = -1.0, flag = -1.0;
    parser.ReadString(record, name);
    parser.ReadString(record, abbrev);
    parser.ReadDouble(record, size);
    parser.ReadDouble(record, flag);
    // All four grow together, because GetCount measures names_ alone.
    names_.push_back(name), abbrevs_.push_back(abbrev), sizes_.push_back(size), flags_.push_back(flag);
  }
  return true;
}

void CTabellaUnita::FillCombo(QComboBox& combo) const {
  // Must be read before clear, which empties the current text.
  const QString remembered = combo.currentText();
  combo.clear();
  for (int i = 0; i < GetCount(); ++i) {
    if (GetFlag(i) <= kUnitOfferedFlag) continue;
    if (!SameSize(GetSize(i), 1.0) && !SameSize(GetSize(i), kMillimetresPerInch)) continue;
    // Skipped entries make rows and indexes differ: if entry 0 is skipped and entry 1 offered, row
    // 0 carries 1.
    combo.addItem(QString::fromStdString(GetName(i)), i);
  }
  combo.setCurrentIndex(combo.findText(remembered));
  if (combo.currentIndex() < 0 && combo.count() > 0) combo.setCurrentIndex(0);
}

bool CTabellaUnita::GetSelected(const QComboBox& combo, std::string& name, std::string& abbrev, double& size) const {
  if (combo.currentIndex() < 0) return false;
  bool ok = false;
  const int entry = combo.currentData().toInt(&ok);
  // The bounds check covers a combo filled before the table was reloaded with fewer entries.
  if (!ok || entry < 0 || entry >= GetCount()) return false;
  name = GetName(entry), abbrev = GetAbbrev(entry), size = GetSize(entry);
  return true;
}

bool CTabellaUnita::FindBySize(double size, std::string& name, std::string& abbrev) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (!SameSize(GetSize(i), size)) continue;
    name = GetName(i), abbrev = GetAbbrev(i);
    return true;
  }
  return false;
}
