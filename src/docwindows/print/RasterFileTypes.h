// CRasterFileTypes: the image file types a printout can be written to as a raster file, with the
// colour modes each allows, and the combo boxes of the print options sheet that offer them.
#pragma once
#include <string>

class QComboBox;
class QWidget;

namespace print {

// Colour modes of a raster printout (the stored raster colour mode) and their bits in a mask.
enum RasterColourMode { kRasterBlackWhite = 0, kRasterGrey = 1, kRaster256 = 2, kRaster16M = 3 };
inline constexpr int kRasterColourModes = 4;
inline constexpr int RasterColourBit(int mode) { return 1 << mode; }

}  // namespace print

class CRasterFileTypes {
 public:
  static constexpr int kTypeCount = 7;
  static const char* Extension(int type);
  static const char* Description(int type);
  static const char* Filter(int type);
  static int ColourMask(int type);
  // The first type with that extension ignoring case; 0 (TIF) when none.
  static int FindType(const std::string& extension);
  // False for a negative type or one beyond the table.
  static bool IsColorAllowed(int type, int bit);
  // The combo text of a colour mode ("Black/White", "Grey scale", "256 colors", "16M colors").
  static std::string ColourModeText(int mode);
  // Bits per pixel of a colour mode: 1, 8, 8, 24.
  static int BitsPerPixel(int mode);

  // ---- The sheet's combos (item data as described)
  static void FillTypeCombo(QComboBox& combo);             // text description, data type index
  static void FillColorCombo(QComboBox& combo, int type);  // allowed modes in bit order, data mode
  static void FillColorComboForType(QComboBox& combo, const std::string& extension);
  // The first item whose data equals value, else the first item.
  static void SelectByData(QComboBox& combo, int value);
  static void SelectType(QComboBox& combo, const std::string& extension);
  // The selection's data; 0 without a selection (type TIF, colour mode black/white).
  static int GetSelectedData(const QComboBox& combo);
  static std::string GetSelectedExtension(const QComboBox& combo);
  // The save-as dialog of the type; false when refused or cancelled.
  static bool BrowseFile(QWidget* parent, bool noOverwritePrompt, std::string& fileName, int type);
  static bool ChooseFile(QWidget* parent, bool noOverwritePrompt, std::string& fileName, const std::string& extension) {
    return BrowseFile(parent, noOverwritePrompt, fileName, FindType(extension));
  }
};
