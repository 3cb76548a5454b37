// The linetype setting dialog: its controls, the dash and placement lists with their guarded
// edits, the previews, and OK's checks with their messages.
#include "docwindows/dialogs/LinetypeSettingDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annotation/render/CadDC.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/symbols/SymbolThumbnail.h"
#include "annotation/styles/symbols/Symbols.h"
#include "app/controls/EditControls.h"
#include "docwindows/dialogs/SymbolDialogs.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "render/QtCanvas.h"

namespace docwindows::dialogs {

// Lets the user edit one linetype through a working copy, and writes the caller's linetype only
// once OK's checks pass. The constructor builds the controls, fills them from the copy and
// connects the signals last. A dash or placement edit is stored in the copy, then the matching
// list is rebuilt from it, and reselecting a row loads the edit fields again. Two guard flags keep
// that round trip from looping. The preview is painted from the copy and the thumbnail from the
// symbol name label, both from inside the event filter.
constexpr double kPreviewGrowPercent = 5.0;
// For the 40-pixel thumbnail; the 16-pixel list icons pass 2 to the same drawing call.
constexpr int kThumbnailMargin = 4;

// Fixed four decimals for the list cells, so 2.5 shows as 2.5000; the selection handlers load the
// edits with the same precision.
QString Four(double value) { return QString::fromStdString(platform::FormatFixed(value, 4)); }

// Hands back the same pointer with its own type, so a control can be created, numbered and stored
// in its member in one expression.
template <typename Widget>
Widget* Tag(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

QString Text(int id) { return QString::fromStdString(platform::LoadString(id)); }

}  // namespace docwindows::dialogs

using namespace docwindows::dialogs;

// The controls must exist before anything else here, as the fill methods use them unchecked. The
// signals are connected at the end, so filling the lists at opening runs none of the handlers.
CDialImpostaTipoLinea::CDialImpostaTipoLinea(CTipoLinea& linetype, bool isNew, QWidget* parent)
    : CContextDialog(kTemplateLinetypeSetting, parent),
      linetype_(linetype),
      editor_(linetype, isNew),
      nameAtOpening_(linetype.name) {
  setWindowTitle(QStringLiteral("Linetype setting"));
  BuildControls();
  const CTipoLinea& w = editor_.Working();
  name_->setText(QString::fromStdString(w.name));
  description_->setText(QString::fromStdString(w.description));
  scale_->SetValue(w.scale, 2);
  lineweight_->SetValue(w.lineweight, 2);
  adjust_->setChecked(w.adjustPatternLength != 0);
  // Must be set before FillDashList: that ends in UpdateDashControls, which writes this box's
  // state back into the working copy and would otherwise clear the linetype's solid flag.
  solid_->setChecked(w.solid != 0);
  penDown_->setChecked(true);
  // With no placement to start from, the fields get usable values for a first Add: scale 1,
  // spacing 10, no offset, no rotation, aligned to the curve.
  if (w.symbols.empty()) {
    angle_->SetValue(0, 4);
    offset_->SetValue(0, 2);
    delta_->SetValue(10.0, 2);
    symbolScale_->SetValue(1.0, 2);
    align_->setChecked(true);
  }
  FillDashList(false);
  FillPlacementList(false);
  ShowPatternLength();
  UpdatePlacementButtons();
  ConnectControls();
}

// A disabled edit still returns its text, so accept reads a locked name just as it reads a free
// one.
void CDialImpostaTipoLinea::LockName(bool locked) { name_->setEnabled(!locked); }

// Creates and lays out the controls without connecting any of them. The numbers given through Tag
// are what Button later searches by, so a push button left untagged could not be connected.
void CDialImpostaTipoLinea::BuildControls() {
  auto* layout = new QGridLayout(this);
  auto* top = new QGridLayout;
  name_ = Tag(new QLineEdit(this), kIdLinetypeName);
  // The limit also cuts text set by the program, and it counts QString characters, not the bytes
  // of the std::string made from them.
  name_->setMaxLength(kMaxLinetypeNameChars);
  description_ = Tag(new QLineEdit(this), kIdLinetypeDescription);
  description_->setMaxLength(kMaxLinetypeDescriptionChars);
  scale_ = Tag(new CEditNumberPos(this), kIdLinetypeScale);
  lineweight_ = Tag(new CEditNumberPos(this), kIdLinetypeLineweight);
  adjust_ = Tag(new QCheckBox(QStringLiteral("Adjust pattern length"), this), kIdLinetypeAdjust);
  solid_ = Tag(new QCheckBox(QStringLiteral("Solid line"), this), kIdLinetypeSolid);
  top->addWidget(new QLabel(QStringLiteral("Lynetype name :"), this), 0, 0);
  top->addWidget(name_, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("Description :"), this), 1, 0);
  top->addWidget(description_, 1, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("Scale factor :"), this), 2, 0);
  top->addWidget(scale_, 2, 1);
  top->addWidget(adjust_, 2, 2, 1, 2);
  top->addWidget(new QLabel(QStringLiteral("Lineweight ByLineType :"), this), 3, 0);
  top->addWidget(lineweight_, 3, 1);
  top->addWidget(solid_, 3, 2, 1, 2);
  layout->addLayout(top, 0, 0, 1, 2);

  auto* dashBox = new QGroupBox(this);
  auto* dashLayout = new QGridLayout(dashBox);
  dashes_ = Tag(new QTreeWidget(dashBox), kIdDashList);
  dashes_->setRootIsDecorated(false);
  // The three headings must keep the order in which FillDashList writes its cells: pen, X, Y.
  dashes_->setHeaderLabels(
      {Text(platform::kStrDashColumnPen), Text(platform::kStrDashColumnX), Text(platform::kStrDashColumnY)});
  penDown_ = Tag(new QCheckBox(Text(platform::kStrPenDown), dashBox), kIdDashPenDown);
  x_ = Tag(new CEditNumberPos(dashBox), kIdDashX);
  y_ = Tag(new CEditNumber(dashBox), kIdDashY);
  dashLayout->addWidget(dashes_, 0, 0, 1, 4);
  dashLayout->addWidget(penDown_, 1, 0);
  dashLayout->addWidget(new QLabel(QStringLiteral("X :"), dashBox), 1, 1);
  dashLayout->addWidget(x_, 1, 2);
  dashLayout->addWidget(new QLabel(QStringLiteral("Y :"), dashBox), 2, 1);
  dashLayout->addWidget(y_, 2, 2);
  dashLayout->addWidget(Tag(new QPushButton(QStringLiteral("Add"), dashBox), kIdDashAdd), 1, 3);
  dashLayout->addWidget(Tag(new QPushButton(QStringLiteral("Remove"), dashBox), kIdDashRemove), 2, 3);
  layout->addWidget(dashBox, 1, 0);

  layout->addWidget(BuildPlacementBox(), 1, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Preview :"), this));
  preview_ = Tag(new QFrame(this), kIdLinetypePreview);
  preview_->setMinimumSize(300, 90);
  // The frame has no painting code of its own for the linetype; eventFilter catches its paint
  // event and calls PaintPreview.
  preview_->installEventFilter(this);
  bottom->addWidget(preview_, 1);
  patternLength_ = Tag(new QLabel(this), kIdPatternLength);
  bottom->addWidget(patternLength_);
  layout->addLayout(bottom, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = Tag(new QPushButton(QStringLiteral("&OK"), this), 1);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(Tag(new QPushButton(QStringLiteral("&Cancel"), this), 2));
  buttons->addWidget(Tag(new QPushButton(QStringLiteral("&Help"), this), 9));
  layout->addLayout(buttons, 3, 0, 1, 2);
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press Add or
  // Remove when one has the focus. The search also reaches into the group boxes, and so has to
  // come after the last button is created.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(b == ok);
}

// Returns the box for the caller to place in the main grid. The dialog is its parent and deletes
// it.
QWidget* CDialImpostaTipoLinea::BuildPlacementBox() {
  auto* symbolBox = new QGroupBox(QStringLiteral("Symbol patterns list :"), this);
  auto* symbolLayout = new QGridLayout(symbolBox);
  placements_ = Tag(new QTreeWidget(symbolBox), kIdPlacementList);
  placements_->setRootIsDecorated(false);
  QStringList columns;
  // Relies on six consecutive string ids, one for each of the columns 0 to 5 that
  // FillPlacementList writes.
  for (int id = platform::kStrSymbolColumnSymbol; id <= platform::kStrSymbolColumnSymbol + 5; ++id) columns << Text(id);
  placements_->setHeaderLabels(columns);
  // Matches the 16 by 16 picture that FillPlacementList draws for each row.
  placements_->setIconSize(QSize(16, 16));
  thumbnail_ = Tag(new QFrame(symbolBox), kIdPlacementThumbnail);
  thumbnail_->setFixedSize(40, 40);
  thumbnail_->installEventFilter(this);
  symbolName_ = Tag(new QLabel(symbolBox), kIdPlacementName);
  symbolScale_ = Tag(new CEditNumberPos(symbolBox), kIdPlacementScale);
  delta_ = Tag(new CEditNumberPos(symbolBox), kIdPlacementDelta);
  offset_ = Tag(new CEditNumberPos(symbolBox), kIdPlacementOffset);
  angle_ = Tag(new CEditNumber(symbolBox), kIdPlacementAngle);
  align_ = Tag(new QCheckBox(QStringLiteral("Align symbol to curve tangent"), symbolBox), kIdPlacementAlign);
  symbolLayout->addWidget(placements_, 0, 0, 1, 4);
  symbolLayout->addWidget(Tag(new QPushButton(QStringLiteral("Select ->"), symbolBox), kIdPlacementSelect), 1, 0);
  symbolLayout->addWidget(thumbnail_, 1, 1);
  symbolLayout->addWidget(symbolName_, 1, 2, 1, 2);
  const std::pair<const char*, QWidget*> edits[] = {
      {"Symbol scale:", symbolScale_}, {"Delta :", delta_}, {"Offset :", offset_}, {"Angle :", angle_}};
  // Rows 0 and 1 hold the list and the chosen symbol. The four edits take rows 2 to 5, which
  // leaves row at 6 for the align box below.
  int row = 2;
  for (const auto& [label, edit] : edits) {
    symbolLayout->addWidget(new QLabel(QString::fromUtf8(label), symbolBox), row, 0);
    symbolLayout->addWidget(edit, row++, 1);
  }
  symbolLayout->addWidget(align_, row, 0, 1, 2);
  symbolLayout->addWidget(Tag(new QPushButton(QStringLiteral("Add"), symbolBox), kIdPlacementAdd), 2, 3);
  symbolLayout->addWidget(Tag(new QPushButton(QStringLiteral("Remove"), symbolBox), kIdPlacementRemove), 3, 3);
  return symbolBox;
}

// The edits use textEdited and the check boxes clicked because setText and setChecked do not emit
// these. Values loaded by the selection handlers are thus not mistaken for user input.
void CDialImpostaTipoLinea::ConnectControls() {
  connect(Button(kIdDashAdd), &QPushButton::clicked, this, [this] {
    editor_.AddDash(x_->GetValue(), y_->GetValue(), penDown_->isChecked());
    // The list is rebuilt from the working copy and not patched, so it cannot drift from it; false
    // moves the selection to the last row.
    FillDashList(false);
    ShowPatternLength();
  });
  connect(Button(kIdDashRemove), &QPushButton::clicked, this, [this] {
    // The editor decides: SelectedRow gives -1 without a single selected row, and a false result
    // leaves list and length as they are.
    if (!editor_.RemoveDash(SelectedRow(*dashes_))) return;
    FillDashList(false);
    ShowPatternLength();
  });
  connect(dashes_, &QTreeWidget::itemSelectionChanged, this, &CDialImpostaTipoLinea::DashSelected);
  connect(x_, &QLineEdit::textEdited, this, &CDialImpostaTipoLinea::DashEdited);
  connect(y_, &QLineEdit::textEdited, this, &CDialImpostaTipoLinea::DashEdited);
  connect(penDown_, &QCheckBox::clicked, this, &CDialImpostaTipoLinea::DashEdited);
  connect(adjust_, &QCheckBox::clicked, this, &CDialImpostaTipoLinea::DashEdited);
  connect(solid_, &QCheckBox::clicked, this, [this] {
    // The flag is stored before DashEdited, which rebuilds the dash list, recomputes the pattern
    // length and asks for a repaint.
    editor_.Working().solid = solid_->isChecked() ? 1 : 0;
    UpdateDashControls();
    DashEdited();
  });
  // Waits for the end of the edit, because the handler rewrites the field. The value is read back
  // from the working copy, so the field shows what the editor stored and not what was typed.
  connect(scale_, &QLineEdit::editingFinished, this, [this] {
    editor_.SetScale(scale_->GetValue());
    scale_->SetValue(editor_.Working().scale, 2);
    update();
  });
  connect(placements_, &QTreeWidget::itemSelectionChanged, this, &CDialImpostaTipoLinea::PlacementSelected);
  // The casts give the list one element type, since angle_ is a CEditNumber and the others are
  // CEditNumberPos.
  for (QLineEdit* edit : {static_cast<QLineEdit*>(symbolScale_), static_cast<QLineEdit*>(delta_),
                          static_cast<QLineEdit*>(offset_), static_cast<QLineEdit*>(angle_)}) {
    connect(edit, &QLineEdit::textEdited, this, &CDialImpostaTipoLinea::PlacementEdited);
  }
  connect(align_, &QCheckBox::clicked, this, &CDialImpostaTipoLinea::PlacementEdited);
  connect(Button(kIdPlacementAdd), &QPushButton::clicked, this, [this] {
    editor_.AddPlacement(symbolName_->text().toStdString(), PlacementControls());
    FillPlacementList(false);
    ShowPatternLength();
    // The placements have just changed, so the editor is asked again whether the selected dash may
    // be removed; FillPlacementList refreshes only the placement buttons.
    UpdateDashControls();
  });
  connect(Button(kIdPlacementRemove), &QPushButton::clicked, this, [this] {
    if (!editor_.RemovePlacement(SelectedRow(*placements_))) return;
    FillPlacementList(false);
    ShowPatternLength();
    UpdateDashControls();
  });
  // Changes just the name label and, through it, the thumbnail. No placement is touched: the name
  // is used by the next Add, and selecting a row replaces it with that row's symbol name.
  connect(Button(kIdPlacementSelect), &QPushButton::clicked, this, [this] {
    CDialSelezionaSimbolo choose(this);
    if (choose.exec() != QDialog::Accepted) return;
    symbolName_->setText(QString::fromStdString(choose.nameText_));
    UpdatePlacementButtons();
    update();
  });
  connect(Button(1), &QPushButton::clicked, this, &CDialImpostaTipoLinea::accept);
  connect(Button(2), &QPushButton::clicked, this, &CDialImpostaTipoLinea::reject);
  connect(Button(9), &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Searches the whole child tree and returns null for an unknown id. The callers in this class use
// the result unchecked, so they may pass only ids that were tagged on a push button.
QPushButton* CDialImpostaTipoLinea::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) return b;
  }
  return nullptr;
}

