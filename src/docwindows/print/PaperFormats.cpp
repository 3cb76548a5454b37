// Paper format items of the print options sheet (see PaperFormats.h).
#include "docwindows/print/PaperFormats.h"

#include <QComboBox>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/shell/AppGlobals.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/strings/StringTable.h"
#include "settings/startup/StartupNames.h"

namespace print {

// Turns the list of paper formats into combo items, and a chosen item back into a paper size. The
// link is the item data, a signed number whose magnitude is the format's position in the full list
// and whose sign is the turn, so it survives filtering and sorting. Items builds the entries,
// FillCombo shows them and GetSelection decodes the number against the same list. In
// PrintableOfFormat a square format is treated as upright: its width loses the short margin.
void PrintableOfFormat(double& width, double& height) {
  if (width > height) {
    width -= kFormatLongMargin;
    height -= kFormatShortMargin;
  } else {
    width -= kFormatShortMargin;
    height -= kFormatLongMargin;
  }
}

}  // namespace print

namespace {

bool Near(double a, double b) { return std::fabs(a - b) <= kPaperFormatMatch; }

bool SameName(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The format must take a string and then two doubles, in that order, also when it comes from the
// string table. Text beyond 511 bytes is cut off.
std::string Format3(const std::string& format, const std::string& name, double a, double b) {
  char text[512];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str(), a, b);
  return text;
}

}  // namespace

CFormatiCarta::CFormatiCarta() : CFormatiCarta(DefaultFile()) {}

CFormatiCarta::CFormatiCarta(const std::filesystem::path& file) { formats_.Load(file); }

std::filesystem::path CFormatiCarta::DefaultFile() { return g_strCartellaAppData / kPaperSizesFileName; }

std::vector<print::FormatItem> CFormatiCarta::Items(bool commonOnly, const std::string& areaFormat, double areaWidth,
                                                    double areaHeight) const {
  const std::string& rotatedFormat = platform::LoadString(platform::kStrPaperRotated);
  std::vector<print::FormatItem> items;
  int n = 0;
  for (const PaperFormat& f : formats_.Formats()) {
    // Counted before the filter, so that a skipped format still uses up its number and
    // GetSelection can index the full list with it.
    ++n;
    if (commonOnly && !f.common) continue;
    const bool named = SameName(areaFormat, f.name);
    // A 210 x 297 format matches upright for an area of 195 x 257 and rotated for 257 x 195,
    // provided the name agrees as well.
    items.push_back({Format3("%s : %.0f x %.0f", f.name, f.width, f.height), n,
                     named && Near(areaWidth, f.width - print::kFormatShortMargin) &&
                         Near(areaHeight, f.height - print::kFormatLongMargin)});
    items.push_back(
        {Format3(rotatedFormat.empty() ? "%s Rotated: %.0f x %.0f mm" : rotatedFormat, f.name, f.height, f.width), -n,
         named && Near(areaHeight, f.width - print::kFormatShortMargin) &&
             Near(areaWidth, f.height - print::kFormatLongMargin)});
  }
  return items;
}

void CFormatiCarta::FillCombo(QComboBox& combo, bool commonOnly, const std::string& areaFormat, double areaWidth,
                              double areaHeight) const {
  // Read before clear(), which drops the selection along with the items.
  const QVariant remembered = combo.currentIndex() >= 0 ? combo.currentData() : QVariant();
  combo.clear();
  std::optional<int> match;
  for (const print::FormatItem& item : Items(commonOnly, areaFormat, areaWidth, areaHeight)) {
    combo.addItem(QString::fromStdString(item.text), item.data);
    // Keeps the data and not the row, because the sort below moves the rows; the first match in
    // format order wins.
    if (item.matchesArea && !match) match = item.data;
  }
  combo.model()->sort(0);
  int at = match ? combo.findData(*match) : -1;
  if (at < 0 && remembered.isValid()) at = combo.findData(remembered);
  // With nothing found this sets -1, which also undoes Qt's own selection of the first item added
  // to an empty combo.
  combo.setCurrentIndex(at);
}

// Data -2 gives the second format with width and height swapped. The size is that of the whole
// sheet, no margins taken off. Data 0 is refused, and on false the outputs keep their old values.
bool CFormatiCarta::GetSelection(int data, std::string& name, double& width, double& height, bool& rotated) const {
  const int n = std::abs(data);
  const auto& list = formats_.Formats();
  if (n < 1 || n > static_cast<int>(list.size())) return false;
  const PaperFormat& f = list[std::size_t(n - 1)];
  rotated = data <= 0;
  name = f.name;
  width = rotated ? f.height : f.width;
  height = rotated ? f.width : f.height;
  return true;
}

bool CFormatiCarta::GetSelection(const QComboBox& combo, std::string& name, double& width, double& height,
                                 bool& rotated) const {
  if (combo.currentIndex() < 0) return false;
  return GetSelection(combo.currentData().toInt(), name, width, height, rotated);
}
