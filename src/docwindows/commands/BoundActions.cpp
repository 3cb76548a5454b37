// The bound actions of a command map (see BoundActions.h).
#include "docwindows/commands/BoundActions.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace docwindows {

void NameButtons(QToolBar& bar, QWidget& frame, const std::function<const char*(int)>& textOf) {
  for (QAction* a : bar.actions()) {
    const int command = a->data().toInt();
    if (command == 0 || a->isSeparator() || !a->text().isEmpty()) continue;
    QString text = QString::fromUtf8(textOf(command));
    if (text.isEmpty()) {
      if (const auto* file = frame.findChild<QAction*>(QStringLiteral("command%1").arg(command))) text = file->text();
    }
    text.remove(QLatin1Char('&'));
    text = text.section(QLatin1Char('\t'), 0, 0);  // the menu's shortcut column is no part of it
    a->setText(text);
    a->setToolTip(text);
    a->setStatusTip(text);
  }
}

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
