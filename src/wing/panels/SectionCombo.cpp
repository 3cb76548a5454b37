// The section list of the panel-settings page: the two end sections of every panel (its root
// section, then its tip section), addressed by item data.
#include <cstdio>

#include "wing/project/Progetto.h"

namespace {
// A panel's sections on this page: SezioneInizio and SezioneFine.
constexpr int kEndSections = 2;
}  // namespace

void CProgetto::RiempiComboSezioni(wing::SectionCombo& combo, bool planform) const {
  combo.entries.clear();
  combo.selectedIndex = -1;
  if (planform) combo.entries.push_back({"Wing planform", wing::kPlanformData});
  for (int c = 0; c < Pannelli.GetSize(); ++c) {
    const char letter = static_cast<char>('A' + c);
    for (int i = 0; i < kEndSections; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, i == 0 ? "Panel '%c' - Root section" : "Panel '%c' - Tip section", letter);
      combo.entries.push_back({text, wing::kSectionsPerPanel * c + i});
    }
  }
  if (!combo.entries.empty()) combo.selectedIndex = 0;
}

bool LeggiComboSezione(const wing::SectionCombo& combo, int item, int& panel, int& section) {
  if (item < 0 || item >= static_cast<int>(combo.entries.size())) return false;
  // The data is read unsigned, as the list control stores it.
  const unsigned long data = static_cast<unsigned long>(combo.entries[static_cast<size_t>(item)].data);
  panel = static_cast<int>(data / wing::kSectionsPerPanel);
  section = static_cast<int>(data % wing::kSectionsPerPanel);
  return true;
}
