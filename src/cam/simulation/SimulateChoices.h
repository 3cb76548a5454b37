// The choices of the Simulate Toolpaths dialog without its window: which toolpaths and paths, the
// resolution and the visible-part switch, kept in the settings file's "SimulateToolpath" section,
// the grid density they stand for and the precision text the dialog shows.
#pragma once
#include <string>

#include "cam/simulation/SimulationBuilder.h"

class IIniFile;
class CRettangolo;

namespace cam {

inline constexpr const char* kSimulateSection = "SimulateToolpath";

struct SimulateChoices {
  // Set by the command before the dialog runs.
  double wholeArea = 0;
  double visibleArea = 0;
  int visibleDiffers = 0;
  int inches = 0;
  // Set on OK.
  int preDrilling = 0;
  int main = 0;
  // The dialog's own, from the settings file.
  int which = 1;       // 0 all, 1 enabled, 2 selected
  int whichPaths = 0;  // 0 both, 1 main only, 2 pre-drilling only
  int resolution = 1;  // 0 Low .. 3 Very High; another value counts as Middle
  int onlyVisible = 0;

  // Reads the four keys ("Quali", "Cosa", "Resolution", "ShowOnlyViewed").
  void Load(IIniFile& ini);
  // OK: writes the four keys and sets the main and pre-drilling flags from the paths chosen.
  void Accept(IIniFile& ini);
  // sqrt(N / area) for the N cells of the resolution, the visible area with only visible.
  double GetCellsPerUnit() const;
  // "Molded Block precision = 0.24 mm": half a cell, cut after its first significant digit.
  std::string PrecisionText() const;
  // The builder's choice (selectedId the tree's selected toolpath, -1 for none).
  SimulationChoice ToChoice(int selectedId) const;
};

// Whether the visible part differs from the block: centres, widths or heights 1e-7 or more apart.
bool VisiblePartDiffers(const CRettangolo& block, const CRettangolo& visible);

}  // namespace cam
