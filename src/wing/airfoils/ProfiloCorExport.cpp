// The .COR coordinate import (coordinates first, the name on the line after them) and the text
// export: the name line, then x and y in fractions of chord "%10.5f\t%10.5f" from the trailing
// edge over the upper surface and back along the lower one, CR LF line ends, no locale.
#include <cmath>
#include <optional>

#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "wing/airfoils/AirfoilFiles.h"
#include "wing/airfoils/AirfoilSurfaceRead.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr int kExportPanelCount = 130;  // 260 nodes
constexpr int kExportDecimals = 5;
constexpr std::size_t kExportWidth = 10;
constexpr double kSharedLeadingEdgeY = 0.00001;
constexpr double kFraction = 0.01;  // percent to fraction of chord

std::string Column(double v) {
  std::string text = platform::FormatFixed(v, kExportDecimals);
  if (text.size() < kExportWidth) text.insert(0, kExportWidth - text.size(), ' ');
  return text;
}

void AppendPoint(std::string& out, const CPunto2D& p) {
  out += Column(p.x * kFraction) + "\t" + Column(p.y * kFraction) + "\r\n";
}

// The name of a .COR file: the line that ended the coordinates or the next non-empty one.
std::string CorName(const std::vector<std::string_view>& lines, std::size_t from, const std::filesystem::path& path) {
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string_view line = airfoilfiles::Trim(lines[i]);
    if (!line.empty()) return airfoilfiles::TextFromFile(line);
  }
  return airfoilfiles::NameFromPath(path);
}

}  // namespace

bool CProfilo::ImportaCor(const std::filesystem::path& path, bool normalise) {
  upper_.RemoveAll();
  lower_.RemoveAll();
  const std::optional<std::string> bytes = airfoilfiles::ReadFileOrReport(path);
  if (!bytes) return false;
  const std::vector<std::string_view> lines = airfoilfiles::SplitLines(*bytes);
  std::size_t at = 0;
  while (at < lines.size() &&
         (!airfoilfiles::ScanTwoNumbers(lines[at]) || lines[at].find('.') == std::string_view::npos))
    ++at;
  std::size_t nameFrom = at;
  if (at < lines.size() && airfoilfiles::ScanTwoNumbers(lines[at])->x > airfoilfiles::kMinFirstX) {
    nameFrom = airfoilfiles::ReadSelig(lines, at, false, true, upper_, lower_).next;
  }
  name_ = CorName(lines, nameFrom, path);
  if (!airfoilfiles::SurfacesRunForward(upper_, lower_)) {
    upper_.RemoveAll();
    lower_.RemoveAll();
    platform::ShowMessage(platform::kStrAirfoilRunsBack, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  if (!RefuseCrossing()) return false;
  if (normalise && !Normalizza()) {
    platform::ShowMessage(platform::kStrAirfoilNoChord, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
  airfoilfiles::ImportRemarks remarks;
  bool fatal = false;
  std::vector<std::string> faults;
  const bool clean = Verifica(fatal, true, &faults);
  for (const std::string& fault : faults) remarks.AddFault(fault);
  bool stored = false;
  if (fatal) {
    remarks.AddAnnouncement(platform::LoadString(platform::kStrAirfoilNotAdded));
  } else {
    if (!clean) remarks.AddAnnouncement(platform::LoadString(platform::kStrAirfoilMinorErrors));
    stored = StoreAsUserAirfoil();
    if (stored) remarks.AddAnnouncement(platform::FormatString(platform::kStrAirfoilAdded, {name_}));
  }
  remarks.Show(path);
  return stored;
}

bool CProfilo::EsportaDat(const std::filesystem::path& path, bool repanel) {
  if (repanel) Ripannella(kExportPanelCount, true);
  std::string out = platform::Utf8ToCp1252(name_) + "\r\n";
  for (int i = upper_.GetSize() - 1; i >= 0; --i) AppendPoint(out, *upper_[i]);
  for (int i = 0; i < lower_.GetSize(); ++i) {
    // The leading edge both surfaces share is written once.
    if (i == 0 && upper_.GetSize() > 0 && std::abs(lower_[0]->y - upper_[0]->y) < kSharedLeadingEdgeY) continue;
    AppendPoint(out, *lower_[i]);
  }
  const platform::WriteResult written = platform::SafeWriteFile(path, out);
  if (!written) {
    airfoilfiles::ShowFileFailure(path, written.error);
    return false;
  }
  return true;
}
