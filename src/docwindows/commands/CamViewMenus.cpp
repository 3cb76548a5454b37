// The CAM window's Bridges menu (see CamViewMenus.h).
#include "docwindows/commands/CamViewMenus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "docwindows/commands/BoundActions.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamCommandStates.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/frame/ChildFrameCam.h"

namespace docwindows {

namespace {

// The text is read only after the test for id 0, so a separator may leave it null.
struct CamMenuEntry {
  int id;  // 0: a separator
  const char* text;
};

constexpr CamMenuEntry kBridgeEntries[] = {
    {34095, "Show bridges"},
    {34097, "Add bridges to regions..."},
    {34098, "Add a new bridge manually"},
    {34099, "Move a bridge"},
    {34100, "Delete a bridge"},
    {34112, "Set bridges parameters"},
    {0, nullptr},
    {kCamCmdAboutBridges, "About bridges...."},
};

}  // namespace

// The facts are gathered once per call, so the entries show the states of that moment and the menu
// has to be filled again to follow a change. When the main window is not a CMainFrame, default
// facts decide the states.
void FillCamBridgesMenu(QMenu& menu, CChildFrameCam& frame) {
  menu.clear();
  const auto* mainFrame = dynamic_cast<const CMainFrame*>(app::AppMainWindow());
  const CamCommandFacts facts = mainFrame != nullptr ? CamFactsOf(frame, *mainFrame) : CamCommandFacts{};
  // The guarded pointer turns null when the frame is destroyed, so an entry triggered after that
  // does nothing.
  QPointer<CChildFrameCam> target(&frame);
  for (const CamMenuEntry& e : kBridgeEntries) {
    if (e.id == 0) {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromUtf8(e.text));
    a->setObjectName(QStringLiteral("Command%1").arg(e.id));
    const CommandUi ui = CamCommandState(e.id, facts);
    a->setEnabled(ui.enabled);
    ShowDisabledReason(*a, !ui.enabled && ui.disabledReason ? *ui.disabledReason : std::string());
    // Checkable comes first because Qt ignores setChecked on an action that is not checkable; an
    // entry without a checked value gets no mark.
    a->setCheckable(ui.checked.has_value());
    a->setChecked(ui.checked.value_or(false));
    const int id = e.id;
    QObject::connect(a, &QAction::triggered, &menu, [target, id] {
      if (target) RunCamCommand(*target, id);
    });
  }
}

}  // namespace docwindows
