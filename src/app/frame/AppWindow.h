// The application's main window as the dialogs see it (the owner that progress dialogs disable):
// the main frame registers itself while it lives; null before and after.
#pragma once
#include <memory>

class QWidget;

namespace app {
QWidget* AppMainWindow();
void SetAppMainWindow(QWidget* window);
}  // namespace app

namespace app {
// Disables an owner window while the object lives, when it was enabled; gives it back its
// enabled state at destruction or Restore (once), also when the caller's work ends early.
// When it disabled nothing, it brings back the window that was active at construction.
class OwnerDisabler {
 public:
  explicit OwnerDisabler(QWidget* owner);
  ~OwnerDisabler();
  OwnerDisabler(const OwnerDisabler&) = delete;
  OwnerDisabler& operator=(const OwnerDisabler&) = delete;
  void Restore();
  bool DisabledOwner() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
}  // namespace app
