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
#include "app/settings/SettingsIni.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "wing/project/Progetto.h"
#include "wingui/elliptic/EllipticReferences.h"
#include "wingui/elliptic/SpinRow.h"

namespace wingui {

namespace {
constexpr int kTemplateId = 173;
constexpr const char* kSezione = "DialEllipticWizard";
constexpr const char* kChiaveTipoLE = "SweptBackLE";
constexpr const char* kChiaveTipoTE = "SweptBackTE";
constexpr const char* kChiaveBordi = "BordiScelti";
constexpr const char* kChiaveAngoloLE = "StartAngleLE";
constexpr const char* kChiaveAngoloTE = "StartAngleTE";
constexpr const char* kChiaveExtra = "ExtraLengthMM";
constexpr const char* kChiaveArretramento = "SweptBackMM";
constexpr double kGradiPerRadiante = 57.29577951308232;
constexpr int kDecimaliAngoli = 2;
const std::array<const char*, 3> kVociBordi = {"Apply only the Leading Edge", "Apply only the Trailing Edge",
                                               "Apply both Leading and Trailing Edge"};
// Control ids of the template (the context help knows the controls by them).
constexpr std::array<int, 3> kIdBordi = {1314, 1315, 1316};
constexpr int kIdAngoloLE = 1319, kIdSpinAngoloLE = 1327, kIdTipoLE = 1320;
constexpr int kIdAngoloTE = 1321, kIdSpinAngoloTE = 1328, kIdTipoTE = 1322;
constexpr int kIdExtra = 1317, kIdSpinExtra = 1329, kIdUnitaExtra = 1299;
constexpr int kIdArretramento = 1318, kIdSpinArretramento = 1326, kIdUnitaArretramento = 1300;
constexpr int kIdAnteprima = 1034, kIdReimposta = 1336;
// The up-down steps: 1, 10 with Shift, in degrees or in the display unit.
constexpr double kPasso = 1.0;
constexpr double kPassoGrande = 10.0;
constexpr double kGradiSpinMassimi = 60.0;  // the angles' up-down range, either side of 0
constexpr double kLunghezzaMassima = 1e38;
constexpr int kDeltaSu = -1;
constexpr int kDeltaGiu = 1;
constexpr const char* kUnitaPredefinita = "mm";

QString Unita() {
  return QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : kUnitaPredefinita);
}
}  // namespace

CDialEllipticWizard::CDialEllipticWizard(CProgetto& project, int selected, double sweptBackMM, QWidget* parent)
    : CContextDialog(kTemplateId, parent), project_(project), selected_(selected) {
  setWindowTitle(tr("Elliptic Wizard"));
  CSettingsIni ini;
  params_.tipoLE = ini.GetInt(kSezione, kChiaveTipoLE, kArretramentoLineare);
  params_.tipoTE = ini.GetInt(kSezione, kChiaveTipoTE, kArretramentoLineare);
  params_.bordi = ini.GetInt(kSezione, kChiaveBordi, kBordiEntrambi);
  params_.angoloLE = ini.GetDouble(kSezione, kChiaveAngoloLE, 0.0);
  params_.angoloTE = ini.GetDouble(kSezione, kChiaveAngoloTE, 0.0);
  params_.extraMM = ini.GetDouble(kSezione, kChiaveExtra, 0.0);
  params_.arretramentoMM = sweptBackMM;
  CreaControlli(this);
  if (!project_.Pannelli.GetAt(selected_)) return;
  MostraValori();
  AggiornaControlli();
  OnPreview();
}

QWidget* CDialEllipticWizard::CreaRiga(QWidget* edit, Spin spin, int id, int spinId, QLabel* after) {
  const SpinRow made = MakeSpinRow(this, edit, id, spinId, after);
  ups_[spin] = made.up;
  downs_[spin] = made.down;
  connect(ups_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaSu); });
  connect(downs_[spin], &QToolButton::clicked, this, [this, spin] { OnSpin(spin, kDeltaGiu); });
  return made.row;
}

