// The open documents the options sheets apply to: each CAD or CAM document registers itself for
// its life, and the window that becomes active says so, so the sheet edits that window's
// line-pattern length.
#pragma once
#include <vector>

#include "app/optionsheets/OptionsSession.h"

namespace optionsheets {

void RegisterDocument(SheetKind kind, OptionsDocument& document);
// Also forgets it as the active document.
void UnregisterDocument(OptionsDocument& document);
// The registered documents of a kind, oldest first.
std::vector<OptionsDocument*> RegisteredDocuments(SheetKind kind);
void SetActiveDocument(OptionsDocument* document);
// The active document when it is of that kind, else the newest of that kind; null when none.
OptionsDocument* ActiveDocument(SheetKind kind);

}  // namespace optionsheets
