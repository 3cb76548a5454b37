// The elliptic dihedral wizard window (see EllipticDihedralDialog.h): controls, settings keys and
// the preview and OK steps; the curve and the cutting are EllipticCurves' and EllipticApply's.
#include "wingui/EllipticDihedralDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/EditControls.h"
#include "app/SettingsIni.h"
#include "wing/Progetto.h"

namespace wingui {

namespace {
// Lets the user set two angles and a tip height, computes the dihedral arc from them and, on OK,
// cuts it into the panels. The edit fields are the source of each calculation: Calcola reads them,
// stores the values actually used, shows these again and fills result_. The preview sends result_
// to the owner by signal, while accept also saves the settings and applies it. Angles are held and
// stored in radians and appear in degrees only in the fields.
constexpr const char* kSezione = "DialEllipticWizardDihedral";
constexpr const char* kChiaveInizio = "StartAngle";
constexpr const char* kChiaveFine = "EndAngle";
constexpr const char* kChiaveAltezza = "DiedroTipMM";
// The stored first end angle is a radian value: its first reading clamps it to the largest angle.
constexpr double kFinePredefinita = 60.0;
constexpr double kGradiPerRadiante = 57.29577951308232;
constexpr int kDecimaliAngoli = 2;
}  // namespace

// Keeps a reference to the project, which must outlive the window. The tip height starts from the
// caller's value, while the two angles come from the settings.
CDialEllipticWizardDihedral::CDialEllipticWizardDihedral(CProgetto& project, int selected, double tipHeightMM,
                                                         QWidget* parent)
    : QDialog(parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard for Dihedral"));
  CSettingsIni ini;
  startRad_ = ini.GetDouble(kSezione, kChiaveInizio, 0.0);
  endRad_ = ini.GetDouble(kSezione, kChiaveFine, kFinePredefinita);
  tipMM_ = tipHeightMM;
  start_ = new CEditNumber(this);
  end_ = new CEditNumber(this);
  height_ = new CEditLength(this);
  preview_ = new QPushButton(tr("Preview on the Picture below"), this);
  reset_ = new QPushButton(tr("Reset to valid Elliptic planform"), this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Root start angle :"), this), 0, 0);
  grid->addWidget(start_, 0, 1);
  grid->addWidget(new QLabel(tr("Tip end angle :"), this), 1, 0);
  grid->addWidget(end_, 1, 1);
  grid->addWidget(new QLabel(tr("Diedral tip Height:"), this), 2, 0);
  grid->addWidget(height_, 2, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(preview_, &QPushButton::clicked, this, &CDialEllipticWizardDihedral::OnPreview);
  connect(reset_, &QPushButton::clicked, this, &CDialEllipticWizardDihedral::OnReset);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(preview_);
  layout->addWidget(reset_);
  layout->addWidget(box);
  MostraValori();
  // Runs before the owner can connect to MostraAnteprima, so its effect is on the fields and on
  // result_, which Risultato hands out. Without a panel at the selected index no calculation is
  // made.
  if (project_.Pannelli.GetAt(selected_)) OnPreview();
}

void CDialEllipticWizardDihedral::MostraValori() {
  start_->SetValue(startRad_ * kGradiPerRadiante, kDecimaliAngoli);
  end_->SetValue(endRad_ * kGradiPerRadiante, kDecimaliAngoli);
  height_->SetValue(tipMM_);
}

// Overwrites the members with what the fields hold, so a caller that sets a member must show it
// first. The return value tells whether the calculation succeeded.
bool CDialEllipticWizardDihedral::Calcola() {
  const AngoliDiedroEllittico angles = LeggiAngoliDiedro(start_->GetValue(), end_->GetValue());
  startRad_ = angles.inizio;
  endRad_ = angles.fine;
  tipMM_ = height_->GetValue();
  // Shows the angles as LeggiAngoliDiedro returned them, so the user sees the values used and not
  // those typed.
  MostraValori();
  return CalcolaDiedroEllittico(project_.Pannelli, selected_, angles, tipMM_, result_);
}

void CDialEllipticWizardDihedral::OnPreview() {
  // The outcome is not tested: the signal goes out after a failure too, and the receiver must cope
  // with an element that has no curve.
  Calcola();
  emit MostraAnteprima(result_);
}

void CDialEllipticWizardDihedral::OnReset() {
  startRad_ = 0.0;
  tipMM_ = 0.0;
  endRad_ = kFinePredefinita;
  // Has to come before OnPreview. Calcola reads the fields, and the old entries would otherwise
  // replace the values just reset.
  MostraValori();
  OnPreview();
}

void CDialEllipticWizardDihedral::accept() {
  // Calculates again because the fields may have been edited since the last preview.
  Calcola();
  CSettingsIni ini;
  // The settings are written before the cut is tried, so the entries are kept even when the cut
  // fails and the window stays open.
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
