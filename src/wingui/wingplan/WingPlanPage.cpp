// The wing plan page's window (see WingPlanPage.h): builds the controls, passes each action to
// PlanformLogic and shows the panels, values and enabled states it answers with.
#include "wingui/wingplan/WingPlanPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "drawing/services/InputValue.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/OutlineEditorDialog.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wingplan/PanelList.h"
#include "wingui/wingplan/PanelSettingsDialogs.h"
#include "wingui/wingplan/SweepWizardDialog.h"
#include "wingui/wizard/WizardSheet.h"

namespace wingui {

namespace {
// The picture's fade under the plan: 0 its own colours .. 255 white, half way at first.
constexpr int kMaxTransparency = 255;
constexpr int kInitialTransparency = 128;
// The sweep wizard opens this far left of the page, level with its top.
constexpr int kSweepOffset = 20;
// Chaining after the outline editor: the project's span follows the panels.
constexpr int kSpanFromPanels = 0;

// The quantity, not the place in the table, ties a row to its edit and Apply through RowIndex. The
// table order sets only the layout: the tip chord is quantity 6 but stands in the fourth row.
struct RowDefinition {
  int quantity;
  const char* label;
  bool positive;  // the edit holds no negative length
};
// In the order of the template, top to bottom.
constexpr RowDefinition kRows[] = {
    {kLengthDimension, "Length:", true},
    {kLeadingEdgeSweepDimension, "Tip LE swept-back:", false},
    {kLeadingEdgePositionDimension, "Tip LE as Y position:", false},
    {kEndChordDimension, "Tip Chord length:", true},
    {kTrailingEdgeSweptForthDimension, "Tip TE swept-forth:", false},
    {kTrailingEdgePositionDimension, "Tip TE as Y position:", false},
    {kRootChordDimension, "Root Chord length:", true},
};

// The split asks the root part's length: the page's own question while no other is installed.
bool AskValue(CDialInputValue& d) {
  bool ok = false;
  const double v = QInputDialog::getDouble(QApplication::activeWindow(), QObject::tr("Input requested value...."),
                                           QString::fromStdString(d.prompt), d.value, -1e9, 1e9, d.decimals, &ok);
  // getDouble also returns a number when the user cancels, so the value is taken over only when ok
  // is set.
  if (ok) d.value = v;
  return ok;
}
}  // namespace

// Builds and connects the controls, but logic_ does not exist until Inizializza, which is why the
// handlers test it before use. The left widget gets its vertical layout before CreateRows and
// CreateButtons run, since both append to it, and their order here is the order on screen.
CProgettoPageWingPlan::CProgettoPageWingPlan(QWidget* parent) : CProgettoPageBase(wing::kPlanformPage, parent) {
  auto* layout = new QHBoxLayout(Content());
  auto* left = new QWidget(Content());
  auto* column = new QVBoxLayout(left);
  column->addWidget(new QLabel(tr("List of Panels and optional Wingtip:"), left));
  list_ = CreatePanelList(left, QAbstractItemView::SingleSelection);
  column->addWidget(list_, 1);
  info_ = new QLabel(left);
  column->addWidget(info_);
  CreateRows(left);
  CreateButtons(left);
  layout->addWidget(left);
  auto* right = new QVBoxLayout;
  auto* fade = new QHBoxLayout;
  transparencyLabel_ = new QLabel(tr("Transparency :"), Content());
  transparency_ = new QSlider(Qt::Horizontal, Content());
  transparency_->setRange(0, kMaxTransparency);
  transparency_->setValue(kInitialTransparency);
  transparency_->setTickPosition(QSlider::TicksBelow);
  // The interval equals the starting level, so a tick marks the slider's first position.
  transparency_->setTickInterval(kInitialTransparency);
  fade->addWidget(transparencyLabel_);
  fade->addWidget(transparency_, 1);
  right->addLayout(fade);
  viewer_ = new CChildCadViewer(Content());
  viewer_->showCoordinates_ = true;
  viewer_->SetRasterLevel(kInitialTransparency);
  right->addWidget(viewer_, 1);
  layout->addLayout(right, 1);
  // The picture's fade changes once, when the drag ends, not at every value passed on the way.
  connect(transparency_, &QSlider::sliderReleased, this, [this] { viewer_->SetRasterLevel(transparency_->value()); });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ChangedSelection(); });
}

CProgettoPageWingPlan::~CProgettoPageWingPlan() = default;

