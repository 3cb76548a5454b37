// The add-bridges and bridge-parameters dialogs over cam::BridgeForms.
#include "docwindows/toolpaths/BridgeDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace docwindows::toolpaths {

namespace {

// Builds the two modal bridge dialogs and moves their choices and numbers between the widgets and
// the public values member. Each DoModal sets the unit labels, fills the controls from values,
// brings the enabled states up to date and runs the dialog. On OK the edits are parsed back into
// values and clamped for the unit given to DoModal. The limits, the enabling rules and the error
// texts come from cam functions, so the code here holds widget handling only. The small helpers
// build the parts both dialogs share and turn text into numbers and back.
template <typename Widget>
Widget* Id(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

QString UnitAbbreviation(bool inch) {
  return QString::fromStdString(platform::LoadString(inch ? platform::kStrUnitTextInches : platform::kStrUnitTextMm));
}

// Text that does not parse, an empty edit included, counts as 0; the callers then pass the result
// through the cam clamp functions.
double Number(const QLineEdit& edit) { return platform::ParseDouble(edit.text().toStdString()).value_or(0.0); }
int Integer(const QLineEdit& edit) {
  return static_cast<int>(platform::ParseInt(edit.text().toStdString()).value_or(0));
}
QString Fixed(double value, int decimals) { return QString::fromStdString(platform::FormatFixed(value, decimals)); }

// Hands the OK button back through ok so that a caller can enable or disable it. OK is connected
// to the virtual QDialog::accept, so a dialog's own accept override runs with its checks.
QHBoxLayout* OkCancelHelp(QDialog& dialog, QPushButton*& ok) {
  auto* buttons = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("OK"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
  auto* help = new QPushButton(QStringLiteral("Help"), &dialog);
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // The cast requires dialog to be a CContextDialog, although the parameter type admits any
  // QDialog; both callers here derive from it.
  QObject::connect(help, &QPushButton::clicked, &dialog, [&dialog] { static_cast<CContextDialog&>(dialog).OnHelp(); });
  return buttons;
}

// The length and height edits with their unit labels, as both dialogs show them.
QGroupBox* SizesBox(QWidget& owner, CEditNumberPos*& length, CEditNumberPos*& height, QLabel* units[2]) {
  auto* box = new QGroupBox(QStringLiteral(" Bridge sizes : "), &owner);
  auto* grid = new QGridLayout(box);
  length = Id(new CEditNumberPos(box), 1492);
  height = Id(new CEditNumberPos(box), 1897);
  units[0] = Id(new QLabel(box), 2154);
  units[1] = Id(new QLabel(box), 2155);
  grid->addWidget(new QLabel(QStringLiteral("Bridge length (L) = "), box), 0, 0);
  grid->addWidget(length, 0, 1);
  grid->addWidget(units[0], 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Bridge height (H) = "), box), 1, 0);
  grid->addWidget(height, 1, 1);
  grid->addWidget(units[1], 1, 2);
  return box;
}

}  // namespace

}  // namespace docwindows::toolpaths

using namespace docwindows::toolpaths;

CDialAddBridges::CDialAddBridges(QWidget* parent) : CContextDialog(kTemplateAddBridges, parent) {
  setWindowTitle(QStringLiteral("Add bridges to regions..."));
  auto* layout = new QVBoxLayout(this);
  auto* numberBox = new QGroupBox(QStringLiteral(" Bridges number per contour : "), this);
  auto* numberGrid = new QGridLayout(numberBox);
  numberMode_ = Id(new QRadioButton(QStringLiteral("Add "), numberBox), 2146);
  spacingMode_ = Id(new QRadioButton(QStringLiteral("Add a bridge every "), numberBox), 2148);
  // The group makes the two radio buttons exclusive. Its ids 0 and 1 match values.mode, though the
  // mode is read from spacingMode_ itself.
  auto* group = new QButtonGroup(this);
  group->addButton(numberMode_, 0);
  group->addButton(spacingMode_, 1);
  number_ = Id(new CEditIntegerPos(numberBox), 2147);
  spacing_ = Id(new CEditNumberPos(numberBox), 2149);
  units_[0] = Id(new QLabel(numberBox), 2150);
  minimum_ = Id(new CEditIntegerPos(numberBox), 2151);
  maximum_ = Id(new CEditIntegerPos(numberBox), 2152);
  numberGrid->addWidget(numberMode_, 0, 0);
  numberGrid->addWidget(number_, 0, 1);
  numberGrid->addWidget(new QLabel(QStringLiteral("bridges to every contour of the regions"), numberBox), 0, 2, 1, 3);
  numberGrid->addWidget(spacingMode_, 1, 0);
  numberGrid->addWidget(spacing_, 1, 1);
  numberGrid->addWidget(units_[0], 1, 2);
  numberGrid->addWidget(new QLabel(QStringLiteral("min. number = "), numberBox), 2, 0);
  numberGrid->addWidget(minimum_, 2, 1);
  numberGrid->addWidget(new QLabel(QStringLiteral("max. number = "), numberBox), 2, 2);
  numberGrid->addWidget(maximum_, 2, 3);
  layout->addWidget(numberBox);
  // SizesBox fills a pair of labels. They are moved behind the spacing label, giving units_ the
  // order spacing, length, height, so DoModal can set all three in one loop.
  QLabel* sizeUnits[2];
  layout->addWidget(SizesBox(*this, length_, height_, sizeUnits));
  units_[1] = sizeUnits[0];
  units_[2] = sizeUnits[1];
  auto* regionsBox = new QGroupBox(QStringLiteral(" Select regions : "), this);
  auto* regionsGrid = new QGridLayout(regionsBox);
  regions_ = Id(new QComboBox(regionsBox), 2153);
  regions_->addItems({QStringLiteral("all regions"), QStringLiteral("selected regions")});
  existing_ = Id(new QComboBox(regionsBox), 2156);
  existing_->addItems({QStringLiteral("ignoring"), QStringLiteral("updating")});
  count_ = Id(new QLabel(regionsBox), 2157);
  selectLabel_ = Id(new QLabel(QStringLiteral("Select regions"), regionsBox), 1011);
  selectRegions_ = Id(new QPushButton(QStringLiteral("Select"), regionsBox), kAddBridgesSelectRegions);
  // A push button in a dialog is auto-default unless told otherwise, and Enter would press this
  // one while it has the focus, ending the dialog with the wrong result.
  selectRegions_->setAutoDefault(false);
  regionsGrid->addWidget(new QLabel(QStringLiteral("Apply to "), regionsBox), 0, 0);
  regionsGrid->addWidget(regions_, 0, 1);
  regionsGrid->addWidget(existing_, 1, 0);
  regionsGrid->addWidget(new QLabel(QStringLiteral("regions already including bridges "), regionsBox), 1, 1);
  regionsGrid->addWidget(count_, 2, 0);
  regionsGrid->addWidget(selectLabel_, 2, 1);
  regionsGrid->addWidget(selectRegions_, 2, 2);
  layout->addWidget(regionsBox);
  QPushButton* ok = nullptr;
  layout->addLayout(OkCancelHelp(*this, ok));

  // clicked and activated come from the user's actions only, not from setChecked or
  // setCurrentIndex. This matters because UpdateControls writes to values: if ShowValues triggered
  // it when setting the region choice, values.mode would be overwritten from a radio button not
  // yet set.
  connect(numberMode_, &QRadioButton::clicked, this, &CDialAddBridges::UpdateControls);
  connect(spacingMode_, &QRadioButton::clicked, this, &CDialAddBridges::UpdateControls);
  connect(regions_, &QComboBox::activated, this, &CDialAddBridges::UpdateControls);
  connect(selectRegions_, &QPushButton::clicked, this, [this] {
    // Ends the dialog without going through accept, so no error check stops the user from leaving
    // to select regions. The entries are stored first, and exec returns kAddBridgesSelectRegions
    // so the caller can tell this end from OK and Cancel.
    GetValues();
    done(kAddBridgesSelectRegions);
  });
}

// The early 0 equals QDialog::Rejected, so a caller sees it as a cancel. The defaults must be
// applied before ShowValues puts values into the controls, and UpdateControls must come last
// because it reads the region choice and mode back from those controls.
int CDialAddBridges::DoModal(CVessaCurves* container, bool inch) {
  if (container == nullptr) return 0;
  inch_ = inch;
  cam::ApplyFirstRunDefaults(values, inch);
  for (QLabel* unit : units_) unit->setText(UnitAbbreviation(inch));
  container->KeepSelectedOfType(kTypeRegion);
  // Counted once per run and kept for accept, which needs the number for its check; the dialog is
  // modal and does not recount.
  selectedRegions_ = container->CountSelectedOfType(kTypeRegion);
  count_->setText(QString::fromStdString(cam::SelectedRegionsText(selectedRegions_)));
  ShowValues();
  UpdateControls();
  return exec();
}

// Reads every control, then clamps the result for the current unit. The edits are not rewritten,
// so after a refused OK they still show what the user typed, while values holds the clamped
// numbers.
void CDialAddBridges::GetValues() {
  values.regionChoice = regions_->currentIndex();
  values.existingChoice = existing_->currentIndex();
  values.mode = spacingMode_->isChecked() ? 1 : 0;
  values.number = Integer(*number_);
  values.minimum = Integer(*minimum_);
  values.maximum = Integer(*maximum_);
  values.spacing = Number(*spacing_);
  values.length = Number(*length_);
  values.height = Number(*height_);
  cam::ClampAddBridgesValues(values, inch_);
}

void CDialAddBridges::ShowValues() {
  // The number of decimals depends on the unit, so inch_ must be set before this is called, as
  // DoModal does.
  const int decimals = cam::BridgeLimitsFor(inch_).decimals;
  regions_->setCurrentIndex(values.regionChoice);
  existing_->setCurrentIndex(values.existingChoice);
  (values.mode == 1 ? spacingMode_ : numberMode_)->setChecked(true);
  number_->setText(QString::number(values.number));
  minimum_->setText(QString::number(values.minimum));
  maximum_->setText(QString::number(values.maximum));
  length_->setText(Fixed(values.length, decimals));
  spacing_->setText(Fixed(values.spacing, decimals));
  height_->setText(Fixed(values.height, decimals));
}

// Brings only the region choice and the mode into values, since the numbers are read by GetValues
// when the dialog ends. The spacing, minimum and maximum edits are enabled together, and the
// Select button and its label are shown or hidden together.
void CDialAddBridges::UpdateControls() {
  values.regionChoice = regions_->currentIndex();
  values.mode = spacingMode_->isChecked() ? 1 : 0;
  const cam::AddBridgesControls state = cam::AddBridgesControlState(values);
  number_->setEnabled(state.numberEnabled);
  for (QWidget* w : {static_cast<QWidget*>(spacing_), static_cast<QWidget*>(minimum_), static_cast<QWidget*>(maximum_)})
    w->setEnabled(state.rangeEnabled);
  selectRegions_->setVisible(state.selectRegionsShown);
  selectLabel_->setVisible(state.selectRegionsShown);
}

// values is updated before the check, so it holds the entries even when OK is refused. Returning
// without the base accept is what keeps the dialog open after an error.
void CDialAddBridges::accept() {
  GetValues();
  const std::string error = cam::AddBridgesOkError(values, selectedRegions_);
  if (!error.empty()) {
    platform::ShowMessage(error, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return;
  }
  CContextDialog::accept();
}

CDialBridgesParameters::CDialBridgesParameters(QWidget* parent) : CContextDialog(kTemplateBridgesParameters, parent) {
  setWindowTitle(QStringLiteral("Bridges parameters..."));
  auto* layout = new QVBoxLayout(this);
  applyLength_ = Id(new QCheckBox(QStringLiteral("Apply new L"), this), 1141);
  applyHeight_ = Id(new QCheckBox(QStringLiteral("Apply new H"), this), 1142);
  layout->addWidget(SizesBox(*this, length_, height_, units_));
  layout->addWidget(applyLength_);
  layout->addWidget(applyHeight_);
  // The OK button is kept in a member here because UpdateOk switches it with the two check boxes.
  layout->addLayout(OkCancelHelp(*this, ok_));
  // Connected to clicked and not to a state change, because DoModal sets the boxes one after the
  // other. A call of UpdateOk between the two would copy the old state of the height box over
  // values.applyHeight before it is shown.
  connect(applyLength_, &QCheckBox::clicked, this, &CDialBridgesParameters::UpdateOk);
  connect(applyHeight_, &QCheckBox::clicked, this, &CDialBridgesParameters::UpdateOk);
}

int CDialBridgesParameters::DoModal(bool inch) {
  inch_ = inch;
  for (QLabel* unit : units_) unit->setText(UnitAbbreviation(inch));
  const int decimals = cam::BridgeLimitsFor(inch).decimals;
  applyLength_->setChecked(values.applyLength);
  applyHeight_->setChecked(values.applyHeight);
  length_->setText(Fixed(values.length, decimals));
  height_->setText(Fixed(values.height, decimals));
  // Runs after both boxes are set, since it reads them back into values before deciding on the OK
  // button.
  UpdateOk();
  return exec();
}

// The two flags in values follow each click, whereas the length and height are taken over only in
// accept.
void CDialBridgesParameters::UpdateOk() {
  values.applyLength = applyLength_->isChecked();
  values.applyHeight = applyHeight_->isChecked();
  ok_->setEnabled(cam::BridgeParametersOkEnabled(values));
}

// Unparsable sizes become 0 and are then clamped with the flags already current. No message is
// shown here; what must hold before OK is enforced by disabling the button.
void CDialBridgesParameters::accept() {
  UpdateOk();
  values.length = Number(*length_);
  values.height = Number(*height_);
  cam::ClampBridgeParameters(values, inch_);
  CContextDialog::accept();
}
