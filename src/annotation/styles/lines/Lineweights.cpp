// The lineweight table's values, unit conversions, display texts and combo fill. Lineweights
// are hundredths of a millimetre in 16-bit fields; everything that stores one clamps it first,
// since a wrapped value would come back as a negative code.
#include "annotation/styles/lines/Lineweights.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "annotation/dialogs/ComboRows.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

using namespace annotation;

namespace {

// The order carries meaning: the five codes fill indexes 0 to 4, where FillCombo skips or counts
// them, and the values after them ascend, which InsertSorted relies on.
constexpr int kInitialLineweights[] = {-1, -2, -3, -4, -5,  0,   5,   10,  15,  20,  25,  30,  35,  40,  50,
                                       60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
constexpr std::int16_t kInitialDefault = 25;
constexpr double kMmPerHundredth = 0.01;
// One hundredth of a millimetre in inches, 0.01 / 25.4, the inverse of kHundredthsPerInch.
constexpr double kInchesPerHundredth = 0.0003937007874015748;
constexpr double kHundredthsPerMm = 100.0;
constexpr double kHundredthsPerInch = 2540.0;
// Shown values are nudged up before printing and typed ones before truncation, as the program
// always has, so 0.25 mm never shows as 0.24 and 0.33 typed never stores as 32.
constexpr double kShowNudgeMm = 0.0049;
constexpr double kShowNudgeInches = 0.00049;
constexpr double kTypedNudge = 0.49;
constexpr int kMmDecimals = 2;
constexpr int kInchDecimals = 3;
constexpr const char* kComboIndent = "  ";

// The text of a code; "" for a value that is not one.
std::string CodeText(int value) {
  switch (value) {
    case kLineweightByLayer:
      return platform::LoadString(platform::kStrByLayer);
    case kLineweightByBlock:
      return platform::LoadString(platform::kStrByBlock);
    // String 63266, "Default", is shared with the default print layout's name.
    case kLineweightDefault:
      return platform::LoadString(platform::kStrDefaultLayoutName);
    case kLineweightByLinetype:
      return platform::LoadString(platform::kStrByLinetype);
    case kLineweightByColour:
      return platform::LoadString(platform::kStrByColor);
    // kLineweightManagerRow and kNoLineweight are negative too but name no code, so they end here.
    default:
      return {};
  }
}

}  // namespace

// The wide parameter lets a large number be limited before it is narrowed. Negative input becomes
// 0, so a code must not be passed through here if it is to stay a code.
int annotation::ClampLineweight(long long value) {
  return static_cast<int>(std::clamp<long long>(value, 0, kMaxLineweight));
}

std::string GetEstensioneSpessori() { return ".lwe"; }

CDialSpessoriLinea::CDialSpessoriLinea()
    : lineweights_(std::begin(kInitialLineweights), std::end(kInitialLineweights)) {
  // Set before RebuildTexts, which compares each entry with the default to place its marker; here
  // the entry 25 gets it.
  defaultLineweight = kInitialDefault;
  colourLineweights.fill(kInitialDefault);
  RebuildTexts();
}

int CDialSpessoriLinea::GetColourLineweight(int colour) const {
  return colour >= 0 && colour < kPaletteColourCount ? colourLineweights[static_cast<std::size_t>(colour)] : 0;
}

// 0 is also a real lineweight, so a caller that must tell a miss from an entry checks the index
// first.
int CDialSpessoriLinea::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? lineweights_[static_cast<std::size_t>(index)] : 0;
}

std::string CDialSpessoriLinea::GetText(int index) const {
  return index >= 0 && index < static_cast<int>(texts_.size()) ? texts_[static_cast<std::size_t>(index)]
                                                               : std::string();
}

int CDialSpessoriLinea::IndexOf(int value) const {
  const auto it = std::find(lineweights_.begin(), lineweights_.end(), value);
  return it == lineweights_.end() ? -1 : static_cast<int>(it - lineweights_.begin());
}

