// What the wizard's angled tips page does to the project, without a window: the four optional
// cut angles of the root and tip sections shown in degrees, read back in radians within their
// limits, the rows a wing tip disables, and Apply, which recomputes the cutting outlines and
// redraws them on the wing plan. The page remembers what its controls showed, so values typed
// but not applied are recognised when the page is left.
#pragma once
#include <array>
#include <numbers>

class CProgetto;

namespace wingui {

// Template ids of the page's controls.
inline constexpr int kIdApplicaRootVert = 1730;
inline constexpr int kIdApplicaRootOrizz = 1731;
inline constexpr int kIdApplicaTipVert = 1732;
inline constexpr int kIdApplicaTipOrizz = 1733;
inline constexpr int kIdAngoloRootVert = 1760;
inline constexpr int kIdAngoloRootOrizz = 1761;
inline constexpr int kIdAngoloTipVert = 1762;
inline constexpr int kIdAngoloTipOrizz = 1763;
inline constexpr int kIdApplicaAngoli = 1026;
inline constexpr int kIdAnteprima3DTip = 1374;

// The four rows, in the project's order.
enum RigaAngolo { kRootVert = 0, kRootOrizz = 1, kTipVert = 2, kTipOrizz = 3, kNumRigheAngolo = 4 };
inline constexpr std::array<int, kNumRigheAngolo> kIdCheckAngolo = {kIdApplicaRootVert, kIdApplicaRootOrizz,
                                                                     kIdApplicaTipVert, kIdApplicaTipOrizz};
inline constexpr std::array<int, kNumRigheAngolo> kIdEditAngolo = {kIdAngoloRootVert, kIdAngoloRootOrizz,
                                                                    kIdAngoloTipVert, kIdAngoloTipOrizz};
// Decimals of the degree edits.
inline constexpr int kDecimaliAngolo = 2;
// The limits of a cut angle either side of square (radians): a vertical cut leans at most 60
// degrees, a horizontal one at most 45.
inline constexpr double kMassimoVerticale = std::numbers::pi / 3.0;
inline constexpr double kMassimoOrizzontale = std::numbers::pi / 4.0;

// The rows as the controls hold them: apply switches and angles in degrees.
struct ValoriAngoli {
  std::array<bool, kNumRigheAngolo> applica{};
  std::array<double, kNumRigheAngolo> gradi{};
  bool operator==(const ValoriAngoli&) const = default;
};

struct AbilitazioniAngoli {
  std::array<bool, kNumRigheAngolo> check{};
  std::array<bool, kNumRigheAngolo> edit{};
  bool operator==(const AbilitazioniAngoli&) const = default;
};

class LogicaTipAngolati {
 public:
  explicit LogicaTipAngolati(CProgetto& project);

  // The last panel is a wing tip: the tip rows are then off and disabled.
  bool HaWingTip() const;
  // The values to show: the project's, in degrees; with a wing tip the tip switches are cleared
  // in the project first.
  ValoriAngoli Valori();
  // Each switch is enabled unless it is a tip row and the wing has a wing tip; an edit is enabled
  // when its switch is enabled and on.
  AbilitazioniAngoli Abilitazioni(const ValoriAngoli& shown) const;
  // The controls' values into the project: degrees to radians, vertical angles within +-60 and
  // horizontal ones within +-45 degrees.
  void Leggi(const ValoriAngoli& shown);
  // Apply: Leggi, then the cutting outlines are computed again and drawn on the wing plan's
  // angled-tips layer; the values become the applied ones. 1 when every asked-for outline was
  // made.
  int Applica(const ValoriAngoli& shown);
  // The outlines computed and drawn from the project's angles as they stand.
  int AggiornaTagli();

  // What the controls hold after the page showed the project or applied: the base that tells
  // typed values from applied ones.
  void ImpostaApplicati(const ValoriAngoli& shown) { applicati_ = shown; }
  bool NonApplicati(const ValoriAngoli& shown) const { return !(shown == applicati_); }

 private:
  CProgetto& project_;
  ValoriAngoli applicati_;
};

}  // namespace wingui
