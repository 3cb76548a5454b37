// The values of the airfoil archive's advanced filter (name text and mode, library choice, and
// thickness, camber and their chord positions each with a tolerance), their per-user settings,
// how the filter window's edits show and read them, and the archive filter they stand for.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "wing/airfoils/AirfoilArchive.h"

class CFileIni;

namespace wingui {

inline constexpr const char* kAdvancedFilterSection = "FiltraggioAvanzato";

// One band of the filter: a centre (percent of chord; at or below kNoValue no condition)
// and the tolerance either side of it.
struct FilterBand {
  double nominal = -1.0;
  double tolerance = 0.1;
};

struct AdvancedFilterValues {
  // A centre at or below this sets no condition (an empty edit reads as it).
  static constexpr double kNoValue = wing::ArchiveFilter::kNoCentre;
  // The settings' tolerance and the one "Erase filtering" puts on screen.
  static constexpr double kDefaultTolerance = 0.1;
  static constexpr double kResetTolerance = 1.0;
  // Name modes (index of the name-mode combo).
  static constexpr int kNameStartsWith = 0;
  static constexpr int kNameContains = 1;
  // Library choices (index of the library combo): all, the user's own, the base library, then
  // the archive's further libraries by code.
  static constexpr int kAllLibraries = 0;
  static constexpr int kFixedLibraries = 3;
  // ArchiveFilter's library choice of a library code: code + 2 (1 the user's -1, 2 the base 0).
  static constexpr int kCodeChoice = 2;
  // The bands in the order of the window and the settings.
  enum Band { kThicknessBand, kThicknessPositionBand, kCamber, kCamberPositionBand, kBandCount };

  int library = kAllLibraries;
  std::string testo;
  int nameKind = kNameStartsWith;
  std::array<FilterBand, kBandCount> bands{};

  // Settings of the section kAdvancedFilterSection: "Libreria", "Testo", "TipoNome", then each
  // band's value and tolerance ("MaxWidth", "MaxWidthPM", ...). A stored name mode other than
  // 0 or 1 and a negative library choice read as 0.
  void Leggi(CFileIni& ini);
  void Scrivi(CFileIni& ini) const;
  // "Erase filtering": no name text, mode 0, every library, no centres, tolerances 1.0.
  void Azzera();

  // The filter the archive runs (it binds every value; the text is data, never SQL). Tolerances
  // count by their size: "-0.5" typed in a tolerance edit means +-0.5. libraries: the archive's
  // libraries as the library combo lists them (CAirfoilArchive::Libraries); a choice past the fixed
  // ones then filters on that library's own code even when the codes have gaps, and a choice past
  // the list on every airfoil. Without the list the n-th library is taken to have code n.
  using LibraryList = std::vector<std::pair<int, std::string>>;
  wing::ArchiveFilter ToArchiveFilter(const LibraryList* libraries = nullptr) const;

  // The window's texts: a centre of 0 or more with 2 decimals, else empty; a tolerance always
  // with 2 decimals.
  static std::string ValueText(double value);
  static std::string ToleranceText(double tolerance);
  // Reading them back with the number edits' rules (a comma is the decimal point): a blank
  // centre is kNoValue, a blank tolerance 0.
  static double ValueFromText(const std::string& text);
  static double ToleranceFromText(const std::string& text);
  // A combo index the window can show: index inside [0, count), else 0 (a library that is no
  // longer in the archive lists everything).
  static int ComboIndex(int index, int count);
};

}  // namespace wingui