// Gives -1 both for no selection and for more than one row. The index also addresses the working
// copy's vectors, because the lists are filled in vector order and not sorted.
int CDialImpostaTipoLinea::SelectedRow(const QTreeWidget& list) const {
  const QList<QTreeWidgetItem*> rows = list.selectedItems();
  return rows.size() == 1 ? list.indexOfTopLevelItem(rows.front()) : -1;
}

// The remembered row when asked and there was one, else the last row.
void CDialImpostaTipoLinea::FillDashList(bool keepSelection) {
  // Read before clear(), which drops the selection.
  const int remembered = SelectedRow(*dashes_);
  // Keeps DashSelected from reacting while the old rows are torn down.
  dashGuard_ = true;
  dashes_->clear();
  for (const annotation::LinetypeDash& dash : editor_.Working().dashes) {
    auto* row = new QTreeWidgetItem(dashes_);
    row->setText(0, Text(dash.penDown ? platform::kStrPenDown : platform::kStrPenUp));
    row->setText(1, Four(dash.x));
    row->setText(2, Four(dash.y));
    row->setTextAlignment(1, Qt::AlignRight);
    row->setTextAlignment(2, Qt::AlignRight);
    row->setData(0, Qt::UserRole, int(dash.penDown));
  }
  // Lowered before a row is selected, so that this selection does reach DashSelected and loads the
  // edits from the row.
  dashGuard_ = false;
  const int count = dashes_->topLevelItemCount();
  if (count > 0) {
    const int row = keepSelection && remembered >= 0 && remembered < count ? remembered : count - 1;
    dashes_->setCurrentItem(dashes_->topLevelItem(row));
    dashes_->topLevelItem(row)->setSelected(true);
  }
  // Needed for an empty list as well: no row gets selected then, so no signal would bring the
  // Remove button up to date.
  UpdateDashControls();
}

