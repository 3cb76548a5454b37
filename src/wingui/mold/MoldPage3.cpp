// The mold wizard's reference-holes page (see MoldPage3.h): the list and its buttons, the hole
// settings, the automatic generation, the plan picture over its frame, and the drilling on Next.
#include "wingui/mold/MoldPage3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "app/controls/EditControls.h"
#include "app/help/ContextHelp.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "drawing/document/Disegno.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/viewer/ChildCadViewer2.h"

namespace wingui {

namespace {

// Puts together the reference-holes page: the hole list with its buttons, the settings of one
// hole, the automatic generation and a plan picture. The widgets hold no hole data; the list and
// the actions on it belong to MoldHolesLogic, which works on the sheet's shared status.
// ConnectSignals leads each user action to a handler of the page, and SelectedRows turns the list
// selection into the hole indices the logic expects. The picture is a viewer on a drawing that
// belongs to the page.
constexpr const char* kTitle = "Mold creation Wizard: optional reference holes setting";
constexpr const char* kChooseText =
    "Add a new Hole by clicking the right position in the picture and using Diameter and Depth values as "
    "specified in the 'Reference Hole settings' frame";
// The combo's items exactly as stored (the first ends with a blank).
constexpr const char* kOuterEdge = "from the OUTER edge of the mold ";
constexpr const char* kInnerEdge = "from the INNER edge of the mold";
// Unit statics beside the position, diameter, depths and distance.
constexpr int kIdPositionUnit = 1299, kIdDiameterUnit = 1300, kIdDepthUnitA = 1301, kIdDepthUnitB = 1302;
constexpr int kIdDistanceUnit = 1304;
// List columns and their widths (pixels).
constexpr int kColumns = 5;
constexpr int kWidths[kColumns] = {30, 130, 60, 60, 60};
// One entry fewer than there are columns, because CreateList puts the literal "#" in front. Title
// 0 therefore heads column 1, whose width is 130.
constexpr int kColumnTitles[kColumns - 1] = {platform::kStrHoleColumnPosition, platform::kStrHoleColumnDiameter,
                                             platform::kStrHoleColumnDepthA, platform::kStrHoleColumnDepthB};

template <class W>
W* ConId(W* widget, int id) {
  // The number is stored twice: as the control id, and as the object name in decimal, which
  // ButtonWithId and EditLength compare. The widget comes back with its own type, so a call can
  // wrap a new expression.
  app::SetControlId(*widget, id);
  widget->setObjectName(QString::number(id));
  return widget;
}

QPushButton* ButtonRow(QWidget* parent, const char* text, int id) {
  auto* b = ConId(new QPushButton(QString::fromLatin1(text), parent), id);
  // Keeps Enter in one of the edits from pressing a button, as it can with auto-default buttons in
  // a dialog.
  b->setAutoDefault(false);
  return b;
}

QString Unit() {
  // With no global units object a default CUnitaMisura supplies the text, so the page can be made
  // without one. The text is taken when a label is created and does not follow a later change of
  // units.
  return QString::fromStdString(g_pUnitaMisura ? g_pUnitaMisura->GetUnitAbbrev() : CUnitaMisura().GetUnitAbbrev());
}

}  // namespace

// The logic keeps a reference to the sheet's status, not a copy, so the status has to outlive this
// page.
CWizardMoldPage3::CWizardMoldPage3(CWizardMoldSheet* sheet, QWidget* parent)
    : CMoldWizardPage(sheet, parent),
      logic_(std::make_unique<MoldHolesLogic>(sheet->Status())),
      drawing_(std::make_unique<CDisegno>()) {
  app::SetControlId(*this, kIdMoldPage3);
  drawing_->Initialize("", nullptr);  // an empty name: a drawing of its own, never saved
  auto* page = new QVBoxLayout(this);
  page->addWidget(new QLabel(QString::fromLatin1(kTitle), this));
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(CreateList(), 1);
  // This call also creates pick_ and symmetric_, so it has to come before they are added to the
  // page layout below.
  left->addWidget(CreateSettings());
  left->addWidget(CreateAutomaticHoles());
  body->addLayout(left);
  frame_ = ConId(new QFrame(this), kIdCornicePicture);
  frame_->setFrameShape(QFrame::StyledPanel);
  frame_->setMinimumSize(200, 200);
  body->addWidget(frame_, 1);
  page->addLayout(body, 1);
  // The long check box texts run under the picture too, so the picture keeps its width.
  page->addWidget(pick_);
  page->addWidget(symmetric_);
  // The picture lies over its frame (not in the layout) and follows it as the page grows.
  picture_ = new CChildCadViewer2(this);
  app::SetControlId(*picture_, kIdPictureHoles);
  // The viewer gets a plain pointer; drawing_ remains the owner.
  picture_->drawing_ = drawing_.get();
  // No layout moves the picture, so the page watches the frame's events to learn when it is
  // resized.
  frame_->installEventFilter(this);
  // Comes last, as it uses widgets from all three Create methods and the picture.
  ConnectSignals();
}

// Defined here, where CDisegno is a complete type, as a unique_ptr needs in order to delete its
// object.
CWizardMoldPage3::~CWizardMoldPage3() = default;

QWidget* CWizardMoldPage3::CreateList() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("Reference Holes list:"), box));
  list_ = ConId(new QTreeWidget(box), kIdHoleList);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several holes can be removed in one go, so the list allows a multiple selection; applying
  // values needs exactly one selected hole.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QStringList titles{QStringLiteral("#")};
  for (int id : kColumnTitles) titles << QString::fromStdString(platform::LoadString(id));
  list_->setHeaderLabels(titles);
  // The fixed widths come first and are then widened where a title needs more. In the other order
  // they would cut long titles again.
  for (int c = 0; c < kColumns; ++c) list_->setColumnWidth(c, kWidths[c]);
  dialogfit::WidenColumnsToContents(*list_);  // the titles in the user's language
  column->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  check_ = ButtonRow(box, "Check and remove bad positioned Holes", kIdCheckHoles);
  removeSelected_ = ButtonRow(box, "Remove selected Holes", kIdRemoveSelected);
  removeAll_ = ButtonRow(box, "Remove All Holes", kIdRemoveAll);
  for (QPushButton* b : {check_, removeSelected_, removeAll_}) buttons->addWidget(b);
  column->addLayout(buttons);
  return box;
}

