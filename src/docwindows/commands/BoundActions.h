// The actions a command map binds, by command id: menu items and toolbar buttons, the File
// buttons that follow the frame's File commands, and the refresh of their states from the
// active window (only what changed is set: the refresh runs on every view tick).
#pragma once
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>

#include "docwindows/commands/CommandStates.h"
#include "docwindows/commands/CommandTable.h"

class CMainFrame;
class QAction;
class QToolBar;
class QWidget;

namespace docwindows {

// While reason is not empty it is the action's tooltip and status tip (why the item is greyed
// out); once it is empty again the action gets back the tips it had.
void ShowDisabledReason(QAction& action, const std::string& reason);

// Gives each button of the toolbar that has no text of its own its command's text (textOf's) as
// tooltip and status line; the frame's commands' buttons take their actions' texts (Refresh).
void NameButtons(QToolBar& bar, const std::function<const char*(int)>& textOf);

class BoundActions {
 public:
  void Add(int id, QAction* action) { actions_.emplace_back(id, action); }
  // Binds the toolbar's buttons: those isCommand takes go to bind (which adds them); the others
  // without a handler trigger the frame's command of their id ("command<id>", found also when it
  // is made later) and follow its enabling and text.
  void BindToolbar(QToolBar& bar, QWidget& frame, const std::function<bool(int)>& isCommand,
                   const std::function<void(int, QAction*)>& bind);
  // Every toolbar of toolbarIds the frame has, bound as BindToolbar does with the rows of table
  // as the commands, and its buttons named from the rows' texts (NameButtons).
  void BindToolbars(CMainFrame& frame, std::span<const int> toolbarIds, std::span<const CadCommand> table,
                    const std::function<void(int, QAction*)>& bind);
  // Sets every action from state; without one (no active window) every action is disabled.
  void Refresh(const std::function<CommandUi(int)>& state);

  std::vector<QAction*> Of(int id) const;
  // The first menu item of id (null for a toolbar-only command).
  QAction* MenuAction(int id) const;

 private:
  std::vector<std::pair<int, QPointer<QAction>>> actions_;
  struct FileButton {
    QPointer<QAction> button;
    QPointer<QAction> file;  // null until the frame has it
    int command;
    QPointer<QWidget> frame;
  };
  std::vector<FileButton> fileButtons_;
};

}  // namespace docwindows
