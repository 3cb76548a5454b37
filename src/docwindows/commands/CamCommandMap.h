// The CAM window's command map in the main frame: a QAction for every menu command of the CAM
// view (Edit, Modify, View, Snap, Format, Tools and Toolbars menus), the CAM toolbars' buttons
// (469, 131, 130, 134, 135) bound to the same handlers or to the frame's File commands, the states
// refreshed on every tick of a view, and on each activation of a CAM window the CAM layer and line
// colour combos bound to its view.
#pragma once
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

#include "docwindows/commands/BoundActions.h"
#include "docwindows/commands/CommandTable.h"

class CChildFrameCam;
class CMainFrame;
class QAction;
class QMenu;

namespace docwindows {

class CamWindows;
class FormatCombos;

class CamCommandMap : public QObject {
 public:
  CamCommandMap(CMainFrame& frame, CamWindows& windows);
  ~CamCommandMap() override;

  // Runs command id on the active CAM window (nothing without one).
  void Run(int id);
  // Enables, checks and names every bound action from the active CAM window.
  void UpdateCommands();
  // The menu of the CAM window (null for a menu it has none of).
  QMenu* Menu(CadMenu menu) const;
  // Every action bound to id (menu items and toolbar buttons).
  std::vector<QAction*> Actions(int id) const { return actions_.Of(id); }
  FormatCombos& Combos() const { return *combos_; }

 private:
  void BuildMenus();
  void BindToolbars();
  void Bind(int id, QAction* action);
  void OnActivated();

  CMainFrame& frame_;
  CamWindows& windows_;
  std::vector<std::pair<CadMenu, QMenu*>> menus_;  // owned here
  BoundActions actions_;
  std::unique_ptr<FormatCombos> combos_;
};

}  // namespace docwindows
