// The panels setting page's handlers (see PanelsSettingPage.h): activation, the list, reading and
// showing the controls, Apply of a panel and of the global settings, the airfoil buttons, undo and
// redo, the previews and the dihedral editor.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {
// Scoped wait cursor. Qt keeps override cursors on a stack, so each set needs exactly one restore;
// the destructor gives it on return or exception, and copying is deleted because a copy would
// restore twice.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Checks the button of id, or none when the group has no such button.
void Scegli(QButtonGroup* group, int id) {
  // In an exclusive group, checking this button also unchecks the one checked before it.
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
  // loop. Afterwards checkedId() is -1, the same value as kNoChoice, and ReadControls reads the
  // group back as having no choice.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}
}  // namespace

// Until this has run, logic_ is null and the handlers return early. The logic must exist before
// ShowGlobal, which dereferences it without a test; its callback marks the page as modified.
void CProgettoPagePanelsSetting::Inizializza(CProjectSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<PanelLogic>(sheet->Progetto(), [this] { SetModificata(1); });
  ShowGlobal(true);
  AggiornaControlli();
}

// The preview combo is refilled before AggiornaAnteprima, which reads its current item.
// RiempiLista comes last and, through ChangedSelection, loads the selected panel into the
// controls.
void CProgettoPagePanelsSetting::OnSetActive() {
  CProgettoPageBase::OnSetActive();
  if (!logic_) return;
  wing::SectionCombo sections;
  Sheet()->Progetto().RiempiComboSezioni(sections, true);
  previewChoice_->clear();
  for (const wing::SectionCombo::Entry& v : sections.entries)
    previewChoice_->addItem(QString::fromStdString(v.text), QVariant::fromValue(static_cast<qlonglong>(v.data)));
  previewChoice_->setCurrentIndex(sections.selectedIndex);
  viewer_->inches_ = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  AggiornaAnteprima(true);
  logic_->Attiva();
  RiempiLista();
}

void CProgettoPagePanelsSetting::OnKillActive() {
  if (logic_) logic_->ControllaModifiche(ReadControls());
  CProgettoPageBase::OnKillActive();
}

// Values stay as shown, in degrees and with the washout sign of the edits; WritePanelData converts
// them. A shown washout of 2.00 is stored as 2.00 * -0.01745, about -0.0349 rad. A group or combo
// without a choice gives -1.
PanelData CProgettoPagePanelsSetting::ReadControls() const {
  PanelData v;
  v.startTrailingEdgeThickness = root_.te->GetValue();
  v.endTrailingEdgeThickness = tip_.te->GetValue();
  v.thicknessTransition = thicknessTransition_->currentIndex();
  v.maxTriangleMM = maxTriangle_->GetValue();
  v.dihedralType = dihedralType_->checkedId();
  v.dihedralDegrees = dihedralAngle_->GetValue();
  v.elevationMM = elevation_->GetValue();
  v.rootWashoutType = root_.washoutType->checkedId();
  v.tipWashoutType = tip_.washoutType->checkedId();
  v.rootWashoutDegrees = root_.washout->GetValue();
  v.tipWashoutDegrees = tip_.washout->GetValue();
  v.washoutTransition = washoutTransition_->currentIndex();
  return v;
}

// The raw values of the controls; limits are applied in WriteGlobalData, where 30 points become
// 50, 51 become 52, and 120 percent becomes the fraction 1.0.
GlobalData CProgettoPagePanelsSetting::ReadGlobal() const {
  GlobalData v;
  v.interpolation = interpolation_->currentIndex();
  v.trailingEdgeThicknessType = teType_->currentIndex();
  v.washoutPercent = washoutPercent_->GetValue();
  v.numPoints = numPoints_->GetValue();
  return v;
}

// Counterpart of ReadControls. Angles are shown with two decimals, so reading them back can differ
// from the stored angle: a washout of 0.02 rad shows as -1.15 and reads back as about 0.02007 rad.
// DiffersFromPanel rounds the stored washout the same way, so an untouched edit is no change.
void CProgettoPagePanelsSetting::ShowPanel(const PanelData& v) {
  root_.te->SetValue(v.startTrailingEdgeThickness);
  tip_.te->SetValue(v.endTrailingEdgeThickness);
  thicknessTransition_->setCurrentIndex(v.thicknessTransition);
  maxTriangle_->SetValue(v.maxTriangleMM);
  Scegli(dihedralType_, v.dihedralType);
  dihedralAngle_->SetValue(v.dihedralDegrees, kDihedralAngleDecimals);
  elevation_->SetValue(v.elevationMM);
  Scegli(root_.washoutType, v.rootWashoutType);
  Scegli(tip_.washoutType, v.tipWashoutType);
  root_.washout->SetValue(v.rootWashoutDegrees, kDihedralAngleDecimals);
  tip_.washout->SetValue(v.tipWashoutDegrees, kDihedralAngleDecimals);
  washoutTransition_->setCurrentIndex(v.washoutTransition);
}

