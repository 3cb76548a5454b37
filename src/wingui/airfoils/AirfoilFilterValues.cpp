// The advanced airfoil filter's values: settings keys and their reading order, the reset, the
// edit texts and the archive filter (see AirfoilFilterValues.h).
#include "wingui/airfoils/AirfoilFilterValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/controls/EditLogic.h"
#include "drawing/services/FileIni.h"
#include "platform/strings/Text.h"

namespace wingui {

namespace {
constexpr const char* kLibraryKey = "Libreria";
constexpr const char* kTextKey = "Testo";
constexpr const char* kNameKindKey = "TipoNome";
struct BandKeys {
  const char* nominal;
  const char* tolerance;
};
// In the order of AdvancedFilterValues::Band.
constexpr std::array<BandKeys, AdvancedFilterValues::kBandCount> kBandKeys{{
    {"MaxWidth", "MaxWidthPM"},
    {"MaxWidthCorda", "MaxWidthCordaPM"},
    {"MaxCamber", "MaxCamberPM"},
    {"MaxCamberCorda", "MaxCamberCordaPM"},
}};
// Also limits what survives the window: the edits are filled with two decimals and read back on
// OK, so a stored 12.3456 loses its last digits even when nobody touches it.
constexpr int kFilterDecimals = 2;

// True for an empty text as well as one of blanks only. The unsigned char parameter is needed
// because isspace is undefined for negative char values, such as accented letters can have.
bool Empty(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

double NumberFromText(const std::string& text) {
  app::EditLogic edit(app::EditKind::Number);
  edit.SetText(text);
  return edit.GetNumber();
}
}  // namespace

void AdvancedFilterValues::Leggi(CFileIni& ini) {
  // Negative numbers become "all libraries". There is no upper limit here, as the number of
  // libraries is not known yet; ToArchiveFilter and ComboIndex deal with an index that is too
  // large.
  library = std::max(ini.GetInt(kAdvancedFilterSection, kLibraryKey, kAllLibraries), kAllLibraries);
  testo = ini.GetString(kAdvancedFilterSection, kTextKey, "");
  nameKind = ini.GetInt(kAdvancedFilterSection, kNameKindKey, kNameStartsWith) == kNameContains ? kNameContains
                                                                                                : kNameStartsWith;
  for (int b = 0; b < kBandCount; ++b) {
    bands[b].nominal = ini.GetDouble(kAdvancedFilterSection, kBandKeys[b].nominal, kNoValue);
    bands[b].tolerance = ini.GetDouble(kAdvancedFilterSection, kBandKeys[b].tolerance, kDefaultTolerance);
  }
}

void AdvancedFilterValues::Scrivi(CFileIni& ini) const {
  ini.WriteInt(kAdvancedFilterSection, kLibraryKey, library);
  ini.WriteString(kAdvancedFilterSection, kTextKey, testo);
  ini.WriteInt(kAdvancedFilterSection, kNameKindKey, nameKind);
  for (int b = 0; b < kBandCount; ++b) {
    ini.WriteDouble(kAdvancedFilterSection, kBandKeys[b].nominal, bands[b].nominal);
    ini.WriteDouble(kAdvancedFilterSection, kBandKeys[b].tolerance, bands[b].tolerance);
  }
}

void AdvancedFilterValues::Azzera() {
  testo.clear();
  nameKind = kNameStartsWith;
  library = kAllLibraries;
  // The reset has its own tolerance constant, separate from kDefaultTolerance, which Leggi uses
  // for a missing key.
  for (FilterBand& b : bands) b = {kNoValue, kResetTolerance};
}

// Without a library list the choice is passed on as it is. With one, a choice past the fixed
// entries is a position and is turned into that library's code: kFixedLibraries + 1 gives listed =
// 1, the second pair, whose code is then offset by kCodeChoice. A position past the end, as when a
// library has gone, falls back to all libraries.
wing::ArchiveFilter AdvancedFilterValues::ToArchiveFilter(const LibraryList* libraries) const {
  wing::ArchiveFilter f;
  f.nameText = testo;
  f.nameMode =
      nameKind == kNameContains ? wing::ArchiveFilter::NameMode::Includes : wing::ArchiveFilter::NameMode::BeginsWith;
  f.libraryChoice = library;
  if (libraries && library >= kFixedLibraries) {
    const std::size_t listed = static_cast<std::size_t>(library - kFixedLibraries);
    f.libraryChoice = listed < libraries->size() ? (*libraries)[listed].first + kCodeChoice : kAllLibraries;
  }
  f.thickness = bands[kThicknessBand].nominal;
  // The half widths take the absolute value, so a tolerance typed as -0.5 works as 0.5.
  f.thicknessHalfWidth = std::fabs(bands[kThicknessBand].tolerance);
  f.thicknessAt = bands[kThicknessPositionBand].nominal;
  f.thicknessAtHalfWidth = std::fabs(bands[kThicknessPositionBand].tolerance);
  f.camber = bands[kCamber].nominal;
  f.camberHalfWidth = std::fabs(bands[kCamber].tolerance);
  f.camberAt = bands[kCamberPositionBand].nominal;
  f.camberAtHalfWidth = std::fabs(bands[kCamberPositionBand].tolerance);
  return f;
}

// A negative value stands for "not set" and is shown as an empty edit; ValueFromText turns the
// empty edit back into kNoValue. Zero is a real value and is shown.
std::string AdvancedFilterValues::ValueText(double value) {
  return value >= 0.0 ? platform::FormatFixed(value, kFilterDecimals) : std::string();
}

std::string AdvancedFilterValues::ToleranceText(double tolerance) {
  return platform::FormatFixed(tolerance, kFilterDecimals);
}

double AdvancedFilterValues::ValueFromText(const std::string& text) {
  return Empty(text) ? kNoValue : NumberFromText(text);
}

// Unlike a value, a tolerance has no "not set" state, so an empty text goes through the number
// reader too.
double AdvancedFilterValues::ToleranceFromText(const std::string& text) { return NumberFromText(text); }

// Any index outside the list gives the first entry: (-1, 4) and (4, 4) both give 0, and so does an
// empty list.
int AdvancedFilterValues::ComboIndex(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace wingui
