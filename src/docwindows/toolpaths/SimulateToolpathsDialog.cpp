// The Simulate Toolpaths dialog: its controls, the precision shown after every change of the
// resolution or the visible-part switch, and OK writing the choices back to the settings.
#include "docwindows/toolpaths/SimulateToolpathsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user choose toolpaths, a resolution and whether only the visible part is simulated,
// with a label showing the resulting precision. The constructor loads the choices and builds the
// controls, and the first showEvent fills them. Each change of resolution or visible-part switch
// goes through ShowPrecision, which copies the controls into choices_ and takes the label's text
// from there. accept copies once more and writes the choices out; Cancel writes nothing.
CDialSimulateToolpaths::CDialSimulateToolpaths(IIniFile& ini, QWidget* parent)
    : CContextDialog(kTemplateSimulateToolpaths, parent), ini_(ini) {
  choices_.Load(ini);
  setWindowTitle(QStringLiteral("Simulate Toolpaths........"));
  auto* layout = new QVBoxLayout(this);
  toolpaths_.Build(*this, *layout, "Simulate ");
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Resolution"), this));
  resolution_ = new QComboBox(this);
  resolution_->addItems(
      {QStringLiteral("Low"), QStringLiteral("Middle"), QStringLiteral("High"), QStringLiteral("Very High")});
  app::SetControlId(*resolution_, kIdResolution);
  row->addWidget(resolution_, 1);
  layout->addLayout(row);
  onlyVisible_ =
      new QCheckBox(QStringLiteral("Show only the Block material section visible in the Graphic window"), this);
  app::SetControlId(*onlyVisible_, kIdSimulateOnlyVisible);
  layout->addWidget(onlyVisible_);
  precision_ = new QLabel(QStringLiteral("Molded Block precision = "), this);
  app::SetControlId(*precision_, kIdSimulatePrecision);
  layout->addWidget(precision_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnHelp(); });
  connect(onlyVisible_, &QCheckBox::clicked, this, [this] { ShowPrecision(); });
  connect(resolution_, &QComboBox::currentIndexChanged, this, [this] { ShowPrecision(); });
}

void CDialSimulateToolpaths::showEvent(QShowEvent* event) {
  // Only the first show fills and places the dialog; a later one keeps the user's entries and
  // position.
  if (!initialised_) {
    initialised_ = true;
    toolpaths_.Set(choices_.which, choices_.whichPaths);
    // A stored resolution outside 0 to 3 selects no row: 7 gives -1, a blank combo.
    resolution_->setCurrentIndex(choices_.resolution >= 0 && choices_.resolution <= 3 ? choices_.resolution : -1);
    if (!choices_.visibleDiffers) choices_.onlyVisible = 0;
    onlyVisible_->setChecked(choices_.onlyVisible != 0);
    // The switch can be used only when visibleDiffers is set.
    onlyVisible_->setEnabled(choices_.visibleDiffers != 0);
    ShowPrecision();
    if (QWidget* p = parentWidget()) move(p->window()->geometry().center() - rect().center());
  }
  CContextDialog::showEvent(event);
}

void CDialSimulateToolpaths::Exchange() {
  choices_.which = toolpaths_.Which();
  choices_.whichPaths = toolpaths_.Paths();
  // With no row selected the index is -1, and the stored resolution is kept instead of being
  // overwritten.
  if (resolution_->currentIndex() >= 0) choices_.resolution = resolution_->currentIndex();
  choices_.onlyVisible = onlyVisible_->isChecked() ? 1 : 0;
}

// The exchange comes first because PrecisionText works from choices_, not from the controls.
void CDialSimulateToolpaths::ShowPrecision() {
  Exchange();
  precision_->setText(QString::fromStdString(choices_.PrecisionText()));
}

void CDialSimulateToolpaths::accept() {
  // Needed although ShowPrecision exchanges too: a change of the toolpath selection is not
  // connected to it here and would otherwise be missed.
  Exchange();
  choices_.Accept(ini_);
  CContextDialog::accept();
}