void CProgettoPageWingPlan::CreateRows(QWidget* host) {
  auto* grid = new QGridLayout;
  int row = 0;
  for (const RowDefinition& d : kRows) {
    Riga& r = rows_[RowIndex(d.quantity)];
    // The cast gives both branches of the conditional one pointer type; two different derived
    // pointers would not compile.
    r.edit = d.positive ? static_cast<CEditLengthBase*>(new CEditLengthPos(host)) : new CEditLength(host);
    // Lets eventFilter see the edit gain and lose focus, which switches the reference lines.
    r.edit->installEventFilter(this);
    auto* up = new QToolButton(host);
    auto* down = new QToolButton(host);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    r.apply = new QPushButton(tr("<- Apply"), host);
    grid->addWidget(new QLabel(tr(d.label), host), row, 0);
    grid->addWidget(r.edit, row, 1);
    grid->addWidget(up, row, 2);
    grid->addWidget(down, row, 3);
    grid->addWidget(r.apply, row, 4);
    const int q = d.quantity;
    // Up sends -1 and down +1, the signs an up-down control gives and PlanformLogic::Spin expects.
    connect(up, &QToolButton::clicked, this, [this, q] { Spin(q, -1); });
    connect(down, &QToolButton::clicked, this, [this, q] { Spin(q, 1); });
    connect(r.apply, &QPushButton::clicked, this, [this, q] { ApplyPressed(q); });
    ++row;
  }
  wingTip_ = new QCheckBox(tr("Is Wing Tip"), host);
  applyWingTip_ = new QPushButton(tr("<- Apply"), host);
  grid->addWidget(wingTip_, row, 1);
  grid->addWidget(applyWingTip_, row, 4);
  connect(applyWingTip_, &QPushButton::clicked, this, [this] {
    if (logic_) Repaint(logic_->ApplyWingTip(wingTip_->isChecked()), kNoDimension);
  });
  // The host must already have a QVBoxLayout: the static_cast does not check it.
  static_cast<QVBoxLayout*>(host->layout())->addLayout(grid);
}

void CProgettoPageWingPlan::CreateButtons(QWidget* host) {
  auto* box = new QVBoxLayout;
  auto* customise = new QPushButton(tr("Customize How To to apply Panel settings"), host);
  split_ = new QPushButton(tr("Split the selected Panel in two panels"), host);
  join_ = new QPushButton(tr("Join the selected Panel to the next one"), host);
  restore_ = new QPushButton(tr("Restore to a simple tapered Wing planform"), host);
  advanced_ = new QPushButton(tr("Go to advanced Wing planform editing"), host);
  sweep_ = new QPushButton(tr("Sweep angle Wizard"), host);
  undo_ = new QPushButton(tr("&Undo"), host);
  redo_ = new QPushButton(tr("&Redo"), host);
  auto* undoRow = new QHBoxLayout;
  undoRow->addWidget(undo_);
  undoRow->addWidget(redo_);
  for (QPushButton* b : {customise, split_, join_, restore_, advanced_, sweep_}) box->addWidget(b);
  box->addLayout(undoRow);
  static_cast<QVBoxLayout*>(host->layout())->addLayout(box);
  connect(customise, &QPushButton::clicked, this, [this] { CustomizeRules(); });
  connect(split_, &QPushButton::clicked, this, [this] {
    if (!logic_) return;
    // A question installed by the program (or a test) wins over the page's own.
    InputValueHook previous = SetInputValueHook(nullptr);
    // The hook can only be read by swapping it, so it was taken out above and is put back here, or
    // AskValue is set if there was none.
    SetInputValueHook(previous ? previous : InputValueHook(AskValue));
    const PlanformOutcome result = logic_->Split();
    // Put back right after the split, even when it was null, so that AskValue does not go on
    // answering questions asked elsewhere.
    SetInputValueHook(previous);
    Repaint(result, kNoDimension);
  });
  connect(join_, &QPushButton::clicked, this, [this] {
    if (logic_) Repaint(logic_->UniteBox(), kNoDimension);
  });
  connect(restore_, &QPushButton::clicked, this, [this] {
    if (logic_) Repaint(logic_->Ripristina(), kNoDimension);
  });
  connect(advanced_, &QPushButton::clicked, this, [this] { OpenOutlineEditor(); });
  connect(sweep_, &QPushButton::clicked, this, [this] { OpenSweepWizard(); });
  connect(undo_, &QPushButton::clicked, this, [this] {
    if (logic_) Repaint(logic_->Annulla(), kNoDimension);
  });
  connect(redo_, &QPushButton::clicked, this, [this] {
    if (logic_) Repaint(logic_->RedoEdit(), kNoDimension);
  });
}

