// Conversions and texts of the display unit, and its code in the settings file.
#include "settings/options/UnitaMisura.h"

#include "platform/strings/Text.h"
#include "settings/files/SettingsIni.h"

// Turns millimetres into the user's unit and back, with one stored code choosing the factor, the
// decimals and the unit name. Constructing an object already reads the settings file, so it is
// usable at once; a code changed by SetCode reaches the file only through Save. The Format methods
// convert first and then round to text, except FormatValue, which expects a converted number.
CUnitaMisura::CUnitaMisura() { Load(); }

void CUnitaMisura::Load() {
  CSettingsIni ini;
  // The code is kept as read: a 7 behaves as millimetres, and Save writes 7 back.
  code_ = ini.GetInt(kUnitSection, kUnitKey, kUnitMillimetres);
}

bool CUnitaMisura::Save() const {
  CSettingsIni ini;
  ini.WriteInt(kUnitSection, kUnitKey, code_);
  return ini.Flush();
}

double CUnitaMisura::ToDisplay(double millimetres) const {
  return IsInches() ? millimetres * kInchesPerMillimetre : millimetres;
}

double CUnitaMisura::FromDisplay(double displayValue) const {
  return IsInches() ? displayValue * kMillimetresPerInch : displayValue;
}

// Areas need the squared factor: 645.16 square millimetres give 1 square inch.
double CUnitaMisura::AreaToDisplay(double squareMillimetres) const {
  return IsInches() ? squareMillimetres * kSquareInchesPerSquareMillimetre : squareMillimetres;
}

std::string CUnitaMisura::GetUnitName() const { return IsInches() ? "inches" : "mm"; }
std::string CUnitaMisura::GetUnitAbbrev() const { return IsInches() ? "in" : "mm"; }
std::string CUnitaMisura::GetAreaUnitName() const { return IsInches() ? "sq in" : "mm\u00b2"; }

std::string CUnitaMisura::FormatLength(double millimetres, int decimalsMillimetres, int decimalsInches) const {
  const int decimals = IsInches() ? decimalsInches : decimalsMillimetres;
  return platform::FormatFixed(ToDisplay(millimetres), decimals) + " " + GetUnitAbbrev();
}

std::string CUnitaMisura::FormatArea(double squareMillimetres, int decimalsMillimetres, int decimalsInches) const {
  const int decimals = IsInches() ? decimalsInches : decimalsMillimetres;
  return platform::FormatFixed(AreaToDisplay(squareMillimetres), decimals) + " " + GetAreaUnitName();
}

// In inches 25.4 becomes "1.000", in millimetres "25.40".
std::string CUnitaMisura::FormatShort(double millimetres) const { return FormatValue(ToDisplay(millimetres)); }

std::string CUnitaMisura::FormatValue(double displayValue) const {
  return platform::FormatFixed(displayValue, ShortDecimals());
}
