// The "Sweep angle Wizard" window of the wing plan page: four angle rows (LE, 25 and 50 percent
// of the chord, TE) each with its up-down control and Apply, the page's Undo and Redo, Exit and
// Help. Every apply changes the project at once through SweepLogic; the window only shows what
// the panel really has.
#pragma once
#include <array>
#include <functional>

#include "app/help/ContextHelp.h"
#include "wingui/wingplan/SweepWizardLogic.h"

class CEditNumber;
class QPushButton;
class QToolButton;

namespace wingui {

class CDialSweepWizard : public CContextDialog {
  Q_OBJECT

 public:
  // index: the page's selected panel; position: the dialog's top-left on screen.
  CDialSweepWizard(CProgetto& project, PlanformLogic& page, int index, QPoint position, QWidget* parent = nullptr);

  CEditNumber* Edit(SweepLine line) const { return edits_[static_cast<int>(line)]; }
  QPushButton* Applica(SweepLine line) const { return applies_[static_cast<int>(line)]; }
  // The row's up-down control: up steps the shown angle by +0.5 degrees.
  QToolButton* Su(SweepLine line) const { return ups_[static_cast<int>(line)]; }
  QToolButton* Giu(SweepLine line) const { return downs_[static_cast<int>(line)]; }
  QPushButton* Annulla() const { return undo_; }
  QPushButton* RedoEdit() const { return redo_; }
  QPushButton* HelpButton() const { return help_; }

 signals:
  // After every apply, undo and redo: the page redraws its viewer and refills its panel list.
  void PanelsChanged();

 private:
  void Applica(int line);
  // One step of the row's up-down control (up: -1), as the control sends it.
  void Spin(int line, int delta);
  void MostraValori();

  SweepLogic logic_;
  std::array<CEditNumber*, kSweepLineCount> edits_{};
  std::array<QPushButton*, kSweepLineCount> applies_{};
  std::array<QToolButton*, kSweepLineCount> ups_{};
  std::array<QToolButton*, kSweepLineCount> downs_{};
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  QPushButton* help_ = nullptr;
};

// How the wing plan page runs the wizard: modally, unless a runner is installed (a test drives
// the window instead). Null restores the modal run.
using SweepWizardRunner = std::function<void(CDialSweepWizard&)>;
void SetSweepWizardRunner(SweepWizardRunner runner);
void RunSweepWizard(CDialSweepWizard& dialog);

}  // namespace wingui