// Joins the page to its sheet: the decisions work on the sheet's project, and each change they
// report marks this page as modified there. The base runs first, as the callback finds the sheet
// through Sheet().
void CProgettoPageWingPlan::Inizializza(CProjectSheet* sheet) {
  CProgettoPageBase::Inizializza(sheet);
  logic_ = std::make_unique<PlanformLogic>(sheet->Progetto(), [this] { Sheet()->Logic().SetPageModified(Passo(), 1); });
  settings_ = new CDialPanelSettings(this);
  // The logic holds its own copy of the rules, so a change in the dialog counts only once it is
  // copied again, as CustomizeRules does.
  logic_->Rules() = settings_->Rules();
  logic_->SetUnit(g_pUnitaMisura.get());
  AggiornaControlli();
}

// Drawing, picture origin and unit are read again on every activation, as they may have changed
// while another page was shown. The undo history restarts before the list is filled, so the
// buttons show the fresh state. ZoomFit comes last because filling the list is what draws the plan
// it has to fit.
void CProgettoPageWingPlan::OnSetActive() {
  CProgettoPageBase::OnSetActive();
  if (!logic_) return;
  CProgetto& project = Sheet()->Progetto();
  viewer_->drawing_ = project.Disegno.get();
  viewer_->origin_ = {project.Punto1ImmagineMM.x, project.Punto1ImmagineMM.y};
  viewer_->inches_ = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  // The fade acts on the background picture only, so its controls are hidden when the drawing has
  // none.
  const bool picture = project.Disegno && project.Disegno->Content().raster.image != nullptr;
  transparencyLabel_->setVisible(picture);
  transparency_->setVisible(picture);
  logic_->SetUnit(g_pUnitaMisura.get());
  logic_->Attiva();
  RiempiLista();
  viewer_->ZoomFit();
}

void CProgettoPageWingPlan::OnKillActive() {
  // Takes the reference lines out of the project's drawing before the page is left.
  if (logic_) logic_->ImpostaQuotaAttiva(kNoDimension);
  CProgettoPageBase::OnKillActive();
}

void CProgettoPageWingPlan::RiempiLista() {
  // Read before the rows are replaced, because afterwards the list no longer knows the selection.
  // The filling_ flag stops the signals sent meanwhile from storing -1 as the selected panel.
  const int keep = logic_->IndexAfterFilling();
  filling_ = true;
  FillPanelRows(*list_, logic_->Rows());
  filling_ = false;
  // For an empty chain the index is -1 and topLevelItem gives null, so no row is selected.
  if (QTreeWidgetItem* item = list_->topLevelItem(keep)) {
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  }
  // Called directly because the selection signal may not come, for example with an empty list. If
  // it did come, running twice gives the same result.
  ChangedSelection();
}

// Carries the list's selection into the logic, then refreshes all that depends on it: plan, edits,
// enabled states and information text. Refills end here too, so this is also how the edits get
// their values after an Apply or an undo.
void CProgettoPageWingPlan::ChangedSelection() {
  if (!logic_ || filling_) return;
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  logic_->Seleziona(selected.isEmpty() ? -1 : PanelOfRow(*selected.first()));
  logic_->DisegnaPianta();
  viewer_->Redraw();
  if (logic_->SelectedPanel()) {
    const std::array<double, kNumQuote> values = logic_->Values();
    // All seven edits are overwritten, so a number typed in another row but not applied is lost.
    // Without a panel the loop is skipped and the edits keep what they show.
    for (int q = 1; q <= kNumQuote; ++q) Edit(q)->SetValue(values[RowIndex(q)]);
  }
  AggiornaControlli();
  MostraInfo();
}

// Call after any change to the selection, the panels, the rules or the undo history, as Status()
// depends on all four.
void CProgettoPageWingPlan::AggiornaControlli() {
  if (!logic_) return;
  const PlanformControlStatus s = logic_->Status();
  // Shows the panel's real state, so a tick set but not yet applied goes back at the next refresh.
  wingTip_->setChecked(s.wingTipChecked);
  wingTip_->setEnabled(s.wingTip);
  applyWingTip_->setEnabled(s.wingTip);
  for (int q : {kLeadingEdgeSweepDimension, kLeadingEdgePositionDimension, kEndChordDimension,
                kTrailingEdgeSweptForthDimension, kTrailingEdgePositionDimension})
    Applica(q)->setEnabled(s.applyEdges);
  split_->setEnabled(s.applyEdges);
  Applica(kLengthDimension)->setEnabled(s.applyLength);
  Applica(kRootChordDimension)->setEnabled(s.applyRootChord);
  join_->setEnabled(s.merge);
  undo_->setEnabled(s.cancel);
  redo_->setEnabled(s.redo);
}

void CProgettoPageWingPlan::MostraInfo() { info_->setText(QString::fromStdString(logic_->Info())); }

