// The elliptic dihedral wizard window (see EllipticDihedralDialog.h): controls, settings keys,
// the up-down steps, the tip height's reference line and the preview and OK steps; the curve, the
// line and the cutting are EllipticCurves', EllipticReferences' and EllipticApply's.
#include "wingui/elliptic/EllipticDihedralDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/controls/EditControls.h"
#include "app/settings/SettingsIni.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "wing/project/Progetto.h"
#include "wingui/elliptic/EllipticReferences.h"
#include "wingui/elliptic/SpinRow.h"

namespace wingui {

namespace {
constexpr int kTemplateId = 567;
constexpr const char* kSezione = "DialEllipticWizardDihedral";
constexpr const char* kChiaveInizio = "StartAngle";
constexpr const char* kChiaveFine = "EndAngle";
constexpr const char* kChiaveAltezza = "DiedroTipMM";
// The stored first end angle is a radian value: its first reading clamps it to the largest angle.
constexpr double kFinePredefinita = 60.0;
constexpr double kGradiPerRadiante = 57.29577951308232;
constexpr int kDecimaliAngoli = 2;
// Control ids of the template (the context help knows the controls by them).
constexpr int kIdInizio = 1755, kIdSpinInizio = 1756;
constexpr int kIdFine = 1759, kIdSpinFine = 1760;
constexpr int kIdAltezza = 1757, kIdSpinAltezza = 1758, kIdUnita = 1300;
constexpr int kIdAnteprima = 1034, kIdReimposta = 1336;
// The up-down steps: 1, 10 with Shift, in degrees or in the display unit; the start angle within
// +-60 degrees and the end angle within 0..90 (the reading then keeps it at most 88).
constexpr double kPasso = 1.0;
constexpr double kPassoGrande = 10.0;
constexpr double kGradiInizioSpin = 60.0;
constexpr double kGradiFineSpinMassimi = 90.0;
constexpr int kDeltaSu = -1;
constexpr int kDeltaGiu = 1;
constexpr const char* kUnitaPredefinita = "mm";

QString Unita() {
  return QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kUnitaPredefinita);
}
}  // namespace

CDialEllipticWizardDihedral::CDialEllipticWizardDihedral(CProgetto& project, int selected, double tipHeightMM,
                                                         QWidget* parent)
    : CContextDialog(kTemplateId, parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard for Dihedral"));
  CSettingsIni ini;
  startRad_ = ini.GetDouble(kSezione, kChiaveInizio, 0.0);
  endRad_ = ini.GetDouble(kSezione, kChiaveFine, kFinePredefinita);
  tipMM_ = tipHeightMM;
  CreaControlli();
  if (!project_.Pannelli.GetAt(selected_)) return;
  MostraValori();
  OnPreview();  // reads the edits back first: the stored end angle comes back within its limits
}

QWidget* CDialEllipticWizardDihedral::CreaRiga(QWidget* edit, Spin spin, int id, int spinId, QLabel* after) {
  const SpinRow made = MakeSpinRow(this, edit, id, spinId, after);
  ups_[spin] = made.up;
  downs_[spin] = made.down;
  connect(ups_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaSu); });
  connect(downs_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaGiu); });
  return made.row;
}

