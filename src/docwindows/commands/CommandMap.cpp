// What the command maps share (see CommandMap.h).
#include "docwindows/commands/CommandMap.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frame/MainFrame.h"
#include "docwindows/status/FormatCombos.h"
#include "docwindows/view/ViewTimers.h"

namespace docwindows {

CommandMap::CommandMap(CMainFrame& frame, ComboSet combos)
    : frame_(frame), combos_(std::make_unique<FormatCombos>(frame, combos)) {}

// Defined here because the header only declares FormatCombos, and unique_ptr needs the complete
// type to delete it.
CommandMap::~CommandMap() = default;

// Calls the virtual UpdateCommands at once, so whatever a derived map's override reads must be set
// up before.
void CommandMap::Start() {
  SetIdleCommandUpdate(this, [this] { UpdateCommands(); });
  connect(&frame_.MdiArea(), &QMdiArea::subWindowActivated, this, [this] { OnActivated(); });
  UpdateCommands();
}

// Several actions may share one id.
void CommandMap::Bind(int id, QAction* action) {
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });
  actions_.Add(id, action);
}

}  // namespace docwindows
