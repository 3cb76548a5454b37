// The "Sweep angle Wizard" window of the wing plan page: four angle rows (LE, 25 and 50 percent
// of the chord, TE) each with its Apply, and the page's Undo and Redo. Every apply changes the
// project at once through LogicaSweep; the window only shows what the panel really has.
#pragma once
#include <QDialog>
#include <array>

#include "wingui/SweepWizardLogic.h"

class CEditNumber;
class QPushButton;

namespace wingui {

class CDialSweepWizard : public QDialog {
  Q_OBJECT

 public:
  // index: the page's selected panel; position: the dialog's top-left on screen.
  CDialSweepWizard(CProgetto& project, LogicaPianta& page, int index, QPoint position, QWidget* parent = nullptr);

  CEditNumber* Edit(LineaSweep line) const { return edits_[static_cast<int>(line)]; }
  QPushButton* Applica(LineaSweep line) const { return applies_[static_cast<int>(line)]; }
  QPushButton* Annulla() const { return undo_; }
  QPushButton* Ripeti() const { return redo_; }

 signals:
  // After every apply, undo and redo: the page redraws its viewer and refills its panel list.
  void PannelliCambiati();

 private:
  void Applica(int line);
  void MostraValori();

  LogicaSweep logic_;
  std::array<CEditNumber*, kNumLineeSweep> edits_{};
  std::array<QPushButton*, kNumLineeSweep> applies_{};
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
};

}  // namespace wingui