// Needs logic_ to be set. With withPoints false, the points edit keeps what the user typed.
void CProgettoPagePanelsSetting::ShowGlobal(bool withPoints) {
  const GlobalData v = ReadGlobalData(logic_->Progetto());
  interpolation_->setCurrentIndex(v.interpolation);
  teType_->setCurrentIndex(v.trailingEdgeThicknessType);
  washoutPercent_->SetValue(v.washoutPercent, kDihedralAngleDecimals);
  if (withPoints) numPoints_->SetValue(v.numPoints);
}

void CProgettoPagePanelsSetting::ShowNames() {
  root_.name->setText(QString::fromStdString(logic_->ShownName(PanelEnd::Root)));
  tip_.name->setText(QString::fromStdString(logic_->ShownName(PanelEnd::Tip)));
}

void CProgettoPagePanelsSetting::RiempiLista() {
  const int keep = logic_->IndexAfterFilling();
  const CArrayPannelli& panels = logic_->Progetto().Pannelli;
  // ChangedSelection returns at once while this is set, so clearing and reselecting cannot run it
  // on a half-filled list. It is called once by hand when the list is complete.
  filling_ = true;
  list_->clear();
  for (int i = 0; i < panels.GetSize(); ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(panels.GetNomePannello(i)));
    item->setData(0, Qt::UserRole, i);
  }
  // An index outside the list gives no item; nothing is then selected and ChangedSelection works
  // with -1.
  if (QTreeWidgetItem* item = list_->topLevelItem(keep)) list_->setCurrentItem(item);
  filling_ = false;
  ChangedSelection();
}

void CProgettoPagePanelsSetting::ChangedSelection() {
  if (!logic_ || filling_) return;
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  // The panel index comes from the item's data, with -1 for no selection. A refill that lands on
  // the panel already selected passes the test below without a reminder, as after Apply.
  const int index = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
  // Leaving a panel with unapplied changes reminds of them before the controls show the next.
  if (index != logic_->Selezionato()) logic_->ControllaModifiche(ReadControls());
  const PanelData values = logic_->Seleziona(index);
  logic_->DisegnaPianta();
  // Without a selected panel the controls keep their contents. AggiornaControlli runs at the end
  // because it judges the values just shown here.
  if (logic_->SelectedPanel()) ShowPanel(values);
  ShowNames();
  viewer_->Redraw();
  AggiornaControlli();
}

// Enabling follows the controls as they read now, not the stored panel, so it has to run again
// after they change. The airfoil and dihedral editor buttons also need their service to be set.
void CProgettoPagePanelsSetting::AggiornaControlli() {
  if (!logic_) return;
  const PanelControlStatus s = logic_->Status(ReadControls(), teType_->currentIndex());
  apply_->setEnabled(s.apply);
  undo_->setEnabled(s.cancel);
  redo_->setEnabled(s.redo);
  for (PanelEnd end : {PanelEnd::Root, PanelEnd::Tip}) {
    const EndRow& r = Riga(end);
    r.select->setEnabled(static_cast<bool>(services_.chooseAirfoil));
    r.modify->setEnabled((end == PanelEnd::Root ? s.editRoot : s.editTip) && static_cast<bool>(services_.editAirfoil));
    r.te->setEnabled(s.trailingEdgeThicknesses);
  }
  // The pointer is not tested: the group must hold a button with this id.
  dihedralType_->button(wing::kDihedralUndefined)->setEnabled(s.interpolatedDihedral);
  dihedralAngle_->setEnabled(s.dihedralAngle);
  elevation_->setEnabled(s.elevation);
  root_.washout->setEnabled(s.rootWashout);
  tip_.washout->setEnabled(s.tipWashout);
  dihedralEditor_->setEnabled(static_cast<bool>(services_.dihedralEditor));
}

