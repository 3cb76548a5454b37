// The units dialog: two radio buttons over the display unit's code, OK, Cancel and Help.
#include "app/settings/UnitsDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/options/UnitaMisura.h"

using namespace app;

// Lets the user choose millimetres or inches for the CUnitaMisura passed in. The constructor
// checks the button of the current unit, accept writes the choice into that same object and saves
// it, and RunUnitsDialog compares the unit before and after the dialog.
CUnitsDialog::CUnitsDialog(CUnitaMisura& units, QWidget* parent)
    : CContextDialog(kTemplateUnits, parent), units_(units) {
  setWindowTitle(QStringLiteral("Select the unit of measurement for Raster"));
  auto* layout = new QVBoxLayout(this);
  // Both buttons share this parent, so Qt keeps them exclusive without a button group.
  millimetres_ = new QRadioButton(QStringLiteral("millimeters"), this);
  inches_ = new QRadioButton(QStringLiteral("inches"), this);
  SetControlId(*millimetres_, kIdUnitMillimetres);
  SetControlId(*inches_, kIdUnitInches);
  (units.IsInches() ? inches_ : millimetres_)->setChecked(true);
  layout->addWidget(millimetres_);
  layout->addWidget(inches_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CUnitsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CUnitsDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  layout->addWidget(buttons);
}

void CUnitsDialog::accept() {
  units_.SetCode(inches_->isChecked() ? kUnitInches : kUnitMillimetres);
  units_.Save();
  // The base call ends exec with Accepted, so the unit is already stored when RunUnitsDialog tests
  // it.
  CContextDialog::accept();
}

bool app::RunUnitsDialog(CUnitaMisura& units, QWidget* parent) {
  // Taken before exec because accept changes the same object; OK on an unchanged unit returns
  // false, although it still saves.
  const bool inches = units.IsInches();
  CUnitsDialog dialog(units, parent);
  return dialog.exec() == QDialog::Accepted && units.IsInches() != inches;
}