// Works as FillDashList does, with its own guard, and adds a small picture of the symbol to each
// row.
void CDialImpostaTipoLinea::FillPlacementList(bool keepSelection) {
  const int remembered = SelectedRow(*placements_);
  placementGuard_ = true;
  placements_->clear();
  for (const CSagomaTipoLinea& p : editor_.Working().symbols) {
    auto* row = new QTreeWidgetItem(placements_);
    QImage picture(16, 16, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background has to be painted first.
    picture.fill(Qt::white);
    {
      // The inner block destroys the canvas before the picture is turned into a pixmap, so drawing
      // has ended by then.
      render::QtCanvas canvas(&picture);
      annotation::DrawSymbolThumbnail(p.symbol, canvas, 16, 16, 2);
    }
    row->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    row->setText(0, QString::fromStdString(p.symbol.GetName()));
    // The row joined the list when it was constructed, so the count less one is its own index: for
    // the third placement the count is 3 and the index 2.
    const annotation::PlacementValues v = editor_.PlacementOf(placements_->topLevelItemCount() - 1);
    row->setText(1, Four(v.scale));
    row->setText(2, Four(v.spacing));
    row->setText(3, Four(v.offset));
    row->setText(4, Four(v.angleDegrees));
    row->setText(5, v.align ? QStringLiteral("Yes") : QStringLiteral("No"));
  }
  placementGuard_ = false;
  const int count = placements_->topLevelItemCount();
  if (count > 0) {
    // With 3 rows and row 1 remembered, true gives 1 and false gives 2. A remembered row past the
    // end, or -1, also falls back to the last row.
    const int row = keepSelection && remembered >= 0 && remembered < count ? remembered : count - 1;
    placements_->setCurrentItem(placements_->topLevelItem(row));
    placements_->topLevelItem(row)->setSelected(true);
  }
  UpdatePlacementButtons();
}

// Reads the Solid box and also writes it into the working copy, so the box must already show the
// right state when this is called. A solid line disables the dash list, its fields and Add.
void CDialImpostaTipoLinea::UpdateDashControls() {
  const bool solid = solid_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(dashes_), static_cast<QWidget*>(Button(kIdDashAdd)),
                     static_cast<QWidget*>(penDown_), static_cast<QWidget*>(x_), static_cast<QWidget*>(y_)}) {
    w->setEnabled(!solid);
  }
  editor_.Working().solid = solid ? 1 : 0;
  // Asked after the solid flag is stored, so the editor answers for the current state.
  Button(kIdDashRemove)->setEnabled(editor_.CanRemoveDash(SelectedRow(*dashes_)));
}

