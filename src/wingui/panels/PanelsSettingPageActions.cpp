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
#include "app/settings/UnitaMisura.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Checks the button of id, or none when the group has no such button.
void Scegli(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}
}  // namespace

void CProgettoPagePanelsSetting::Inizializza(CProgettoSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<LogicaPannelli>(sheet->Progetto(), [this] { SetModificata(1); });
  MostraGlobali(true);
  AggiornaControlli();
}

void CProgettoPagePanelsSetting::OnSetActive() {
  CProgettoPageBase::OnSetActive();
  if (!logic_) return;
  wing::SectionCombo sections;
  Sheet()->Progetto().RiempiComboSezioni(sections, true);
  previewChoice_->clear();
  for (const wing::SectionCombo::Entry& v : sections.entries)
    previewChoice_->addItem(QString::fromStdString(v.text), QVariant::fromValue(static_cast<qlonglong>(v.data)));
  previewChoice_->setCurrentIndex(sections.selectedIndex);
  viewer_->m_bInches = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  AggiornaAnteprima(true);
  logic_->Attiva();
  RiempiLista();
}

void CProgettoPagePanelsSetting::OnKillActive() {
  if (logic_) logic_->ControllaModifiche(LeggiControlli());
  CProgettoPageBase::OnKillActive();
}

DatiPannello CProgettoPagePanelsSetting::LeggiControlli() const {
  DatiPannello v;
  v.spessoreInizioTE = root_.te->GetValue();
  v.spessoreFineTE = tip_.te->GetValue();
  v.transizioneSpessore = thicknessTransition_->currentIndex();
  v.maxTriangoloMM = maxTriangle_->GetValue();
  v.tipoDiedro = dihedralType_->checkedId();
  v.diedroGradi = dihedralAngle_->GetValue();
  v.elevazioneMM = elevation_->GetValue();
  v.tipoWashoutRadice = root_.washoutType->checkedId();
  v.tipoWashoutPunta = tip_.washoutType->checkedId();
  v.washoutRadiceGradi = root_.washout->GetValue();
  v.washoutPuntaGradi = tip_.washout->GetValue();
  v.transizioneWashout = washoutTransition_->currentIndex();
  return v;
}

DatiGlobali CProgettoPagePanelsSetting::LeggiGlobali() const {
  DatiGlobali v;
  v.interpolazione = interpolation_->currentIndex();
  v.tipoSpessoreTE = teType_->currentIndex();
  v.washoutPercento = washoutPercent_->GetValue();
  v.numPunti = numPoints_->GetValue();
  return v;
}

void CProgettoPagePanelsSetting::MostraPannello(const DatiPannello& v) {
  root_.te->SetValue(v.spessoreInizioTE);
  tip_.te->SetValue(v.spessoreFineTE);
  thicknessTransition_->setCurrentIndex(v.transizioneSpessore);
  maxTriangle_->SetValue(v.maxTriangoloMM);
  Scegli(dihedralType_, v.tipoDiedro);
  dihedralAngle_->SetValue(v.diedroGradi, kDecimaliAngoli);
  elevation_->SetValue(v.elevazioneMM);
  Scegli(root_.washoutType, v.tipoWashoutRadice);
  Scegli(tip_.washoutType, v.tipoWashoutPunta);
  root_.washout->SetValue(v.washoutRadiceGradi, kDecimaliAngoli);
  tip_.washout->SetValue(v.washoutPuntaGradi, kDecimaliAngoli);
  washoutTransition_->setCurrentIndex(v.transizioneWashout);
}

void CProgettoPagePanelsSetting::MostraGlobali(bool withPoints) {
  const DatiGlobali v = LeggiDatiGlobali(logic_->Progetto());
  interpolation_->setCurrentIndex(v.interpolazione);
  teType_->setCurrentIndex(v.tipoSpessoreTE);
  washoutPercent_->SetValue(v.washoutPercento, kDecimaliAngoli);
  if (withPoints) numPoints_->SetValue(v.numPunti);
}

void CProgettoPagePanelsSetting::MostraNomi() {
  root_.name->setText(QString::fromStdString(logic_->NomeMostrato(Estremo::Radice)));
  tip_.name->setText(QString::fromStdString(logic_->NomeMostrato(Estremo::Punta)));
}

void CProgettoPagePanelsSetting::RiempiLista() {
  const int keep = logic_->IndiceDopoRiempimento();
  const CArrayPannelli& panels = logic_->Progetto().Pannelli;
  filling_ = true;
  list_->clear();
  for (int i = 0; i < panels.GetSize(); ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(panels.GetNomePannello(i)));
    item->setData(0, Qt::UserRole, i);
  }
  if (QTreeWidgetItem* item = list_->topLevelItem(keep)) list_->setCurrentItem(item);
  filling_ = false;
  SelezioneCambiata();
}

void CProgettoPagePanelsSetting::SelezioneCambiata() {
  if (!logic_ || filling_) return;
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  const int index = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
  // Leaving a panel with unapplied changes reminds of them before the controls show the next.
  if (index != logic_->Selezionato()) logic_->ControllaModifiche(LeggiControlli());
  const DatiPannello values = logic_->Seleziona(index);
  logic_->DisegnaPianta();
  if (logic_->PannelloSelezionato()) MostraPannello(values);
  MostraNomi();
  viewer_->Redraw();
  AggiornaControlli();
}

