// The CAD window's command map in the main frame: a QAction for every menu command of the CAD
// view (Edit, View, Snap, Format and Tools menus, with their texts and shortcuts), the CAD
// toolbars' buttons bound to the same handlers, the command states refreshed on every tick of the
// active view, and on each activation of a CAD window the status strip of drawing aids and the
// format combos bound to its view.
#pragma once
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>

#include "docwindows/commands/BoundActions.h"
#include "docwindows/status/StatusDialogBarCad.h"

class CMainFrame;
class CViewCad;
class QAction;
class QMenu;

namespace docwindows {

class CadWindows;
class FormatCombos;

class CadCommandMap : public QObject {
 public:
  CadCommandMap(CMainFrame& frame, CadWindows& windows);
  ~CadCommandMap() override;

  // The view of the active CAD window (null without one).
  CViewCad* ActiveView() const;
  // Runs command id on the active view (nothing without one).
  void Run(int id);
  // Enables, checks and names every bound action from the active view.
  void UpdateCommands();
  // The menu action of a command (null for a toolbar-only command).
  QAction* MenuAction(int id) const { return actions_.MenuAction(id); }
  // Every action bound to id (menu and toolbar buttons).
  std::vector<QAction*> Actions(int id) const { return actions_.Of(id); }
  CStatusDialogBarCad* StatusStrip() const { return strip_.data(); }
  FormatCombos& Combos() const { return *combos_; }

 private:
  void BuildMenus();
  void BindToolbars();
  void Bind(int id, QAction* action);
  void OnActivated();

  CMainFrame& frame_;
  CadWindows& windows_;
  std::vector<QMenu*> menus_;  // owned here (the View menu is the windows')
  BoundActions actions_;
  std::unique_ptr<FormatCombos> combos_;
  QPointer<CStatusDialogBarCad> strip_;
};

}  // namespace docwindows