void CDialEllipticWizard::CreaControlli(QWidget* host) {
  auto* layout = new QVBoxLayout(host);
  for (int i = 0; i < 3; ++i) {
    radios_[i] = new QRadioButton(tr(kVociBordi[i]), host);
    SetControlId(*radios_[i], kIdBordi[i]);
    layout->addWidget(radios_[i]);
    connect(radios_[i], &QRadioButton::clicked, this, [this] {
      OnPreview();
      AggiornaControlli();
    });
  }
  angleLE_ = new CEditNumber(host);
  angleTE_ = new CEditNumber(host);
  typeLE_ = new QComboBox(host);
  typeTE_ = new QComboBox(host);
  SetControlId(*typeLE_, kIdTipoLE);
  SetControlId(*typeTE_, kIdTipoTE);
  struct Bordo {
    const char* title;
    CEditNumber* angle;
    QComboBox* type;
    Spin spin;
    int id, spinId;
  };
  const Bordo edges[] = {{" Leading Edge parameters ", angleLE_, typeLE_, SpinAngoloLE, kIdAngoloLE, kIdSpinAngoloLE},
                         {" Trailing Edge parameters ", angleTE_, typeTE_, SpinAngoloTE, kIdAngoloTE, kIdSpinAngoloTE}};
  for (const Bordo& e : edges) {
    auto* group = new QGroupBox(tr(e.title), host);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("Root start angle :"), group), 0, 0);
    grid->addWidget(CreaRiga(e.angle, e.spin, e.id, e.spinId, new QLabel(QStringLiteral("\u00b0"), group)), 0, 1);
    grid->addWidget(new QLabel(tr("Swept-back type:"), group), 1, 0);
    grid->addWidget(e.type, 1, 1);
    e.type->addItems({tr("Linear"), tr("Elliptic")});
    // Only a choice the user makes previews (a choice set by the window does not).
    connect(e.type, &QComboBox::activated, this, [this] { OnPreview(); });
    layout->addWidget(group);
  }
  extra_ = new CEditLengthPos(host);
  swept_ = new CEditLength(host);
  for (QLabel*& unit : units_) unit = new QLabel(Unita(), host);
  SetControlId(*units_[0], kIdUnitaExtra);
  SetControlId(*units_[1], kIdUnitaArretramento);
  auto* general = new QGroupBox(tr(" General parameters  "), host);
  auto* grid = new QGridLayout(general);
  grid->addWidget(new QLabel(tr("Extra Tip length:"), general), 0, 0);
  grid->addWidget(CreaRiga(extra_, SpinExtra, kIdExtra, kIdSpinExtra, units_[0]), 0, 1);
  grid->addWidget(new QLabel(tr("Swept-back value:"), general), 1, 0);
  grid->addWidget(CreaRiga(swept_, SpinArretramento, kIdArretramento, kIdSpinArretramento, units_[1]), 1, 1);
  layout->addWidget(general);
  extra_->installEventFilter(this);
  swept_->installEventFilter(this);
  preview_ = new QPushButton(tr("Preview on the Picture below"), host);
  reset_ = new QPushButton(tr("Reset to True Elliptic planform"), host);
  SetControlId(*preview_, kIdAnteprima);
  SetControlId(*reset_, kIdReimposta);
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
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void CDialEllipticWizard::MostraValori() {
  if (params_.bordi >= kBordiSoloLE && params_.bordi <= kBordiEntrambi) radios_[params_.bordi]->setChecked(true);
  typeLE_->setCurrentIndex(params_.tipoLE);
  typeTE_->setCurrentIndex(params_.tipoTE);
  angleLE_->SetValue(params_.angoloLE * kGradiPerRadiante, kDecimaliAngoli);
  angleTE_->SetValue(params_.angoloTE * kGradiPerRadiante, kDecimaliAngoli);
  extra_->SetValue(params_.extraMM);
  swept_->SetValue(params_.arretramentoMM);
  for (QLabel* unit : units_) unit->setText(Unita());
}

int CDialEllipticWizard::BordiScelti() const {
  if (radios_[kBordiSoloLE]->isChecked()) return kBordiSoloLE;
  return radios_[kBordiSoloTE]->isChecked() ? kBordiSoloTE : kBordiEntrambi;
}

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
  params_.angoloLE = LeggiAngoloInizioBordo(angleLE_->GetValue());
  params_.angoloTE = LeggiAngoloInizioBordo(angleTE_->GetValue());
  params_.extraMM = extra_->GetValue();
  params_.arretramentoMM = swept_->GetValue();
  MostraValori();
  return CalcolaPiantaEllittica(project_.Pannelli, selected_, params_, result_);
}

void CDialEllipticWizard::OnPreview() {
  Calcola();
  emit MostraAnteprima(result_.le, result_.te);
}

void CDialEllipticWizard::OnReset() {
  params_.angoloLE = params_.angoloTE = 0.0;
  params_.extraMM = params_.arretramentoMM = 0.0;
  params_.tipoLE = params_.tipoTE = kArretramentoLineare;
  MostraValori();
  OnPreview();
}

void CDialEllipticWizard::OnSpin(Spin spin, int delta) {
  bool changed = false;
  switch (spin) {
    case SpinAngoloLE:
    case SpinAngoloTE:
      changed = (spin == SpinAngoloLE ? angleLE_ : angleTE_)
                    ->Spin(delta, kPasso, kPassoGrande, -kGradiSpinMassimi, kGradiSpinMassimi);
      break;
    case SpinExtra: changed = extra_->Spin(delta, kPasso, kPassoGrande, 0.0, kLunghezzaMassima); break;
    case SpinArretramento: changed = swept_->Spin(delta, kPasso, kPassoGrande); break;
  }
  if (changed) OnPreview();
  // A length's step shows what it measures, as if its edit had the focus.
  if (spin == SpinExtra) ImpostaFuoco(kFuocoExtra);
  else if (spin == SpinArretramento) ImpostaFuoco(kFuocoArretramento);
}

void CDialEllipticWizard::ImpostaFuoco(int focus) {
  focus_ = focus;
  if (!project_.Disegno || !project_.Disegno->GetContainer()) return;
  DisegnaRiferimentiEllittici(
      project_, *project_.Disegno->GetContainer(),
      LineeRiferimentoPianta(project_.Pannelli, selected_, focus_, params_.extraMM, params_.arretramentoMM));
  emit RiferimentiCambiati();
}

bool CDialEllipticWizard::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == extra_ || watched == swept_) &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const int focus = watched == extra_ ? kFuocoExtra : kFuocoArretramento;
    ImpostaFuoco(event->type() == QEvent::FocusIn ? focus : kFuocoNessuno);
  }
  return CContextDialog::eventFilter(watched, event);
}

void CDialEllipticWizard::accept() {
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
  std::filesystem::create_directories(ini.Path().parent_path(), ignored);
  ini.Flush();
  // A failed cut keeps the window open; 64608 has been shown when an outline went invalid.
  if (ApplicaPiantaEllittica(project_.Pannelli, selected_, params_.bordi, result_)) QDialog::accept();
}

}  // namespace wingui
