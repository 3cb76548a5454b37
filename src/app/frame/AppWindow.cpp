// The registered main window and the owner disabling of modeless progress dialogs.
#include "app/frame/AppWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

using namespace app;

namespace {
// The QPointer turns null by itself when the widget is destroyed, so a caller of AppMainWindow
// never gets a dangling pointer.
QPointer<QWidget>& MainWindowSlot() {
  static QPointer<QWidget> window;
  return window;
}
}  // namespace

QWidget* app::AppMainWindow() { return MainWindowSlot().data(); }
void app::SetAppMainWindow(QWidget* window) { MainWindowSlot() = window; }

struct OwnerDisabler::State {
  QPointer<QWidget> owner;
  QPointer<QWidget> foreground;
  bool disabled = false;
  bool restored = false;
};

app::OwnerDisabler::OwnerDisabler(QWidget* owner) : state_(std::make_unique<State>()) {
  state_->foreground = QApplication::activeWindow();
  // An owner that is already disabled is left alone. With two of these objects on one window, the
  // second ends without enabling what the first still holds disabled.
  if (owner != nullptr && owner->isEnabled()) {
    owner->setEnabled(false);
    state_->owner = owner;
    state_->disabled = true;
  }
}

app::OwnerDisabler::~OwnerDisabler() { Restore(); }

void app::OwnerDisabler::Restore() {
  // An explicit Restore makes the destructor's call do nothing.
  if (state_->restored) return;
  state_->restored = true;
  if (state_->disabled) {
    // The owner may have been destroyed meanwhile; its QPointer is then null.
    if (state_->owner) state_->owner->setEnabled(true);
  } else if (state_->foreground) {
    state_->foreground->activateWindow();
  }
}

bool app::OwnerDisabler::DisabledOwner() const { return state_->disabled; }
