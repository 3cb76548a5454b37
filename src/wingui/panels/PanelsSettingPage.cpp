// The panels setting page's window (see PanelsSettingPage.h): its three columns of controls (the
// panel, the global settings, the preview) and their wiring. The handlers are in
// PanelsSettingPageActions.cpp.
#include "wingui/panels/PanelsSettingPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace wingui {

namespace {
// The picture's fade under the plan: 0 its own colours .. 255 white, half way at first.
constexpr int kMaxTransparency = 255;
// Serves as the slider's start, the viewer's first level and the tick spacing. On the range 0 to
// 255 that spacing puts ticks at 0 and 128.
constexpr int kInitialTransparency = 128;
constexpr int kListColumnWidth = 50;
// The panel box's grid: labels, edits, units, the interpolated choices and the free room.
constexpr int kPanelFrameColumns = 5;
// An airfoil's name has room for this many lines of text.
constexpr int kAirfoilNameRows = 2;

// An item's place in the list is its index, and other code relies on it: PanelLogic::Status
// compares the thickness type with 1, so new entries must not shift the old ones.
QComboBox* Combo(QWidget* host, const QStringList& items) {
  auto* combo = new QComboBox(host);
  combo->addItems(items);
  return combo;
}

// Callers pass the wing constant of the choice as the button's id, which ties the button to the
// value it stands for without a separate table.
QRadioButton* Radio(QWidget* host, QButtonGroup* group, const QString& text, int id) {
  auto* radio = new QRadioButton(text, host);
  group->addButton(radio, id);
  return radio;
}
}  // namespace

// Builds the page from left to right: the panel list with its buttons, the settings of the
// selected panel, then the global settings above the preview. The column functions store the
// widgets in members, so ConnectSignals must come last, when they all exist.
CProgettoPagePanelsSetting::CProgettoPagePanelsSetting(QWidget* parent, PanelPageServices services)
    : CProgettoPageBase(wing::kPanelsPage, parent), services_(std::move(services)) {
  section_ = std::make_unique<CDisegno>();
  section_->Initialize("", nullptr);
  auto* layout = new QHBoxLayout(Content());
  auto* left = new QWidget(Content());
  auto* column = new QVBoxLayout(left);
  column->addWidget(new QLabel(tr("List of Panels :"), left));
  list_ = new QTreeWidget(left);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QStringLiteral("#")});
  list_->setColumnWidth(0, kListColumnWidth);
  // The stretch of 1 gives the list the spare height, while the buttons below keep their own.
  column->addWidget(list_, 1);
  apply_ = new QPushButton(tr("Apply panel settings ->"), left);
  undo_ = new QPushButton(tr("&Undo"), left);
  redo_ = new QPushButton(tr("&Redo"), left);
  column->addWidget(apply_);
  auto* undoRow = new QHBoxLayout;
  undoRow->addWidget(undo_);
  undoRow->addWidget(redo_);
  column->addLayout(undoRow);
  // The list and the panel's settings keep the width their controls need.
  left->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // Taken only after the whole column is filled, since the size hint comes from the layout's
  // contents. A control added below this line would not be counted in the limit.
  left->setMaximumWidth(left->minimumSizeHint().width());
  layout->addWidget(left);
  QWidget* panel = CreatePanelColumn(Content());
  panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  layout->addWidget(panel);
  // The global settings over the preview, which takes the rest of the page: a wing plan shown large
  // enough to read its panel names.
  auto* right = new QWidget(Content());
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(CreateGlobalColumn(right));
  rightColumn->addWidget(CreatePreviewColumn(right), 1);
  // This is the only column with a stretch, so extra page width goes to the preview side.
  layout->addWidget(right, 1);
  ConnectSignals();
}

// Defined here because destroying section_ needs the complete CDisegno type, which this source
// file includes.
CProgettoPagePanelsSetting::~CProgettoPagePanelsSetting() = default;

