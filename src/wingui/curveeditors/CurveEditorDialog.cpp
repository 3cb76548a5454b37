// The shared frame of the outline and dihedral editor dialogs (see CurveEditorDialog.h): layout,
// list, shared commands, undo and redo, and the refresh after every change.
#include "wingui/curveeditors/CurveEditorDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "app/shell/AppGlobals.h"
#include "platform/strings/StringTable.h"
#include "wing/project/Progetto.h"
#include "wingui/curveeditors/CurveEditorWnd.h"
#include "wingui/curveeditors/OutlineDialogFacts.h"
#include "wingui/curveeditors/OutlineEditorLogic.h"
#include "wingui/wingplan/PanelList.h"

namespace wingui {

namespace {
constexpr int kIdList = 1000;
constexpr int kIdInfo = 1196;
constexpr int kIdStatus = 1007;
constexpr int kIdTransparency = 1008;
constexpr int kIdWindow = 1001;
// The picture's fade: 0 its own colours .. 255 white, half way at first.
constexpr int kMaxTransparency = 255;
// Half way is rounded up: 255 / 2 = 127.5 gives 128. The same number is the slider's tick
// interval.
constexpr int kInitialTransparency = 128;
// The zoom buttons' steps about the window's centre.
constexpr double kZoomInStep = 1.5;
// One step in and one step out multiply to 1.5 * 0.66666666 = 0.99999999, so the pair cancels out
// but for a trace.
constexpr double kZoomOutStep = 0.66666666;
// The dialog fills the screen less this border; a green band this high runs along its top.
constexpr int kScreenEdge = 10;
// The band's height is also added to the layout's top margin, so the two must change together.
constexpr int kUpperBand = 3;

// fromStdString reads its input as UTF-8, so the table's text has to be in that encoding.
QString Testo(int id) { return QString::fromStdString(platform::LoadString(id)); }
}  // namespace

// Builds all that needs no editor window. The window, the session and the panel controls exist
// only once the subclass has been constructed, so window_ and session_ stay null until Complete,
// and the handlers connected here test them first.
CDialCurveEditorBase::CDialCurveEditorBase(int templateId, CProgetto& project, bool withFade, QWidget* parent)
    : CContextDialog(templateId, parent), project_(project) {
  // The fallback that Unit() returns while no global unit is set.
  millimetres_.SetCode(kUnitMillimetres);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  // The top margin is 10 + 3 = 13, which keeps the controls clear of the band that paintEvent
  // fills.
  layout->setContentsMargins(kScreenEdge, kScreenEdge + kUpperBand, kScreenEdge, kScreenEdge);
  auto* body = new QHBoxLayout;
  leftColumn_ = new QVBoxLayout;
  rightColumn_ = new QVBoxLayout;
  body->addLayout(leftColumn_);
  body->addLayout(rightColumn_, 1);
  layout->addLayout(body, 1);

  list_ = CreatePanelList(this, QAbstractItemView::ExtendedSelection);
  app::SetControlId(*list_, kIdList);
  // Two guards: filling_ holds back the refresh while code changes the selection, and session_ is
  // null before Complete, when ShowSelectedPanel would dereference null pointers.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_ && session_) ShowSelectedPanel();
  });
  info_ = new QLabel(tr("Info"), this);
  app::SetControlId(*info_, kIdInfo);
  leftColumn_->addWidget(list_, 1);
  leftColumn_->addWidget(info_);
  CreateCommands(rightColumn_);
  auto* fadeLabel = new QLabel(tr("Transparency :"), this);
  transparency_ = new QSlider(Qt::Horizontal, this);
  app::SetControlId(*transparency_, kIdTransparency);
  transparency_->setRange(0, kMaxTransparency);
  transparency_->setValue(kInitialTransparency);
  transparency_->setTickPosition(QSlider::TicksBelow);
  transparency_->setTickInterval(kInitialTransparency);
  // Label and slider are created either way and merely hidden, so Transparency() is not null and
  // Complete can read from the slider whether the fade is in use.
  fadeLabel->setVisible(withFade);
  transparency_->setVisible(withFade);
  // The fade gets a row of its own under the commands: beside them it left the window wider than
  // a small screen, or the slider squeezed to nothing.
  auto* fade = new QHBoxLayout;
  fade->addWidget(fadeLabel);
  fade->addWidget(transparency_, 1);
  // Index 1 is the place right after the command row, which CreateCommands has already added as
  // item 0. Complete later appends the window below both.
  rightColumn_->insertLayout(1, fade);
  // Acts when the handle is let go and not during the drag, because each new level makes the
  // window draw its whole static layer again.
  connect(transparency_, &QSlider::sliderReleased, this, [this] {
    if (window_) window_->SetRasterLevel(transparency_->value());
  });

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(this);
  app::SetControlId(*status_, kIdStatus);
  status_->setWordWrap(true);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  auto* help = new QPushButton(tr("&Help"), this);
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  bottom->addWidget(status_, 1);
  for (QPushButton* b : {ok, cancel, help}) bottom->addWidget(b);
  layout->addLayout(bottom);
  connect(ok, &QPushButton::clicked, this, &CDialCurveEditorBase::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialCurveEditorBase::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });

  // With an available area of 1920 x 1080 at (0, 0) the dialog is placed at (10, 10) and measures
  // 1900 x 1060. Without a primary screen the size is left to the layout.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(area.x() + kScreenEdge, area.y() + kScreenEdge, area.width() - 2 * kScreenEdge,
                area.height() - 2 * kScreenEdge);
  }
}

