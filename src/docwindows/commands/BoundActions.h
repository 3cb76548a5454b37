// The actions a command map binds, by command id: menu items and toolbar buttons, the File
// buttons that follow the frame's File commands, and the refresh of their states from the
// active window (only what changed is set: the refresh runs on every view tick).
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include <QPointer>

#include "docwindows/commands/CommandStates.h"

class QAction;
class QToolBar;
class QWidget;

namespace docwindows {

// Gives each button of the toolbar that has no text of its own its command's text as tooltip and
// status line: textOf's for the map's commands, else the frame's File command's ("command<id>").
void NameButtons(QToolBar& bar, QWidget& frame, const std::function<const char*(int)>& textOf);

class BoundActions {
 public:
  void Add(int id, QAction* action) { actions_.emplace_back(id, action); }
  // Binds the toolbar's buttons: those isCommand takes go to bind (which adds them), the others
  // whose id names a File command of frame ("command<id>") trigger it and follow its enabling.
  void BindToolbar(QToolBar& bar, QWidget& frame, const std::function<bool(int)>& isCommand,
                   const std::function<void(int, QAction*)>& bind);
  // Sets every action from state; without one (no active window) every action is disabled.
  void Refresh(const std::function<CommandUi(int)>& state);

  std::vector<QAction*> Of(int id) const;
  // The first menu item of id (null for a toolbar-only command).
  QAction* MenuAction(int id) const;

 private:
  std::vector<std::pair<int, QPointer<QAction>>> actions_;
  std::vector<std::pair<QPointer<QAction>, QPointer<QAction>>> fileButtons_;  // button, File command
};

}  // namespace docwindows
