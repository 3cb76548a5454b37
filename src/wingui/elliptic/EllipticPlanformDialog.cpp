// The elliptic planform wizard window (see EllipticPlanformDialog.h): controls, settings keys, the
// up-down steps, the focused edit's reference lines and the preview and OK steps; the curves, the
// lines and the cutting are EllipticCurves', EllipticReferences' and EllipticApply's.
#include "wingui/elliptic/EllipticPlanformDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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
constexpr int kTemplateId = 173;
constexpr const char* kSection = "DialEllipticWizard";
constexpr const char* kLeadingEdgeTypeKey = "SweptBackLE";
constexpr const char* kTrailingEdgeTypeKey = "SweptBackTE";
constexpr const char* kEdgeKey = "BordiScelti";
constexpr const char* kLeadingEdgeAngleKey = "StartAngleLE";
constexpr const char* kTrailingEdgeAngleKey = "StartAngleTE";
constexpr const char* kExtraKey = "ExtraLengthMM";
// Written on OK but not read by the constructor: the window starts from the swept-back value its
// caller passes.
constexpr const char* kSweepKey = "SweptBackMM";
// params_ and the settings file hold the angles in radians, while the edits show degrees; this
// factor is applied only when showing.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kDihedralAngleDecimals = 2;
const std::array<const char*, 3> kEdgeItems = {"Apply only the Leading Edge", "Apply only the Trailing Edge",
                                               "Apply both Leading and Trailing Edge"};
// Control ids of the template (the context help knows the controls by them).
constexpr std::array<int, 3> kIdEdges = {1314, 1315, 1316};
constexpr int kIdLeadingEdgeAngle = 1319, kIdLeadingEdgeAngleSpin = 1327, kIdLeadingEdgeType = 1320;
constexpr int kIdTrailingEdgeAngle = 1321, kIdTrailingEdgeAngleSpin = 1328, kIdTrailingEdgeType = 1322;
constexpr int kIdExtra = 1317, kIdSpinExtra = 1329, kIdExtraUnit = 1299;
constexpr int kIdSweepDistance = 1318, kIdSweepSpin = 1326, kIdSweepUnit = 1300;
constexpr int kIdPreview = 1034, kIdResetValues = 1336;
// The up-down steps: 1, 10 with Shift, in degrees or in the display unit.
constexpr double kStep = 1.0;
constexpr double kLargeStep = 10.0;
constexpr double kMaxSpinDegrees = 60.0;  // the angles' up-down range, either side of 0
constexpr double kMaxLength = 1e38;
// The sign follows the arrow, not the number: the up arrow passes -1 and still raises the value.
// OnSpin hands it unchanged to the edit's Spin.
constexpr int kDeltaSu = -1;
constexpr int kDeltaGiu = 1;
constexpr const char* kDefaultUnit = "mm";

// Falls back to "mm" while no global unit object exists, so the labels can be built without one.
QString Unit() { return QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kDefaultUnit); }
}  // namespace

// The settings go into params_ before any control exists, then MostraValori copies them to the
// controls. The closing OnPreview fills result_, but its signal goes out before an owner can have
// connected to it; the first curves have to be taken from Result().
CDialEllipticWizard::CDialEllipticWizard(CProgetto& project, int selected, double sweptBackMM, QWidget* parent)
    : CContextDialog(kTemplateId, parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard"));
  CSettingsIni ini;
  params_.leadingEdgeType = ini.GetInt(kSection, kLeadingEdgeTypeKey, kLinearSweep);
  params_.trailingEdgeType = ini.GetInt(kSection, kTrailingEdgeTypeKey, kLinearSweep);
  params_.edgeChoice = ini.GetInt(kSection, kEdgeKey, kBothEdges);
  params_.leadingEdgeAngle = ini.GetDouble(kSection, kLeadingEdgeAngleKey, 0.0);
  params_.trailingEdgeAngle = ini.GetDouble(kSection, kTrailingEdgeAngleKey, 0.0);
  params_.extraMM = ini.GetDouble(kSection, kExtraKey, 0.0);
  params_.sweepMM = sweptBackMM;
  CreateControls(this);
  // Without the selected panel there is nothing to compute: the window keeps its controls but they
  // stay unfilled, and result_ stays as constructed.
  if (!project_.Pannelli.GetAt(selected_)) return;
  MostraValori();
  AggiornaControlli();
  OnPreview();
}