// The airfoil's name takes a line of its own over the whole width of the box, two text lines
// high, with its buttons below: a long name wraps there and a new name moves no other control.
int CProgettoPagePanelsSetting::CreateAirfoilRow(QWidget* host, QGridLayout* grid, int row, PanelEnd end) {
  // Both ends share this code, and the reference picks which set of members is filled.
  EndRow& r = end == PanelEnd::Root ? root_ : tip_;
  const bool root = end == PanelEnd::Root;
  grid->addWidget(new QLabel(root ? tr("Root Airfoil:") : tr("Tip Airfoil:"), host), row, 0, Qt::AlignTop);
  r.name = new QLabel(host);
  r.name->setWordWrap(true);
  r.name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Ignored makes the layout disregard the width of the text, so a long airfoil name wraps instead
  // of widening the box.
  r.name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
  // Reserves two lines even for a short name. With a line spacing of 16 pixels, for example, the
  // label is at least 32 high.
  r.name->setMinimumHeight(kAirfoilNameRows * r.name->fontMetrics().lineSpacing());
  // The name starts in column 1 and spans the remaining four of the five columns.
  grid->addWidget(r.name, row, 1, 1, kPanelFrameColumns - 1);
  r.select = new QPushButton(tr("<- Select"), host);
  r.interpolated = new QPushButton(tr("<- Interp."), host);
  r.modify = new QPushButton(tr("<- Modify"), host);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {r.select, r.interpolated, r.modify}) buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addLayout(buttons, row + 1, 1, 1, kPanelFrameColumns - 1);
  // The name takes one row and the buttons the next, so the caller continues two rows down: the
  // root starts at 0, the tip at 2 and the rest of the box at 4.
  return row + 2;
}

// A running row number places everything, and row++ stands in the last widget added to each line.
// The thickness title lands on row 4, its two edits on 5 and 6, the dihedral title on 9, the
// washout title on 13 and the washout transition on 16. A new line must advance row exactly once,
// or controls overlap.
QWidget* CProgettoPagePanelsSetting::CreatePanelColumn(QWidget* host) {
  auto* box = new QGroupBox(tr("Panel settings"), host);
  auto* grid = new QGridLayout(box);
  int row = CreateAirfoilRow(box, grid, 0, PanelEnd::Root);
  row = CreateAirfoilRow(box, grid, row, PanelEnd::Tip);
  // Falls back to mm when no unit object exists. The text is read once here and copied into the
  // labels, so they do not follow a later change of unit by themselves.
  const QString unit = QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : "mm");
  grid->addWidget(new QLabel(tr("Trailing Edge thickness :"), box), row++, 0);
  // Adds the thickness edits to the same EndRow structures that CreateAirfoilRow began to fill.
  for (PanelEnd end : {PanelEnd::Root, PanelEnd::Tip}) {
    EndRow& r = end == PanelEnd::Root ? root_ : tip_;
    r.te = new CEditLengthPos(box);
    grid->addWidget(new QLabel(end == PanelEnd::Root ? tr("Root =") : tr("Tip ="), box), row, 0);
    grid->addWidget(r.te, row, 1);
    grid->addWidget(new QLabel(unit, box), row++, 2);
  }
  grid->addWidget(new QLabel(tr("Panel thickness transition:"), box), row, 0);
  thicknessTransition_ =
      Combo(box, {tr("Planform Thickness Distribution"), tr("Chord Length Progression"), tr("Linear Progression ")});
  grid->addWidget(thicknessTransition_, row++, 1, 1, kPanelFrameColumns - 1);
  grid->addWidget(new QLabel(tr("Mold: max triangle length:"), box), row, 0);
  maxTriangle_ = new CEditLengthPos(box);
  grid->addWidget(maxTriangle_, row, 1);
  grid->addWidget(new QLabel(unit, box), row++, 2);

  grid->addWidget(new QLabel(tr("Dihedral defined by:"), box), row++, 0);
  // One exclusive group holds all the dihedral choices, so checking the angle unchecks the
  // elevation.
  dihedralType_ = new QButtonGroup(box);
  grid->addWidget(Radio(box, dihedralType_, tr("an Angle ="), wing::kDihedralFromAngle), row, 0);
  dihedralAngle_ = new CEditNumber(box);
  grid->addWidget(dihedralAngle_, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("\u00b0"), box), row++, 2);
  grid->addWidget(Radio(box, dihedralType_, tr("a Tip elevation ="), wing::kDihedralFromElevation), row, 0);
  elevation_ = new CEditLength(box);
  grid->addWidget(elevation_, row, 1);
  grid->addWidget(new QLabel(unit, box), row++, 2);
  QRadioButton* interpolated = Radio(box, dihedralType_, tr("Interpolated"), wing::kDihedralUndefined);
  interpolated->hide();  // not offered: a dihedral is always given
  grid->addWidget(interpolated, row++, 0);

  grid->addWidget(new QLabel(tr("Washout:"), box), row++, 0);
  for (PanelEnd end : {PanelEnd::Root, PanelEnd::Tip}) {
    EndRow& r = end == PanelEnd::Root ? root_ : tip_;
    const bool root = end == PanelEnd::Root;
    // Each end has a group of its own. With a single group for both, giving the root a washout
    // would uncheck the choice made for the tip.
    r.washoutType = new QButtonGroup(box);
    grid->addWidget(Radio(box, r.washoutType, root ? tr("Root =") : tr("Tip ="), wing::kWashoutGiven), row, 0);
    r.washout = new CEditNumber(box);
    grid->addWidget(r.washout, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("\u00b0"), box), row, 2);
    // Shares the row of the given-value button, in column 3, and only this last widget moves on to
    // the next row.
    grid->addWidget(
        Radio(box, r.washoutType, root ? tr("Root Interpolated") : tr("Tip Interpolated"), wing::kWashoutInherited),
        row++, 3);
  }
  grid->addWidget(new QLabel(tr("Transition :"), box), row, 0);
  washoutTransition_ = Combo(box, {tr("Angular"), tr("Geometric (straight TE)")});
  grid->addWidget(washoutTransition_, row++, 1, 1, kPanelFrameColumns - 1);
  // The empty row after the last control takes the spare height, which keeps the controls together
  // at the top. The last column does the same for spare width.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(kPanelFrameColumns - 1, 1);
  return box;
}

