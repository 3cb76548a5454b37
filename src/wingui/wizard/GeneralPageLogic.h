// What the wizard's general-settings page decides, without a window: which numbers the user may
// still change, the texts its edits show in the user's unit, and how the typed values go into the
// project (lengths back to millimetres, a panel count below one taken as one).
#pragma once
#include <string>

class CProgetto;
class CUnitaMisura;

namespace wingui {

// Control ids of the general-settings page (its template's).
inline constexpr int kIdNomeProgetto = 1002;
inline constexpr int kIdDescrizione = 1342;
inline constexpr int kIdLunghezza = 1492;
inline constexpr int kIdDistanzaSemiali = 1496;
inline constexpr int kIdCordaRoot = 1493;
inline constexpr int kIdNumPannelli = 1494;
inline constexpr int kIdApplicaWingTip = 1278;
inline constexpr int kIdLunghezzaWingTip = 1495;
inline constexpr int kIdImpostazioniStl = 1303;

// The page's fields as the user sees them: lengths and the panel count as text in the display unit.
struct CampiPaginaGen {
  std::string nome;
  std::string descrizione;
  std::string lunghezza, distanza, corda, pannelli, wingTip;
  int applicaWingTip = 1;
};

class LogicaPaginaGen {
 public:
  // units: the user's display unit (null: millimetres). Both are borrowed.
  LogicaPaginaGen(CProgetto& project, const CUnitaMisura* units);

  // The half-wing length, root chord, panel count and wing tip shape the first planform only:
  // they stay editable for a new project until the user has gone forward once and come back.
  bool NumeriModificabili() const;
  // The page marks itself changed on activation only for a new project before any page change,
  // so that the default panels are made when it is left.
  int ModificataAllAttivazione() const;

  // The project's values for the page's controls; remembered to tell later which text was edited.
  CampiPaginaGen Mostra();
  // The controls' values into the project. A length whose text is still the one shown keeps the
  // project's exact value: the shown text is rounded (3 decimals in inches) and reading it back
  // would shift the wing by a rounding on every visit.
  void Leggi(const CampiPaginaGen& fields);

  // A typed panel count: below one is one; above what a project file may hold, that many.
  static int NumeroPannelli(const std::string& text);

 private:
  double Lunghezza(const std::string& typed, const std::string& shown, double current) const;

  CProgetto& project_;
  const CUnitaMisura* units_;
  CampiPaginaGen shown_;
};

}  // namespace wingui