void CDialEllipticWizardDihedral::CreaControlli() {
  start_ = new CEditNumber(this);
  end_ = new CEditNumber(this);
  height_ = new CEditLength(this);
  unit_ = new QLabel(Unita(), this);
  SetControlId(*unit_, kIdUnita);
  auto* group = new QGroupBox(tr(" Elliptic Dihedral parameters "), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(tr("Root start angle :"), group), 0, 0);
  grid->addWidget(CreaRiga(start_, SpinInizio, kIdInizio, kIdSpinInizio, new QLabel(QStringLiteral("\u00b0"))), 0, 1);
  grid->addWidget(new QLabel(tr("Tip end angle :"), group), 1, 0);
  grid->addWidget(CreaRiga(end_, SpinFine, kIdFine, kIdSpinFine, new QLabel(QStringLiteral("\u00b0"))), 1, 1);
  grid->addWidget(new QLabel(tr("Dihedral tip Height:"), group), 2, 0);
  grid->addWidget(CreaRiga(height_, SpinAltezza, kIdAltezza, kIdSpinAltezza, unit_), 2, 1);
  height_->installEventFilter(this);
  preview_ = new QPushButton(tr("Preview on the Picture below"), this);
  reset_ = new QPushButton(tr("Reset to valid Elliptic planform"), this);
  SetControlId(*preview_, kIdAnteprima);
  SetControlId(*reset_, kIdReimposta);
  connect(preview_, &QPushButton::clicked, this, &CDialEllipticWizardDihedral::OnPreview);
  connect(reset_, &QPushButton::clicked, this, &CDialEllipticWizardDihedral::OnReset);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  help_ = new QPushButton(tr("&Help"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OnHelp(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(preview_);
  layout->addWidget(reset_);
  layout->addLayout(buttons);
}

void CDialEllipticWizardDihedral::MostraValori() {
  start_->SetValue(startRad_ * kGradiPerRadiante, kDecimaliAngoli);
  end_->SetValue(endRad_ * kGradiPerRadiante, kDecimaliAngoli);
  height_->SetValue(tipMM_);
  unit_->setText(Unita());
}

bool CDialEllipticWizardDihedral::Calcola() {
  const AngoliDiedroEllittico angles = LeggiAngoliDiedro(start_->GetValue(), end_->GetValue());
  startRad_ = angles.inizio;
  endRad_ = angles.fine;
  tipMM_ = height_->GetValue();
  MostraValori();
  return CalcolaDiedroEllittico(project_.Pannelli, selected_, angles, tipMM_, result_);
}

void CDialEllipticWizardDihedral::OnPreview() {
  Calcola();
  emit MostraAnteprima(result_);
}

void CDialEllipticWizardDihedral::OnReset() {
  startRad_ = 0.0;
  tipMM_ = 0.0;
  endRad_ = kFinePredefinita;
  MostraValori();
  OnPreview();
}

void CDialEllipticWizardDihedral::OnSpin(Spin spin, int delta) {
  bool changed = false;
  switch (spin) {
    case SpinInizio:
      changed = start_->Spin(delta, kPasso, kPassoGrande, -kGradiInizioSpin, kGradiInizioSpin);
      break;
    case SpinFine: changed = end_->Spin(delta, kPasso, kPassoGrande, 0.0, kGradiFineSpinMassimi); break;
    case SpinAltezza: changed = height_->Spin(delta, kPasso, kPassoGrande); break;
  }
  if (changed) OnPreview();
  // The height's step shows what it measures, as if its edit had the focus.
  if (spin == SpinAltezza) ImpostaFuoco(kFuocoArretramento);
}

void CDialEllipticWizardDihedral::ImpostaFuoco(int focus) {
  focus_ = focus;
  if (!frontView_ || !frontView_->GetContainer()) return;
  DisegnaRiferimentiEllittici(project_, *frontView_->GetContainer(),
                              LineeRiferimentoDiedro(project_.Pannelli, selected_, focus_, tipMM_));
  emit RiferimentiCambiati();
}

bool CDialEllipticWizardDihedral::eventFilter(QObject* watched, QEvent* event) {
  if (watched == height_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    ImpostaFuoco(event->type() == QEvent::FocusIn ? kFuocoArretramento : kFuocoNessuno);
  return CContextDialog::eventFilter(watched, event);
}

void CDialEllipticWizardDihedral::accept() {
  Calcola();
  CSettingsIni ini;
  ini.WriteDouble(kSezione, kChiaveInizio, startRad_);
  ini.WriteDouble(kSezione, kChiaveFine, endRad_);
  ini.WriteDouble(kSezione, kChiaveAltezza, tipMM_);
  std::error_code ignored;
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  // A failed cut keeps the window open; 64608 has been shown when an outline went invalid.
  if (ApplicaDiedroEllittico(project_.Pannelli, selected_, result_)) QDialog::accept();
}

}  // namespace wingui
