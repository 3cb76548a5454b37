// The customisable toolbar over QToolBar.
#include "app/toolbars/ToolBarEx.h"

#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QWidgetAction>

#include "app/toolbars/CustomizeDialog.h"
#include "settings/files/SettingsIni.h"

namespace toolbar_ex {
// Keeps three things in step: the actions Qt shows on the bar, the actions_ map from command to
// action, and layout_, the order and options that get stored. InitButtons must run after the owner
// has added its actions, because InsertControl, ApplyLayout and RestoreState depend on the records
// and the map it fills. The dialog and RestoreState both hand their layout to ApplyLayout, which
// rebuilds the bar from the map; a button taken off the bar stays in the map and can return.
std::string LastLine(const QString& text) { return text.section(QLatin1Char('\n'), -1).toStdString(); }
// The owner's number, the process-wide count moved on all the same.
int Counted(int number) {
  toolbars::NextToolbarNumber();
  return number;
}
}  // namespace toolbar_ex

CToolBarEx::CToolBarEx(const QString& title, QWidget* parent)
    : CToolBarEx(title, toolbars::NextToolbarNumber(), parent, true) {}

CToolBarEx::CToolBarEx(const QString& title, int number, QWidget* parent)
    : CToolBarEx(title, toolbar_ex::Counted(number), parent, true) {}

// The unnamed bool only tells this constructor from the public one with the same first three
// parameters, which would otherwise delegate to itself.
CToolBarEx::CToolBarEx(const QString& title, int number, QWidget* parent, bool)
    : QToolBar(title, parent), valueName_(toolbars::StateValueName(number)) {
  connect(this, &QToolBar::orientationChanged, this, [this] { UpdateControls(); });
  connect(this, &QToolBar::topLevelChanged, this, [this] { UpdateControls(); });
}

void CToolBarEx::InitButtons() {
  records_.clear();
  actions_.clear();
  layout_.commands.clear();
  for (QAction* action : actions()) {
    if (action->isSeparator()) {
      // Separators get initial records too, so that the dialog's Reset puts them back in their
      // places.
      records_.push_back({toolbars::kSeparator, {}, true});
      layout_.commands.push_back(toolbars::kSeparator);
      continue;
    }
    const int command = action->data().toInt();
    // An action skipped here has no record and no map entry, so the next ApplyLayout takes it off
    // the bar. Of several actions with one command the first counts.
    if (command == toolbars::kSeparator || actions_.contains(command)) continue;
    records_.push_back({command, toolbar_ex::LastLine(action->text()), true});
    actions_[command] = action;
    layout_.commands.push_back(command);
  }
  SetTextOptions(toolbars::kNoText);
  SetIconOptions(toolbars::kSmallIcons);
}

QWidget* CToolBarEx::InsertControl(QWidget* control, int id) {
  const auto button = actions_.find(id);
  // An id whose button was already replaced is refused, since its map entry is a widget action by
  // then.
  if (!control || button == actions_.end() || qobject_cast<QWidgetAction*>(button->second)) return nullptr;
  auto* action = new QWidgetAction(this);
  action->setDefaultWidget(control);
  action->setData(id);
  // The old action must still be on the bar here, as it marks the place. Updating the map
  // afterwards makes later layouts put the control where the button would go.
  insertAction(button->second, action);
  removeAction(button->second);
  button->second = action;
  controls_.push_back(action);
  UpdateControls();
  return control;
}

void CToolBarEx::SetTextOptions(int option) {
  layout_.textOption = option;
  setToolButtonStyle(option == toolbars::kTextBelow   ? Qt::ToolButtonTextUnderIcon
                     : option == toolbars::kTextRight ? Qt::ToolButtonTextBesideIcon
                                                      : Qt::ToolButtonIconOnly);
}

void CToolBarEx::SetIconOptions(int option) {
  layout_.iconOption = option;
  const int size = option == toolbars::kLargeIcons ? toolbars::kLargeIconSize : toolbars::kSmallIconSize;
  setIconSize(QSize(size, size));
}

void CToolBarEx::ApplyLayout(const toolbars::ToolbarLayout& layout) {
  for (QAction* action : actions()) {
    removeAction(action);
    // Separators are made anew below, so the old ones are deleted. Button actions must survive,
    // because actions_ still points to them.
    if (action->isSeparator()) action->deleteLater();
  }
  for (int command : layout.commands) {
    if (command == toolbars::kSeparator) {
      addSeparator();
    } else if (const auto action = actions_.find(command); action != actions_.end()) {
      addAction(action->second);
    }
  }
  layout_.commands = layout.commands;
  // The options are compared with the old values still in layout_, so the style and icon size are
  // set only when they change.
  if (layout.textOption != layout_.textOption) SetTextOptions(layout.textOption);
  if (layout.iconOption != layout_.iconOption) SetIconOptions(layout.iconOption);
  UpdateControls();
}

void CToolBarEx::SaveState(CFileIni& ini) const { toolbars::SaveLayout(ini, valueName_, layout_); }

bool CToolBarEx::RestoreState(CFileIni& ini) {
  // The saved commands are checked against records_, so before InitButtons a layout with any
  // button would be refused.
  const std::optional<toolbars::ToolbarLayout> saved = toolbars::LoadLayout(ini, valueName_, records_);
  if (!saved) return false;
  ApplyLayout(*saved);
  return true;
}

void CToolBarEx::SetHideControlsOnVertical(bool hide) {
  hideCtrlsOnVertical_ = hide;
  UpdateControls();
}

bool CToolBarEx::ControlsHiddenNow() const {
  return !toolbars::ControlsShown(orientation() == Qt::Vertical, hideCtrlsOnVertical_);
}

void CToolBarEx::UpdateControls() {
  const bool shown = !ControlsHiddenNow();
  // Visibility is set on the action because the toolbar manages the widget through it; the control
  // keeps its place on the bar and in layout_ while hidden.
  for (QWidgetAction* control : controls_) control->setVisible(shown);
}

int CToolBarEx::Customize() {
  CCustomizeDialog dialog(*this, this);
  const int result = dialog.exec();
  CSettingsIni settings;
  // Saved whatever the dialog returned, since its edits are already applied to this bar.
  SaveState(settings);
  settings.Flush();
  return result;
}

void CToolBarEx::mouseDoubleClickEvent(QMouseEvent* event) {
  QToolBar::mouseDoubleClickEvent(event);
  if (!actionAt(event->pos())) Customize();
}

void CToolBarEx::contextMenuEvent(QContextMenuEvent* event) {
  QWidget* under = childAt(event->pos());
  if (under && qobject_cast<QWidgetAction*>(actionAt(event->pos()))) return;  // on an inserted control
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  if (!frame || records_.empty() || actions().isEmpty()) {
    QToolBar::contextMenuEvent(event);
    return;
  }
  QMenu menu(this);
  for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
    if (bar->actions().isEmpty()) continue;
    // Only bars named through SetSiblingNames are offered; with no names set the menu stays empty
    // and is not shown.
    if (std::find(siblingNames_.begin(), siblingNames_.end(), bar->windowTitle()) == siblingNames_.end()) continue;
    QAction* item = menu.addAction(bar->windowTitle());
    item->setCheckable(true);
    item->setChecked(bar->isVisible());
    connect(item, &QAction::triggered, bar, [bar](bool on) { bar->setVisible(on); });
  }
  if (!menu.isEmpty()) menu.exec(event->globalPos());
}