QWidget* CWizardMoldPage3::CreateSettings() {
  auto* group = new QGroupBox(QStringLiteral("Reference Hole settings"), this);
  auto* grid = new QGridLayout(group);
  auto label = [group](const char* text) { return new QLabel(QString::fromLatin1(text), group); };
  auto unit = [group](int id) { return ConId(new QLabel(Unit(), group), id); };
  x_ = ConId(new CEditLength(group), kIdHoleX);
  y_ = ConId(new CEditLength(group), kIdHoleY);
  grid->addWidget(label("Position (x,y):"), 0, 0);
  grid->addWidget(x_, 0, 1);
  grid->addWidget(label(","), 0, 2);
  grid->addWidget(y_, 0, 3);
  grid->addWidget(unit(kIdPositionUnit), 0, 4);
  // Each row carries the address of the member that receives its edit, so one loop both lays out
  // the three rows and fills diameter_, depthA_ and depthB_.
  const struct {
    const char* text;
    int id, unitId;
    CEditLengthBase** edit;
  } rows[] = {{"Hole diameter:", kIdHoleDiameter, kIdDiameterUnit, &diameter_},
              {"Depth into A:", kIdDepthA, kIdDepthUnitA, &depthA_},
              {"Depth into B:", kIdDepthB, kIdDepthUnitB, &depthB_}};
  // Row 0 is taken by the position. The loop uses rows 1 to 3 and leaves row at 4, which puts the
  // add button in row 4 and the apply button in row 5.
  int row = 1;
  for (const auto& r : rows) {
    *r.edit = ConId(new CEditLengthPos(group), r.id);
    grid->addWidget(label(r.text), row, 0);
    grid->addWidget(*r.edit, row, 1);
    grid->addWidget(unit(r.unitId), row, 2);
    ++row;
  }
  add_ = ButtonRow(group, "Add a new Hole with these values", kIdAddHole);
  applySelected_ = ButtonRow(group, "Apply these values to the selected Hole", kIdApplySelected);
  grid->addWidget(add_, row++, 0, 1, 5);
  grid->addWidget(applySelected_, row, 0, 1, 5);
  // The parent of both check boxes is the page and not the group, because the constructor places
  // them under the picture, in the page's own layout.
  pick_ = ConId(new QCheckBox(QString::fromLatin1(kChooseText), this), kIdChooseHole);
  symmetric_ = ConId(new QCheckBox(QStringLiteral("Apply also a left/right symmetric hole on manual adding"), this),
                     kIdSymmetricHole);
  return group;
}

