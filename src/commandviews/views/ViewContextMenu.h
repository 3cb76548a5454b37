// The context menu of a CAD or CAM view (MenuContestuale): the menu items built from the command
// line's last line and the view's switches, shown at the cursor as a Qt popup; the chosen item
// reaches the view afterwards as its command: an option typed into the pane and run, Enter, Esc,
// PROPERTY, or the view's snap switches.
#pragma once
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "commands/contextmenu/ContextMenuItems.h"

class CViewBase;
class QMenu;
class QWidget;

namespace commands {

class CadCommandLine;
class CamCommandLine;
class CommandPaneWidget;
class PaneText;

// What the menu uses of a view's command line: its view, pane text and pane widget, PROPERTY run
// as the dispatcher runs keywords, and the view's own command map for the snap switches.
struct MenuLine {
  CViewBase& view;
  PaneText& pane;
  CommandPaneWidget& widget;
  std::function<void(const std::string&)> parseCommand;
  std::function<void(int)> runViewCommand;
};
MenuLine MenuLineOf(CadCommandLine& line);
MenuLine MenuLineOf(CamCommandLine& line);

// The popup of items (owned by parent): every action carries its command id as data, option
// items show the option picture, check marks and the gray state as the items say.
QMenu* BuildMenu(const std::vector<contextmenu::MenuItem>& items, QWidget* parent);

// Shows the menu of line's view at client pixel (x, y) and runs the chosen item. While it is
// open the view's menu-open flag is set and the cursor drawing is off; both are put back after.
// shown, when set, is called with the popup once it is on screen (tests take its picture).
void MenuContestuale(const MenuLine& line, int x, int y, const std::function<void(QMenu&)>& shown = {});

// Runs the menu command id on line's view, with options the option items of the last menu.
void RunMenuCommand(const MenuLine& line, int id, const std::vector<contextmenu::PromptOption>& options);

}  // namespace commands
