// The panel list rows, selection information and wizard starting values of the outline and
// dihedral editor dialogs (see OutlineDialogFacts.h).
#include "wingui/curveeditors/OutlineDialogFacts.h"

#include <algorithm>

#include "platform/strings/StringTable.h"
#include "wingui/viewer/ViewerMath.h"

namespace wingui {

namespace {
// Decimals of the texts in millimetres / inches: lengths and heights, a panel's (or the summed
// selection's) area, the wing's total area.
constexpr int kLengthDecMM = 2;
constexpr int kLengthDecInch = 3;
constexpr int kDecAreaMM = 0;
constexpr int kPanelAreaDecInch = 3;
// Used for the wing's total and for each list row, so in inches these areas show fewer decimals
// than the area in the information text.
constexpr int kListAreaDecInch = 1;

std::string Length(const CUnitaMisura& units, double mm) {
  return units.FormatLength(mm, kLengthDecMM, kLengthDecInch);
}
std::string PanelArea(const CUnitaMisura& units, double mm2) {
  return units.FormatArea(mm2, kDecAreaMM, kPanelAreaDecInch);
}
std::string TotalArea(const CUnitaMisura& units, const CArrayPannelli& panels) {
  return units.FormatArea(panels.GetAreaTotale(), kDecAreaMM, kListAreaDecInch);
}

// Several (or no) panels: how many, their summed length and area, and the wing's totals.
std::string SelectionInfo(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  // Summed in millimetres and square millimetres and formatted once at the end, so the rounding of
  // the single texts does not add up. With nothing selected the sums stay 0 and the wing's totals
  // are still shown.
  double length = 0.0, area = 0.0;
  for (int i : selected) {
    if (const CPannello* p = project.Pannelli.GetAt(i)) {
      length += p->LunghezzaMM;
      area += p->Area;
    }
  }
  return platform::FormatString(platform::kStrPanelsSelectionInfo,
                                {static_cast<long long>(selected.size()), Length(units, length), PanelArea(units, area),
                                 Length(units, project.LunghezzaMM), TotalArea(units, project.Pannelli)});
}
}  // namespace

// Sorting has to come before std::unique, which drops only neighbouring duplicates. With five
// panels, {4, 2, 9, 2} loses the 9, becomes {2, 2, 4} and ends as {2, 4}.
std::vector<int> PanelSelection(std::vector<int> selected, const CArrayPannelli& panels) {
  std::erase_if(selected, [&panels](int i) { return !panels.GetAt(i); });
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  return selected;
}

// The information texts hand the -1 straight to GetAt and take the null panel as the sign to show
// the summed selection instead.
int SinglePanel(const std::vector<int>& selected) { return selected.size() == 1 ? selected.front() : -1; }

// Rows are added in chain order without skipping a panel, so a row's position is also its panel's
// index.
std::vector<PanelRow> PanelRows(const CArrayPannelli& panels, const CUnitaMisura& units) {
  std::vector<PanelRow> rows;
  for (int i = 0; i < panels.GetSize(); ++i) {
    const CPannello& p = *panels[i];
    rows.push_back({panels.GetNomePannello(i), Length(units, p.LunghezzaMM),
                    units.FormatArea(p.Area, kDecAreaMM, kListAreaDecInch)});
  }
  return rows;
}

std::string OutlineInfo(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  const CPannello* p = project.Pannelli.GetAt(SinglePanel(selected));
  if (!p) return SelectionInfo(project, selected, units);
  return platform::FormatString(platform::kStrWingPlanPanelInfo,
                                {Length(units, project.CordaRootMM), Length(units, p->chordStartMM),
                                 Length(units, p->chordEndMM), Length(units, p->LunghezzaMM), PanelArea(units, p->Area),
                                 Length(units, project.LunghezzaMM), TotalArea(units, project.Pannelli)});
}

// The angle is held in radians and turned into degrees here. It goes to the message as a number,
// while lengths and areas go as texts already formatted in the display unit.
std::string DihedralInfo(const CProgetto& project, const std::vector<int>& selected, const CUnitaMisura& units) {
  const CPannello* p = project.Pannelli.GetAt(SinglePanel(selected));
  if (!p) return SelectionInfo(project, selected, units);
  return platform::FormatString(
      platform::kStrDihedralPanelInfo,
      {Length(units, p->elevationStartMM), Length(units, p->elevationEndMM),
       p->DiedroAngolo * viewer::kDegreesPerRadian, Length(units, p->LunghezzaMM), PanelArea(units, p->Area),
       Length(units, project.LunghezzaMM), TotalArea(units, project.Pannelli)});
}

// Both ends are compared at mid-chord: the root's is its leading edge y less half the chord, the
// tip's is the mean of its two edge y values. A root edge at 100 with chord 200 gives 0, tip edges
// at 40 and -60 give -10, so the result is 10. It is positive when the tip's mid-chord has the
// lower y.
double InitialEllipticSweep(const CArrayPannelli& panels, int selected) {
  const CPannello* p = panels.GetAt(selected);
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  if (!p || !last) return 0.0;
  const double rootMid = p->yLEStartMM - p->GetCordaInizio() / 2.0;
  return rootMid - (last->yLEFineMM + last->yTEFineMM) / 2.0;
}

// An empty chain asks for index -1, gets no panel and starts the wizard at height 0.
double InitialEllipticDihedralHeight(const CArrayPannelli& panels) {
  const CPannello* last = panels.GetAt(panels.GetSize() - 1);
  return last ? last->elevationEndMM : 0.0;
}

}  // namespace wingui