QWidget* CWizardMoldPage3::CreateAutomaticHoles() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  count_ = ConId(new CEditIntegerPos(box), kIdHoleCount);
  distance_ = ConId(new CEditLengthPos(box), kIdHoleDistance);
  reference_ = ConId(new QComboBox(box), kIdReferenceDistance);
  // The order of these two calls fixes the combo's indices: 0 is the outer edge, 1 the inner one.
  reference_->addItem(QString::fromLatin1(kOuterEdge));
  reference_->addItem(QString::fromLatin1(kInnerEdge));
  grid->addWidget(new QLabel(QStringLiteral("Create"), box), 0, 0);
  grid->addWidget(count_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("holes at a distance of"), box), 0, 2);
  grid->addWidget(distance_, 0, 3);
  grid->addWidget(ConId(new QLabel(Unit(), box), kIdDistanceUnit), 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("using Diameter and"), box), 1, 0, 1, 2);
  grid->addWidget(reference_, 1, 2, 1, 3);
  automatic_ = ButtonRow(box, "Execute automatic Holes generation...", kIdAutomaticHoles);
  grid->addWidget(automatic_, 2, 0, 1, 5);
  return box;
}

void CWizardMoldPage3::ConnectSignals() {
  // Unlike clicked, this signal also comes when code changes the selection, for instance by
  // clearing the list, so OnHoleSelected has to cope with an empty selection.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { OnHoleSelected(); });
  connect(check_, &QPushButton::clicked, this, [this] { OnCheckHoles(); });
  connect(removeSelected_, &QPushButton::clicked, this, [this] { OnRemoveSelected(); });
  connect(removeAll_, &QPushButton::clicked, this, [this] { OnRemoveAll(); });
  connect(add_, &QPushButton::clicked, this, [this] { OnAddHole(); });
  connect(applySelected_, &QPushButton::clicked, this, [this] { OnApplyToSelected(); });
  connect(pick_, &QCheckBox::clicked, this, [this] { OnPickHoles(); });
  connect(automatic_, &QPushButton::clicked, this, [this] { OnAutomaticHoles(); });
  // A plain callback and not a Qt connection: assigning it again replaces this handler.
  picture_->onPicked_ = [this] { OnPicturePicked(); };
}

QPushButton* CWizardMoldPage3::ButtonWithId(int id) const {
  // Searches just the six push buttons by object name. The id of another control, such as the pick
  // check box, gives null, so the caller must test the result.
  for (QPushButton* b : {check_, removeSelected_, removeAll_, add_, applySelected_, automatic_})
    if (b->objectName() == QString::number(id)) return b;
  return nullptr;
}

CEditLengthBase* CWizardMoldPage3::EditLength(int id) const {
  // Covers the six length edits. The hole count is an integer edit and is not among them, so its
  // id gives null.
  for (CEditLengthBase* e : {x_, y_, diameter_, depthA_, depthB_, distance_})
    if (e->objectName() == QString::number(id)) return e;
  return nullptr;
}

std::vector<int> CWizardMoldPage3::SelectedRows() const {
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(list_->indexOfTopLevelItem(item));
  // Qt promises no order for selectedItems, while DrawPicture needs the indices ascending: rows
  // picked as 4, then 1 come back as 1, 4. With nothing selected the result is empty.
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace wingui