// The controls made here are children of the dialog, and Qt deletes them with it. The project and
// the session are merely referred to.
CDialCurveEditorBase::~CDialCurveEditorBase() = default;

// Makes one tool button for each row of the table and files it in commands_ under its id.
// CreateMenu and OnUpdateUndoState look the buttons up there, so this has to run before them.
void CDialCurveEditorBase::CreateCommands(QVBoxLayout* column) {
  struct Command {
    int id;
    const char* label;
    int tip;
    std::function<void()> action;
  };
  // Returns the click handler for one factor. It reads window_ at the click and not now, since the
  // window is still null while the buttons are being made.
  auto zoom = [this](double factor) {
    return [this, factor] {
      if (window_) window_->ZoomBy(factor, viewer::ZoomAnchor::kCentre);
    };
  };
  // The window's commands are passed as callables on the window (a pointer-to-member capture read
  // outside its frame under the address sanitizer).
  auto finestra = [this](std::function<void(CurveEditorWnd&)> command) {
    return [this, command = std::move(command)] {
      if (window_) command(*window_);
    };
  };
  // kIdCancel is the undo command. It has nothing to do with the dialog's Cancel button, which
  // goes to reject().
  const Command commandRows[] = {
      {kIdCancel, "Undo (&Z)", platform::kStrTipUndo, [this] { CancelRedo(false); }},
      {kIdRedo, "Redo (&Y)", platform::kStrTipRedo, [this] { CancelRedo(true); }},
      {kIdAddPoint, "Add point (&A)", platform::kStrTipAddControlPoint,
       finestra([](CurveEditorWnd& w) { w.StartAddPoint(); })},
      {kIdDeletePoint, "Delete point (&D)", platform::kStrTipDeleteControlPoint,
       finestra([](CurveEditorWnd& w) { w.StartDeletePoint(); })},
      {kIdZoomFit, "Fit (&F)", platform::kStrTipZoomFit, finestra([](CurveEditorWnd& w) { w.ZoomFit(); })},
      {kIdZoomIn, "Zoom In (&E)", platform::kStrTipZoomIn, zoom(kZoomInStep)},
      {kIdZoomOut, "Zoom Out (&O)", platform::kStrTipZoomOut, zoom(kZoomOutStep)},
      {kIdMeasure, "Measure (&Q)", platform::kStrTipMeasure, finestra([](CurveEditorWnd& w) { w.StartMeasure(); })},
  };
  auto* row = new QHBoxLayout;
  for (const Command& c : commandRows) {
    auto* button = new QToolButton(this);
    app::SetControlId(*button, c.id);
    button->setText(tr(c.label));
    button->setToolTip(Testo(c.tip));
    connect(button, &QToolButton::clicked, this, c.action);
    row->addWidget(button);
    commands_[c.id] = button;
  }
  row->addStretch(1);
  column->addLayout(row);
}

