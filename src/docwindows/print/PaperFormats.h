// CFormatiCarta: the paper formats of "PSize.ini" as the print options sheet offers them: two
// combo items a format (upright and rotated), which of them matches a print area, and the format
// and turn of a chosen item.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/values/PaperSizes.h"

class QComboBox;

namespace print {

// What the sheet takes off a format for the printer's unprintable borders (mm): the short side
// loses kFormatShortMargin, the long side kFormatLongMargin.
inline constexpr double kFormatShortMargin = 15;
inline constexpr double kFormatLongMargin = 40;

struct FormatItem {
  std::string text;
  int data = 0;  // n for format n upright, -n rotated (n from 1)
  bool matchesArea = false;
};

// The printing area of a format of width x height: the margins off its short and long side.
void PrintableOfFormat(double& width, double& height);

}  // namespace print

class CFormatiCarta {
 public:
  // The formats of the per-user "PSize.ini" (the list stays empty when it cannot be read).
  CFormatiCarta();
  explicit CFormatiCarta(const std::filesystem::path& file);
  explicit CFormatiCarta(PaperSizes formats) : formats_(std::move(formats)) {}
  // The per-user "PSize.ini".
  static std::filesystem::path DefaultFile();

  const PaperSizes& Formats() const { return formats_; }
  bool FindByName(const std::string& name, double& width, double& height, bool* common = nullptr) const {
    return formats_.FindByName(name, width, height, common);
  }
  // The combo items in format order, each marked when it matches the area's format and size.
  std::vector<print::FormatItem> Items(bool commonOnly, const std::string& areaFormat, double areaWidth,
                                       double areaHeight) const;
  // Fills the (sorted) combo; selects the item matching the area, else the one of the data
  // selected before.
  void FillCombo(QComboBox& combo, bool commonOnly, const std::string& areaFormat, double areaWidth,
                 double areaHeight) const;
  // The format and turn of the item data; false for no selection or an unknown format.
  bool GetSelection(int data, std::string& name, double& width, double& height, bool& rotated) const;
  bool GetSelection(const QComboBox& combo, std::string& name, double& width, double& height, bool& rotated) const;

 private:
  PaperSizes formats_;
};
