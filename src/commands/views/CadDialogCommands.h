// The CAD view's dialog commands: PROPERTY (the properties of the selection, one undo step when
// it changed elements), COLOR (the current line or fill colour), LAYER (the layers manager),
// LAYOUT (the print options sheet on the current print area) and OPTIONS (the options sheet).
// Each clears the cursor drawing while its dialog is open and ends the command as it must.
#pragma once
#include <string>

namespace commands {

class CadCommandLine;

// MostraProprieta: 1 when the dialog changed elements.
int MostraProprieta(CadCommandLine& line);
// ScegliColore: which 0 the line colour, 1 the fill colour; 1 when a colour was confirmed.
int ScegliColore(CadCommandLine& line, int which);
// GestoreLayer: 1 when the user confirmed.
int GestoreLayer(CadCommandLine& line);
// Layout: 0 when there is no print area to edit, else 1.
int Layout(CadCommandLine& line);
// Opzioni: always 1.
int Opzioni(CadCommandLine& line);

// Runs the dialog command of keyword (PROPERTY, COLOR, LAYER, LAYOUT, OPTIONS); false for any
// other keyword.
bool RunDialogCommand(CadCommandLine& line, const std::string& keyword);

}  // namespace commands
