// What the CAD and CAM windows' command maps in the main frame share: the bound menu and toolbar
// actions that run a command id on the active window, the format combos, and the states
// refreshed on every idle tick and after each activation of a window.
#pragma once
#include <memory>
#include <vector>

#include <QObject>

#include "docwindows/commands/BoundActions.h"

class CMainFrame;
class QAction;

namespace docwindows {

class FormatCombos;
enum class ComboSet;

class CommandMap : public QObject {
 public:
  ~CommandMap() override;

  // Runs command id on the active window (nothing without one), then refreshes the states.
  virtual void Run(int id) = 0;
  // Enables, checks and names every bound action from the active window.
  virtual void UpdateCommands() = 0;
  // Every action bound to id (menu items and toolbar buttons).
  std::vector<QAction*> Actions(int id) const { return actions_.Of(id); }
  FormatCombos& Combos() const { return *combos_; }

 protected:
  CommandMap(CMainFrame& frame, ComboSet combos);
  // Once the menus and toolbars are bound: the states follow every idle tick and, after the
  // windows' own activation (connected before), each activation of a window (OnActivated).
  void Start();
  // The action runs id (Run) and is kept among the bound ones.
  void Bind(int id, QAction* action);
  // A window became active (or none is): strip, combos and states follow it.
  virtual void OnActivated() = 0;

  CMainFrame& frame_;
  BoundActions actions_;
  std::unique_ptr<FormatCombos> combos_;
};

}  // namespace docwindows
