// CToolBarEx: a toolbar the user customises (buttons, order, text labels, icon size), with
// controls in place of buttons that hide while it is docked on the left or right, a context menu
// of its sibling toolbars, and its layout kept in the settings file under "ToolBarEx%d".
#pragma once
#include <map>
#include <string>
#include <vector>

#include <QToolBar>

#include "app/toolbars/ToolbarState.h"

class CFileIni;
class QWidgetAction;

class CToolBarEx : public QToolBar {
  Q_OBJECT

 public:
  explicit CToolBarEx(const QString& title, QWidget* parent = nullptr);
  // A toolbar whose owner numbers it (the frame's toolbars: 1 to 10 in creation order, whatever
  // was made before them); it still counts towards the process-wide number.
  CToolBarEx(const QString& title, int number, QWidget* parent);

  // One record per action now on the bar (its data is the command; the label is its text's last
  // line), all of them initial; then no text labels and small icons.
  void InitButtons();
  // Puts control in place of the button of command id; null when no button has it.
  QWidget* InsertControl(QWidget* control, int id);
  void SetTextOptions(int option);
  void SetIconOptions(int option);
  int TextOptions() const { return layout_.textOption; }
  int IconOptions() const { return layout_.iconOption; }

  toolbars::ToolbarLayout Layout() const { return layout_; }
  void ApplyLayout(const toolbars::ToolbarLayout& layout);
  const std::vector<toolbars::ButtonRecord>& Records() const { return records_; }
  const std::string& ValueName() const { return valueName_; }

  void SaveState(CFileIni& ini) const;
  // A missing or corrupt saved layout leaves the toolbar as it is; true when one was applied.
  bool RestoreState(CFileIni& ini);

  void SetHideControlsOnVertical(bool hide);
  bool ControlsHiddenNow() const;
  void SetSiblingNames(std::vector<QString> names) { siblingNames_ = std::move(names); }
  // Runs the customisation dialog and saves the layout into the per-user settings file.
  int Customize();

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CToolBarEx(const QString& title, int number, QWidget* parent, bool counted);
  void UpdateControls();

  std::string valueName_;
  bool hideCtrlsOnVertical_ = true;
  std::vector<toolbars::ButtonRecord> records_;
  std::map<int, QAction*> actions_;  // by command; inserted controls are widget actions
  std::vector<QWidgetAction*> controls_;
  toolbars::ToolbarLayout layout_;
  std::vector<QString> siblingNames_;
};