// Menu items carry no action of their own: each one clicks the matching button. Shortcut, menu and
// button thus share one path, and a disabled button ignores the click.
void CDialCurveEditorBase::CreateMenu(const QString& addPointText) {
  auto* bar = new QMenuBar(this);
  auto action = [this](QMenu* menu, const QString& text, const char* keys, int command) {
    QAction* a = menu->addAction(text);
    a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    // at() throws for an id without a button, so a menu command needs its row in CreateCommands.
    QAbstractButton* button = commands_.at(command);
    connect(a, &QAction::triggered, button, &QAbstractButton::click);
    return a;
  };
  QMenu* edit = bar->addMenu(tr("Edit"));
  undoAction_ = action(edit, tr("Undo"), "Ctrl+Z", kIdCancel);
  redoAction_ = action(edit, tr("Redo"), "Ctrl+Y", kIdRedo);
  QMenu* points = bar->addMenu(tr("Control points"));
  action(points, addPointText, "Ctrl+A", kIdAddPoint);
  action(points, tr("Delete a control point"), "Ctrl+D", kIdDeletePoint);
  QMenu* zoom = bar->addMenu(tr("Zoom"));
  action(zoom, tr("Fit to screen"), "Ctrl+F", kIdZoomFit);
  action(zoom, tr("Zoom In"), "Ctrl+E", kIdZoomIn);
  action(zoom, tr("Zoom Out"), "Ctrl+O", kIdZoomOut);
  action(zoom, tr("Measure"), "Ctrl+Q", kIdMeasure);
  layout()->setMenuBar(bar);
}

// Has to be called from the subclass's constructor: the refresh at its end calls the pure virtual
// functions ShowPanel, RedrawBackground, InfoText and EnablePanelControls, which cannot be reached
// while the base class is still being built. The window and session are stored first because all
// the later steps use them.
void CDialCurveEditorBase::Complete(CurveEditorWnd* window, OutlineEditorLogic& session, QWidget* panelControls,
                                    const QString& addPointText) {
  window_ = window;
  session_ = &session;
  app::SetControlId(*window_, kIdWindow);
  rightColumn_->addWidget(window_, 1);
  leftColumn_->addWidget(panelControls);
  // Comes before the list is filled, as OnUpdateUndoState uses undoAction_ and redoAction_ without
  // a null test.
  CreateMenu(addPointText);
  window_->SetProject(&project_);
  window_->SetOrigin({project_.Punto1ImmagineMM.x, project_.Punto1ImmagineMM.y});
  // The dialog is not on screen yet, so isVisible() would answer false. isVisibleTo(this) tells
  // whether the slider will show along with the dialog.
  if (transparency_->isVisibleTo(this)) window_->SetRasterLevel(kInitialTransparency);
  // The signals are connected before the ResetState below, so that its prompt reaches the status
  // line and its undoStateChanged sets the buttons.
  connect(window_, &CurveEditorWnd::undoStateChanged, this, [this] { OnUpdateUndoState(); });
  connect(window_, &CurveEditorWnd::statusTextChanged, status_, &QLabel::setText);
  connect(window_, &CurveEditorWnd::panelCurveChanged, this, [this] { OnPanelsChanged(); });
  FillPanelList();
  // Asks for no repaint: the call loads the curves and sends out the first prompt and undo state.
  window_->ResetState(false, false, false);
}

// The global pointer is looked up on every call, so a reference from an earlier call should not be
// kept as the current unit.
const CUnitaMisura& CDialCurveEditorBase::Unit() const { return g_pUnitaMisura ? *g_pUnitaMisura : millimetres_; }

QAbstractButton* CDialCurveEditorBase::Command(int id) const {
  const auto it = commands_.find(id);
  return it == commands_.end() ? nullptr : it->second;
}

// Qt promises no order for selectedItems(), so the row numbers pass through PanelSelection,
// together with the project's panels, before use.
std::vector<int> CDialCurveEditorBase::Selection() const {
  std::vector<int> selected;
  for (const QTreeWidgetItem* item : list_->selectedItems()) selected.push_back(PanelOfRow(*item));
  return PanelSelection(std::move(selected), project_.Pannelli);
}

int CDialCurveEditorBase::SelectedPanel() const { return SinglePanel(Selection()); }

// Panel numbers serve as row numbers, and a number without a row is skipped. The former filling_
// is put back at the end: called from FillPanelList it is still true and the refresh is left to
// that caller, while a call from elsewhere refreshes here.
void CDialCurveEditorBase::SelectPanels(const std::vector<int>& panels) {
  // One refresh for the whole new selection, not one per item.
  const bool filling = filling_;
  filling_ = true;
  list_->clearSelection();
  for (int i : panels)
    if (QTreeWidgetItem* item = list_->topLevelItem(i)) {
      item->setSelected(true);
      // NoUpdate moves the current row without touching the selection. With panels 1 and 3, a
      // plain setCurrentItem on row 3 would deselect row 1 again.
      list_->setCurrentItem(item, kPanelNameColumn, QItemSelectionModel::NoUpdate);
    }
  filling_ = filling;
  if (!filling_ && session_) ShowSelectedPanel();
}

