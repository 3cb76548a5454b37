// The "Elliptic Wizard" window of the outline editor: which edges, each edge's root start angle
// and swept-back type, the extra tip length and the swept-back value; previews go to the owner's
// outline view and OK cuts the quarter ellipses into the panels (staying open when that fails).
#pragma once
#include <QDialog>
#include <array>

#include "wingui/EllipticApply.h"

class CEditLength;
class CEditLengthPos;
class CEditNumber;
class CProgetto;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace wingui {

class CDialEllipticWizard : public QDialog {
  Q_OBJECT

 public:
  // sweptBackMM: the owner's starting swept-back value.
  CDialEllipticWizard(CProgetto& project, int selected, double sweptBackMM, QWidget* parent = nullptr);

  QRadioButton* Bordi(int edges) const { return radios_[edges]; }
  CEditNumber* AngoloLE() const { return angleLE_; }
  CEditNumber* AngoloTE() const { return angleTE_; }
  QComboBox* TipoLE() const { return typeLE_; }
  QComboBox* TipoTE() const { return typeTE_; }
  CEditLengthPos* Extra() const { return extra_; }
  CEditLength* Arretramento() const { return swept_; }
  QPushButton* Anteprima() const { return preview_; }
  QPushButton* Reimposta() const { return reset_; }
  CurvePiantaEllittica& Risultato() { return result_; }

 public slots:
  void accept() override;

 signals:
  // The computed LE and TE (either possibly without a curve) for the owner's view to show and fit.
  void MostraAnteprima(const CCadElement& le, const CCadElement& te);

 private:
  int BordiScelti() const;
  bool Calcola();
  void MostraValori();
  void AggiornaControlli();
  void OnPreview();
  void OnReset();

  CProgetto& project_;
  int selected_;
  ParametriPiantaEllittica params_;
  CurvePiantaEllittica result_;
  std::array<QRadioButton*, 3> radios_{};
  CEditNumber* angleLE_ = nullptr;
  CEditNumber* angleTE_ = nullptr;
  QComboBox* typeLE_ = nullptr;
  QComboBox* typeTE_ = nullptr;
  CEditLengthPos* extra_ = nullptr;
  CEditLength* swept_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* reset_ = nullptr;
};

}  // namespace wingui
