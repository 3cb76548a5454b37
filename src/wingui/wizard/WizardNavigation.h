// The project wizard's frame rules as plain data: which wizard buttons and status colour each
// page shows, the step buttons of Expert mode and their state, and the colour of the status bar.
// The Qt sheet only applies what these say.
#pragma once
#include <array>

#include "wing/project/Progetto.h"

namespace wingui {

// Wizard buttons a page enables (bit set).
inline constexpr int kBottoneIndietro = 1;
inline constexpr int kBottoneAvanti = 2;
inline constexpr int kBottoneFine = 4;

// Status bar colour indexes: red while the page still needs work, yellow for an optional page,
// green on the last one.
inline constexpr int kColoreRosso = 0;
inline constexpr int kColoreGiallo = 1;
inline constexpr int kColoreVerde = 2;
// The bar runs across the top of the sheet's client area, this many pixels high.
inline constexpr int kAltezzaBarraStato = 3;

struct PaginaWizard {
  const char* classe;  // the page's class name, used in its traces
  int modello;         // dialog template id
  const char* titolo;
  int bottoni;         // kBottone* bits
  int colore;          // status colour index
};

// The six pages in the order the sheet adds them (their index is their step index).
const std::array<PaginaWizard, wing::kPageCount>& PagineWizard();

struct ColoreRgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const ColoreRgb&) const = default;
};
// The bar colour of an index; an index outside red..green counts as green.
ColoreRgb ColoreBarraStato(int index);

// The step buttons shown in Expert mode: six jump to a page, the seventh saves.
inline constexpr int kNumPulsantiPasso = 7;
inline constexpr int kPassoSalva = -1;  // target of the "Save actual settings" button
inline constexpr int kIdCheckExpertMode = 1666;
struct PulsantePasso {
  int id;        // control id
  int bitmap;    // three images side by side: normal, pressed, disabled
  int tooltip;   // string id
  int pagina;    // target page, or kPassoSalva
};
const std::array<PulsantePasso, kNumPulsantiPasso>& PulsantiPasso();

struct StatoPulsante {
  bool visibile = false;
  bool abilitato = false;
  bool premuto = false;
};
// Step buttons show only in Expert mode; the button of the page itself is disabled and drawn
// pressed, since jumping to the active page does nothing.
StatoPulsante StatoPulsantePasso(int expertMode, int stepIndex, int button);

}  // namespace wingui