// Files both arrows under spin, so that value must be below kNumSpin. The lambdas capture spin by
// value because they run long after this call has returned.
QWidget* CDialEllipticWizard::CreateRow(QWidget* edit, Spin spin, int id, int spinId, QLabel* after) {
  const SpinRow made = MakeSpinRow(this, edit, id, spinId, after);
  ups_[spin] = made.up;
  downs_[spin] = made.down;
  connect(ups_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaSu); });
  connect(downs_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaGiu); });
  return made.row;
}

// Has to run once, before anything else touches the controls: MostraValori, BordiScelti and
// ComputeAngles use the pointers set here without testing them.
void CDialEllipticWizard::CreateControls(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(tr(kEdgeItems[i]), host);
    app::SetControlId(*radios_[i], kIdEdges[i]);
    layout->addWidget(radios_[i]);
    // clicked comes from the user only, not from setChecked. That matters because OnPreview itself
    // calls setChecked through MostraValori; a signal sent on every change of state could lead
    // back into the preview.
    connect(radios_[i], &QRadioButton::clicked, this, [this] {
      OnPreview();
      AggiornaControlli();
    });
  }
  angleLE_ = new CEditNumber(host);
  angleTE_ = new CEditNumber(host);
  typeLE_ = new QComboBox(host);
  typeTE_ = new QComboBox(host);
  app::SetControlId(*typeLE_, kIdLeadingEdgeType);
  app::SetControlId(*typeTE_, kIdTrailingEdgeType);
  struct Edge {
    const char* title;
    CEditNumber* angle;
    QComboBox* type;
    Spin spin;
    int id, spinId;
  };
  // Both edges get the same group of controls, built from this table. The edits and combo boxes
  // are created above it because it copies their pointers.
  const Edge edges[] = {{" Leading Edge parameters ", angleLE_, typeLE_, LeadingEdgeAngleSpin, kIdLeadingEdgeAngle,
                         kIdLeadingEdgeAngleSpin},
                        {" Trailing Edge parameters ", angleTE_, typeTE_, TrailingEdgeAngleSpin, kIdTrailingEdgeAngle,
                         kIdTrailingEdgeAngleSpin}};
  for (const Edge& e : edges) {
    auto* group = new QGroupBox(tr(e.title), host);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Root start angle :"), group), 0, 0);
    grid->addWidget(CreateRow(e.angle, e.spin, e.id, e.spinId, new QLabel(QStringLiteral("\u00b0"), group)), 0, 1);
    grid->addWidget(new QLabel(tr("Swept-back type:"), group), 1, 0);
    grid->addWidget(e.type, 1, 1);
    e.type->addItems({tr("Linear"), tr("Elliptic")});
    // Only a choice the user makes previews (a choice set by the window does not).
    connect(e.type, &QComboBox::activated, this, [this] { OnPreview(); });
    layout->addWidget(group);
  }
  extra_ = new CEditLengthPos(host);
  swept_ = new CEditLength(host);
  // The loop variable is a reference to the pointer, so the new labels land in units_ itself; a
  // plain copy would leave the array null for the rows below.
  for (QLabel*& unit : units_) unit = new QLabel(Unit(), host);
  app::SetControlId(*units_[0], kIdExtraUnit);
  app::SetControlId(*units_[1], kIdSweepUnit);
  auto* general = new QGroupBox(tr(" General parameters  "), host);
  auto* grid = new QGridLayout(general);
  grid->addWidget(new QLabel(tr("Extra Tip length:"), general), 0, 0);
  grid->addWidget(CreateRow(extra_, SpinExtra, kIdExtra, kIdSpinExtra, units_[0]), 0, 1);
  grid->addWidget(new QLabel(tr("Swept-back value:"), general), 1, 0);
  grid->addWidget(CreateRow(swept_, SweepSpin, kIdSweepDistance, kIdSweepSpin, units_[1]), 1, 1);
  layout->addWidget(general);
  // Only the two lengths are watched, since the angles have no reference lines. eventFilter tells
  // them apart by these pointers.
  extra_->installEventFilter(this);
  swept_->installEventFilter(this);
  preview_ = new QPushButton(tr("Preview on the Picture below"), host);
  reset_ = new QPushButton(tr("Reset to True Elliptic planform"), host);
  app::SetControlId(*preview_, kIdPreview);
  app::SetControlId(*reset_, kIdResetValues);
  connect(preview_, &QPushButton::clicked, this, &CDialEllipticWizard::OnPreview);
  connect(reset_, &QPushButton::clicked, this, &CDialEllipticWizard::OnReset);
  layout->addWidget(preview_);
  layout->addWidget(reset_);
  auto* ok = new QPushButton(tr("OK"), host);
  auto* cancel = new QPushButton(tr("Cancel"), host);
  help_ = new QPushButton(tr("&Help"), host);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help_}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // accept is virtual, so naming the base class's slot still runs the override below, with its
  // saving and cutting.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Copies params_ to the controls, the opposite way to ComputeAngles. An edge choice outside the
