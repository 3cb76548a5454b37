// The Simulate Toolpaths choices: settings keys, grid density, precision text and the builder's
// choice.
#include "cam/simulation/SimulateChoices.h"

#include <cmath>

#include "drawing/services/Services.h"
#include "drawing/values/Rettangolo.h"
#include "kernel/Tolerance.h"
#include "platform/strings/Text.h"

namespace cam {

// Carries the dialog's settings between the ini file and the simulation builder. The stored
// integers are read in, then written back on acceptance, which also derives the two path flags
// from the paths chosen. Grid density comes from the resolution and from an area that has to be
// set beforehand; the precision text and the builder's choice are both computed from that density.
void SimulateChoices::Load(IIniFile& ini) {
  which = ini.GetInt(kSimulateSection, "Quali", 1);
  whichPaths = ini.GetInt(kSimulateSection, "Cosa", 0);
  resolution = ini.GetInt(kSimulateSection, "Resolution", 1);
  onlyVisible = ini.GetInt(kSimulateSection, "ShowOnlyViewed", 0);
}

void SimulateChoices::Accept(IIniFile& ini) {
  ini.WriteInt(kSimulateSection, "Quali", which);
  ini.WriteInt(kSimulateSection, "Cosa", whichPaths);
  ini.WriteInt(kSimulateSection, "Resolution", resolution);
  ini.WriteInt(kSimulateSection, "ShowOnlyViewed", onlyVisible);
  main = whichPaths == 0 || whichPaths == 1 ? 1 : 0;
  preDrilling = whichPaths == 0 || whichPaths == 2 ? 1 : 0;
}

// A block of 100 x 100 at resolution 1 gives sqrt(250000 / 10000) = 5 cells per unit. An area of 0
// or less gives 0 instead of a division by zero.
double SimulateChoices::GetCellsPerUnit() const {
  static const double kCells[4] = {100000, 250000, 500000, 1000000};
  const double n = resolution >= 0 && resolution <= 3 ? kCells[resolution] : kCells[1];
  const double area = onlyVisible ? visibleArea : wholeArea;
  return area > 0 ? std::sqrt(n / area) : 0.0;
}

std::string SimulateChoices::PrecisionText() const {
  const double density = GetCellsPerUnit();
  std::string text = platform::FormatFixed(density > 0 ? 0.5 / density : 0.0, 8);
  // The text is cut, not rounded, one place after the first non-zero digit: density 5 gives
  // 0.10000000 and so 0.10. With density 0 there is no such digit and the zeros stay.
  const std::size_t first = text.find_first_of("123456789");
  if (first != std::string::npos) text.resize(std::min(text.size(), first + 2));
  return "Molded Block precision = " + text + (inches ? " inches" : " mm");
}

// Accept has to run first, because the two path flags stay 0 until it does.
SimulationChoice SimulateChoices::ToChoice(int selectedId) const {
  SimulationChoice c;
  c.which = which == 0 ? WhichToolpaths::kAll : which == 2 ? WhichToolpaths::kSelected : WhichToolpaths::kEnabled;
  c.selectedId = selectedId;
  c.preDrilling = preDrilling != 0;
  c.main = main != 0;
  c.cellsPerUnit = GetCellsPerUnit();
  return c;
}

bool VisiblePartDiffers(const CRettangolo& block, const CRettangolo& visible) {
  const double eps = tolerance::kZeroLength;
  const double cx = (block.left + block.right) / 2 - (visible.left + visible.right) / 2;
  const double cy = (block.bottom + block.top) / 2 - (visible.bottom + visible.top) / 2;
  return std::hypot(cx, cy) >= eps || std::fabs(block.Width() - visible.Width()) >= eps ||
         std::fabs(block.Height() - visible.Height()) >= eps;
}

}  // namespace cam
