// The elliptic planform wizard window (see EllipticPlanformDialog.h): controls, settings keys and
// the preview and OK steps; the curves and the cutting are EllipticCurves' and EllipticApply's.
#include "wingui/EllipticPlanformDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/EditControls.h"
#include "app/SettingsIni.h"
#include "wing/Progetto.h"

namespace wingui {

namespace {
// Lets the user shape the leading and trailing edge of a wing as elliptic curves and, on OK, cuts
// the chosen edges into the panels. params_ holds the inputs and result_ the two curves. Calcola
// moves the controls' contents into params_, shows the values again and computes result_.
// OnPreview sends both curves to the owner, and accept also saves the settings and applies the
// chosen edges. Code that changes params_ directly must call MostraValori before Calcola, or the
// controls overwrite the change.
constexpr const char* kSezione = "DialEllipticWizard";
constexpr const char* kChiaveTipoLE = "SweptBackLE";
constexpr const char* kChiaveTipoTE = "SweptBackTE";
constexpr const char* kChiaveBordi = "BordiScelti";
constexpr const char* kChiaveAngoloLE = "StartAngleLE";
constexpr const char* kChiaveAngoloTE = "StartAngleTE";
constexpr const char* kChiaveExtra = "ExtraLengthMM";
constexpr const char* kChiaveArretramento = "SweptBackMM";
// 180 divided by pi: params_ keeps radians, so 0.5 is shown as 28.65 degrees.
constexpr double kGradiPerRadiante = 57.29577951308232;
constexpr int kDecimaliAngoli = 2;
// The position in this list is the stored edge choice, since MostraValori and BordiScelti index
// radios_ with the kBordi constants. The texts must keep the order of those constants.
const std::array<const char*, 3> kVociBordi = {"Apply only the Leading Edge", "Apply only the Trailing Edge",
                                               "Apply both Leading and Trailing Edge"};
}  // namespace

// The swept-back value starts from the caller's argument; the other inputs come from the settings.
// The project is held by reference and must outlive the window.
CDialEllipticWizard::CDialEllipticWizard(CProgetto& project, int selected, double sweptBackMM, QWidget* parent)
    : QDialog(parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard"));
  CSettingsIni ini;
  params_.tipoLE = ini.GetInt(kSezione, kChiaveTipoLE, kArretramentoLineare);
  params_.tipoTE = ini.GetInt(kSezione, kChiaveTipoTE, kArretramentoLineare);
  params_.bordi = ini.GetInt(kSezione, kChiaveBordi, kBordiEntrambi);
  params_.angoloLE = ini.GetDouble(kSezione, kChiaveAngoloLE, 0.0);
  params_.angoloTE = ini.GetDouble(kSezione, kChiaveAngoloTE, 0.0);
  params_.extraMM = ini.GetDouble(kSezione, kChiaveExtra, 0.0);
  params_.arretramentoMM = sweptBackMM;
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(tr(kVociBordi[i]), this);
    layout->addWidget(radios_[i]);
    // clicked is raised by the user and not by setChecked. MostraValori can therefore set the
    // buttons during a calculation without starting another preview.
    connect(radios_[i], &QRadioButton::clicked, this, [this] {
      OnPreview();
      AggiornaControlli();
    });
  }
  angleLE_ = new CEditNumber(this);
  angleTE_ = new CEditNumber(this);
  typeLE_ = new QComboBox(this);
  typeTE_ = new QComboBox(this);
  for (QComboBox* combo : {typeLE_, typeTE_}) {
    // The index of an entry is stored directly as the swept-back type, so the order must agree
    // with the type constants and with settings already saved.
    combo->addItems({tr("Linear"), tr("Elliptic")});
    // activated comes only from a user's choice. currentIndexChanged would also fire when
    // MostraValori sets the index, and would call the preview from within Calcola.
    connect(combo, &QComboBox::activated, this, [this] { OnPreview(); });
  }
  extra_ = new CEditLengthPos(this);
  swept_ = new CEditLength(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Root start angle :"), this), 0, 0);
  grid->addWidget(angleLE_, 0, 1);
  grid->addWidget(new QLabel(tr("Swept-back type:"), this), 0, 2);
  grid->addWidget(typeLE_, 0, 3);
  grid->addWidget(new QLabel(tr("Root start angle :"), this), 1, 0);
  grid->addWidget(angleTE_, 1, 1);
  grid->addWidget(new QLabel(tr("Swept-back type:"), this), 1, 2);
  grid->addWidget(typeTE_, 1, 3);
  grid->addWidget(new QLabel(tr("Extra Tip length:"), this), 2, 0);
  grid->addWidget(extra_, 2, 1);
  grid->addWidget(new QLabel(tr("Swept-back value:"), this), 3, 0);
  grid->addWidget(swept_, 3, 1);
  layout->addLayout(grid);
  preview_ = new QPushButton(tr("Preview on the Picture below"), this);
  reset_ = new QPushButton(tr("Reset to True Elliptic planform"), this);
  connect(preview_, &QPushButton::clicked, this, &CDialEllipticWizard::OnPreview);
  connect(reset_, &QPushButton::clicked, this, &CDialEllipticWizard::OnReset);
  layout->addWidget(preview_);
  layout->addWidget(reset_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);
  MostraValori();
  // Without a panel at the selected index the window opens with its values shown, but no curve is
  // computed and no control is disabled.
  if (!project_.Pannelli.GetAt(selected_)) return;
  AggiornaControlli();
  // No slot of the owner can be connected yet, so this call serves to fill result_ and to bring
  // the fields to the values used.
  OnPreview();
}

void CDialEllipticWizard::MostraValori() {
  // The test protects the array index, as the number comes from the settings file. If it is out of
  // range no button gets checked, BordiScelti then answers kBordiEntrambi, and the next Calcola
  // stores that.
  if (params_.bordi >= kBordiSoloLE && params_.bordi <= kBordiEntrambi) radios_[params_.bordi]->setChecked(true);
  typeLE_->setCurrentIndex(params_.tipoLE);
  typeTE_->setCurrentIndex(params_.tipoTE);
  angleLE_->SetValue(params_.angoloLE * kGradiPerRadiante, kDecimaliAngoli);
  angleTE_->SetValue(params_.angoloTE * kGradiPerRadiante, kDecimaliAngoli);
  extra_->SetValue(params_.extraMM);
  swept_->SetValue(params_.arretramentoMM);
}

// Both edges is the answer whenever neither single-edge button is checked, including when none is.
int CDialEllipticWizard::BordiScelti() const {
  if (radios_[kBordiSoloLE]->isChecked()) return kBordiSoloLE;
  return radios_[kBordiSoloTE]->isChecked() ? kBordiSoloTE : kBordiEntrambi;
}

// Only the angle and type of an edge left out are disabled; the extra length and the swept-back
// value stay open for each choice. Calcola still reads the disabled controls, so their values are
// kept and saved.
void CDialEllipticWizard::AggiornaControlli() {
  const int edges = BordiScelti();
  angleLE_->setEnabled(edges != kBordiSoloTE);
  typeLE_->setEnabled(edges != kBordiSoloTE);
  angleTE_->setEnabled(edges != kBordiSoloLE);
  typeTE_->setEnabled(edges != kBordiSoloLE);
}

bool CDialEllipticWizard::Calcola() {
  params_.bordi = BordiScelti();
  params_.tipoLE = typeLE_->currentIndex();
  params_.tipoTE = typeTE_->currentIndex();
  // Each angle passes through LeggiAngoloInizioBordo, which turns the field's entry into the
  // radian value to use.
  params_.angoloLE = LeggiAngoloInizioBordo(angleLE_->GetValue());
  params_.angoloTE = LeggiAngoloInizioBordo(angleTE_->GetValue());
  params_.extraMM = extra_->GetValue();
  params_.arretramentoMM = swept_->GetValue();
  // Puts the values as read back into the controls, so the window shows what the curves are
  // computed from.
  MostraValori();
  return CalcolaPiantaEllittica(project_.Pannelli, selected_, params_, result_);
}

void CDialEllipticWizard::OnPreview() {
  // The result is not tested, so the signal is sent after a failed calculation as well.
  Calcola();
  emit MostraAnteprima(result_.le, result_.te);
}

void CDialEllipticWizard::OnReset() {
  // The choice of edges is not reset; the checked button stays as it was.
  params_.angoloLE = params_.angoloTE = 0.0;
  params_.extraMM = params_.arretramentoMM = 0.0;
  params_.tipoLE = params_.tipoTE = kArretramentoLineare;
  // Must precede OnPreview, whose calculation takes its input from the controls and not from
  // params_.
  MostraValori();
  OnPreview();
}

void CDialEllipticWizard::accept() {
  // Takes in edits made since the last preview, so the saved values and the cut both match what
  // the window shows.
  Calcola();
  CSettingsIni ini;
  ini.WriteInt(kSezione, kChiaveTipoLE, params_.tipoLE);
  ini.WriteInt(kSezione, kChiaveTipoTE, params_.tipoTE);
  ini.WriteInt(kSezione, kChiaveBordi, params_.bordi);
  ini.WriteDouble(kSezione, kChiaveAngoloLE, params_.angoloLE);
  ini.WriteDouble(kSezione, kChiaveAngoloTE, params_.angoloTE);
  ini.WriteDouble(kSezione, kChiaveExtra, params_.extraMM);
  ini.WriteDouble(kSezione, kChiaveArretramento, params_.arretramentoMM);
  std::error_code ignored;
  // The folder may not exist yet, and Flush needs it. Failure is reported through the error code
  // without an exception, and the cut goes ahead regardless. As the settings are saved first, a
  // failed cut does not lose them.
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  // A failed cut keeps the window open; 64608 has been shown when an outline went invalid.
  if (ApplicaPiantaEllittica(project_.Pannelli, selected_, params_.bordi, result_)) QDialog::accept();
}

}  // namespace wingui
