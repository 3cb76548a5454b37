// The bound actions of a command map (see BoundActions.h).
#include "docwindows/commands/BoundActions.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace docwindows {

void BoundActions::BindToolbar(QToolBar& bar, QWidget& frame, const std::function<bool(int)>& isCommand,
                               const std::function<void(int, QAction*)>& bind) {
  for (QAction* a : bar.actions()) {
    const int command = a->data().toInt();
    if (isCommand(command)) {
      bind(command, a);
      continue;
    }
    QAction* file = frame.findChild<QAction*>(QStringLiteral("command%1").arg(command));
    if (file == nullptr || file == a) continue;
    QObject::connect(a, &QAction::triggered, file, &QAction::trigger);
    fileButtons_.emplace_back(a, file);
  }
}

void ShowDisabledReason(QAction& action, const std::string& reason) {
  static const char* const kShown = "disabledReason";
  static const char* const kTip = "tipBeforeReason";
  static const char* const kStatus = "statusTipBeforeReason";
  const QString text = QString::fromStdString(reason);
  const QString shown = action.property(kShown).toString();
  if (shown == text) return;
  if (shown.isEmpty()) {
    action.setProperty(kTip, action.toolTip());
    action.setProperty(kStatus, action.statusTip());
  }
  action.setProperty(kShown, text);
  action.setToolTip(text.isEmpty() ? action.property(kTip).toString() : text);
  action.setStatusTip(text.isEmpty() ? action.property(kStatus).toString() : text);
}

void BoundActions::Refresh(const std::function<CommandUi(int)>& state) {
  for (auto& [id, action] : actions_) {
    if (action.isNull()) continue;
    if (!state) {
      if (action->isEnabled()) action->setEnabled(false);
      continue;
    }
    const CommandUi ui = state(id);
    if (action->isEnabled() != ui.enabled) action->setEnabled(ui.enabled);
    if (action->isCheckable() != ui.checked.has_value()) action->setCheckable(ui.checked.has_value());
    if (ui.checked && action->isChecked() != *ui.checked) action->setChecked(*ui.checked);
    const bool menuItem = qobject_cast<QMenu*>(action->parent()) != nullptr;
    if (ui.text && menuItem && action->text() != QString::fromStdString(*ui.text))
      action->setText(QString::fromStdString(*ui.text));
    ShowDisabledReason(*action, !ui.enabled && ui.disabledReason ? *ui.disabledReason : std::string());
  }
  for (auto& [button, file] : fileButtons_) {
    if (button && file) button->setEnabled(file->isEnabled());
  }
}

std::vector<QAction*> BoundActions::Of(int id) const {
  std::vector<QAction*> out;
  for (const auto& [i, action] : actions_) {
    if (i == id && action) out.push_back(action.data());
  }
  return out;
}

QAction* BoundActions::MenuAction(int id) const {
  for (const auto& [i, action] : actions_) {
    if (i == id && action && qobject_cast<QMenu*>(action->parent()) != nullptr) return action.data();
  }
  return nullptr;
}

}  // namespace docwindows
