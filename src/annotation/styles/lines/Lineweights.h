// CDialSpessoriLinea: the lineweight table of a CAD drawing or CAM document: the lineweights the
// user is offered (five codes, then values in hundredths of a millimetre), the default that code
// -3 stands for, a print lineweight per palette colour, the unit they are shown in and two
// switches. The manager dialog edits a copy of it (LineweightManager).
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/services/Services.h"

namespace annotation {
class ComboRowList;
}

// Lineweight codes (values of 0 and more are hundredths of a millimetre).
inline constexpr int kLineweightByLayer = -1;
inline constexpr int kLineweightByBlock = -2;
inline constexpr int kLineweightDefault = -3;
inline constexpr int kLineweightByLinetype = -4;
inline constexpr int kLineweightByColour = -5;
// The combo row that opens the manager, and "no row chosen".
inline constexpr int kLineweightManagerRow = -6;
inline constexpr int kNoLineweight = -10;
// The largest lineweight a 16-bit field holds: 327.67 mm.
inline constexpr int kMaxLineweight = 32767;
inline constexpr int kLineweightCodeCount = 5;
inline constexpr int kPaletteColourCount = 256;

namespace annotation {
enum LineweightUnits : std::int32_t { kLineweightMillimetres = 0, kLineweightInches = 1 };
}  // namespace annotation

class CDialSpessoriLinea : public IDocumentRecord {
 public:
  CDialSpessoriLinea();

  std::int32_t units = annotation::kLineweightMillimetres;
  std::int16_t defaultLineweight = 25;
  std::int16_t chosenLineweight = kNoLineweight;  // set when the manager closes with OK
  std::int32_t showCodes = 1;                     // 0: lists start at lineweight 0
  std::int32_t applyOnScreen = 1;
  std::int32_t colourAssociationsInPrint = 0;
  std::array<std::int16_t, kPaletteColourCount> colourLineweights{};

  // The colour's lineweight; 0 outside 0 to 255.
  int GetColourLineweight(int colour) const;
  int GetCount() const { return static_cast<int>(lineweights_.size()); }
  int GetAt(int index) const;            // 0 outside the list
  std::string GetText(int index) const;  // "" outside the list
  int IndexOf(int value) const;          // first match, -1 when absent
  const std::vector<int>& Lineweights() const { return lineweights_; }

  // value x 0.01 + 0.0049 mm, or value / 2540 + 0.00049 inches; units -1: the table's own.
  double LineweightToUnits(int value, int unitsOrOwn = -1) const;
  // number x 100 + 0.49 (mm) or x 2540 + 0.49 (inches), truncated toward zero, held within the
  // 16-bit range (the product of a huge number must not overflow the conversion).
  int UnitsToLineweight(double number, int unitsOrOwn = -1) const;
  // The value as shown: "%.2lf mm" or "%.3lf''" (never the locale's decimal comma).
  std::string FormatLineweight(int value) const;

  // Stores value (clamped into 0 to 327.67 mm first, so it survives its 16-bit field) in
  // ascending place after the codes; false when it is present already.
  bool InsertSorted(int value);
  // Removes the first entry equal to value; false when absent.
  bool Remove(int value);
  // The code texts and "%.2lf mm" / "%.3lf''" of each entry, the default marked " (Default)".
  void RebuildTexts();

  // Rows "  <text>" with the entry's value and its index as icon: from index 5 with skipCodes,
  // else from 0 followed by "  Lineweight manager....." (-6, no icon). The selected code row is
  // chosen again by its text, else the first row. imageLineweights, when given, receives the
  // lineweight each icon previews: codeImages[0], 0, 0, codeImages[1], codeImages[2], then the
  // entries from index 5.
  void FillCombo(annotation::ComboRowList& combo, bool skipCodes, const std::array<int, 3>& codeImages,
                 std::vector<int>* imageLineweights = nullptr) const;

  // The record: "v1.00", count, the lineweights (16 bits each), 256 colour lineweights, units,
  // default, the two switches.
  void Write(CFile& f) const override;
  // The whole record or nothing (a message says why): a newer or malformed version, a count the
  // data cannot hold, a code below -5, a negative colour or default lineweight or units other
  // than millimetres and inches leave the table as it was.
  bool Read(CFile& f) override;
  // A ".lwe" file: exactly one record. A file that cannot be opened or created shows the
  // open-failure message and changes nothing.
  bool LoadFromFile(const std::filesystem::path& path);
  bool SaveToFile(const std::filesystem::path& path) const;

 private:
  int OwnUnits(int unitsOrOwn) const { return unitsOrOwn < 0 ? units : unitsOrOwn; }

  std::vector<int> lineweights_;
  std::vector<std::string> texts_;
};

// ".lwe", the extension of lineweight files.
std::string GetEstensioneSpessori();

namespace annotation {
// Clamps a lineweight into 0 to kMaxLineweight: what may be stored in a 16-bit field.
int ClampLineweight(long long value);
}  // namespace annotation
