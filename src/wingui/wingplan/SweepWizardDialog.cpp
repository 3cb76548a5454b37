// The sweep angle wizard window (see SweepWizardDialog.h): rows, buttons and the refresh after
// each change; the decisions are SweepLogic's.
#include "wingui/wingplan/SweepWizardDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "app/controls/EditLogic.h"

namespace wingui {

namespace {
// Shows a row per sweep line with an edit, two arrows and an Apply button, and hands the user's
// actions to logic_, which keeps the values and the undo state. After a change MostraValori reads
// all the lines back, sets the Undo and Redo buttons and emits PanelsChanged. Changes take effect
// at once, and Exit only closes the window. RunSweepWizard starts the dialog through exec or
// through a runner set beforehand.
constexpr int kTemplateId = 203;
constexpr int kIdCancel = 1025;
constexpr int kIdRedo = 1026;
constexpr int kIdExit = 2;
constexpr int kIdHelp = 9;

// One row per line, in the order of SweepLine.
struct RigaSweep {
  const char* label;
  // Both arrows of a row get the same spin id, so the id alone does not tell up from down.
  int edit, spin, apply;
};
constexpr std::array<RigaSweep, kSweepLineCount> kRows = {{
    {"LE sweep angle:", 1748, 1650, 1283},
    {"25% of the chord sweep angle:", 1749, 1651, 1284},
    {"50% of the chord sweep angle:", 1750, 1652, 1285},
    {"TE sweep angle:", 1751, 1653, 1287},
}};
// The up-down control's deltas as it sends them.
constexpr int kDeltaSu = -1;
constexpr int kDeltaGiu = 1;

// One runner for the whole program, made at the first call and empty until SetSweepWizardRunner
// fills it.
SweepWizardRunner& Runner() {
  static SweepWizardRunner runner;
  return runner;
}
}  // namespace

CDialSweepWizard::CDialSweepWizard(CProgetto& project, PlanformLogic& page, int index, QPoint position, QWidget* parent)
    : CContextDialog(kTemplateId, parent), logic_(project, page, index) {
  setWindowTitle(tr("Sweep angle Wizard"));
  auto* rows = new QGridLayout;
  for (int i = 0; i < kSweepLineCount; ++i) {
    const RigaSweep& r = kRows[i];
    edits_[i] = new CEditNumber(this);
    ups_[i] = new QToolButton(this);
    downs_[i] = new QToolButton(this);
    ups_[i]->setArrowType(Qt::UpArrow);
    downs_[i]->setArrowType(Qt::DownArrow);
    applies_[i] = new QPushButton(tr("<- Apply"), this);
    app::SetControlId(*edits_[i], r.edit);
    app::SetControlId(*ups_[i], r.spin);
    app::SetControlId(*downs_[i], r.spin);
    app::SetControlId(*applies_[i], r.apply);
    rows->addWidget(new QLabel(tr(r.label), this), i, 0);
    rows->addWidget(edits_[i], i, 1);
    rows->addWidget(ups_[i], i, 2);
    rows->addWidget(downs_[i], i, 3);
    rows->addWidget(new QLabel(QStringLiteral("\u00b0"), this), i, 4);
    rows->addWidget(applies_[i], i, 5);
    // The row number is captured by value, since the loop variable is gone by the time of a click.
    connect(applies_[i], &QPushButton::clicked, this, [this, i] { Applica(i); });
    connect(ups_[i], &QToolButton::clicked, this, [this, i] { Spin(i, kDeltaSu); });
    connect(downs_[i], &QToolButton::clicked, this, [this, i] { Spin(i, kDeltaGiu); });
  }
  // Undo and Redo carry text: there are no icon resources.
  undo_ = new QPushButton(tr("&Undo"), this);
  redo_ = new QPushButton(tr("&Redo"), this);
  auto* exit = new QPushButton(tr("Exit"), this);
  help_ = new QPushButton(tr("&Help"), this);
  // Despite the constant's name, this button takes back an edit and does not close the dialog.
  app::SetControlId(*undo_, kIdCancel);
  app::SetControlId(*redo_, kIdRedo);
  app::SetControlId(*exit, kIdExit);
  app::SetControlId(*help_, kIdHelp);
  connect(undo_, &QPushButton::clicked, this, [this] {
    logic_.Annulla();
    MostraValori();
  });
  connect(redo_, &QPushButton::clicked, this, [this] {
    logic_.RedoEdit();
    MostraValori();
  });
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { OnHelp(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(undo_);
  buttons->addWidget(redo_);
  buttons->addStretch();
  buttons->addWidget(exit);
  buttons->addWidget(help_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(rows);
  layout->addLayout(buttons);
  move(position);
  // Without the panel the rows stay empty and every button does nothing useful.
  if (!logic_.HasPanel()) return;
  // Nothing outside can be connected to PanelsChanged before the constructor ends, so this first
  // refresh only fills the window.
  MostraValori();
}

// The refresh follows whatever Applica made of the number, so the edit ends up showing the line's
// current angle, not the typed text.
void CDialSweepWizard::Applica(int line) {
  logic_.Applica(static_cast<SweepLine>(line), edits_[line]->GetValue());
  MostraValori();
}

void CDialSweepWizard::Spin(int line, int delta) {
  // The step works on a scratch copy loaded with the edit's text, so it starts from what the user
  // sees, even if that was typed and not yet applied. The edit itself changes only in
  // MostraValori, when Spin returns true.
  app::EditLogic step(edits_[line]->Kind());
  step.SetText(edits_[line]->text().toStdString());
  // The clicked signal carries no modifier keys, so Shift is asked of the application.
  const bool shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  if (logic_.Spin(static_cast<SweepLine>(line), step, delta, shift)) MostraValori();
}

void CDialSweepWizard::MostraValori() {
  const std::array<double, kSweepLineCount> values = logic_.Values();
  for (int i = 0; i < kSweepLineCount; ++i) edits_[i]->SetValue(values[i], kSweepDecimals);
  undo_->setEnabled(logic_.PuoAnnullare());
  redo_->setEnabled(logic_.PuoRipristinare());
  emit PanelsChanged();
}

void SetSweepWizardRunner(SweepWizardRunner runner) { Runner() = std::move(runner); }

// A runner takes the place of exec altogether, so the dialog is shown only if the runner does so.
// Setting an empty runner brings exec back.
void RunSweepWizard(CDialSweepWizard& dialog) {
  if (Runner())
    Runner()(dialog);
  else
    dialog.exec();
}

}  // namespace wingui
