// The airfoil modification window (see AirfoilModifyDialog.h): the two columns of six values with
// their unit labels and up-down buttons, the preview viewer, and the buttons' steps.
#include "wingui/airfoils/AirfoilModifyDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "app/controls/EditControls.h"
#include "app/errors/TraceLog.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/projects/ProjectsDialogLogic.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace wingui {

namespace {
// The rows follow the AirfoilParameter order, because CreateControls uses one index for the label,
// both control ids and the edit pointers. Reordering the enum means reordering this table and the
// two id tables with it.
constexpr const char* kLabels[kAirfoilParameterCount] = {
    "Max. Thickness:",   "Max. Thickness pos.:", "Max. Camber:",
    "Max. Camber pos.:", "Nose radius:",         "Trailing edge thickness:"};
// Control ids the help texts know: measured edits, target edits, the check box and buttons.
constexpr int kIdMeasured[kAirfoilParameterCount] = {1755, 1670, 1669, 1671, 1672, 1673};
// The ids do not run in row order: the thickness position has 1675 and the camber 1674. They have
// to be looked up by parameter, not computed from the first one.
constexpr int kIdTargets[kAirfoilParameterCount] = {1756, 1675, 1674, 1676, 1677, 1678};
constexpr int kIdPercentage = 1064;
constexpr int kIdPreview = 1034;
constexpr int kIdResetValues = 1336;
constexpr int kIdSaveDat = 1682;
// The window covers the screen less this margin on every side.
constexpr int kScreenMargin = 10;
constexpr int kViewerMin = 200;
constexpr const char* kDatExtension = ".dat";

// Cancelling gives an empty path, which OnSaveDat takes as "do nothing". The extension is added
// only to a name that has none: "wing" becomes "wing.dat", while "wing.txt" stays as typed.
std::filesystem::path AskDatFileByQt(QWidget* parent, const std::string& proposed) {
  const QString filter = QString::fromStdString(QtFileFilter(platform::LoadString(platform::kStrDatFileFilter)));
  const QString file = QFileDialog::getSaveFileName(parent, QString(), QString::fromStdString(proposed), filter);
  if (file.isEmpty()) return {};
  std::filesystem::path path = file.toStdString();
  if (!path.has_extension()) path += kDatExtension;
  return path;
}

// OK (the default, the dialog's own accept), Cancel and Help, to the right.
QHBoxLayout* ClosingRow(QDialog* dialog, const std::function<void()>& onHelp) {
  auto* ok = new QPushButton(QObject::tr("OK"), dialog);
  auto* cancel = new QPushButton(QObject::tr("Cancel"), dialog);
  auto* help = new QPushButton(QObject::tr("&Help"), dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(help, &QPushButton::clicked, dialog, onHelp);
  auto* closing = new QHBoxLayout;
  closing->addStretch();
  for (QPushButton* b : {ok, cancel, help}) closing->addWidget(b);
  return closing;
}

}  // namespace

// The order of the steps matters: the controls must exist before the viewer gets its drawing, and
// both must be ready before OnReset fills the edits and draws. logic_ keeps the unit pointer
// without owning it, so the global unit object has to outlive the window; when it is null, logic_
// works in millimetres.
CDialModificaProfilo::CDialModificaProfilo(CProfilo& caller, double chordMM, QWidget* parent)
    : CContextDialog(kTemplateId, parent),
      caller_(caller),
      logic_(caller, chordMM, g_pUnitaMisura.get()),
      drawing_(std::make_unique<CDisegno>()) {
  AddTraceLine("CDialModificaProfilo::OnInitDialog()");
  setWindowTitle(tr("Modify the geometric parameters of the selected airfoil"));
  setSizeGripEnabled(true);
  drawing_->Initialize("", nullptr);
  // This is only the default: askFileDat is public, so a caller can put another way of choosing
  // the path in its place after construction.
  askFileDat = [this](const std::string& proposed) { return AskDatFileByQt(this, proposed); };
  CreateControls();
  viewer_->drawing_ = drawing_.get();
  viewer_->showCoordinates_ = true;
  viewer_->inches_ = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  // Without a primary screen the window keeps its default geometry. Otherwise an available area of
  // 1920 x 1040 gives a window of 1900 x 1020, set in by 10 on each side.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin));
  }
  name_->setText(QString::fromStdString(caller.name_));
  chord_->setText(QString::fromStdString(logic_.ChordText()));
  // Does the first fill as well: it shows the measures in both columns and draws the first
  // preview, which also makes the first fit.
  OnReset();
  // Once is enough, since EditableCamber depends on the measures, and these do not change after
  // logic_ is built.
  for (int p : {kCamberMax, kCamberPosition}) {
    targets_[p]->setEnabled(logic_.EditableCamber());
    up_[p]->setEnabled(logic_.EditableCamber());
    down_[p]->setEnabled(logic_.EditableCamber());
  }
}

