// CWizardMoldPage1, "Mold creation Wizard: cutting plane and Mold type settings": negative or
// positive mold, half or full wing, the cutting lines at the root and the tip and the extrusions
// of the two halves, over a preview of the wing. Next computes the cutting lines.
#pragma once
#include "wingui/mold/StlPageBase.h"

class CEditLengthPos;
class QComboBox;
class QLabel;
class QRadioButton;

namespace wingui {

inline constexpr int kIdPaginaStampi1 = 577;  // template
inline constexpr int kIdStampoNegativo = 2367, kIdStampoPositivo = 2368;
inline constexpr int kIdEstrusioneA = 2370, kIdEstrusioneB = 2371;
inline constexpr int kIdUnitaEstrusioneA = 1300, kIdUnitaEstrusioneB = 1301;
inline constexpr int kIdMezzaAla = 1763, kIdAlaIntera = 1764;
inline constexpr int kIdEtichettaLineaRoot = 1829, kIdLineaRoot = 1765;
inline constexpr int kIdEtichettaLineaTip = 1022, kIdLineaTip = 1766;

class CWizardMoldPage1 : public CWizardStlPageBase {
 public:
  explicit CWizardMoldPage1(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  void OnSetActive() override;
  void OnKillActive() override;
  bool OnWizardNext() override;

  // The first showing's set-up: the cutting lines discarded, the wing built and shown, the
  // preview started, the enabling rule.
  void Inizializza();
  bool Inizializzata() const { return inizializzata_; }
  // The controls into the settings, and back.
  void LeggiControlli();
  void MostraControlli();
  void UpdateControls();
  void OnWingChoice();
  void ResetCuttingLines();

 private:
  void CostruisciPagina();
  void MostraAla();
  void ImpostaSpecchio();

  QRadioButton *negativo_, *positivo_, *mezzaAla_, *alaIntera_;
  CEditLengthPos *estrusioneA_, *estrusioneB_;
  QLabel *etichettaRoot_, *etichettaTip_;
  QComboBox *lineaRoot_, *lineaTip_;
  bool inizializzata_ = false;
};

}  // namespace wingui
