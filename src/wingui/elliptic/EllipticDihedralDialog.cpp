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
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "settings/files/SettingsIni.h"
#include "wing/project/Progetto.h"
#include "wingui/elliptic/EllipticReferences.h"
#include "wingui/elliptic/SpinRow.h"

namespace wingui {

namespace {
constexpr int kTemplateId = 567;
constexpr const char* kSection = "DialEllipticWizardDihedral";
constexpr const char* kStartKey = "StartAngle";
constexpr const char* kEndKey = "EndAngle";
constexpr const char* kHeightKey = "DiedroTipMM";
// The stored first end angle is a radian value: its first reading clamps it to the largest angle.
constexpr double kDefaultEnd = 60.0;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kDihedralAngleDecimals = 2;
// Control ids of the template (the context help knows the controls by them).
constexpr int kIdStart = 1755, kIdStartSpin = 1756;
constexpr int kIdFine = 1759, kIdSpinFine = 1760;
constexpr int kIdHeight = 1757, kIdHeightSpin = 1758, kIdUnit = 1300;
constexpr int kIdPreview = 1034, kIdResetValues = 1336;
// The up-down steps: 1, 10 with Shift, in degrees or in the display unit; the start angle within
// +-60 degrees and the end angle within 0..90 (the reading then keeps it at most 88).
constexpr double kStep = 1.0;
constexpr double kLargeStep = 10.0;
constexpr double kStartSpinDegrees = 60.0;
constexpr double kMaxEndSpinDegrees = 90.0;
constexpr int kDeltaSu = -1;
constexpr int kDeltaGiu = 1;
constexpr const char* kDefaultUnit = "mm";

QString Unit() { return QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kDefaultUnit); }
}  // namespace

CDialEllipticWizardDihedral::CDialEllipticWizardDihedral(CProgetto& project, int selected, double tipHeightMM,
                                                         QWidget* parent)
    : CContextDialog(kTemplateId, parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard for Dihedral"));
  CSettingsIni ini;
  startRad_ = ini.GetDouble(kSection, kStartKey, 0.0);
  endRad_ = ini.GetDouble(kSection, kEndKey, kDefaultEnd);
  tipMM_ = tipHeightMM;
  CreateControls();
  if (!project_.Pannelli.GetAt(selected_)) return;
  MostraValori();
  OnPreview();  // reads the edits back first: the stored end angle comes back within its limits
}

QWidget* CDialEllipticWizardDihedral::CreateRow(QWidget* edit, Spin spin, int id, int spinId, QLabel* after) {
  const SpinRow made = MakeSpinRow(this, edit, id, spinId, after);
  ups_[spin] = made.up;
  downs_[spin] = made.down;
  connect(ups_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaSu); });
  connect(downs_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaGiu); });
  return made.row;
}

void CDialEllipticWizardDihedral::CreateControls() {
  start_ = new CEditNumber(this);
  end_ = new CEditNumber(this);
  height_ = new CEditLength(this);
  unit_ = new QLabel(Unit(), this);
  app::SetControlId(*unit_, kIdUnit);
  auto* group = new QGroupBox(tr(" Elliptic Dihedral parameters "), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(tr("Root start angle :"), group), 0, 0);
  grid->addWidget(CreateRow(start_, StartSpin, kIdStart, kIdStartSpin, new QLabel(QStringLiteral("\u00b0"))), 0, 1);
  grid->addWidget(new QLabel(tr("Tip end angle :"), group), 1, 0);
  grid->addWidget(CreateRow(end_, SpinFine, kIdFine, kIdSpinFine, new QLabel(QStringLiteral("\u00b0"))), 1, 1);
  grid->addWidget(new QLabel(tr("Dihedral tip Height:"), group), 2, 0);
  grid->addWidget(CreateRow(height_, HeightSpin, kIdHeight, kIdHeightSpin, unit_), 2, 1);
  height_->installEventFilter(this);
  preview_ = new QPushButton(tr("Preview on the Picture below"), this);
  reset_ = new QPushButton(tr("Reset to valid Elliptic planform"), this);
  app::SetControlId(*preview_, kIdPreview);
  app::SetControlId(*reset_, kIdResetValues);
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
  start_->SetValue(startRad_ * kDegreesPerRadian, kDihedralAngleDecimals);
  end_->SetValue(endRad_ * kDegreesPerRadian, kDihedralAngleDecimals);
  height_->SetValue(tipMM_);
  unit_->setText(Unit());
}

bool CDialEllipticWizardDihedral::ComputeAngles() {
  const EllipticDihedralAngles angles = ReadDihedralAngles(start_->GetValue(), end_->GetValue());
  startRad_ = angles.startRad;
  endRad_ = angles.endRad;
  tipMM_ = height_->GetValue();
  MostraValori();
  return ComputeEllipticDihedral(project_.Pannelli, selected_, angles, tipMM_, result_);
}

void CDialEllipticWizardDihedral::OnPreview() {
  ComputeAngles();
  emit ShowPreview(result_);
}

void CDialEllipticWizardDihedral::OnReset() {
  startRad_ = 0.0;
  tipMM_ = 0.0;
  endRad_ = kDefaultEnd;
  MostraValori();
  OnPreview();
}

void CDialEllipticWizardDihedral::OnSpin(Spin spin, int delta) {
  bool changed = false;
  switch (spin) {
    case StartSpin:
      changed = start_->Spin(delta, kStep, kLargeStep, -kStartSpinDegrees, kStartSpinDegrees);
      break;
    case SpinFine:
      changed = end_->Spin(delta, kStep, kLargeStep, 0.0, kMaxEndSpinDegrees);
      break;
    case HeightSpin:
      changed = height_->Spin(delta, kStep, kLargeStep);
      break;
  }
  if (changed) OnPreview();
  // The height's step shows what it measures, as if its edit had the focus.
  if (spin == HeightSpin) SetFocus(kSweepFocus);
}

void CDialEllipticWizardDihedral::SetFocus(int focus) {
  focus_ = focus;
  if (!frontView_ || !frontView_->GetContainer()) return;
  DrawEllipticReferences(project_, *frontView_->GetContainer(),
                         DihedralReferenceLines(project_.Pannelli, selected_, focus_, tipMM_));
  emit ChangedReferences();
}

bool CDialEllipticWizardDihedral::eventFilter(QObject* watched, QEvent* event) {
  if (watched == height_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    SetFocus(event->type() == QEvent::FocusIn ? kSweepFocus : kNoFocus);
  return CContextDialog::eventFilter(watched, event);
}

void CDialEllipticWizardDihedral::accept() {
  ComputeAngles();
  CSettingsIni ini;
  ini.WriteDouble(kSection, kStartKey, startRad_);
  ini.WriteDouble(kSection, kEndKey, endRad_);
  ini.WriteDouble(kSection, kHeightKey, tipMM_);
  std::error_code ignored;
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  // A failed cut keeps the window open; 64608 has been shown when an outline went invalid.
  if (ApplyEllipticDihedral(project_.Pannelli, selected_, result_)) QDialog::accept();
}

}  // namespace wingui
