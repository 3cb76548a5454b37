// What the wizard's general-settings page decides, without a window: which numbers the user may
// still change, the texts its edits show in the user's unit, and how the typed values go into the
// project (lengths back to millimetres, a panel count below one taken as one).
#pragma once
#include <string>

class CProgetto;
class CUnitaMisura;

namespace wingui {

// Control ids of the general-settings page (its template's).
inline constexpr int kIdProjectName = 1002;
inline constexpr int kIdDescription = 1342;
inline constexpr int kIdLength = 1492;
inline constexpr int kIdHalfWingDistance = 1496;
inline constexpr int kIdRootChord = 1493;
inline constexpr int kIdPanelCount = 1494;
inline constexpr int kIdApplyWingTip = 1278;
inline constexpr int kIdWingTipLength = 1495;
inline constexpr int kIdStlSettings = 1303;

// The page's fields as the user sees them: lengths and the panel count as text in the display unit.
struct GeneralPageFields {
  std::string nome;
  std::string descriptionText;
  std::string length, distanza, chord, pannelli, wingTip;
  int applyWingTip = 1;
};

class GeneralPageLogic {
 public:
  // units: the user's display unit (null: millimetres). Both are borrowed.
  GeneralPageLogic(CProgetto& project, const CUnitaMisura* units);

  // The half-wing length, root chord, panel count and wing tip shape the first planform only:
  // they stay editable for a new project until the user has gone forward once and come back.
  bool EditableNumbers() const;
  // The page marks itself changed on activation only for a new project before any page change,
  // so that the default panels are made when it is left.
  int ModifiedOnActivation() const;

  // The project's values for the page's controls; remembered to tell later which text was edited.
  GeneralPageFields FieldsToShow();
  // The controls' values into the project. A length whose text is still the one shown keeps the
  // project's exact value: the shown text is rounded (3 decimals in inches) and reading it back
  // would shift the wing by a rounding on every visit.
  void Leggi(const GeneralPageFields& fields);

  // A typed panel count: below one is one; above what a project file may hold, that many.
  static int PanelCount(const std::string& text);

 private:
  double Length(const std::string& typed, const std::string& shown, double current) const;

  CProgetto& project_;
  const CUnitaMisura* units_;
  GeneralPageFields shown_;
};

}  // namespace wingui