// The two combos made here are applied as soon as the user picks an entry, whereas the washout
// percentage and the triangle count have no signal of their own and wait for the button or the
// next combo choice.
QWidget* CProgettoPagePanelsSetting::CreateGlobalColumn(QWidget* host) {
  auto* box = new QGroupBox(tr("Global settings"), host);
  auto* column = new QVBoxLayout(box);
  column->addWidget(new QLabel(tr("Ribs interpolation type:"), box));
  interpolation_ = Combo(box, {tr("Straight Lofting"), tr("Match Lobes")});
  column->addWidget(interpolation_);
  column->addWidget(new QLabel(tr("Trailing edge thickness:"), box));
  // The order counts here: index 1, the per-panel choice, is what enables the thickness edits in
  // the panel box.
  teType_ = Combo(box, {tr("as defined by the airfoil"), tr("define it for each Panel")});
  column->addWidget(teType_);
  auto* washoutRow = new QHBoxLayout;
  washoutPercent_ = new CEditNumberPos(box);
  washoutRow->addWidget(new QLabel(tr("Washout around the "), box));
  washoutRow->addWidget(washoutPercent_);
  washoutRow->addWidget(new QLabel(tr("% of the chord"), box));
  column->addLayout(washoutRow);
  column->addWidget(new QLabel(tr("Mold: num. Triangles along the Chord: "), box));
  numPoints_ = new CEditIntegerPos(box);
  column->addWidget(numPoints_);
  applyGlobal_ = new QPushButton(tr("Apply global settings"), box);
  column->addWidget(applyGlobal_);
  preview3d_ = new QPushButton(tr("3D Preview"), box);
  dihedralEditor_ = new QPushButton(tr("Go to advanced Wing Dihedral editing"), box);
  column->addWidget(preview3d_);
  column->addWidget(dihedralEditor_);
  return box;
}

