// "Settings.ini" of a wing project: every project value, one section per panel (with its ribs and
// both airfoils) and the panel, angled-tip and preview settings, in a fixed order.
#pragma once
#include <string>

class CFileIni;
class CProgetto;

namespace wing {

// The largest panel count a settings file may declare; more is a damaged file.
inline constexpr int kMaxPanelsInFile = 1000;
// The longest panel (mm, span length) a settings file may declare: no model wing comes near it,
// and a longer one would be filled with millions of ribs at the rib spacing.
inline constexpr double kMaxPanelLengthMM = 10000.0;
// The most points per airfoil surface a rib section may be asked for ("NumPuntiProfilo"), so
// that tripling it for the graded density stays far inside an int and a sane allocation.
inline constexpr int kMaxSectionPoints = 10000;

// Writes every section; the curve files are not touched.
void WriteSettings(const CProgetto& project, CFileIni& ini);
// Reads every section into the project (missing keys take their defaults). The panels are made
// anew with no rib and without their curves. False when the file is refused: a panel count out
// of range, a value present but not a number, a panel length or point count beyond its limit,
// an airfoil list that declares points the file does not hold; why (when given) then names the
// section and the key.
bool ReadSettings(CProgetto& project, CFileIni& ini, std::string* why = nullptr);
// The projects list's preview: the gap, the first calibration x and each panel's tip flag; false
// as the full reader for a panel count out of range or a value it reads that is not a number.
bool ReadReducedSettings(CProgetto& project, CFileIni& ini);
// CR LF (or a lone LF) as "<BR>" and back.
std::string DescriptionToLine(const std::string& text);
std::string DescriptionFromLine(const std::string& line);

}  // namespace wing