// range, which a settings file may hold, checks no button; on a fresh window BordiScelti then
// answers kBothEdges, and the next ComputeAngles stores that as a valid choice.
void CDialEllipticWizard::MostraValori() {
  if (params_.edgeChoice >= kLeadingEdgeOnly && params_.edgeChoice <= kBothEdges)
    radios_[params_.edgeChoice]->setChecked(true);
  typeLE_->setCurrentIndex(params_.leadingEdgeType);
  typeTE_->setCurrentIndex(params_.trailingEdgeType);
  // Radians become degrees here: 0.5236 * 57.29578 shows as 30.00 with two decimals.
  angleLE_->SetValue(params_.leadingEdgeAngle * kDegreesPerRadian, kDihedralAngleDecimals);
  angleTE_->SetValue(params_.trailingEdgeAngle * kDegreesPerRadian, kDihedralAngleDecimals);
  extra_->SetValue(params_.extraMM);
  swept_->SetValue(params_.sweepMM);
  for (QLabel* unit : units_) unit->setText(Unit());
}

// The third button needs no test of its own: whatever is neither of the first two counts as both
// edges, including no button checked.
int CDialEllipticWizard::BordiScelti() const {
  if (radios_[kLeadingEdgeOnly]->isChecked()) return kLeadingEdgeOnly;
  return radios_[kTrailingEdgeOnly]->isChecked() ? kTrailingEdgeOnly : kBothEdges;
}

// Disables the angle and type of the edge that is left out. Their values are still read by
// ComputeAngles and saved on OK, so they come back when the edge is chosen again.
void CDialEllipticWizard::AggiornaControlli() {
  const int edges = BordiScelti();
  angleLE_->setEnabled(edges != kTrailingEdgeOnly);
  typeLE_->setEnabled(edges != kTrailingEdgeOnly);
  angleTE_->setEnabled(edges != kLeadingEdgeOnly);
  typeTE_->setEnabled(edges != kLeadingEdgeOnly);
}

// Reads every control into params_, then shows params_ again so the edits display the values
// actually taken. Both callers go on with result_ whatever this returns, so a failed computation
// shows up in the curves and not as a message from here.
bool CDialEllipticWizard::ComputeAngles() {
  params_.edgeChoice = BordiScelti();
  params_.leadingEdgeType = typeLE_->currentIndex();
  params_.trailingEdgeType = typeTE_->currentIndex();
  params_.leadingEdgeAngle = ReadEdgeStartAngle(angleLE_->GetValue());
  params_.trailingEdgeAngle = ReadEdgeStartAngle(angleTE_->GetValue());
  params_.extraMM = extra_->GetValue();
  params_.sweepMM = swept_->GetValue();
  MostraValori();
  return ComputeEllipticPlanform(project_.Pannelli, selected_, params_, result_);
}

void CDialEllipticWizard::OnPreview() {
  ComputeAngles();
  emit ShowPreview(result_.le, result_.te);
}