void CDialImpostaTipoLinea::UpdatePlacementButtons() {
  Button(kIdPlacementRemove)->setEnabled(SelectedRow(*placements_) >= 0);
  // AddPlacement is given this label's text, so Add stays disabled until a symbol is named.
  Button(kIdPlacementAdd)->setEnabled(!symbolName_->text().isEmpty());
}

// Also serves the Adjust and Solid boxes, so it has work to do with no dash selected: the adjust
// flag is stored and the list rebuilt, but no dash is written.
void CDialImpostaTipoLinea::DashEdited() {
  if (dashGuard_) return;
  dashGuard_ = true;
  editor_.Working().adjustPatternLength = adjust_->isChecked() ? 1 : 0;
  const int row = SelectedRow(*dashes_);
  if (row >= 0) editor_.SetDash(row, x_->GetValue(), y_->GetValue(), penDown_->isChecked());
  // Lowered before the refill: FillDashList raises the same flag itself, and its reselection must
  // get through to DashSelected. The flag is a plain bool and does not nest.
  dashGuard_ = false;
  FillDashList(true);
  ShowPatternLength();
  update();
}

// Loads the selected dash into the fields. Without a single selected row the fields keep their
// values, which the next Add then uses.
void CDialImpostaTipoLinea::DashSelected() {
  if (dashGuard_) return;
  dashGuard_ = true;
  UpdateDashControls();
  const int row = SelectedRow(*dashes_);
  if (row >= 0) {
    const annotation::LinetypeDash& dash = editor_.Working().dashes[static_cast<std::size_t>(row)];
    penDown_->setChecked(dash.penDown != 0);
    x_->SetValue(dash.x, 4);
    y_->SetValue(dash.y, 4);
  }
  dashGuard_ = false;
}