// Rebuilds the rows from the project while keeping the user's selection, which is read before the
// old rows are replaced.
void CDialCurveEditorBase::FillPanelList() {
  filling_ = true;
  std::vector<int> keep = Selection();
  FillPanelRows(*list_, PanelRows(project_.Pannelli, Unit()));
  keep = PanelSelection(std::move(keep), project_.Pannelli);
  // With nothing selected the first panel is taken. In a project without panels the list stays
  // empty, and so does the selection.
  if (keep.empty() && list_->topLevelItemCount() > 0) keep.push_back(0);
  SelectPanels(keep);
  if (!keep.empty()) list_->scrollToItem(list_->topLevelItem(keep.back()));
  filling_ = false;
  // Runs even if the same rows are selected as before, because the panels' data may have changed
  // beneath them.
  ShowSelectedPanel();
}

// Brings everything that depends on the selection up to date. With panel 2 alone selected the
// window edits panel 2; with 2 and 3 selected there is no single panel, so the window shows no
// edit curves while the background still marks both.
void CDialCurveEditorBase::ShowSelectedPanel() {
  const std::vector<int> selected = Selection();
  const int single = SinglePanel(selected);
  ShowPanel(single);
  RedrawBackground(selected);
  // Must come before LoadPanelCurves, which finds its panel through this number.
  window_->SetSelectedPanel(single);
  window_->LoadPanelCurves();
  window_->Redraw();
  OnUpdateUndoState();
  info_->setText(QString::fromStdString(InfoText(selected)));
}

// Sets button and menu item alike, since disabling a button does not grey the action that clicks
// it. It runs after each selection refresh and on the window's undoStateChanged.
void CDialCurveEditorBase::OnUpdateUndoState() {
  const bool undo = session_->UndoStack().PuoAnnullare();
  const bool redo = session_->UndoStack().PuoRipristinare();
  commands_.at(kIdCancel)->setEnabled(undo);
  commands_.at(kIdRedo)->setEnabled(redo);
  undoAction_->setEnabled(undo);
  redoAction_->setEnabled(redo);
  EnablePanelControls(SelectedPanel() >= 0);
}

void CDialCurveEditorBase::AfterEdit() {
  RedrawBackground(Selection());
  window_->Redraw();
  FillPanelList();
}

// The session goes first, so that the redraw and the list show the panels as it leaves them and
// the undo buttons already count the new snapshot.
void CDialCurveEditorBase::OnPanelsChanged() {
  session_->PanelsChanged();
  AfterEdit();
}

// Does nothing when there is no step to take. It ends in AfterEdit and not in OnPanelsChanged,
// because stepping through the history must not store a snapshot of its own.
void CDialCurveEditorBase::CancelRedo(bool redo) {
  if (redo ? !session_->UndoStack().PuoRipristinare() : !session_->UndoStack().PuoAnnullare()) return;
  if (redo)
    session_->Redo();
  else
    session_->Undo();
  AfterEdit();
}

// When the session's Ok() answers false the dialog stays open with its edits intact.
void CDialCurveEditorBase::accept() {
  if (session_ && !session_->Ok()) return;
  CContextDialog::accept();
}

// QDialog turns a close from the title bar into reject() too, so that way out passes through the
// session's Cancel() as well.
void CDialCurveEditorBase::reject() {
  if (session_ && !session_->Cancel()) return;
  CContextDialog::reject();
}

void CDialCurveEditorBase::keyPressEvent(QKeyEvent* event) {
  // Esc never closes the dialog: it drops the window's running command (an unfinished drag too).
  if (event->key() == Qt::Key_Escape) {
    // The window handles Esc itself when it has the focus. This covers the key pressed in the list
    // or another control, where QDialog would otherwise call reject().
    if (window_) window_->AbortCommand();
    event->accept();
    return;
  }
  CContextDialog::keyPressEvent(event);
}

void CDialCurveEditorBase::paintEvent(QPaintEvent* event) {
  CContextDialog::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), kUpperBand), QColor(0, 255, 0));
}

}  // namespace wingui
