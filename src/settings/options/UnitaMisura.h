// The user's display unit (CUnitaMisura): every length inside the program is in millimetres and
// is converted and written in millimetres or inches only where the user reads or types it.
// The unit code lives in the per-user settings file, "UnitaMisura"/"Codice".
#pragma once
#include <string>

inline constexpr const char* kUnitSection = "UnitaMisura";
inline constexpr const char* kUnitKey = "Codice";
// Unit codes: inches is the one exception, every other code (a damaged file's too) is millimetres.
inline constexpr int kUnitMillimetres = 0;
inline constexpr int kUnitInches = 1;
// The code before Load: no unit chosen yet (behaves as millimetres).
inline constexpr int kUnitUnset = -1;

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kInchesPerMillimetre = 0.03937007874015748;
inline constexpr double kSquareInchesPerSquareMillimetre = 0.0015500031000062;
// Decimals of the short form (FormatShort): thousandths of an inch, hundredths of a millimetre.
inline constexpr int kShortDecimalsInches = 3;
inline constexpr int kShortDecimalsMillimetres = 2;

class CUnitaMisura {
 public:
  // Sets the code to kUnitUnset, then loads it from the settings file.
  CUnitaMisura();
  virtual ~CUnitaMisura() = default;

  // Reads and writes "UnitaMisura"/"Codice" (integer, default 0) in the per-user settings file.
  void Load();
  bool Save() const;

  int GetCode() const { return code_; }
  void SetCode(int code) { code_ = code; }
  bool IsInches() const { return code_ == kUnitInches; }

  double ToDisplay(double millimetres) const;
  double FromDisplay(double displayValue) const;
  double AreaToDisplay(double squareMillimetres) const;

  // "inches" / "mm"; "in" / "mm"; "sq in" / "mm²".
  std::string GetUnitName() const;
  std::string GetUnitAbbrev() const;
  std::string GetAreaUnitName() const;

  // The converted length with the decimals of the current unit, a blank and the short name:
  // FormatLength(25.4, 2, 3) is "1.000 in" in inches and "25.40 mm" in millimetres.
  std::string FormatLength(double millimetres, int decimalsMillimetres, int decimalsInches) const;
  // The same for an area with the area factor and the area name.
  std::string FormatArea(double squareMillimetres, int decimalsMillimetres, int decimalsInches) const;
  // The converted length with the short-form decimals, no unit name.
  std::string FormatShort(double millimetres) const;
  // A value already in the display unit, written like FormatShort.
  std::string FormatValue(double displayValue) const;

 private:
  int ShortDecimals() const { return IsInches() ? kShortDecimalsInches : kShortDecimalsMillimetres; }

  int code_ = kUnitUnset;
};