annotation::PlacementValues CDialImpostaTipoLinea::PlacementControls() const {
  // Positional, in the order scale, offset, spacing, angle, align, which is not the order on
  // screen, where Delta comes before Offset. Swapping two of the numbers would still compile.
  return {symbolScale_->GetValue(), offset_->GetValue(), delta_->GetValue(), angle_->GetValue(), align_->isChecked()};
}

void CDialImpostaTipoLinea::PlacementEdited() {
  if (placementGuard_) return;
  placementGuard_ = true;
  editor_.SetPlacement(SelectedRow(*placements_), PlacementControls());
  placementGuard_ = false;
  // Keeps the row selected, so PlacementSelected reloads the fields with the values the editor now
  // holds.
  FillPlacementList(true);
  ShowPatternLength();
  update();
}

// The mirror of PlacementControls: v.spacing goes to the Delta field. The guard stops a nested
// call while the fields are being loaded.
void CDialImpostaTipoLinea::PlacementSelected() {
  if (placementGuard_) return;
  placementGuard_ = true;
  UpdatePlacementButtons();
  const int row = SelectedRow(*placements_);
  if (row >= 0) {
    const annotation::PlacementValues v = editor_.PlacementOf(row);
    align_->setChecked(v.align);
    const QString name =
        QString::fromStdString(editor_.Working().symbols[static_cast<std::size_t>(row)].symbol.GetName());
    // The thumbnail is painted from this label, so a repaint is requested only when the symbol
    // differs.
    if (symbolName_->text() != name) {
      symbolName_->setText(name);
      update();
    }
    symbolScale_->SetValue(v.scale, 4);
    delta_->SetValue(v.spacing, 4);
    offset_->SetValue(v.offset, 4);
    angle_->SetValue(v.angleDegrees, 4);
  }
  placementGuard_ = false;
}

