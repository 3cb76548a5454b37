// The "Elliptic Wizard for Dihedral" window: root start angle, tip end angle and tip height, a
// preview handed to the owner's dihedral view, a reset, and OK cutting the arc into the panels
// (the window stays open when that fails). The settings live in the per-user settings file.
#pragma once
#include <QDialog>

#include "wingui/EllipticApply.h"

class CEditLength;
class CEditNumber;
class CProgetto;
class QPushButton;

namespace wingui {

class CDialEllipticWizardDihedral : public QDialog {
  Q_OBJECT

 public:
  // tipHeightMM: the owner's starting value (the last panel's tip height).
  CDialEllipticWizardDihedral(CProgetto& project, int selected, double tipHeightMM, QWidget* parent = nullptr);

  CEditNumber* EditInizio() const { return start_; }
  CEditNumber* EditFine() const { return end_; }
  CEditLength* EditAltezza() const { return height_; }
  QPushButton* Anteprima() const { return preview_; }
  QPushButton* Reimposta() const { return reset_; }
  const CCadElement& Risultato() const { return result_; }

 public slots:
  void accept() override;

 signals:
  // The computed arc (possibly without a curve) for the owner's dihedral view to show and fit.
  void MostraAnteprima(const CCadElement& curve);

 private:
  bool Calcola();
  void MostraValori();
  void OnPreview();
  void OnReset();

  CProgetto& project_;
  int selected_;
  double startRad_ = 0.0, endRad_ = 0.0, tipMM_ = 0.0;
  CCadElement result_{0};
  CEditNumber* start_ = nullptr;
  CEditNumber* end_ = nullptr;
  CEditLength* height_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* reset_ = nullptr;
};

}  // namespace wingui
