// The modeless progress dialogs of long work on the user-interface thread: the caller creates
// one (usually as a local object), updates and pumps it from its own loop and destroys it.
// While one lives the main window (or the given owner) is disabled; destruction gives it back,
// also when the caller's loop ends early.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "app/frame/AppWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

inline constexpr int kWorkingTemplateId = 255;
inline constexpr int kProgressoTemplateId = 550;
inline constexpr int kProgressTemplateId = 103;

// "Working...": a bar, a status text and a STOP button that sets the caller's cancel flag.
class CDialWorking : public QDialog {
 public:
  // String ids (0: keep the template's text). Without a cancel flag STOP is hidden.
  CDialWorking(int* cancelFlag, QWidget* parent, int captionId = 0, int statusId = 0);
  // Texts instead of ids. Without a cancel flag STOP is disabled but stays visible.
  CDialWorking(int* cancelFlag, const std::string& caption, const std::string& status, QWidget* parent);
  ~CDialWorking() override;

  // The cancel flag's value (0 without one).
  int IsCancelled() const;
  // The bar at done x 100 / total, clamped to 0..100.
  void SetProgress(double done, double total);
  // Lets the application handle what is waiting; 0 when the application is shutting down.
  int PumpMessages();
  QPushButton& StopButton() { return *stop_; }
  QProgressBar& Bar() { return *bar_; }

 private:
  void Build(const std::string& caption, const std::string& status);
  void OnStop();

  int* cancel_;
  app::OwnerDisabler owner_;
  QProgressBar* bar_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* stop_ = nullptr;
};

// A bar and a status text; each update repaints at once and shows the wait cursor.
class CDialProgresso : public QDialog {
 public:
  CDialProgresso(int statusId, QWidget* parent);
  CDialProgresso(const std::string& status, QWidget* parent);
  ~CDialProgresso() override;
  void SetProgress(double done, double total);
  QProgressBar& Bar() { return *bar_; }

 private:
  void Build(const std::string& status);

  app::OwnerDisabler owner_;
  QProgressBar* bar_ = nullptr;
  QLabel* status_ = nullptr;
};

// A bar with a 16-bit range and step, a percent text and a Cancel button the caller polls.
class CDialProgress : public QDialog {
 public:
  explicit CDialProgress(int captionId = 0, bool cancelEnabled = true);
  ~CDialProgress() override;

  // Disables the parent's window (the main window without one) and shows the dialog.
  bool Create(QWidget* parent);
  void SetRange(int lower, int upper);
  void SetStep(int step);
  // Pumps, moves the bar, updates the percent text; returns the previous position.
  int SetPos(int position);
  // Pumps and returns whether Cancel was pressed (it stays pressed).
  bool CheckCancelButton();
  // Gives the owner back and closes; safe to call twice.
  void DestroyWindow();
  QString PercentLabel() const;
  QPushButton& CancelButton() { return *cancel_; }

 protected:
  void reject() override;  // Escape and the close box: cancel, the dialog stays

 private:
  void Pump();

  int captionId_;
  bool cancelEnabled_;
  bool cancelled_ = false;
  std::int16_t lower_ = 0;
  std::int16_t upper_ = 100;
  int step_ = 10;
  int position_ = 0;
  std::optional<app::OwnerDisabler> owner_;
  QProgressBar* bar_;
  QLabel* percent_;
  QPushButton* cancel_;
};

namespace app {
// The headless progress interface shown as a "Working..." dialog with STOP; installed as the
// program's progress factory and as the drawing model's progress-dialog hook at start-up.
void InstallProgressDialogs();
}  // namespace app
