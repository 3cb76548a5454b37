// The CAD window's command map in the main frame: a QAction for every menu command of the CAD
// view (Edit, View, Snap, Format and Tools menus, with their texts and shortcuts), the CAD
// toolbars' buttons bound to the same handlers, the command states refreshed on every tick of the
// active view, and on each activation of a CAD window the status strip of drawing aids and the
// format combos bound to its view.
#pragma once
#include <memory>
#include <vector>

#include <QPointer>

#include "docwindows/commands/CommandMap.h"
#include "docwindows/status/StatusDialogBarCad.h"

class CMainFrame;
class CViewCad;
class QAction;
class QMenu;

namespace docwindows {

class CadWindows;

class CadCommandMap : public CommandMap {
 public:
  CadCommandMap(CMainFrame& frame, CadWindows& windows);
  ~CadCommandMap() override;

  // The view of the active CAD window (null without one).
  CViewCad* ActiveView() const;
  void Run(int id) override;
  void UpdateCommands() override;
  // The menu action of a command (null for a toolbar-only command).
  QAction* MenuAction(int id) const { return actions_.MenuAction(id); }
  CStatusDialogBarCad* StatusStrip() const { return strip_.data(); }

 private:
  void BuildMenus();
  void BindToolbars();
  void OnActivated() override;

  CadWindows& windows_;
  std::vector<QMenu*> menus_;  // owned here (the View menu is the windows')
  QPointer<CStatusDialogBarCad> strip_;
};

}  // namespace docwindows
