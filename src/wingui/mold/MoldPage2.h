// CWizardMoldPage2, "Mold creation Wizard: Mold shape and dimension settings": a box or a shape
// around the wing section, the heights of the halves, the box borders and the trailing-edge
// options; its 3D Preview and Next build the two mold halves and show them side by side.
#pragma once
#include "wingui/mold/StlPageBase.h"

class CEditLengthPos;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace wingui {

inline constexpr int kIdPaginaStampi2 = 574;  // template
inline constexpr int kIdGruppoForma = 2396, kIdScatola = 2371, kIdSagomato = 2372;
inline constexpr int kIdEtichettaOffset = 2397, kIdOffset = 2373, kIdUnitaOffset = 1299;
inline constexpr int kIdOpzioniBordoUscita = 1766;
inline constexpr int kIdGruppoAltezze = 2393;
inline constexpr int kIdEtichettaAltezzaA = 2394, kIdAltezzaA = 2374, kIdUnitaAltezzaA = 1300;
inline constexpr int kIdEtichettaAltezzaB = 2395, kIdAltezzaB = 2376, kIdUnitaAltezzaB = 1301;
inline constexpr int kIdGruppoBordi = 2392;
inline constexpr int kIdEtichettaSinistro = 2381, kIdSinistro = 2379, kIdUnitaSinistro = 1302;
inline constexpr int kIdEtichettaDestro = 2382, kIdDestro = 2383, kIdUnitaDestro = 1303;
inline constexpr int kIdEtichettaInferiore = 2385, kIdInferiore = 2386, kIdUnitaInferiore = 1304;
inline constexpr int kIdEtichettaSuperiore = 2388, kIdSuperiore = 2389, kIdUnitaSuperiore = 1306;
inline constexpr int kIdAnteprima3D = 1020;

class CWizardMoldPage2 : public CWizardStlPageBase {
 public:
  explicit CWizardMoldPage2(CWizardMoldSheet* sheet, QWidget* parent = nullptr);

  void OnSetActive() override;
  void OnWizardBack() override;
  void OnKillActive() override;
  // Builds the halves; stays on this page with a message when they could not be built.
  bool OnWizardNext() override;

  void Inizializza();
  void UpdateControls();
  // The seven lengths read (mm), each below 1.0 raised to 1.0.
  void ReadValues();
  void OnPreview3D();
  void OnTrailingEdgeOptions();
  // The halves in the preview, laid out side by side.
  void ShowMolds();
  // The halves, the holed halves and the preview's meshes discarded (every listener told).
  void ClearMolds();

 private:
  void CostruisciPagina();
  void CostruisciAltezze();
  void CostruisciBordi();
  void LeggiControlli();
  void MostraLunghezze();
  // The "Solids" meshes gone, the tree refilled.
  void SvuotaSolidi();

  QRadioButton *scatola_, *sagomato_;
  CEditLengthPos *offset_, *altezzaA_, *altezzaB_, *sinistro_, *destro_, *inferiore_, *superiore_;
  QGroupBox* bordi_ = nullptr;
  bool inizializzata_ = false;
};

}  // namespace wingui