// The edge choice is left alone. MostraValori must come before OnPreview, because the preview
// reads params_ back from the controls and would otherwise restore the old values over the zeros.
void CDialEllipticWizard::OnReset() {
  params_.leadingEdgeAngle = params_.trailingEdgeAngle = 0.0;
  params_.extraMM = params_.sweepMM = 0.0;
  params_.leadingEdgeType = params_.trailingEdgeType = kLinearSweep;
  MostraValori();
  OnPreview();
}

// Spin reports whether the number moved. At a limit, such as an angle already at 60 stepped up,
// nothing is recomputed.
void CDialEllipticWizard::OnSpin(Spin spin, int delta) {
  bool changed = false;
  switch (spin) {
    case LeadingEdgeAngleSpin:
    case TrailingEdgeAngleSpin:
      changed = (spin == LeadingEdgeAngleSpin ? angleLE_ : angleTE_)
                    ->Spin(delta, kStep, kLargeStep, -kMaxSpinDegrees, kMaxSpinDegrees);
      break;
    // The extra length stops at 0, whereas the swept-back value below gets no limits and may go
    // negative.
    case SpinExtra:
      changed = extra_->Spin(delta, kStep, kLargeStep, 0.0, kMaxLength);
      break;
    case SweepSpin:
      changed = swept_->Spin(delta, kStep, kLargeStep);
      break;
  }
  // The preview must precede SetFocus: the reference lines are measured from params_, which
  // OnPreview has just refreshed. The other way round they would show the length before the step.
  if (changed) OnPreview();
  // A length's step shows what it measures, as if its edit had the focus.
  if (spin == SpinExtra)
    SetFocus(kExtraFocus);
  else if (spin == SweepSpin)
    SetFocus(kSweepFocus);
}

// Draws from the lengths in params_, that is, those last computed, not text still being typed.
// With kNoFocus the line set is empty and the drawing call just clears the layer. Without a
// drawing or its container only focus_ changes and no signal is sent.
void CDialEllipticWizard::SetFocus(int focus) {
  focus_ = focus;
  if (!project_.Disegno || !project_.Disegno->GetContainer()) return;
  DrawEllipticReferences(
      project_, *project_.Disegno->GetContainer(),
      PlanformReferenceLines(project_.Pannelli, selected_, focus_, params_.extraMM, params_.sweepMM));
  emit ChangedReferences();
}

// Only observes: the event always goes on to the base class, so the edits still handle their own
// focus changes. Leaving an edit clears its lines.
bool CDialEllipticWizard::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == extra_ || watched == swept_) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const int focus = watched == extra_ ? kExtraFocus : kSweepFocus;
    SetFocus(event->type() == QEvent::FocusIn ? focus : kNoFocus);
  }
  return CContextDialog::eventFilter(watched, event);
}

// Computes again first, since numbers may have been typed without a preview and result_ would then
// be out of date. The settings are saved before the cut, so they are kept even when the cut fails
// and the window stays open.
void CDialEllipticWizard::accept() {
  ComputeAngles();
  CSettingsIni ini;
  ini.WriteInt(kSection, kLeadingEdgeTypeKey, params_.leadingEdgeType);
  ini.WriteInt(kSection, kTrailingEdgeTypeKey, params_.trailingEdgeType);
  ini.WriteInt(kSection, kEdgeKey, params_.edgeChoice);
  ini.WriteDouble(kSection, kLeadingEdgeAngleKey, params_.leadingEdgeAngle);
  ini.WriteDouble(kSection, kTrailingEdgeAngleKey, params_.trailingEdgeAngle);
  ini.WriteDouble(kSection, kExtraKey, params_.extraMM);
  ini.WriteDouble(kSection, kSweepKey, params_.sweepMM);
  // With an error code the call does not throw. A folder that cannot be created therefore does not
  // stop the cut.
  std::error_code ignored;
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  // A failed cut keeps the window open; 64608 has been shown when an outline went invalid.
  if (ApplyEllipticPlanform(project_.Pannelli, selected_, params_.edgeChoice, result_)) QDialog::accept();
}

}  // namespace wingui
