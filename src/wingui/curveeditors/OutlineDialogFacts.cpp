// The panel list rows, selection information and wizard starting values of the outline and
// dihedral editor dialogs (see OutlineDialogFacts.h).
#include "wingui/curveeditors/OutlineDialogFacts.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "wingui/viewer/ViewerMath.h"

namespace wingui {

namespace {
// Decimals of the texts in millimetres / inches: lengths and heights, a panel's (or the summed
// selection's) area, the wing's total area.
constexpr int kDecLunghezzaMM = 2;
constexpr int kDecLunghezzaInch = 3;
constexpr int kDecAreaMM = 0;
constexpr int kDecAreaPannelloInch = 3;
constexpr int kDecAreaListaInch = 1;

std::string Lunghezza(const CUnitaMisura& units, double mm) {
  return units.FormatLength(mm, kDecLunghezzaMM, kDecLunghezzaInch);
}
std::string AreaPannello(const CUnitaMisura& units, double mm2) {
  return units.FormatArea(mm2, kDecAreaMM, kDecAreaPannelloInch);
}
std::string AreaTotale(const CUnitaMisura& units, const CArrayPannelli& panels) {
  return units.FormatArea(panels.GetAreaTotale(), kDecAreaMM, kDecAreaListaInch);
}

// Several (or no) panels: how many, their summed length and area, and the wing's totals.
std::string InfoSelezione(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  double length = 0.0, area = 0.0;
  for (int i : selected) {
    if (const CPannello* p = project.Pannelli.GetAt(i)) {
      length += p->LunghezzaMM;
      area += p->Area;
    }
  }
  return platform::FormatString(platform::kStrPanelsSelectionInfo,
                                {static_cast<long long>(selected.size()), Lunghezza(units, length),
                                 AreaPannello(units, area), Lunghezza(units, project.LunghezzaMM),
                                 AreaTotale(units, project.Pannelli)});
}
}  // namespace

std::vector<int> SelezionePannelli(std::vector<int> selected, const CArrayPannelli& panels) {
  std::erase_if(selected, [&panels](int i) { return !panels.GetAt(i); });
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

int PannelloUnico(const std::vector<int>& selected) { return selected.size() == 1 ? selected.front() : -1; }

std::vector<RigaPannello> RighePannelli(const CArrayPannelli& panels, const CUnitaMisura& units) {
  std::vector<RigaPannello> rows;
  for (int i = 0; i < panels.GetSize(); ++i) {
    const CPannello& p = *panels[i];
    rows.push_back({panels.GetNomePannello(i), Lunghezza(units, p.LunghezzaMM),
                    units.FormatArea(p.Area, kDecAreaMM, kDecAreaListaInch)});
  }
  return rows;
}

std::string InfoContorni(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  const CPannello* p = project.Pannelli.GetAt(PannelloUnico(selected));
  if (!p) return InfoSelezione(project, selected, units);
  return platform::FormatString(
      platform::kStrWingPlanPanelInfo,
      {Lunghezza(units, project.CordaRootMM), Lunghezza(units, p->chordStartMM), Lunghezza(units, p->chordEndMM),
       Lunghezza(units, p->LunghezzaMM), AreaPannello(units, p->Area), Lunghezza(units, project.LunghezzaMM),
       AreaTotale(units, project.Pannelli)});
}

std::string InfoDiedro(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  const CPannello* p = project.Pannelli.GetAt(PannelloUnico(selected));
  if (!p) return InfoSelezione(project, selected, units);
  return platform::FormatString(
      platform::kStrDihedralPanelInfo,
      {Lunghezza(units, p->elevationStartMM), Lunghezza(units, p->elevationEndMM), p->DiedroAngolo * viewer::kDegreesPerRadian,
       Lunghezza(units, p->LunghezzaMM), AreaPannello(units, p->Area), Lunghezza(units, project.LunghezzaMM),
       AreaTotale(units, project.Pannelli)});
}

double ArretramentoEllitticoIniziale(const CArrayPannelli& panels, int selected) {
  const CPannello* p = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!p || !last) return 0.0;
  const double rootMid = p->yLEStartMM - p->GetCordaInizio() / 2.0;
  return rootMid - (last->yLEFineMM + last->yTEFineMM) / 2.0;
}

double AltezzaDiedroEllitticaIniziale(const CArrayPannelli& panels) {
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  return last ? last->elevationEndMM : 0.0;
}

}  // namespace wingui
