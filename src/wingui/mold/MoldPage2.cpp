// The mold wizard's shape page: its controls, the enabling rule, the lengths read and raised to
// their minimum, the halves built and shown side by side, and the trailing-edge options dialog.
#include "wingui/mold/MoldPage2.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "platform/Message.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPreviewScene.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/mold/TrailingEdgeDialog.h"

namespace wingui {

namespace {

constexpr const char* kTitolo = "Mold creation Wizard: Mold shape and dimension settings";

// A row "label, length edit, unit" of the grid.
CEditLengthPos* Riga(QGridLayout& grid, int row, QWidget* parent, const char* text, const int (&ids)[3]) {
  grid.addWidget(ConId(new QLabel(QString::fromLatin1(text), parent), ids[0]), row, 0);
  auto* edit = ConId(new CEditLengthPos(parent), ids[1]);
  grid.addWidget(edit, row, 1);
  grid.addWidget(ConId(new QLabel(TestoUnita(), parent), ids[2]), row, 2);
  return edit;
}

}  // namespace

CWizardMoldPage2::CWizardMoldPage2(CWizardMoldSheet* sheet, QWidget* parent)
    : CWizardStlPageBase(sheet, kIdPaginaStampi2, kTitolo, parent) {
  CostruisciPagina();
  // Whoever discards the halves (this page or the cutting-plane page) empties this preview too.
  sheet->AscoltaStampiCancellati([this] { SvuotaSolidi(); });
}

void CWizardMoldPage2::CostruisciPagina() {
  auto* shape = ConId(new QGroupBox(QStringLiteral("Select the Shape of the Mold: "), this), kIdGruppoForma);
  auto* grid = new QGridLayout(shape);
  scatola_ = ConId(new QRadioButton(QStringLiteral("Box"), shape), kIdScatola);
  sagomato_ = ConId(new QRadioButton(QStringLiteral("Shaped around the Solid crossing section"), shape), kIdSagomato);
  auto* group = new QButtonGroup(this);
  group->addButton(scatola_);
  group->addButton(sagomato_);
  grid->addWidget(scatola_, 0, 0, 1, 3);
  grid->addWidget(sagomato_, 1, 0, 1, 3);
  offset_ = Riga(*grid, 2, shape, "with Offset = ", {kIdEtichettaOffset, kIdOffset, kIdUnitaOffset});
  auto* options = ConId(new QPushButton(QStringLiteral("Go to Advanced Trailing edge options..."), shape),
                        kIdOpzioniBordoUscita);
  options->setAutoDefault(false);
  grid->addWidget(options, 3, 0, 1, 3);
  ColonnaPagina().addWidget(shape);
  for (QRadioButton* r : {scatola_, sagomato_}) connect(r, &QRadioButton::clicked, this, [this] { UpdateControls(); });
  connect(options, &QPushButton::clicked, this, [this] { OnTrailingEdgeOptions(); });
  CostruisciAltezze();
  CostruisciBordi();
  auto* preview = ConId(new QPushButton(QStringLiteral("3D Preview"), this), kIdAnteprima3D);
  preview->setAutoDefault(false);
  ColonnaPagina().addWidget(preview);
  connect(preview, &QPushButton::clicked, this, [this] { OnPreview3D(); });
  (Sheet()->Stato().p2.shape == kFormaSagomata ? sagomato_ : scatola_)->setChecked(true);
  MostraLunghezze();
}

void CWizardMoldPage2::CostruisciAltezze() {
  auto* heights = ConId(new QGroupBox(QStringLiteral(" Height of A and B Molds: "), this), kIdGruppoAltezze);
  auto* grid = new QGridLayout(heights);
  altezzaA_ = Riga(*grid, 0, heights, "A Height = ", {kIdEtichettaAltezzaA, kIdAltezzaA, kIdUnitaAltezzaA});
  altezzaB_ = Riga(*grid, 1, heights, "B Height = ", {kIdEtichettaAltezzaB, kIdAltezzaB, kIdUnitaAltezzaB});
  auto* note = new QLabel(
      QStringLiteral("This values stay for the minimal Z distance from the mold ground and the deepest milled point."),
      heights);
  note->setWordWrap(true);
  grid->addWidget(note, 2, 0, 1, 3);
  ColonnaPagina().addWidget(heights);
}

void CWizardMoldPage2::CostruisciBordi() {
  bordi_ = ConId(new QGroupBox(QStringLiteral(" Border sizes of the Mold Box: "), this), kIdGruppoBordi);
  auto* grid = new QGridLayout(bordi_);
  sinistro_ = Riga(*grid, 0, bordi_, "Left X border =", {kIdEtichettaSinistro, kIdSinistro, kIdUnitaSinistro});
  destro_ = Riga(*grid, 1, bordi_, "Right X border =", {kIdEtichettaDestro, kIdDestro, kIdUnitaDestro});
  inferiore_ = Riga(*grid, 2, bordi_, "Bottom Y border =", {kIdEtichettaInferiore, kIdInferiore, kIdUnitaInferiore});
  superiore_ = Riga(*grid, 3, bordi_, "Top Y border =", {kIdEtichettaSuperiore, kIdSuperiore, kIdUnitaSuperiore});
  ColonnaPagina().addWidget(bordi_);
}

void CWizardMoldPage2::LeggiControlli() {
  ImpostazioniPagina2& p = Sheet()->Stato().p2;
  p.shape = sagomato_->isChecked() ? kFormaSagomata : kFormaScatola;
  p.offset = offset_->GetValue();
  p.heightA = altezzaA_->GetValue();
  p.heightB = altezzaB_->GetValue();
  p.left = sinistro_->GetValue();
  p.right = destro_->GetValue();
  p.bottom = inferiore_->GetValue();
  p.top = superiore_->GetValue();
}

void CWizardMoldPage2::MostraLunghezze() {
  const ImpostazioniPagina2& p = Sheet()->Stato().p2;
  offset_->SetValue(p.offset);
  altezzaA_->SetValue(p.heightA);
  altezzaB_->SetValue(p.heightB);
  sinistro_->SetValue(p.left);
  destro_->SetValue(p.right);
  inferiore_->SetValue(p.bottom);
  superiore_->SetValue(p.top);
}

void CWizardMoldPage2::Inizializza() {
  inizializzata_ = true;
  AggiornaAlbero();
  SetBusy(true);
  Init3DView();
  UpdateControls();
  SetBusy(false);
}

void CWizardMoldPage2::UpdateControls() {
  LeggiControlli();
  const bool shaped = Sheet()->Stato().p2.shape == kFormaSagomata;
  offset_->setEnabled(shaped);
  bordi_->setVisible(!shaped);
}

void CWizardMoldPage2::OnSetActive() {
  AddTraceLine("CWizardMoldPage2::OnSetActive()");
  if (!inizializzata_) Inizializza();
  UpdateControls();
  Sheet()->SetWizardButtons(kWizardIndietro | kWizardAvanti);
  ImpostaAltezzeMinime(Sheet()->Stato().p2);
  MostraLunghezze();
}

void CWizardMoldPage2::OnKillActive() { RilasciaSolidi(); }

void CWizardMoldPage2::ReadValues() {
  LeggiControlli();
  LimitaLunghezze(Sheet()->Stato().p2);
}

void CWizardMoldPage2::OnPreview3D() {
  CursoreAttesa wait;
  ReadValues();
  switch (BuildMolds(Sheet()->Stato(), Sheet()->AvvisoStampi())) {
    case EsitoStampi::Falliti:
      SvuotaSolidi();
      Render();
      break;
    case EsitoStampi::Costruiti:
      ShowMolds();
      break;
    case EsitoStampi::Correnti:
      break;
  }
}

bool CWizardMoldPage2::OnWizardNext() {
  AddTraceLine("CWizardMoldPage2::OnWizardNext()");
  OnPreview3D();
  const StatoWizardStampi& s = Sheet()->Stato();
  if (s.moldA.parts_.GetSize() > 0 && s.moldB.parts_.GetSize() > 0) return true;
  // Without halves the holes and export pages would have nothing to work on: stay here.
  platform::ShowMessage(platform::kStrMoldSettingsProblem, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
  return false;
}

void CWizardMoldPage2::OnTrailingEdgeOptions() {
  CDialTrailingEdge dialog(Sheet(), this);
  dialog.exec();
}

void CWizardMoldPage2::SvuotaSolidi() { SvuotaMetaStampi(*this); }

void CWizardMoldPage2::ClearMolds() { wingui::ClearMolds(Sheet()->Stato(), Sheet()->AvvisoStampi()); }

void CWizardMoldPage2::ShowMolds() {
  CursoreAttesa wait;
  const StatoWizardStampi& s = Sheet()->Stato();
  MostraMetaStampi(*this, s, s.moldA, s.moldB);
}

void CWizardMoldPage2::OnWizardBack() { AddTraceLine("CWizardMoldPage2::OnWizardBack()"); }

}  // namespace wingui
