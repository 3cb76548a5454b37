// The mold wizard's cutting-plane page: its controls, the wing preview with its mirror image after
// the wing choice, the enabling rule, and Next computing the cutting lines.
#include "wingui/mold/MoldPage1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "preview3d/Vista3DWnd.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldWizardLogic.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace wingui {

namespace {

constexpr const char* kTitolo = "Mold creation Wizard: cutting plane and Mold type settings";
constexpr const char* kLinee[] = {"Automatic",         "Follow upper surface",    "Follow mean line",
                                  "Follow chord line (if possible)", "Follow lower surface", "Keep access to interior"};

}  // namespace

CWizardMoldPage1::CWizardMoldPage1(CWizardMoldSheet* sheet, QWidget* parent)
    : CWizardStlPageBase(sheet, kIdPaginaStampi1, kTitolo, parent) {
  CostruisciPagina();
}

void CWizardMoldPage1::CostruisciPagina() {
  auto* grid = new QGridLayout;
  negativo_ = ConId(new QRadioButton(QStringLiteral("Negative mold"), this), kIdStampoNegativo);
  positivo_ = ConId(new QRadioButton(QStringLiteral("Positive mold"), this), kIdStampoPositivo);
  auto* type = new QButtonGroup(this);
  type->addButton(negativo_);
  type->addButton(positivo_);
  grid->addWidget(negativo_, 0, 0, 1, 2);
  grid->addWidget(positivo_, 0, 2, 1, 2);
  estrusioneA_ = ConId(new CEditLengthPos(this), kIdEstrusioneA);
  estrusioneB_ = ConId(new CEditLengthPos(this), kIdEstrusioneB);
  grid->addWidget(new QLabel(QStringLiteral("Mold 'A' extrusion :"), this), 1, 0, 1, 2);
  grid->addWidget(estrusioneA_, 1, 2);
  grid->addWidget(ConId(new QLabel(TestoUnita(), this), kIdUnitaEstrusioneA), 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Mold 'B' extrusion :"), this), 2, 0, 1, 2);
  grid->addWidget(estrusioneB_, 2, 2);
  grid->addWidget(ConId(new QLabel(TestoUnita(), this), kIdUnitaEstrusioneB), 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("The Mold 'A' is the lower one"), this), 3, 0, 1, 4);
  mezzaAla_ = ConId(new QRadioButton(QStringLiteral("Only Left or Right Half wing"), this), kIdMezzaAla);
  alaIntera_ = ConId(new QRadioButton(QStringLiteral("Full wing (if available)"), this), kIdAlaIntera);
  auto* wing = new QButtonGroup(this);
  wing->addButton(mezzaAla_);
  wing->addButton(alaIntera_);
  grid->addWidget(mezzaAla_, 4, 0, 1, 4);
  grid->addWidget(alaIntera_, 5, 0, 1, 4);
  etichettaRoot_ = ConId(new QLabel(QStringLiteral("Root cutting line:"), this), kIdEtichettaLineaRoot);
  lineaRoot_ = ComboConVoci(this, kIdLineaRoot, kLinee);
  etichettaTip_ = ConId(new QLabel(QStringLiteral("Tip cutting line:"), this), kIdEtichettaLineaTip);
  lineaTip_ = ComboConVoci(this, kIdLineaTip, kLinee);
  grid->addWidget(etichettaRoot_, 6, 0, 1, 2);
  grid->addWidget(lineaRoot_, 6, 2, 1, 2);
  grid->addWidget(etichettaTip_, 7, 0, 1, 2);
  grid->addWidget(lineaTip_, 7, 2, 1, 2);
  ColonnaPagina().addLayout(grid);
  for (QRadioButton* r : {mezzaAla_, alaIntera_}) connect(r, &QRadioButton::clicked, this, [this] { OnWingChoice(); });
  MostraControlli();
}

void CWizardMoldPage1::LeggiControlli() {
  ImpostazioniPagina1& p = Sheet()->Stato().p1;
  p.moldType = positivo_->isChecked() ? kStampoPositivo : kStampoNegativo;
  p.wingChoice = alaIntera_->isChecked() ? kStampoAlaIntera : kStampoMezzaAla;
  p.rootLine = lineaRoot_->currentIndex();
  p.tipLine = lineaTip_->currentIndex();
  p.extrusionA = estrusioneA_->GetValue();
  p.extrusionB = estrusioneB_->GetValue();
}