// The result is for display and includes the nudge: 25 gives 0.2549 mm, not 0.25.
double CDialSpessoriLinea::LineweightToUnits(int value, int unitsOrOwn) const {
  return OwnUnits(unitsOrOwn) == kLineweightInches ? value * kInchesPerHundredth + kShowNudgeInches
                                                   : value * kMmPerHundredth + kShowNudgeMm;
}

int CDialSpessoriLinea::UnitsToLineweight(double number, int unitsOrOwn) const {
  const double perUnit = OwnUnits(unitsOrOwn) == kLineweightInches ? kHundredthsPerInch : kHundredthsPerMm;
  const double hundredths = number * perUnit + kTypedNudge;
  // std::clamp would let a NaN through, and converting one to int is undefined.
  if (std::isnan(hundredths)) return 0;
  // Limiting comes before the cast, so the double always fits an int. Negative input stays
  // negative: -0.05 mm gives -5 + 0.49 = -4.51, cut to -4, which is also a code's number.
  // InsertSorted turns such a value into 0.
  return static_cast<int>(std::trunc(std::clamp(hundredths, -double(kMaxLineweight) - 1, double(kMaxLineweight))));
}

std::string CDialSpessoriLinea::FormatLineweight(int value) const {
  const double shown = LineweightToUnits(value);
  return units == kLineweightInches ? platform::FormatFixed(shown, kInchDecimals) + "''"
                                    : platform::FormatFixed(shown, kMmDecimals) + " mm";
}

// After clamping, the value is at least 0, so the walk passes every negative code and stops at the
// first larger entry. In the initial table 33 goes in before 35, and 400 reaches the end and is
// appended.
bool CDialSpessoriLinea::InsertSorted(int value) {
  value = ClampLineweight(value);
  auto it = lineweights_.begin();
  for (; it != lineweights_.end(); ++it) {
    if (*it == value) return false;
    if (*it > value) break;
  }
  lineweights_.insert(it, value);
  RebuildTexts();
  return true;
}

// The search covers the codes as well; pass only values of 0 and more, since removing a code would
// shift the first five places FillCombo counts on.
bool CDialSpessoriLinea::Remove(int value) {
  const int i = IndexOf(value);
  if (i < 0) return false;
  lineweights_.erase(lineweights_.begin() + i);
  RebuildTexts();
  return true;
}

// Keeps texts_ parallel to lineweights_, one text per index. The texts also depend on units and
// defaultLineweight, which are public fields, so call this after changing either.
void CDialSpessoriLinea::RebuildTexts() {
  texts_.clear();
  const std::string marker = " (" + CodeText(kLineweightDefault) + ")";
  for (const int value : lineweights_) {
    std::string text = value < 0 ? CodeText(value) : FormatLineweight(value);
    if (value == defaultLineweight) text += marker;
    texts_.push_back(std::move(text));
  }
}

void CDialSpessoriLinea::FillCombo(ComboRowList& combo, bool skipCodes, const std::array<int, 3>& codeImages,
                                   std::vector<int>* imageLineweights) const {
  // Built from the whole list even with skipCodes, so that position i here always matches icon i
  // of the rows below.
  if (imageLineweights) {
    *imageLineweights = {codeImages[0], 0, 0, codeImages[1], codeImages[2]};
    for (int i = kLineweightCodeCount; i < GetCount(); ++i) imageLineweights->push_back(GetAt(i));
  }
  // Taken before Clear, while the old rows and their selection still exist.
  const std::string remembered = combo.SelectedCodeText();
  combo.Clear();
  // The icon is the table index, not the row number: with skipCodes the first row has icon 5.
  for (int i = skipCodes ? kLineweightCodeCount : 0; i < GetCount(); ++i)
    combo.AddRow(kComboIndent + GetText(i), GetAt(i), i);
  if (!skipCodes)
    combo.AddRow(kComboIndent + platform::LoadString(platform::kStrLineweightManager), kLineweightManagerRow);
  // Only possible once the new rows are in, since the remembered text is matched against them.
  combo.SelectByPrefix(remembered);
}
