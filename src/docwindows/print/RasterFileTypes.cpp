// The raster file types of a printout and the combos that offer them (see RasterFileTypes.h).
#include "docwindows/print/RasterFileTypes.h"

#include <QComboBox>
#include <QFileDialog>

#include <algorithm>
#include <cctype>

#include "platform/strings/StringTable.h"

namespace {

// Describes the raster file types in one fixed table and fills, selects and reads the combos built
// from it. A type is its index in that table, and the combos carry this index, or the colour mode,
// as item data, so rows may be sorted or left out. Extensions are turned into indexes by FindType,
// which falls back to entry 0, while the lookups by index check the range and answer with an empty
// or zero value outside it. BrowseFile takes its filter and default suffix from the same entry.
struct RasterType {
  const char* extension;
  const char* description;
  const char* filter;
  // Mask of RasterColourBit values, one bit for each colour mode the type allows.
  int colours;
};

constexpr int kAll = 15;
// The order is the type number, and FindType relies on TIF being first. Mask 7 (1 + 2 + 4) leaves
// out 16M colours for GIF; 11 (1 + 2 + 8) leaves out 256 colours for JPEG.
constexpr RasterType kTypes[CRasterFileTypes::kTypeCount] = {
    {"tif", "File TIF (*.tif)", "File TIF (*.tif)|*.tif||", kAll},
    {"gif", "File GIF (*.gif)", "File GIF (*.gif)|*.gif||", 7},
    {"bmp", "File Bitmap (*.bmp)", "File Bitmap (*.bmp)|*.bmp||", kAll},
    {"pcx", "File PCX (*.pcx)", "File PCX (*.pcx)|*.pcx||", kAll},
    {"png", "File PNG (*.png)", "File PNG (*.png)|*.png||", kAll},
    {"tga", "File TGA (*.tga)", "File TGA (*.tga)|*.tga||", kAll},
    {"jpg", "File JPEG (*.jpg)", "File JPEG (*.jpg)|*.jpg||", 11},
};

bool InTable(int type) { return type >= 0 && type < CRasterFileTypes::kTypeCount; }

std::string Lower(std::string s) {
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes
  // above 127 can be as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// "Desc|*.ext||" as a file dialog's filter "Desc (*.ext)".
QString DialogFilter(int type) { return QString::fromUtf8(kTypes[type].description); }

}  // namespace

const char* CRasterFileTypes::Extension(int type) { return InTable(type) ? kTypes[type].extension : ""; }
const char* CRasterFileTypes::Description(int type) { return InTable(type) ? kTypes[type].description : ""; }
const char* CRasterFileTypes::Filter(int type) { return InTable(type) ? kTypes[type].filter : ""; }
int CRasterFileTypes::ColourMask(int type) { return InTable(type) ? kTypes[type].colours : 0; }

// The extension is compared without a dot, so ".png" or "jpeg" finds nothing and yields 0 just as
// "tif" does.
int CRasterFileTypes::FindType(const std::string& extension) {
  const std::string e = Lower(extension);
  for (int i = 0; i < kTypeCount; ++i)
    if (e == kTypes[i].extension) return i;
  return 0;
}

bool CRasterFileTypes::IsColorAllowed(int type, int bit) { return InTable(type) && (kTypes[type].colours & bit) != 0; }

std::string CRasterFileTypes::ColourModeText(int mode) {
  // Both arrays are indexed by the mode and must keep the order of RasterColourMode.
  static constexpr int kIds[print::kRasterColourModes] = {platform::kStrRasterBlackWhite, platform::kStrRasterGrey,
                                                          platform::kStrRaster256, platform::kStrRaster16M};
  static constexpr const char* kTexts[print::kRasterColourModes] = {"Black/White", "Grey scale", "256 colors",
                                                                    "16M colors"};
  if (mode < 0 || mode >= print::kRasterColourModes) return {};
  const std::string& s = platform::LoadString(kIds[mode]);
  // The built-in English text stands in when the string table has none.
  return s.empty() ? kTexts[mode] : s;
}

int CRasterFileTypes::BitsPerPixel(int mode) {
  if (mode == print::kRasterBlackWhite) return 1;
  return mode == print::kRaster16M ? 24 : 8;
}

void CRasterFileTypes::FillTypeCombo(QComboBox& combo) {
  combo.clear();
  for (int i = 0; i < kTypeCount; ++i) combo.addItem(QString::fromUtf8(kTypes[i].description), i);
  // After the sort a row is no longer the type: TIF, type 0, ends up last. Read the item data
  // instead.
  combo.model()->sort(0);
}

// Rows and modes can differ: for JPEG the third row holds mode 3. A type outside the table leaves
// the combo empty.
void CRasterFileTypes::FillColorCombo(QComboBox& combo, int type) {
  combo.clear();
  for (int mode = 0; mode < print::kRasterColourModes; ++mode)
    if (IsColorAllowed(type, print::RasterColourBit(mode)))
      combo.addItem(QString::fromStdString(ColourModeText(mode)), mode);
}

void CRasterFileTypes::FillColorComboForType(QComboBox& combo, const std::string& extension) {
  FillColorCombo(combo, FindType(extension));
}

void CRasterFileTypes::SelectByData(QComboBox& combo, int value) {
  const int at = combo.findData(value);
  // A mode the new type does not offer, such as 256 colours after a change to JPEG, falls back to
  // the first row; an empty combo gets -1.
  combo.setCurrentIndex(at >= 0 ? at : (combo.count() > 0 ? 0 : -1));
}

void CRasterFileTypes::SelectType(QComboBox& combo, const std::string& extension) {
  SelectByData(combo, FindType(extension));
}

int CRasterFileTypes::GetSelectedData(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt();
}

std::string CRasterFileTypes::GetSelectedExtension(const QComboBox& combo) {
  // Only the low 16 bits count as the type, and a value outside the table gives an empty
  // extension. Without a selection the result is "tif".
  return Extension(GetSelectedData(combo) & 0xFFFF);
}

bool CRasterFileTypes::BrowseFile(QWidget* parent, bool noOverwritePrompt, std::string& fileName, int type) {
  if ((type & 0x8000) != 0 || !InTable(type)) return false;
  QFileDialog::Options options;
  if (noOverwritePrompt) options |= QFileDialog::DontConfirmOverwrite;
  QFileDialog dialog(parent, QString(), QString::fromStdString(fileName), DialogFilter(type));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOptions(options);
  // Qt appends this suffix when the name typed has none.
  dialog.setDefaultSuffix(QString::fromUtf8(kTypes[type].extension));
  if (!fileName.empty()) dialog.selectFile(QString::fromStdString(fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // Written only after acceptance, so a cancelled dialog leaves the caller's name as it was.
  fileName = dialog.selectedFiles().front().toStdString();
  return true;
}
