// Page 4 of the project wizard, "Define Airfoils and other panels settings": the list of panels,
// the selected panel's root and tip airfoils, trailing-edge thicknesses, transitions, largest
// triangle, dihedral and washout with their Apply, the global settings with theirs, undo and redo,
// the wing plan or a rib section in the embedded viewer and the 3-D preview. What the page
// decides is PanelLogic's; this window reads its controls and shows the answers.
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
struct PanelPageServices {
  // Chooses an airfoil from the archive into target; true on OK.
  std::function<bool(QWidget* parent, CProfilo& target)> chooseAirfoil;
  // Modifies target, an airfoil of a section of chordMM; true on OK.
  std::function<bool(QWidget* parent, CProfilo& target, double chordMM)> editAirfoil;
  // The advanced dihedral editor on the project; true on OK.
  std::function<bool(QWidget* parent, CProgetto& project)> dihedralEditor;
};
// The program's own dialogs.
PanelPageServices DefaultPanelPageServices();

class CProgettoPagePanelsSetting : public CProgettoPageBase {
  Q_OBJECT

 public:
  explicit CProgettoPagePanelsSetting(QWidget* parent = nullptr,
                                      PanelPageServices services = DefaultPanelPageServices());
  ~CProgettoPagePanelsSetting() override;

  void Inizializza(CProjectSheet* sheet) override;
  void OnSetActive() override;
  // Leaving the page first reminds of unapplied changes.
  void OnKillActive() override;

  PanelLogic* Logic() const { return logic_.get(); }
  // The panel controls and the global controls as they read now.
  PanelData ReadControls() const;
  GlobalData ReadGlobal() const;
  // An airfoil chosen for one end, as the archive's OK gives it: taken when it makes a section.
  bool ChooseAirfoil(PanelEnd end, const CProfilo& airfoil);

  // The controls a test drives.
  QTreeWidget* List() const { return list_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* ApplyGlobalButton() const { return applyGlobal_; }
  QPushButton* UndoButton() const { return undo_; }
  QPushButton* RedoButton() const { return redo_; }
  QPushButton* SelectButton(PanelEnd end) const { return Riga(end).select; }
  QPushButton* InterpolatedButton(PanelEnd end) const { return Riga(end).interpolated; }
  QPushButton* EditButton(PanelEnd end) const { return Riga(end).modify; }
  QLabel* AirfoilName(PanelEnd end) const { return Riga(end).name; }
  CEditLengthPos* TrailingEdgeThickness(PanelEnd end) const { return Riga(end).te; }
  CEditNumber* Washout(PanelEnd end) const { return Riga(end).washout; }
  QButtonGroup* WashoutType(PanelEnd end) const { return Riga(end).washoutType; }
  QComboBox* ThicknessTransitionCombo() const { return thicknessTransition_; }
  CEditLengthPos* MaxTriangle() const { return maxTriangle_; }
  QButtonGroup* DihedralType() const { return dihedralType_; }
  CEditNumber* DihedralAngle() const { return dihedralAngle_; }
  CEditLength* Elevation() const { return elevation_; }
  QComboBox* WashoutTransitionCombo() const { return washoutTransition_; }
  QComboBox* Interpolation() const { return interpolation_; }
  QComboBox* TrailingEdgeThicknessType() const { return teType_; }
  CEditNumberPos* WashoutPercent() const { return washoutPercent_; }
  CEditIntegerPos* NumPoints() const { return numPoints_; }
  QPushButton* Preview3DButton() const { return preview3d_; }
  QPushButton* DihedralButton() const { return dihedralEditor_; }
  QCheckBox* WashoutInPreview() const { return washoutInPreview_; }
  QComboBox* PreviewChoiceCombo() const { return previewChoice_; }
  QSlider* Transparency() const { return transparency_; }
  CChildCadViewer* Viewer() const { return viewer_; }

 private:
  // The controls of one end of the panel.
  struct EndRow {
    QLabel* name = nullptr;
    QPushButton* select = nullptr;
    QPushButton* interpolated = nullptr;
    QPushButton* modify = nullptr;
    CEditLengthPos* te = nullptr;
    CEditNumber* washout = nullptr;
    QButtonGroup* washoutType = nullptr;
  };
  const EndRow& Riga(PanelEnd end) const { return end == PanelEnd::Root ? root_ : tip_; }

  QWidget* CreatePanelColumn(QWidget* host);
  QWidget* CreateGlobalColumn(QWidget* host);
  QWidget* CreatePreviewColumn(QWidget* host);
  // The name and buttons of one end's airfoil from that grid row on; returns the next free row.
  int CreateAirfoilRow(QWidget* host, QGridLayout* grid, int row, PanelEnd end);
  void ConnectSignals();

  void RiempiLista();
  void ChangedSelection();
  void ShowPanel(const PanelData& values);
  // The global controls from the project; the triangles' edit only when asked.
  void ShowGlobal(bool withPoints);
  void ShowNames();
  void AggiornaControlli();
  void AggiornaAnteprima(bool fit);
  void ApplyPressed();
  void ApplyGlobalPressed();
  void SelectPressed(PanelEnd end);
  void EditPressed(PanelEnd end);
  void UndoRedoPressed(bool redo);
  void DihedralEditorPressed();
  void Preview3DPressed();

  PanelPageServices services_;
  std::unique_ptr<PanelLogic> logic_;  // made when the sheet gives its project
  std::unique_ptr<CDisegno> section_;  // the previewed rib section
  QTreeWidget* list_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* redo_ = nullptr;
  EndRow root_, tip_;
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