void CProgettoPageWingPlan::Repaint(PlanformOutcome result, int quantity) {
  // Leaves before the refill, so a number turned down for being under the minimum chord stays in
  // its edit.
  if (result == PlanformOutcome::Nothing) return;
  viewer_->Redraw();
  RiempiLista();
  // Focus goes back last, once the edits hold the new values; the focus event then draws that
  // row's reference lines again.
  if (result == PlanformOutcome::Repaint && quantity != kNoDimension) Edit(quantity)->setFocus();
}

void CProgettoPageWingPlan::ApplyPressed(int quantity) {
  if (logic_) Repaint(logic_->Applica(quantity, Edit(quantity)->GetValue()), quantity);
}

void CProgettoPageWingPlan::OpenOutlineEditor() {
  if (!logic_) return;
  CProgetto& project = Sheet()->Progetto();
  CDialWingplanOutlines editor(project, this);
  const bool kept = editor.exec() == QDialog::Accepted;
  // The snapshot is taken before the chain is rebuilt, which is enough because undo and redo
  // rebuild it themselves in AfterRestore.
  if (kept) logic_->MemorizzaModifica();
  // Either way the chain and the outlines are rebuilt: Cancel has put the panels as opened back.
  project.Pannelli.ConcatenaPannelli(kSpanFromPanels);
  if (kept) project.Pannelli.NumeraCentine();
  project.Pannelli.AggiornaCurvePannelli();
  logic_->DisegnaPianta();
  // Set on both ways out, since the chain and curves are rebuilt even after Cancel.
  SetModificata(1);
  viewer_->Redraw();
  if (kept) RiempiLista();
}

void CProgettoPageWingPlan::OpenSweepWizard() {
  // The wizard is given one panel index for its whole life, so it opens only with a panel
  // selected. It shares this page's logic, and with it the undo history and the rules.
  if (!logic_ || !logic_->SelectedPanel()) return;
  const QPoint corner = mapToGlobal(QPoint(0, 0));
  CDialSweepWizard wizard(Sheet()->Progetto(), *logic_, logic_->Selezionato(),
                          QPoint(corner.x() - kSweepOffset, corner.y()), this);
  // Over the middle of the project wizard, where the user's eyes are (a corner of the page may lie
  // at the screen's edge).
  wizard.adjustSize();
  // window() is the top-level window, so its geometry is in screen coordinates, which is what move
  // expects for a dialog.
  const QRect over = window()->geometry();
  // Half the size is taken from the centre, so a 400 by 300 wizard starts 200 left of it and 150
  // above. The size is final only after adjustSize.
  wizard.move(over.center() - QPoint(wizard.width() / 2, wizard.height() / 2));
  // Every apply, undo and redo has changed the plan already: the viewer and the list follow.
  connect(&wizard, &CDialSweepWizard::PanelsChanged, this, [this] {
    viewer_->Redraw();
    RiempiLista();
  });
  // The modal run returns only when the wizard closes, so the signal has to be connected before
  // it.
  RunSweepWizard(wizard);
}

void CProgettoPageWingPlan::Spin(int quantity, int delta) {
  if (!logic_) return;
  CEditLengthBase* edit = Edit(quantity);
  // The step is worked out on a windowless copy of the edit, made from its kind, unit and text,
  // and the resulting text is then written back to the widget.
  app::EditLogic step(edit->Kind(), g_pUnitaMisura.get());
  step.SetText(edit->text().toStdString());
  const bool shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  const PlanformOutcome result = logic_->Spin(quantity, step, delta, shift);
  // Written before Repaint on purpose: a refill then replaces the text with the panel's real
  // value, while a step turned down for the minimum chord leaves the stepped number visible.
  edit->setText(QString::fromStdString(step.Text()));
  Repaint(result, kNoDimension);
  // Needed even when nothing was applied, because the logic has made this row the active one and
  // drawn its reference lines.
  viewer_->Redraw();
}

void CProgettoPageWingPlan::CustomizeRules() {
  settings_->exec();
  // Copied however the dialog was closed; its Rules() decides what holds. The controls follow
  // because a lone panel's length can be applied only under the kLengthMoving rule.
  logic_->Rules() = settings_->Rules();
  AggiornaControlli();
}

void CProgettoPageWingPlan::ImpostaQuotaAttiva(int quantity) {
  if (!logic_) return;
  logic_->ImpostaQuotaAttiva(quantity);
  viewer_->Redraw();
}

// Moving from one row to another sends FocusOut first, which clears the reference lines, then
// FocusIn, which draws those of the new row. The event is passed on to the base, so the edit still
// handles its own focus.
bool CProgettoPageWingPlan::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    for (int q = 1; q <= kNumQuote; ++q)
      if (watched == Edit(q)) ImpostaQuotaAttiva(event->type() == QEvent::FocusIn ? q : kNoDimension);
  }
  return CProgettoPageBase::eventFilter(watched, event);
}

}  // namespace wingui