// The viewer (a child widget) goes before the drawing it points at.
CDialModificaProfilo::~CDialModificaProfilo() {
  // Members are destroyed before the QWidget base deletes its children, so without this explicit
  // delete drawing_ would be gone while the viewer still pointed at it.
  delete viewer_;
  viewer_ = nullptr;
}

// Fills the widget pointers that the other methods use without a null check, so it must run before
// any of them. The widgets belong to their Qt parents; the members only refer to them.
void CDialModificaProfilo::CreateControls() {
  name_ = new QLabel(this);
  chord_ = new QLabel(this);
  auto* head = new QHBoxLayout;
  head->addWidget(name_);
  head->addStretch();
  head->addWidget(new QLabel(tr("Chord length ="), this));
  head->addWidget(chord_);

  auto* columns = new QHBoxLayout;
  for (int column = 0; column < 2; ++column) {
    const bool modifiable = column == 1;
    auto* group = new QGroupBox(modifiable ? tr("Modify airfoil to these parameters (red airfoil): ")
                                           : tr("Original airfoil parameters (blue airfoil): "),
                                this);
    auto* grid = new QGridLayout(group);
    for (int p = 0; p < kAirfoilParameterCount; ++p) {
      auto* edit = new CEditNumberPos(group);
      app::SetControlId(*edit, modifiable ? kIdTargets[p] : kIdMeasured[p]);
      // Both columns share one array, the measured column first: the target nose radius (column 1,
      // row 4) has its unit label at 1 * 6 + 4 = 10.
      units_[column * kAirfoilParameterCount + p] = new QLabel(group);
      grid->addWidget(new QLabel(tr(kLabels[p]), group), p, 0);
      grid->addWidget(edit, p, 1);
      grid->addWidget(units_[column * kAirfoilParameterCount + p], p, 2);
      // A measured row ends here: it is read-only and gets no up-down buttons.
      if (!modifiable) {
        edit->setReadOnly(true);
        measured_[p] = edit;
        continue;
      }
      targets_[p] = edit;
      up_[p] = new QToolButton(group);
      down_[p] = new QToolButton(group);
      up_[p]->setArrowType(Qt::UpArrow);
      down_[p]->setArrowType(Qt::DownArrow);
      grid->addWidget(up_[p], p, 3);
      grid->addWidget(down_[p], p, 4);
      // The up button sends -1 and the down button +1, the sign convention of Spin. The row is
      // captured by value because p changes as the loop goes on.
      connect(up_[p], &QToolButton::clicked, this, [this, p] { Spin(p, -1); });
      connect(down_[p], &QToolButton::clicked, this, [this, p] { Spin(p, 1); });
    }
    columns->addWidget(group);
  }

  percent_ = new QCheckBox(tr("Show parameters as Chord length percentage"), this);
  app::SetControlId(*percent_, kIdPercentage);
  // The toggled signal also fires when code changes the box with setChecked, so the shown values
  // follow the box either way.
  connect(percent_, &QCheckBox::toggled, this, [this] { OnPercent(); });
  struct ButtonRow {
    const char* text;
    int id;
    void (CDialModificaProfilo::*slot)();
  };
  const ButtonRow buttons[] = {
      {"Preview", kIdPreview, &CDialModificaProfilo::OnPreview},
      {"Reset original values", kIdResetValues, &CDialModificaProfilo::OnReset},
      {"Save the modified airfoil as a .DAT file for later use", kIdSaveDat, &CDialModificaProfilo::OnSaveDat}};
  auto* actions = new QHBoxLayout;
  actions->addWidget(percent_);
  for (const ButtonRow& b : buttons) {
    auto* button = new QPushButton(tr(b.text), this);
    button->setObjectName(QString::number(b.id));
    app::SetControlId(*button, b.id);
    connect(button, &QPushButton::clicked, this, b.slot);
    actions->addWidget(button);
  }

  viewer_ = new CChildCadViewer(this);
  viewer_->setMinimumSize(kViewerMin, kViewerMin);
  QHBoxLayout* closing = ClosingRow(this, [this] { OnHelp(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addLayout(columns);
  layout->addLayout(actions);
  layout->addWidget(viewer_, 1);
  layout->addLayout(closing);
}

// Unit labels and numbers are rewritten together, since both depend on the current display mode.
// All twelve labels carry the same unit.
void CDialModificaProfilo::MostraValori() {
  const QString unit = QString::fromStdString(logic_.UnitText());
  for (QLabel* label : units_) label->setText(unit);
  for (int p = 0; p < kAirfoilParameterCount; ++p) {
    measured_[p]->setText(QString::fromStdString(logic_.ValueText(logic_.Measured()[p])));
    targets_[p]->setText(QString::fromStdString(logic_.ValueText(logic_.Targets()[p])));
  }
}

// Takes the edits into the targets under the current display factor, so it has to run before
// anything changes that factor.
void CDialModificaProfilo::LeggiValori() {
  for (int p = 0; p < kAirfoilParameterCount; ++p) logic_.ReadTargetText(p, targets_[p]->text().toStdString());
}

// The edits are read before the mode changes because their texts are still in the old unit. At a
// chord of 200 mm, "24.000" means 0.12 of the chord; read after the switch to percent it would
// become 0.24. MostraValori then shows 12.000.
void CDialModificaProfilo::OnPercent() {
  LeggiValori();
  logic_.SetPercentage(percent_->isChecked());
  MostraValori();
}

// The edits must be refreshed before OnPreview, which reads them back: with the old texts still
// there, the reset targets would be overwritten at once.
void CDialModificaProfilo::OnReset() {
  logic_.Reimposta();
  MostraValori();
  OnPreview();
}

// Runs the whole chain: edit texts to targets, targets to the changed airfoil, changed airfoil to
// the drawing. Every override cursor set must be matched by one restore, so an early return added
// between the two would leave the wait cursor on.
void CDialModificaProfilo::OnPreview() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LeggiValori();
  logic_.Edit();
  DisegnaAnteprima(false);
  QApplication::restoreOverrideCursor();
}

void CDialModificaProfilo::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The zero timer puts the fit off until control is back in the event loop. With this window as
  // its context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { viewer_->ZoomFit(); });
}

// The first drawing is fitted to the viewer; later ones are only redrawn, so the user's zoom
// survives a change of values. Passing true for fit forces a new fit.
void CDialModificaProfilo::DisegnaAnteprima(bool fit) {
  logic_.ComposePreview(*drawing_->GetContainer());
  if (!fitted_ || fit) {
    fitted_ = true;
    viewer_->ZoomFit();
  } else {
    viewer_->Redraw();
  }
}

// The step works on a temporary EditLogic holding the edit's text, so an unchanged result leaves
// both the widget and the preview alone.
void CDialModificaProfilo::Spin(int parameter, int delta) {
  app::EditLogic step(app::EditKind::NumberPos);
  step.SetText(targets_[parameter]->text().toStdString());
  const bool shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  const app::SpinResult result = logic_.Spin(parameter, step, delta, shift);
  if (!result.changed) {
    if (result.beep) QApplication::beep();
    return;
  }
  // The new text goes into the edit before OnPreview, which reads the targets from the edits
  // again.
  targets_[parameter]->setText(QString::fromStdString(step.Text()));
  OnPreview();
}

void CDialModificaProfilo::OnSaveDat() {
  if (!askFileDat) return;
  const std::filesystem::path path = askFileDat(logic_.NomeFileDat());
  if (path.empty()) return;
  // The file holds the airfoil as last previewed: values typed since are not applied.
  logic_.SaveDat(path);
}

// The edits are read here, so values typed since the last preview count too; ApplyA rebuilds the
// changed airfoil itself. This is the one place where the window writes to caller_, so Cancel
// leaves the record as it was.
void CDialModificaProfilo::accept() {
  LeggiValori();
  logic_.ApplyA(caller_);
  QDialog::accept();
}

}  // namespace wingui
