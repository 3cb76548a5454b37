// The section list of the panel-settings page: the two end sections of every panel (its root
// section, then its tip section), addressed by item data.
#include <cstdio>

#include "wing/project/Progetto.h"

namespace {
// A panel's sections on this page: SezioneInizio and SezioneFine.
constexpr int kSezioniEstremi = 2;
}  // namespace

void CProgetto::RiempiComboSezioni(ComboSezioni& combo, bool planform) const {
  combo.voci.clear();
  combo.selezionata = -1;
  if (planform) combo.voci.push_back({"Wing planform", kDatiPianta});
  for (int c = 0; c < Pannelli.GetSize(); ++c) {
    const char letter = static_cast<char>('A' + c);
    for (int i = 0; i < kSezioniEstremi; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, i == 0 ? "Panel '%c' - Root section" : "Panel '%c' - Tip section", letter);
      combo.voci.push_back({text, kSezioniPerPannello * c + i});
    }
  }
  if (!combo.voci.empty()) combo.selezionata = 0;
}

bool LeggiComboSezione(const ComboSezioni& combo, int item, int& panel, int& section) {
  if (item < 0 || item >= static_cast<int>(combo.voci.size())) return false;
  // The data is read unsigned, as the list control stores it.
  const unsigned long data = static_cast<unsigned long>(combo.voci[static_cast<size_t>(item)].dati);
  panel = static_cast<int>(data / kSezioniPerPannello);
  section = static_cast<int>(data % kSezioniPerPannello);
  return true;
}
