// The advanced print settings dialog (see AdvancedPrintSettingsDialog.h).
#include "docwindows/dialogs/AdvancedPrintSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"

namespace print {

namespace {

// Carries three tiling values from the settings file to the dialog's controls and back. The
// constructor loads them, builds the controls and then calls OnInitDialog, which needs both in
// place. OnInitDialog remembers the text it put in each overlap field, and accept compares with it
// to tell an edited field from an untouched one. Only accept writes to settings_ and the file;
// Cancel goes to the plain reject and stores nothing.
constexpr const char* kSection = "TilingSetting";

}  // namespace

// A missing key gives the default passed here. These defaults repeat the initialisers in
// TilingSettings, so change both together.
void TilingSettings::Load(CFileIni& ini) {
  continuousSheet = ini.GetInt(kSection, "FoglioContinuo", 0);
  overlapX = ini.GetDouble(kSection, "SovrappX", 10.0);
  overlapY = ini.GetDouble(kSection, "SovrappY", 10.0);
}

// The key names must stay the same as in Load, or a saved value would be passed over and the
// default read. Flushing is left to the caller.
void TilingSettings::Save(CFileIni& ini) const {
  ini.WriteInt(kSection, "FoglioContinuo", continuousSheet);
  ini.WriteDouble(kSection, "SovrappX", overlapX);
  ini.WriteDouble(kSection, "SovrappY", overlapY);
}

}  // namespace print

namespace {

// Falls back to millimetres while no unit object exists.
std::string UnitName() { return g_pUnitaMisura ? g_pUnitaMisura->GetUnitName() : "mm"; }

}  // namespace

CImpostazioniStampaAvanzate::CImpostazioniStampaAvanzate(QWidget* parent)
    : CContextDialog(print::kAdvancedPrintTemplate, parent), unitName_(UnitName()) {
  CSettingsIni ini;
  settings_.Load(ini);
  setWindowTitle("Advanced settings for printing :");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("This settings apply to Raster file printing, when a single Sheet is tiled to many pages"),
                  0, 0, 1, 3);
  overlapX_ = new CEditLength(this);
  overlapY_ = new CEditLength(this);
  overlapX_->setObjectName("1714");
  overlapY_->setObjectName("1715");
  unitX_ = new QLabel(this);
  unitY_ = new QLabel(this);
  unitX_->setObjectName("1643");
  unitY_->setObjectName("1300");
  fanfold_ = new QCheckBox("Use fanfold (dot matrix printers)", this);
  fanfold_->setObjectName("1716");
  grid->addWidget(new QLabel("Horizontal overlapping :"), 1, 0);
  grid->addWidget(overlapX_, 1, 1);
  grid->addWidget(unitX_, 1, 2);
  grid->addWidget(new QLabel("Vertical overlapping :"), 2, 0);
  grid->addWidget(overlapY_, 2, 1);
  grid->addWidget(unitY_, 2, 2);
  grid->addWidget(fanfold_, 3, 0, 1, 3);
  auto* ok = new QPushButton("&OK", this);
  auto* cancel = new QPushButton("&Cancel", this);
  auto* help = new QPushButton("&Help", this);
  grid->addWidget(ok, 4, 0);
  grid->addWidget(cancel, 4, 1);
  grid->addWidget(help, 4, 2);
  connect(ok, &QPushButton::clicked, this, &CImpostazioniStampaAvanzate::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &CContextDialog::OnHelp);
  OnInitDialog();
}

void CImpostazioniStampaAvanzate::OnInitDialog() {
  unitName_ = UnitName();
  unitX_->setText(QString::fromStdString(unitName_));
  unitY_->setText(QString::fromStdString(unitName_));
  overlapX_->SetValue(settings_.overlapX, 3);
  overlapY_->SetValue(settings_.overlapY, 3);
  // Taken from the control after SetValue, so it is the rounded text and not the stored number. In
  // inches 10 mm shows as 0.394, which read back would be 10.0076 mm; comparing texts lets accept
  // avoid that drift.
  shownX_ = overlapX_->text();
  shownY_ = overlapY_->text();
  fanfold_->setChecked(settings_.continuousSheet != 0);
}

void CImpostazioniStampaAvanzate::accept() {
  // An overlap left as shown keeps its stored value: 3 decimals in inches would move 10 mm.
  if (overlapX_->text() != shownX_) settings_.overlapX = overlapX_->GetValue();
  if (overlapY_->text() != shownY_) settings_.overlapY = overlapY_->GetValue();
  // Any nonzero value read from the file shows as checked and is saved back as 1.
  settings_.continuousSheet = fanfold_->isChecked() ? 1 : 0;
  CSettingsIni ini;
  settings_.Save(ini);
  // Save only hands the values to the ini object; they are flushed before the dialog closes.
  ini.Flush();
  CContextDialog::accept();
}
