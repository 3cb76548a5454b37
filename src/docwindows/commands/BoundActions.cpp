// The bound actions of a command map (see BoundActions.h).
#include "docwindows/commands/BoundActions.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "app/frame/MainFrame.h"

namespace docwindows {

namespace {

// The toolbars' "New Cad document..." is the frame's File > New.
constexpr int kNewCadDocumentCommand = 32797;
constexpr int kFileNewCommand = 57600;

// The frame's own action of a toolbar command (made by the frame or another window's map, perhaps
// after this one); null for none.
QAction* FrameAction(QWidget& frame, int command) {
  // Command 32797 is looked up as "command57600"; any other id keeps its number. findChild
  // searches all levels, so actions owned by the menus are found too.
  const int id = command == kNewCadDocumentCommand ? kFileNewCommand : command;
  return frame.findChild<QAction*>(QStringLiteral("command%1").arg(id));
}

// The text of a button's tooltip and status line from a menu text: no accelerator mark, no
// shortcut column.
QString ButtonTextOf(QString text) {
  // "&Open...\tCtrl+O" becomes "Open...": the mark is removed and only the part before the first
  // tab is kept.
  text.remove(QLatin1Char('&'));
  return text.section(QLatin1Char('\t'), 0, 0);
}

void Name(QAction& button, const QString& text) {
  button.setText(text);
  button.setToolTip(text);
  button.setStatusTip(text);
}

}  // namespace

void NameButtons(QToolBar& bar, const std::function<const char*(int)>& textOf) {
  for (QAction* a : bar.actions()) {
    const int command = a->data().toInt();
    // An action without data gives command 0. A button that already has a text keeps it, so naming
    // a bar twice changes nothing.
    if (command == 0 || a->isSeparator() || !a->text().isEmpty()) continue;
    const QString text = ButtonTextOf(QString::fromUtf8(textOf(command)));
    if (!text.isEmpty()) Name(*a, text);
  }
}

void BoundActions::BindToolbars(CMainFrame& frame, std::span<const int> toolbarIds, std::span<const CadCommand> table,
                                const std::function<void(int, QAction*)>& bind) {
  for (const int id : toolbarIds) {
    QToolBar* bar = frame.Toolbar(id);
    if (bar == nullptr) continue;
    BindToolbar(
        *bar, frame, [table](int command) { return FindCommand(table, command) != nullptr; }, bind);
    NameButtons(*bar, [table](int command) { return ButtonText(table, command); });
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
    // A button the frame gave a handler of its own (help, projects) keeps it.
    if (command == 0 || a->isSeparator() || a->isEnabled()) continue;
    QPointer<QWidget> owner(&frame);
    QObject::connect(a, &QAction::triggered, a, [owner, a, command] {
      // The action is looked up at each click, which also finds one made after the binding. The
      // test against the button itself keeps it from triggering itself without end.
      QAction* file = owner ? FrameAction(*owner, command) : nullptr;
      if (file != nullptr && file != a) file->trigger();
    });
    // The file action may still be null here; Refresh looks for it again until it exists.
    fileButtons_.push_back({a, FrameAction(frame, command), command, owner});
  }
}

// The action carries its own state in three properties. With the tip "Save" and the reason "No
// drawing", "Save" is stored and the reason shown; an empty reason later brings "Save" back.
void ShowDisabledReason(QAction& action, const std::string& reason) {
  static const char* const kShown = "disabledReason";
  static const char* const kTip = "tipBeforeReason";
  static const char* const kStatus = "statusTipBeforeReason";
  const QString text = QString::fromStdString(reason);
  const QString shown = action.property(kShown).toString();
  if (shown == text) return;
  // The tips are stored only on the step from no reason to a reason. When one reason replaces
  // another, the current tip is the old reason and must not overwrite the stored one.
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
      // Without a state only the enabling changes; check marks, texts and tips stay as they were.
      if (action->isEnabled()) action->setEnabled(false);
      continue;
    }
    const CommandUi ui = state(id);
    if (action->isEnabled() != ui.enabled) action->setEnabled(ui.enabled);
    // An action is checkable exactly while its state has a check value. This comes before
    // setChecked, since a mark shows only on a checkable action.
    if (action->isCheckable() != ui.checked.has_value()) action->setCheckable(ui.checked.has_value());
    if (ui.checked && action->isChecked() != *ui.checked) action->setChecked(*ui.checked);
    // A menu's own items have the menu as parent. Only they take the changing text; toolbar
    // buttons keep their names.
    const bool menuItem = qobject_cast<QMenu*>(action->parent()) != nullptr;
    if (ui.text && menuItem && action->text() != QString::fromStdString(*ui.text))
      action->setText(QString::fromStdString(*ui.text));
    // An enabled action passes an empty reason, which restores its tips.
    ShowDisabledReason(*action, !ui.enabled && ui.disabledReason ? *ui.disabledReason : std::string());
  }
  for (FileButton& b : fileButtons_) {
    if (!b.button) continue;
    if (!b.file && b.frame) b.file = FrameAction(*b.frame, b.command);  // made after this map
    // Naming happens once, as the button's text is no longer empty afterwards.
    if (b.file && b.button->text().isEmpty()) Name(*b.button, ButtonTextOf(b.file->text()));
    const bool enabled = b.file && b.file != b.button && b.file->isEnabled();
    if (b.button->isEnabled() != enabled) b.button->setEnabled(enabled);
  }
}

// One command may have several actions, a menu item and toolbar buttons; those already deleted are
// skipped.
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