void CProgettoPagePanelsSetting::AggiornaControlli() {
  if (!logic_) return;
  const StatoControlliPannelli s = logic_->Stato(LeggiControlli(), teType_->currentIndex());
  apply_->setEnabled(s.applica);
  undo_->setEnabled(s.annulla);
  redo_->setEnabled(s.ripeti);
  for (Estremo end : {Estremo::Radice, Estremo::Punta}) {
    const RigaEstremo& r = Riga(end);
    r.select->setEnabled(static_cast<bool>(services_.scegliProfilo));
    r.modify->setEnabled((end == Estremo::Radice ? s.modificaRadice : s.modificaPunta) &&
                         static_cast<bool>(services_.modificaProfilo));
    r.te->setEnabled(s.spessoriTE);
  }
  dihedralType_->button(wing::kDihedralUndefined)->setEnabled(s.diedroInterpolato);
  dihedralAngle_->setEnabled(s.angoloDiedro);
  elevation_->setEnabled(s.elevazione);
  root_.washout->setEnabled(s.washoutRadice);
  tip_.washout->setEnabled(s.washoutPunta);
  dihedralEditor_->setEnabled(static_cast<bool>(services_.editorDiedro));
}

void CProgettoPagePanelsSetting::AggiornaAnteprima(bool fit) {
  const int item = previewChoice_->currentIndex();
  if (!logic_ || item < 0) return;
  const long data = static_cast<long>(previewChoice_->itemData(item).toLongLong());
  CProgetto& project = logic_->Progetto();
  bool picture = false;
  if (data == wing::kPlanformData) {
    viewer_->m_pDisegno = project.Disegno.get();
    viewer_->m_origin = {project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y};
    picture = project.Disegno && project.Disegno->Content().raster.image != nullptr;
  } else {
    const SceltaAnteprima choice{false, static_cast<int>(data / wing::kSectionsPerPanel),
                                 static_cast<int>(data % wing::kSectionsPerPanel)};
    logic_->DisegnaSezione(*section_, choice, washoutInPreview_->isChecked());
    viewer_->m_pDisegno = section_.get();
    viewer_->m_origin = {0.0, 0.0};
  }
  transparencyLabel_->setVisible(picture);
  transparency_->setVisible(picture);
  if (fit)
    viewer_->ZoomFit();
  else
    viewer_->Redraw();
}

void CProgettoPagePanelsSetting::PremutoApplica() {
  if (!logic_) return;
  {
    const WaitCursor wait;
    logic_->ApplicaPannello(LeggiControlli());
  }
  RiempiLista();
  AggiornaAnteprima(false);
}

void CProgettoPagePanelsSetting::PremutoApplicaGlobali() {
  if (!logic_) return;
  const WaitCursor wait;
  logic_->ApplicaGlobali(LeggiGlobali());
  AggiornaControlli();
  AggiornaAnteprima(false);
}

bool CProgettoPagePanelsSetting::ScegliProfilo(Estremo end, const CProfilo& airfoil) {
  if (!logic_) return false;
  const bool taken = logic_->ImpostaProfilo(end, airfoil);
  MostraNomi();
  AggiornaControlli();
  return taken;
}

void CProgettoPagePanelsSetting::PremutoSeleziona(Estremo end) {
  if (!logic_ || !services_.scegliProfilo) return;
  CProfilo chosen = logic_->Profilo(end);
  if (services_.scegliProfilo(this, chosen)) ScegliProfilo(end, chosen);
}

void CProgettoPagePanelsSetting::PremutoModifica(Estremo end) {
  const CPannello* panel = logic_ ? logic_->PannelloSelezionato() : nullptr;
  if (panel == nullptr || !services_.modificaProfilo) return;
  CProfilo modified = logic_->Profilo(end);
  const double chord = end == Estremo::Radice ? panel->chordStartMM : panel->chordEndMM;
  if (services_.modificaProfilo(this, modified, chord)) ScegliProfilo(end, modified);
}

void CProgettoPagePanelsSetting::PremutoAnnullaRipeti(bool redo) {
  if (!logic_) return;
  {
    const WaitCursor wait;
    if (redo)
      logic_->Ripeti();
    else
      logic_->Annulla();
  }
  AggiornaAnteprima(false);
  RiempiLista();
  MostraGlobali(false);
}

void CProgettoPagePanelsSetting::PremutoAnteprima3D() {
  // No wait cursor: the preview is a modal dialog of its own.
  if (logic_) logic_->Anteprima3D();
}

void CProgettoPagePanelsSetting::PremutoEditorDiedro() {
  if (!logic_ || !services_.editorDiedro) return;
  const bool accepted = services_.editorDiedro(this, logic_->Progetto());
  logic_->DopoEditorDiedro(accepted);
  if (!accepted) {
    SetModificata(0);
    return;
  }
  viewer_->Redraw();
  RiempiLista();
}

}  // namespace wingui
