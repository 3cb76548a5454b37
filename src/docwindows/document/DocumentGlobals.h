// The program-wide values the document windows set for the rest of the program (user-interface
// thread only): the current file path, the cursor-drawing switch and the drawing tolerance, palette
// and units factor that follow the active CAD window.
#pragma once
#include <string>

class CDisegno;

namespace docwindows {

// The path of the document last activated or opened ("" before any); the trace log, the command
// interpreter and external references read it.
const std::string& CurrentFilePath();
void SetCurrentFilePath(const std::string& path);

// 1 at start; 0 while a modal Save, Save As or colour dialog of a view runs. The views draw their
// cross-hair cursor and tooltips only while it is 1.
int CursorDrawingAllowed();
void SetCursorDrawingAllowed(int allowed);

// The current drawing tolerance (the option "TollUnits") from the drawing's geometric zero.
void TakeDrawingTolerance(const CDisegno& drawing);
// What a CAD window leaves behind when it is deactivated: the default palette and "TollMM".
void RestoreProgramDefaults();
// The active palette and units factor from the drawing (its palette, its container's factor).
void TakeDrawingPaletteAndUnits(CDisegno& drawing);

}  // namespace docwindows