QWidget* CProgettoPagePanelsSetting::CreatePreviewColumn(QWidget* host) {
  auto* area = new QWidget(host);
  auto* column = new QVBoxLayout(area);
  // The choice, filled later, keeps the width of its longest entry; the switch goes below it so
  // the column stays narrow enough for the page to fit a small screen.
  previewChoice_ = new QComboBox(area);
  // By default a combo fits its width to the contents only when first shown, which would be too
  // early for a list that is filled later.
  previewChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  washoutInPreview_ = new QCheckBox(tr("Apply Washout to Ribs in Preview"), area);
  column->addWidget(previewChoice_, 0, Qt::AlignLeft);
  column->addWidget(washoutInPreview_);
  auto* fade = new QHBoxLayout;
  transparencyLabel_ = new QLabel(tr("Transp. :"), area);
  transparency_ = new QSlider(Qt::Horizontal, area);
  transparency_->setRange(0, kMaxTransparency);
  transparency_->setValue(kInitialTransparency);
  transparency_->setTickPosition(QSlider::TicksBelow);
  transparency_->setTickInterval(kInitialTransparency);
  fade->addWidget(transparencyLabel_);
  fade->addWidget(transparency_, 1);
  column->addLayout(fade);
  viewer_ = new CChildCadViewer(area);
  viewer_->showCoordinates_ = true;
  // The viewer gets the starting level directly, because setting the slider's value does not emit
  // sliderReleased and the signal is not connected yet.
  viewer_->SetRasterLevel(kInitialTransparency);
  column->addWidget(viewer_, 1);
  return area;
}

// Passing this as the context object of each connection makes Qt drop it when the page is
// destroyed, so no lambda runs on a deleted page.
void CProgettoPagePanelsSetting::ConnectSignals() {
  // Unlike clicked and activated, this signal also comes when code changes the selection, so
  // refilling the list can reach ChangedSelection too.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ChangedSelection(); });
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyPressed(); });
  connect(applyGlobal_, &QPushButton::clicked, this, [this] { ApplyGlobalPressed(); });
  // Only the user's choice applies at once, not the page filling the combos.
  connect(interpolation_, &QComboBox::activated, this, [this] { ApplyGlobalPressed(); });
  connect(teType_, &QComboBox::activated, this, [this] { ApplyGlobalPressed(); });
  // One handler serves both buttons: false means undo and true means redo.
  connect(undo_, &QPushButton::clicked, this, [this] { UndoRedoPressed(false); });
  connect(redo_, &QPushButton::clicked, this, [this] { UndoRedoPressed(true); });
  for (PanelEnd end : {PanelEnd::Root, PanelEnd::Tip}) {
    const EndRow& r = Riga(end);
    // The lambdas capture end by value. The reference r lasts only for this pass of the loop and
    // must not be captured by reference.
    connect(r.select, &QPushButton::clicked, this, [this, end] { SelectPressed(end); });
    connect(r.modify, &QPushButton::clicked, this, [this, end] { EditPressed(end); });
    connect(r.interpolated, &QPushButton::clicked, this, [this, end] {
      // The page can exist without its logic object, and a click then does nothing.
      if (!logic_) return;
      logic_->MakeInterpolated(end);
      ShowNames();
      // Runs after the name is cleared, so that the enabled states are worked out from the
      // airfoil's new state. The panel itself is unchanged until Apply.
      AggiornaControlli();
    });
    // idClicked comes only from the user's click, so checking a button from code does not run the
    // update.
    connect(r.washoutType, &QButtonGroup::idClicked, this, [this] { AggiornaControlli(); });
  }
  connect(dihedralType_, &QButtonGroup::idClicked, this, [this] { AggiornaControlli(); });
  connect(preview3d_, &QPushButton::clicked, this, [this] { Preview3DPressed(); });
  connect(dihedralEditor_, &QPushButton::clicked, this, [this] { DihedralEditorPressed(); });
  connect(washoutInPreview_, &QCheckBox::clicked, this, [this] { AggiornaAnteprima(false); });
  connect(previewChoice_, &QComboBox::activated, this, [this] { AggiornaAnteprima(true); });
  // Acts on release, so the picture gets the new level once at the end of a drag and not at each
  // step on the way.
  connect(transparency_, &QSlider::sliderReleased, this, [this] { viewer_->SetRasterLevel(transparency_->value()); });
}

}  // namespace wingui
