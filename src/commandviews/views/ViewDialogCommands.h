// The dialog commands of the CAD and CAM views: PROPERTY (the properties of the selection, one
// undo step when it changed elements), COLOR (the current line or fill colour), LAYER (the layers
// manager), LAYOUT (the print options sheet on the current print area) and OPTIONS (the options
// sheet). One routine serves both views; each clears the cursor drawing while its dialog is open
// and ends the command as it must.
#pragma once
#include <functional>
#include <string>

class CViewBase;

namespace commands {

class CommandPaneWidget;
class CommandSession;

// What the dialog commands use of a view and its command line.
struct DialogCommandView {
  CViewBase& view;
  CommandSession& session;
  CommandPaneWidget* pane = nullptr;  // restyled when the options change; may be null
  // The CAM forms: the CAM background in the colour dialog, the layers manager without referenced
  // drawings and with fixed linetype and lineweight cells, the CAM print area, the CAM options.
  bool cam = false;
  // Refills the view's layer and colour combos (confirmed or cancelled, after COLOR and LAYER).
  std::function<void()> refillCombos;
};

// MostraProprieta: 1 when the dialog changed elements.
int MostraProprieta(const DialogCommandView& v);
// ScegliColore: which 0 the line colour, 1 the fill colour (CAD view only); 1 when a colour was
// confirmed.
int ScegliColore(const DialogCommandView& v, int which);
// GestoreLayer: 1 when the user confirmed.
int GestoreLayer(const DialogCommandView& v);
// Layout: 0 when there is no print area to edit, else 1.
int Layout(const DialogCommandView& v);
// Opzioni: always 1.
int Opzioni(const DialogCommandView& v);

// Runs the dialog command of keyword (PROPERTY, COLOR, LAYER, LAYOUT, OPTIONS); false for any
// other keyword.
bool RunDialogCommand(const DialogCommandView& v, const std::string& keyword);

}  // namespace commands
