// The CAM window's command map in the main frame: a QAction for every menu command of the CAM
// view (Edit, Modify, View, Snap, Format, Tools and Toolbars menus), the CAM toolbars' buttons
// (469, 131, 130, 134, 135) bound to the same handlers or to the frame's File commands, the states
// refreshed on every tick of a view, and on each activation of a CAM window the CAM layer and line
// colour combos bound to its view.
#pragma once
#include <memory>
#include <vector>

#include "docwindows/commands/CommandMap.h"
#include "docwindows/commands/CommandTable.h"

class CChildFrameCam;
class CMainFrame;
class QAction;
class QMenu;

namespace docwindows {

class CamWindows;

class CamCommandMap : public CommandMap {
 public:
  CamCommandMap(CMainFrame& frame, CamWindows& windows);
  ~CamCommandMap() override;

  void Run(int id) override;
  void UpdateCommands() override;
  // The menu of the CAM window (null for a menu it has none of).
  QMenu* Menu(CadMenu menu) const;

 private:
  void BuildMenus();
  void BindToolbars();
  void OnActivated() override;

  CamWindows& windows_;
  std::vector<std::pair<CadMenu, QMenu*>> menus_;  // owned here
};

}  // namespace docwindows
