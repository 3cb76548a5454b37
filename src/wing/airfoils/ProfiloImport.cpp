// The .DAT and .KOO coordinate imports: title line, Selig or Lednicer order, scale to percent,
// the forward-running and self-crossing checks (such a contour is refused, never stored), optional
// normalisation, validation and the store into the archive.
#include <optional>

#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/airfoils/AirfoilFiles.h"
#include "wing/airfoils/AirfoilSurfaceRead.h"
#include "wing/airfoils/Profilo.h"

namespace {

void ShowRefusal(int id) {
  platform::ShowMessage(id, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

}  // namespace

bool CProfilo::ImportaDat(const std::filesystem::path& path, bool checkEnds, bool normalise, bool addToArchive) {
  airfoilfiles::ImportRemarks remarks;
  const bool taken = ImportaDat(path, checkEnds, normalise, addToArchive, remarks);
  remarks.Show(path);
  return taken;
}

bool CProfilo::ImportaDat(const std::filesystem::path& path, bool checkEnds, bool normalise, bool addToArchive,
                          airfoilfiles::ImportRemarks& remarks) {
  upper_.RemoveAll();
  lower_.RemoveAll();
  const std::optional<std::string> bytes = airfoilfiles::ReadFileOrReport(path);
  if (!bytes) return false;
  const std::vector<std::string_view> lines = airfoilfiles::SplitLines(*bytes);
  std::size_t at = 0;
  while (at < lines.size() && airfoilfiles::Trim(lines[at]).empty()) ++at;
  // A first line that is all numbers is the first coordinate of a file without a title: kept.
  if (at < lines.size() && IsRigaTitolo(lines[at])) {
    name_ = airfoilfiles::TextFromFile(airfoilfiles::Trim(lines[at]));
    ++at;
  }
  while (at < lines.size() && !airfoilfiles::ScanTwoNumbers(lines[at])) ++at;
  // A line of four numbers before the coordinates is a domain box (MSES files), not a point.
  if (at + 1 < lines.size() && airfoilfiles::CountNumbers(lines[at]) == 4 &&
      airfoilfiles::ScanTwoNumbers(lines[at + 1]))
    ++at;
  if (at < lines.size()) {
    if (airfoilfiles::IsLednicerCountLine(lines, at)) {
      airfoilfiles::ReadLednicer(lines, at, upper_, lower_);
    } else if (airfoilfiles::ScanTwoNumbers(lines[at])->x > airfoilfiles::kMinFirstX) {
      airfoilfiles::ReadSelig(lines, at, true, false, upper_, lower_);
    }
  }
  if (!airfoilfiles::SurfacesRunForward(upper_, lower_)) {
    upper_.RemoveAll();
    lower_.RemoveAll();
    ShowRefusal(platform::kStrAirfoilRunsBack);
    return false;
  }
  if (!RefuseCrossing()) return false;
  if (normalise && !Normalizza()) {
    ShowRefusal(platform::kStrAirfoilNoChord);
    return false;
  }
  return FinishImport(checkEnds, addToArchive, checkEnds, remarks);
}

bool CProfilo::RefuseCrossing() {
  const std::optional<double> x = airfoilfiles::FirstCrossingX(upper_, lower_);
  if (!x) return true;
  upper_.RemoveAll();
  lower_.RemoveAll();
  platform::ShowMessage(platform::FormatString(platform::kStrAirfoilCrossesItself, {platform::FormatFixed(*x, 2)}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return false;
}

bool CProfilo::FinishImport(bool checkEnds, bool addToArchive, bool announce, airfoilfiles::ImportRemarks& remarks) {
  bool fatal = false;
  std::vector<std::string> faults;
  const bool clean = Verifica(fatal, checkEnds, &faults);
  for (const std::string& fault : faults) remarks.AddFault(fault);
  if (fatal) {
    if (addToArchive) remarks.AddAnnouncement(platform::LoadString(platform::kStrAirfoilNotAdded));
    return false;
  }
  if (!clean) {
    if (!addToArchive) return false;
    remarks.AddAnnouncement(platform::LoadString(platform::kStrAirfoilMinorErrors));
  }
  if (!addToArchive) return true;
  const bool stored = StoreAsUserAirfoil();
  // Announced only when the row was really written.
  if (stored && announce) remarks.AddAnnouncement(platform::FormatString(platform::kStrAirfoilAdded, {name_}));
  return stored;
}

bool CProfilo::ImportaKoo(const std::filesystem::path& path, bool announce, bool normalise, bool addToArchive) {
  airfoilfiles::ImportRemarks remarks;
  bool taken = ImportaDat(path, false, normalise, addToArchive, remarks);
  const std::size_t comma = taken ? name_.rfind(',') : std::string::npos;
  if (taken && comma != std::string::npos) {
    name_ = std::string(airfoilfiles::Trim(std::string_view(name_).substr(0, comma)));
    if (addToArchive) taken = StoreAsUserAirfoil();  // the row now has its Id: this renames it
  }
  if (taken && addToArchive && announce)
    remarks.AddAnnouncement(platform::FormatString(platform::kStrAirfoilAdded, {name_}));
  remarks.Show(path);
  return taken;
}
