// Page 4 of the project wizard, "Define Airfoils and other panels settings": the list of panels,
// the selected panel's root and tip airfoils, trailing-edge thicknesses, transitions, largest
// triangle, dihedral and washout with their Apply, the global settings with theirs, undo and redo,
// the wing plan or a rib section in the embedded viewer and the 3-D preview. What the page
// decides is LogicaPannelli's; this window reads its controls and shows the answers.
#pragma once
#include <functional>
#include <memory>

#include "wingui/panels/PanelsSettingLogic.h"
#include "wingui/wizard/WizardPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSlider;
class QTreeWidget;
class CChildCadViewer;
class CEditIntegerPos;
class CEditLength;
class CEditLengthPos;
class CEditNumber;
class CEditNumberPos;

namespace wingui {

// The dialogs the page opens; each unset one leaves its buttons disabled.
struct ServiziPaginaPannelli {
  // Chooses an airfoil from the archive into target; true on OK.
  std::function<bool(QWidget* parent, CProfilo& target)> scegliProfilo;
  // Modifies target, an airfoil of a section of chordMM; true on OK.
  std::function<bool(QWidget* parent, CProfilo& target, double chordMM)> modificaProfilo;
  // The advanced dihedral editor on the project; true on OK.
  std::function<bool(QWidget* parent, CProgetto& project)> editorDiedro;
};
// The program's own dialogs.
ServiziPaginaPannelli ServiziPaginaPannelliPredefiniti();

class CProgettoPagePanelsSetting : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPagePanelsSetting(QWidget* parent = nullptr,
                                      ServiziPaginaPannelli services = ServiziPaginaPannelliPredefiniti());
  ~CProgettoPagePanelsSetting() override;

  void Inizializza(CProgettoSheet* sheet) override;
  void OnSetActive() override;
  // Leaving the page first reminds of unapplied changes.
  void OnKillActive() override;

  LogicaPannelli* Logica() const { return logic_.get(); }
  // The panel controls and the global controls as they read now.
  DatiPannello LeggiControlli() const;
  DatiGlobali LeggiGlobali() const;
  // An airfoil chosen for one end, as the archive's OK gives it: taken when it makes a section.
  bool ScegliProfilo(Estremo end, const CProfilo& airfoil);

  // The controls a test drives.
  QTreeWidget* Lista() const { return list_; }
  QPushButton* PulsanteApplica() const { return apply_; }
  QPushButton* PulsanteApplicaGlobali() const { return applyGlobal_; }
  QPushButton* PulsanteAnnulla() const { return undo_; }
  QPushButton* PulsanteRipeti() const { return redo_; }
  QPushButton* PulsanteSeleziona(Estremo end) const { return Riga(end).select; }
  QPushButton* PulsanteInterpolato(Estremo end) const { return Riga(end).interpolated; }
  QPushButton* PulsanteModifica(Estremo end) const { return Riga(end).modify; }
  QLabel* NomeProfilo(Estremo end) const { return Riga(end).name; }
  CEditLengthPos* SpessoreTE(Estremo end) const { return Riga(end).te; }
  CEditNumber* Washout(Estremo end) const { return Riga(end).washout; }
  QButtonGroup* TipoWashout(Estremo end) const { return Riga(end).washoutType; }
  QComboBox* TransizioneSpessore() const { return thicknessTransition_; }
  CEditLengthPos* MaxTriangolo() const { return maxTriangle_; }
  QButtonGroup* TipoDiedro() const { return dihedralType_; }
  CEditNumber* AngoloDiedro() const { return dihedralAngle_; }
  CEditLength* Elevazione() const { return elevation_; }
  QComboBox* TransizioneWashout() const { return washoutTransition_; }
  QComboBox* Interpolazione() const { return interpolation_; }
  QComboBox* TipoSpessoreTE() const { return teType_; }
  CEditNumberPos* PercentoWashout() const { return washoutPercent_; }
  CEditIntegerPos* NumPunti() const { return numPoints_; }
  QPushButton* PulsanteAnteprima3D() const { return preview3d_; }
  QPushButton* PulsanteDiedro() const { return dihedralEditor_; }
  QCheckBox* WashoutInAnteprima() const { return washoutInPreview_; }
  QComboBox* SceltaAnteprimaCombo() const { return previewChoice_; }
  QSlider* Trasparenza() const { return transparency_; }
  CChildCadViewer* Viewer() const { return viewer_; }

 private:
  // The controls of one end of the panel.
  struct RigaEstremo {
    QLabel* name = nullptr;
    QPushButton* select = nullptr;
    QPushButton* interpolated = nullptr;
    QPushButton* modify = nullptr;
    CEditLengthPos* te = nullptr;
    CEditNumber* washout = nullptr;
    QButtonGroup* washoutType = nullptr;
  };
  const RigaEstremo& Riga(Estremo end) const { return end == Estremo::Radice ? root_ : tip_; }

  QWidget* CreaColonnaPannello(QWidget* host);
  QWidget* CreaColonnaGlobali(QWidget* host);
  QWidget* CreaColonnaAnteprima(QWidget* host);
  // The name and buttons of one end's airfoil from that grid row on; returns the next free row.
  int CreaRigaProfilo(QWidget* host, QGridLayout* grid, int row, Estremo end);
  void Collega();

  void RiempiLista();
  void SelezioneCambiata();
  void MostraPannello(const DatiPannello& values);
  // The global controls from the project; the triangles' edit only when asked.
  void MostraGlobali(bool withPoints);
  void MostraNomi();
  void AggiornaControlli();
  void AggiornaAnteprima(bool fit);
  void PremutoApplica();
  void PremutoApplicaGlobali();
  void PremutoSeleziona(Estremo end);
  void PremutoModifica(Estremo end);
  void PremutoAnnullaRipeti(bool redo);
  void PremutoEditorDiedro();
  void PremutoAnteprima3D();

  ServiziPaginaPannelli services_;
  std::unique_ptr<LogicaPannelli> logic_;  // made when the sheet gives its project
  std::unique_ptr<CDisegno> section_;      // the previewed rib section
  QTreeWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  RigaEstremo root_, tip_;
  QComboBox* thicknessTransition_ = nullptr;
  CEditLengthPos* maxTriangle_ = nullptr;
  QButtonGroup* dihedralType_ = nullptr;
  CEditNumber* dihedralAngle_ = nullptr;
  CEditLength* elevation_ = nullptr;
  QComboBox* washoutTransition_ = nullptr;
  QComboBox* interpolation_ = nullptr;
  QComboBox* teType_ = nullptr;
  CEditNumberPos* washoutPercent_ = nullptr;
  CEditIntegerPos* numPoints_ = nullptr;
  QPushButton* applyGlobal_ = nullptr;
  QPushButton* preview3d_ = nullptr;
  QPushButton* dihedralEditor_ = nullptr;
  QCheckBox* washoutInPreview_ = nullptr;
  QComboBox* previewChoice_ = nullptr;
  QLabel* transparencyLabel_ = nullptr;
  QSlider* transparency_ = nullptr;
  CChildCadViewer* viewer_ = nullptr;
  bool filling_ = false;
};

}  // namespace wingui