void CWizardMoldPage1::MostraControlli() {
  const ImpostazioniPagina1& p = Sheet()->Stato().p1;
  (p.moldType == kStampoPositivo ? positivo_ : negativo_)->setChecked(true);
  (p.wingChoice == kStampoAlaIntera ? alaIntera_ : mezzaAla_)->setChecked(true);
  lineaRoot_->setCurrentIndex(p.rootLine);
  lineaTip_->setCurrentIndex(p.tipLine);
  estrusioneA_->SetValue(p.extrusionA);
  estrusioneB_->SetValue(p.extrusionB);
}

void CWizardMoldPage1::ResetCuttingLines() { wingui::ResetCuttingLines(Sheet()->Stato(), Sheet()->AvvisoStampi()); }

void CWizardMoldPage1::Inizializza() {
  inizializzata_ = true;
  ResetCuttingLines();
  MostraAla();
  SetBusy(true);
  Init3DView();
  UpdateControls();
  SetBusy(false);
}

void CWizardMoldPage1::MostraAla() {
  StatoWizardStampi& s = Sheet()->Stato();
  if (s.project == nullptr) return;
  CursoreAttesa wait;
  s.wingSurface.parts_.RemoveAll();
  if (!s.project->CreaStlAla(s.wingSurface, 1) || s.wingSurface.parts_.GetSize() == 0) return;
  CMesh3D* mesh = GruppoSolidi().mesh_.Aggiungi();
  mesh->name_ = platform::LoadString(platform::kStrSceneWing);
  mesh->colour_ = kMeshCyan;
  mesh->edges_ = s.project->StlDrawSpigoli ? 1 : 0;
  mesh->smoothing_ = s.project->StlApplySmoothing ? 1 : 0;
  mesh->placement_.Translate(0.0, -s.project->DistanzaFraSemialiMM / 2, 0.0, 0);
  mesh->ImpostaTriangoli(s.wingSurface.parts_.SharedAt(0), true);
  ImpostaSpecchio();
  Scena().CalcolaBoundingBox();
  AggiornaAlbero();
  Render();
}

// The mesh holds the left half wing: a half wing shows only its mirror image (the right half), a
// full wing both.
void CWizardMoldPage1::ImpostaSpecchio() {
  CGruppo3D& solids = GruppoSolidi();
  if (solids.mesh_.GetSize() == 0) return;
  CMesh3D* mesh = solids.mesh_.GetAt(0);
  const bool full = Sheet()->Stato().FullWing();
  mesh->alsoMirrored_ = full ? 1 : 0;
  mesh->onlyMirrored_ = full ? 0 : 1;
}

void CWizardMoldPage1::UpdateControls() {
  LeggiControlli();
  StatoWizardStampi& s = Sheet()->Stato();
  if (s.project == nullptr) return;
  const StatoControlliPagina1 c = RegolaPagina1(*s.project, s.p1.wingChoice);
  alaIntera_->setEnabled(c.fullWingEnabled);
  if (c.wingChoice != s.p1.wingChoice) {
    s.p1.wingChoice = c.wingChoice;
    mezzaAla_->setChecked(true);
  }
  etichettaRoot_->setVisible(c.rootLineShown);
  lineaRoot_->setVisible(c.rootLineShown);
  etichettaTip_->setVisible(c.tipLineShown);
  lineaTip_->setVisible(c.tipLineShown);
}

void CWizardMoldPage1::OnWingChoice() {
  LeggiControlli();
  if (GruppoSolidi().mesh_.GetSize() + GruppoSolidi().rasterPlanes_.GetSize() == 1) {
    ImpostaSpecchio();
    Scena().CalcolaBoundingBox();
    CentraVista();
  }
  UpdateControls();
}

void CWizardMoldPage1::OnSetActive() {
  AddTraceLine("CWizardMoldPage1::OnSetActive()");
  if (!inizializzata_) Inizializza();
  Sheet()->SetWizardButtons(kWizardAvanti);
  const ImpostazioniPagina1& p = Sheet()->Stato().p1;
  estrusioneA_->SetValue(p.extrusionA);
  estrusioneB_->SetValue(p.extrusionB);
}

void CWizardMoldPage1::OnKillActive() { RilasciaSolidi(); }

bool CWizardMoldPage1::OnWizardNext() {
  AddTraceLine("CWizardMoldPage1::OnWizardNext()");
  LeggiControlli();
  StatoWizardStampi& s = Sheet()->Stato();
  CheckSettingsChanged1(s, Sheet()->AvvisoStampi());
  EsitoLinee result = EsitoLinee::Fallite;
  {
    CursoreAttesa wait;
    result = ComputeCuttingLines(s);
  }
  if (result != EsitoLinee::Fallite) return true;
  platform::ShowMessage(platform::kStrMoldSettingsProblem, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
  return false;
}

}  // namespace wingui
