// The values the document windows hand to the rest of the program (see DocumentGlobals.h).
#include "docwindows/document/DocumentGlobals.h"

#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/text/StileTesto.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "settings/options/OpzioniGlobali.h"
#include "wing/project/WingOptions.h"

namespace docwindows {

namespace {
std::string currentFilePath;
// One plain value, not a nesting count: the last write wins, so a 1 set by an inner caller ends an
// outer caller's 0.
int cursorDrawingAllowed = 1;
}  // namespace

const std::string& CurrentFilePath() { return currentFilePath; }
void SetCurrentFilePath(const std::string& path) { currentFilePath = path; }

int CursorDrawingAllowed() { return cursorDrawingAllowed; }
void SetCursorDrawingAllowed(int allowed) { cursorDrawingAllowed = allowed; }

void TakeDrawingTolerance(const CDisegno& drawing) {
  // The cast is there to call GetParams on a const drawing; only geometricZero is read from the
  // result.
  g_GlobalOptions.TollUnits = const_cast<CDisegno&>(drawing).GetParams().geometricZero;
}

void RestoreProgramDefaults() {
  annotation::SetCurrentPalette(nullptr);
  // Overwrites the tolerance taken from a drawing, so a window that becomes active again has to
  // take its own anew.
  g_GlobalOptions.TollUnits = wing::GetWingOptions().TollMM;
}

void TakeDrawingPaletteAndUnits(CDisegno& drawing) {
  annotation::SetCurrentPalette(drawing.Content().palette);
  // A drawing without a container leaves the factor of the previous drawing in force.
  if (const CVessaCurves* container = drawing.GetContainer()) g_CurrentUnitsFactor = container->GetUnitsFactor();
}

}  // namespace docwindows