// More than a display: it recomputes the length held in the working copy before reading it, so it
// has to follow each change to the dashes or placements.
void CDialImpostaTipoLinea::ShowPatternLength() {
  editor_.Working().UpdatePatternLength();
  patternLength_->setText(
      QString::fromStdString(platform::FormatString(platform::kStrPatternLength, {editor_.Working().PatternLength()})));
}

// A widget may only be painted during its paint event, so the two Paint methods must be called
// from here alone. Returning true stops the frame's own painting; other events go on to the base
// class.
bool CDialImpostaTipoLinea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == preview_) {
    PaintPreview();
    return true;
  }
  if (event->type() == QEvent::Paint && watched == thumbnail_) {
    PaintThumbnail();
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

void CDialImpostaTipoLinea::PaintThumbnail() {
  QPainter painter(thumbnail_);
  // Looked up by name at each paint, so no pointer into the library is kept. An empty or unknown
  // name leaves the frame unpainted. The list icons, by contrast, are drawn from the placement's
  // own symbol.
  const CSagoma* symbol = g_SymbolLibrary.Find(symbolName_->text().toStdString());
  if (!symbol) return;
  painter.fillRect(thumbnail_->rect(), Qt::white);
  render::QtCanvas canvas(painter);
  annotation::DrawSymbolThumbnail(*symbol, canvas, thumbnail_->width(), thumbnail_->height(), kThumbnailMargin);
}

void CDialImpostaTipoLinea::PaintPreview() {
  CTipoLinea shown = editor_.Working();
  // The name is filled in on the copy, so painting never renames the linetype being edited.
  if (shown.name.empty()) shown.name = annotation::kPreviewLinetypeName;
  // A private table holding just this linetype lets unsaved edits be drawn without touching
  // g_LinetypeTable.
  CTabellaTipiLinea table;
  table.Add(shown);
  CVessaCurves shapes;
  annotation::BuildLinetypePreview(shapes);
  CRettangolo extents = shapes.GetExtents(false);
  // Leaves some room between the sample shapes and the frame's edge.
  extents.InflatePercent(kPreviewGrowPercent);
  QPainter painter(preview_);
  const QRect area = preview_->rect();
  painter.fillRect(area, Qt::white);
  CScalaVideo mapping;
  // Uses left plus width because QRect::right() is one less: a frame 300 wide starting at 0 gives
  // 300 here, where right() gives 299.
  mapping.ZoomToRect({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, extents, 1, 0);
  render::QtCanvas canvas(painter);
  CCadDC dc;
  // The context is given pointers to locals of this method, so they must stay alive until the
  // drawing is done.
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  dc.m_pRettVisibile = &extents;
  dc.m_pTipiLinea = &table;
  dc.m_pTratteggi = &g_HatchLibrary;
  dc.m_dScalaTipiLinea = previewScale_;
  // If Begin fails, the frame stays plain white; End is paired only with a Begin that succeeded.
  if (dc.Begin()) {
    shapes.DrawAll(dc);
    dc.End();
  }
}

void CDialImpostaTipoLinea::accept() {
  CTipoLinea& w = editor_.Working();
  // Name, description and lineweight have no handler of their own and enter the working copy only
  // here. The scale is stored by its editingFinished handler.
  w.name = name_->text().toStdString();
  w.description = description_->text().toStdString();
  w.lineweight = lineweight_->GetValue();
  w.adjustPatternLength = adjust_->isChecked() ? 1 : 0;
  w.solid = solid_->isChecked() ? 1 : 0;
  // Each refusal returns from accept without calling the base class, so the dialog stays open and
  // linetype_ is unchanged.
  const auto refuse = [this](int message, bool focusName) {
    platform::ShowMessage(message, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    if (focusName) name_->setFocus();
  };
  // The working name was overwritten just above, so the name from the opening is passed separately
  // for the comparison.
  switch (editor_.Check(nameAtOpening_, g_LinetypeTable, GetModelTolerance())) {
    case annotation::LinetypeCheck::NameMissing:
      return refuse(platform::kStrLinetypeNameMissing, true);
    case annotation::LinetypeCheck::NameInvalid:
      return refuse(platform::kStrLinetypeNameInvalid, true);
    case annotation::LinetypeCheck::NameTaken:
      return refuse(platform::kStrLinetypeNameTaken, true);
    case annotation::LinetypeCheck::SymbolScaleZero:
      return refuse(platform::kStrSymbolScaleZero, false);
    case annotation::LinetypeCheck::SymbolSpacingZero:
      return refuse(platform::kStrSymbolSpacingZero, false);
    case annotation::LinetypeCheck::AskPatternLengthNull:
      // Only a plain Yes goes on to store the linetype; No is the default answer.
      if (platform::ShowMessage(platform::kStrPatternLengthNull, platform::MessageButtons::YesNo,
                                platform::MessageAnswer::No,
                                platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
        return;
      }
      break;
    case annotation::LinetypeCheck::Accept:
      break;
  }
  // Copied before the base class closes the dialog, so the caller finds the result in place when
  // exec returns.
  linetype_ = w;
  CContextDialog::accept();
}