// With fit the view is zoomed to the whole drawing; without it the viewer is only redrawn. An
// empty combo has index -1 and leaves the viewer as it is.
void CProgettoPagePanelsSetting::AggiornaAnteprima(bool fit) {
  const int item = previewChoice_->currentIndex();
  if (!logic_ || item < 0) return;
  const long data = static_cast<long>(previewChoice_->itemData(item).toLongLong());
  CProgetto& project = logic_->Progetto();
  bool picture = false;
  if (data == wing::kPlanformData) {
    // The viewer gets a plain pointer to a drawing owned by the project, or by section_ in the
    // other branch, so that drawing must outlive its use there.
    viewer_->drawing_ = project.Disegno.get();
    viewer_->origin_ = {project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y};
    // Only a plan with a raster image shows the transparency slider and its label.
    picture = project.Disegno && project.Disegno->Content().raster.image != nullptr;
  } else {
    // Item data other than kPlanformData packs panel * kSectionsPerPanel + section. With two
    // sections per panel, 5 would unpack to panel 2, section 1, and PrepareSection takes section 0
    // as the root and any other as the tip.
    const PreviewChoice choice{false, static_cast<int>(data / wing::kSectionsPerPanel),
                               static_cast<int>(data % wing::kSectionsPerPanel)};
    // DrawSection empties the container first, so the one section_ drawing serves every choice. A
    // section that cannot be shown is replaced by a text.
    logic_->DrawSection(*section_, choice, washoutInPreview_->isChecked());
    viewer_->drawing_ = section_.get();
    viewer_->origin_ = {0.0, 0.0};
  }
  transparencyLabel_->setVisible(picture);
  transparency_->setVisible(picture);
  if (fit)
    viewer_->ZoomFit();
  else
    viewer_->Redraw();
}

void CProgettoPagePanelsSetting::ApplyPressed() {
  if (!logic_) return;
  {
    // The inner block restores the cursor before the list and preview are refreshed.
    const WaitCursor wait;
    logic_->ApplyPanel(ReadControls());
  }
  RiempiLista();
  AggiornaAnteprima(false);
}

void CProgettoPagePanelsSetting::ApplyGlobalPressed() {
  if (!logic_) return;
  const WaitCursor wait;
  logic_->ApplyGlobal(ReadGlobal());
  AggiornaControlli();
  // The previewed section can change with the global settings: PrepareSection applies the panel's
  // own trailing-edge thickness only when TEThicknessType is 1.
  AggiornaAnteprima(false);
}

// Shared end of SelectPressed and EditPressed. Name labels and buttons are refreshed even when the
// airfoil is refused, so they show what the logic holds.
bool CProgettoPagePanelsSetting::ChooseAirfoil(PanelEnd end, const CProfilo& airfoil) {
  if (!logic_) return false;
  const bool taken = logic_->SetAirfoil(end, airfoil);
  ShowNames();
  AggiornaControlli();
  return taken;
}

void CProgettoPagePanelsSetting::SelectPressed(PanelEnd end) {
  if (!logic_ || !services_.chooseAirfoil) return;
  // The dialog works on a local copy, so cancelling leaves the shown airfoil untouched.
  CProfilo chosen = logic_->ShownAirfoil(end);
  if (services_.chooseAirfoil(this, chosen)) ChooseAirfoil(end, chosen);
}

void CProgettoPagePanelsSetting::EditPressed(PanelEnd end) {
  const CPannello* panel = logic_ ? logic_->SelectedPanel() : nullptr;
  if (panel == nullptr || !services_.editAirfoil) return;
  CProfilo modified = logic_->ShownAirfoil(end);
  // The editor needs the chord in mm of the same end as the airfoil, which is why a selected panel
  // is required here.
  const double chord = end == PanelEnd::Root ? panel->chordStartMM : panel->chordEndMM;
  if (services_.editAirfoil(this, modified, chord)) ChooseAirfoil(end, modified);
}

void CProgettoPagePanelsSetting::UndoRedoPressed(bool redo) {
  if (!logic_) return;
  {
    const WaitCursor wait;
    if (redo)
      logic_->RedoEdit();
    else
      logic_->Annulla();
  }
  // The preview takes the drawing's pointer from the project again before RiempiLista redraws the
  // viewer through ChangedSelection.
  AggiornaAnteprima(false);
  RiempiLista();
  ShowGlobal(false);
}

void CProgettoPagePanelsSetting::Preview3DPressed() {
  // No wait cursor: the preview is a modal dialog of its own.
  if (logic_) logic_->Preview3D();
}

void CProgettoPagePanelsSetting::DihedralEditorPressed() {
  if (!logic_ || !services_.dihedralEditor) return;
  const bool accepted = services_.dihedralEditor(this, logic_->Progetto());
  // The editor was given the project itself rather than a copy, so the logic is told of both
  // outcomes.
  logic_->AfterDihedralEditor(accepted);
  if (!accepted) {
    SetModificata(0);
    return;
  }
  viewer_->Redraw();
  // Refilling the list also reloads the selected panel's values, so the dihedral controls follow
  // the accepted edit.
  RiempiLista();
}

}  // namespace wingui
