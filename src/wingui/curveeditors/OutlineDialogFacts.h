// What the outline and dihedral editor dialogs show about the panels, without a window: the rows
// of their panel list, the information text of the selection, and the starting values they hand
// to the elliptic wizards.
#pragma once
#include <string>
#include <vector>

#include "settings/options/UnitaMisura.h"
#include "wing/project/Progetto.h"
#include "wingui/wingplan/WingPlanLogic.h"

namespace wingui {

// The list's selection as the dialogs use it: sorted, without duplicates and without indices
// that name no panel.
std::vector<int> PanelSelection(std::vector<int> selected, const CArrayPannelli& panels);
// The one selected panel, or -1 unless exactly one is selected.
int SinglePanel(const std::vector<int>& selected);

// One row per panel: name, length and area in the display unit.
std::vector<PanelRow> PanelRows(const CArrayPannelli& panels, const CUnitaMisura& units);

// The outline editor's information: the root chord, the panel's chords, length and area and the
// wing's totals for exactly one selected panel; otherwise the count, summed length and area of
// the selected panels and the wing's totals.
std::string OutlineInfo(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units);
// The dihedral editor's information: the panel's root and tip heights, its dihedral angle, length
// and area and the wing's totals for exactly one selected panel; otherwise as OutlineInfo.
std::string DihedralInfo(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units);

// The elliptic planform wizard's starting swept-back value (mm): the selected panel's root
// mid-chord y less the mid-chord y at the end of the last panel; 0 without such panels.
double InitialEllipticSweep(const CArrayPannelli& panels, int selected);
// The elliptic dihedral wizard's starting tip height (mm): the last panel's tip height.
double InitialEllipticDihedralHeight(const CArrayPannelli& panels);

}  // namespace wingui
