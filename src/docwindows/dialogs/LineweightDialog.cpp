// The lineweight manager's window: lists with previews and swatches, the buttons' enabling, the
// value questions and the ".lwe" file dialogs, all on the manager's working copy.
#include "docwindows/dialogs/LineweightDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annotation/dialogs/LineweightPreview.h"
#include "annotation/styles/palette/Palette.h"
#include "app/controls/ComboBoxSuper.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/dialogs/ComboRowsView.h"
#include "drawing/services/InputValue.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"

namespace docwindows {
namespace {

// Presents a drawing's lineweights and its colour associations as views over the
// LineweightManager's working copy. A handler passes the user's action to the manager and then
// rebuilds the affected views from it, so the widgets hold no table data of their own. While a
// list is being rebuilt, filling_ mutes its selection handler, and the fill updates the buttons
// itself at the end. The two check boxes are the exception: their state reaches the manager only
// just before saving or OK. The drawing's table is written through Commit in accept().
constexpr QSize kPreviewSize(64, 16);
constexpr QSize kSwatchSize(16, 16);
constexpr int kAssociationColumnWidth = 100;

QPixmap Preview(const CDialSpessoriLinea& table, int value) {
  QImage picture(kPreviewSize, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    // The block destroys the canvas before the picture is converted, so drawing on it has ended.
    render::QtCanvas canvas(&picture);
    // A negative value has no width to draw, so it is previewed as 0.
    annotation::DrawLineweightPreview(table, value < 0 ? 0 : value, canvas, kPreviewSize.width(),
                                      kPreviewSize.height());
  }
  return QPixmap::fromImage(picture);
}

QPixmap Swatch(annotation::ColourRef colour) {
  QPixmap swatch(kSwatchSize);
  swatch.fill(Qt::white);
  QPainter painter(&swatch);
  // The fill covers pixels 2 to 12. drawRect with the same rectangle reaches one pixel further, so
  // the black frame runs from 2 to 13 and leaves two white pixels on every side of the 16. Drawing
  // the frame second keeps its top and left edges visible.
  painter.fillRect(QRect(2, 2, kSwatchSize.width() - 5, kSwatchSize.height() - 5),
                   QColor(annotation::RedOf(colour), annotation::GreenOf(colour), annotation::BlueOf(colour)));
  painter.setPen(Qt::black);
  painter.drawRect(QRect(2, 2, kSwatchSize.width() - 5, kSwatchSize.height() - 5));
  return swatch;
}

// Keeps the part before the first '|', since Qt reads its patterns from the parentheses in that
// part: "Weights (*.x)|*.x" would become "Weights (*.x)". Without a '|', find gives npos and the
// whole text is kept.
QString FileFilter() {
  const std::string& text = platform::LoadString(platform::kStrLineweightsFileFilter);
  return QString::fromStdString(text.substr(0, text.find('|')));
}

// Starts both file dialogs in the application data folder, with a wildcard in place of a file
// name.
QString StartName() { return QString::fromStdString((g_strCartellaAppData / "*.lwe").string()); }

}  // namespace

// The order matters: widgets first, then their state from the working copy, then the connections,
// then the fills. The connections look buttons up by id, so every button must exist by then.
LineweightManagerDialog::LineweightManagerDialog(CDialSpessoriLinea& table, QWidget* parent)
    : CContextDialog(kTemplateLineweights, parent), manager_(table) {
  setWindowTitle(QStringLiteral("Lineweight manager"));
  auto* layout = new QGridLayout(this);
  layout->addLayout(BuildLineweightSide(), 0, 0);
  layout->addLayout(BuildAssociationSide(), 0, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(NewButton("Save", kIdLineweightSave));
  bottom->addWidget(NewButton("Load", kIdLineweightLoad));
  bottom->addStretch();
  QPushButton* ok = NewButton("&OK", 1);
  ok->setDefault(true);
  bottom->addWidget(ok);
  bottom->addWidget(NewButton("&Cancel", 2));
  bottom->addWidget(NewButton("&Help", 9));
  layout->addLayout(bottom, 1, 0, 1, 2);

  // The radios and check boxes are set before ConnectControls, so this first setChecked doesn't
  // run the unit handler and call SetUnits.
  const CDialSpessoriLinea& working = manager_.Working();
  (working.units == annotation::kLineweightInches ? inches_ : millimetres_)->setChecked(true);
  onScreen_->setChecked(working.applyOnScreen != 0);
  inPrint_->setChecked(working.colourAssociationsInPrint != 0);
  ConnectControls();
  FillLineweightList();
  FillAssociationList();
  FillOwnCombo();
}

QPushButton* LineweightManagerDialog::NewButton(const char* text, int id) {
  auto* b = new QPushButton(QString::fromUtf8(text), this);
  app::SetControlId(*b, id);
  // Keeps Enter from pressing whichever button has the focus; the constructor makes OK the
  // default.
  b->setAutoDefault(false);
  return b;
}

// The returned layout has no parent yet; the constructor's addLayout takes it over. The widgets
// already belong to the dialog or to the group box.
QVBoxLayout* LineweightManagerDialog::BuildLineweightSide() {
  const auto button = [this](const char* text, int id) { return NewButton(text, id); };
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Lineweights :"), this));
  list_ = new QTreeWidget(this);
  app::SetControlId(*list_, kIdLineweightList);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setIconSize(kPreviewSize);
  left->addWidget(list_, 1);
  auto* listButtons = new QGridLayout;
  listButtons->addWidget(button("Set as 'Default'", kIdLineweightSetDefault), 0, 0);
  listButtons->addWidget(button("New Lineweight", kIdLineweightNew), 0, 1);
  listButtons->addWidget(button("Remove Lineweight", kIdLineweightRemove), 1, 0);
  listButtons->addWidget(button("Modify Lineweight", kIdLineweightModify), 1, 1);
  left->addLayout(listButtons);
  auto* unit = new QGroupBox(QStringLiteral("Unit :"), this);
  auto* unitLayout = new QHBoxLayout(unit);
  // Both radios share the group box as parent, which is what makes Qt treat them as mutually
  // exclusive.
  millimetres_ = new QRadioButton(QStringLiteral("millimeters"), unit);
  inches_ = new QRadioButton(QStringLiteral("inches"), unit);
  app::SetControlId(*millimetres_, kIdLineweightMillimetres);
  app::SetControlId(*inches_, kIdLineweightInches);
  unitLayout->addWidget(millimetres_);
  unitLayout->addWidget(inches_);
  left->addWidget(unit);
  onScreen_ = new QCheckBox(QStringLiteral("Apply Line Weight to screen rendering"), this);
  inPrint_ = new QCheckBox(QStringLiteral("Apply Color -> Lineweight Associations to all objects when printing"), this);
  app::SetControlId(*onScreen_, kIdLineweightOnScreen);
  app::SetControlId(*inPrint_, kIdLineweightInPrint);
  left->addWidget(onScreen_);
  left->addWidget(inPrint_);
  return left;
}

QVBoxLayout* LineweightManagerDialog::BuildAssociationSide() {
  const auto button = [this](const char* text, int id) { return NewButton(text, id); };
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Color -> Lineweight Associations :"), this));
  associations_ = new QTreeWidget(this);
  app::SetControlId(*associations_, kIdAssociationList);
  associations_->setRootIsDecorated(false);
  // Several colours can be selected together, and one Apply then serves all of them.
  associations_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  associations_->setSelectionBehavior(QAbstractItemView::SelectRows);
  associations_->setIconSize(kSwatchSize);
  associations_->setHeaderLabels({QString::fromStdString(platform::LoadString(platform::kStrColumnColour)),
                                  QString::fromStdString(platform::LoadString(platform::kStrColumnLineweight))});
  associations_->header()->resizeSection(0, kAssociationColumnWidth);
  right->addWidget(associations_, 1);
  auto* assocButtons = new QHBoxLayout;
  assocButtons->addWidget(button("Select All", kIdAssociationSelectAll));
  assocButtons->addWidget(button("Unselect All", kIdAssociationUnselectAll));
  right->addLayout(assocButtons);
  auto* apply = new QHBoxLayout;
  apply->addWidget(button("Apply to selected:", kIdAssociationApply));
  combo_ = new CComboBoxSuper(this);
  app::SetControlId(*combo_, kIdAssociationCombo);
  combo_->SetColumnCount(1);
  combo_->SetColumnWidth(0, kAssociationColumnWidth);
  apply->addWidget(combo_, 1);
  right->addLayout(apply);
  return right;
}

void LineweightManagerDialog::ConnectControls() {
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Without this guard, the clear() in a rebuild would report an empty selection and overwrite
    // the manager's selected row with -1 before the fill reads it back.
    if (filling_) return;
    const QList<QTreeWidgetItem*> rows = list_->selectedItems();
    // The manager gets the row's position in the list, not its value; -1 means none.
    manager_.SelectRow(rows.isEmpty() ? -1 : list_->indexOfTopLevelItem(rows.front()));
    UpdateListButtons();
  });
  connect(associations_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    // The signal doesn't say which rows changed, so the state of every row is sent. Rows are
    // identified by the colour number in Qt::UserRole, not by position.
    for (int i = 0; i < associations_->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = associations_->topLevelItem(i);
      manager_.SetColourSelected(row->data(0, Qt::UserRole).toInt(), row->isSelected());
    }
    UpdateApplyButton();
  });
  connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
    // The choice is carried into comboRows_ first, because CanApply and ApplyToSelected are given
    // those rows and not the widget.
    TakeComboSelection(*combo_, comboRows_);
    UpdateApplyButton();
  });
  connect(Button(kIdLineweightNew), &QPushButton::clicked, this, &LineweightManagerDialog::OnNew);
  connect(Button(kIdLineweightModify), &QPushButton::clicked, this, &LineweightManagerDialog::OnModify);
  connect(Button(kIdLineweightRemove), &QPushButton::clicked, this, [this] {
    // When the manager refuses, nothing has changed and no view is rebuilt. Otherwise both views
    // that offer the lineweights are.
    if (!manager_.RemoveSelected()) return;
    FillLineweightList();
    FillOwnCombo();
  });
  connect(Button(kIdLineweightSetDefault), &QPushButton::clicked, this, [this] {
    if (!manager_.SetSelectedAsDefault()) return;
    FillLineweightList();
    FillOwnCombo();
  });
  for (QRadioButton* radio : {millimetres_, inches_}) {
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // One click toggles both radios, one off and one on. Dropping the off signal leaves a single
      // SetUnits and a single rebuild.
      if (!on) return;
      manager_.SetUnits(inches_->isChecked() ? annotation::kLineweightInches : annotation::kLineweightMillimetres);
      FillLineweightList();
      FillAssociationList();
      FillOwnCombo();
    });
  }
  // These two only change the selection; the selection handler above then passes it to the manager
  // and updates Apply.
  connect(Button(kIdAssociationSelectAll), &QPushButton::clicked, this, [this] { associations_->selectAll(); });
  connect(Button(kIdAssociationUnselectAll), &QPushButton::clicked, this, [this] { associations_->clearSelection(); });
  connect(Button(kIdAssociationApply), &QPushButton::clicked, this, [this] {
    if (manager_.ApplyToSelected(comboRows_)) FillAssociationList();
  });
  connect(Button(kIdLineweightSave), &QPushButton::clicked, this, &LineweightManagerDialog::OnSave);
  connect(Button(kIdLineweightLoad), &QPushButton::clicked, this, &LineweightManagerDialog::OnLoad);
  connect(Button(1), &QPushButton::clicked, this, &LineweightManagerDialog::accept);
  connect(Button(2), &QPushButton::clicked, this, &LineweightManagerDialog::reject);
  connect(Button(9), &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Gives nullptr for an id that no button carries. Callers here don't check, so an id used with it
// needs a matching NewButton call.
QPushButton* LineweightManagerDialog::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) return b;
  }
  return nullptr;
}

void LineweightManagerDialog::FillLineweightList() {
  filling_ = true;
  list_->clear();
  const CDialSpessoriLinea& working = manager_.Working();
  for (const annotation::LineweightManager::ListRow& row : manager_.LineweightRows()) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(row.text));
    // row.image is an index into the working table, so GetAt turns it into the lineweight to draw.
    item->setIcon(0, QIcon(Preview(working, working.GetAt(row.image))));
    item->setData(0, Qt::UserRole, row.value);
  }
  // topLevelItem gives null for -1 or a row past the end, and then nothing is selected. The
  // manager's row is the reference, so the selection survives the rebuild.
  if (QTreeWidgetItem* selected = list_->topLevelItem(manager_.SelectedRow())) {
    selected->setSelected(true);
    list_->scrollToItem(selected);
  }
  filling_ = false;
  // The selection handler was muted during the fill, so the buttons have to be brought up to date
  // here.
  UpdateListButtons();
}

void LineweightManagerDialog::FillAssociationList() {
  filling_ = true;
  associations_->clear();
  // The palette is read anew at each fill, and row.colour serves as the index into it.
  const annotation::ColourRef* palette = annotation::GetCurrentPalette();
  for (const annotation::LineweightManager::AssociationRow& row : manager_.AssociationRows()) {
    auto* item = new QTreeWidgetItem(associations_);
    item->setText(0, QString::fromStdString(row.name));
    item->setText(1, QString::fromStdString(row.lineweight));
    item->setIcon(0, QIcon(Swatch(palette[row.colour])));
    item->setData(0, Qt::UserRole, row.colour);
    // The selection comes from the manager, so selected colours stay selected after an Apply or a
    // change of unit. filling_ must still be set here, or the first selected row would send the
    // half-built list's state back.
    item->setSelected(row.selected);
  }
  filling_ = false;
  UpdateApplyButton();
}

// The rows are refilled before they are shown, and one preview is made per working entry in table
// order, so icon i belongs to entry i. Apply is checked last because its rule depends on the new
// rows.
void LineweightManagerDialog::FillOwnCombo() {
  manager_.FillOwnCombo(comboRows_);
  const CDialSpessoriLinea& working = manager_.Working();
  std::vector<QPixmap> icons;
  for (int i = 0; i < working.GetCount(); ++i) icons.push_back(Preview(working, working.GetAt(i)));
  ShowComboRows(comboRows_, *combo_, std::move(icons));
  UpdateApplyButton();
}

// The rules live in the manager. This has to run after each change of the selected row or of the
// list.
void LineweightManagerDialog::UpdateListButtons() {
  Button(kIdLineweightModify)->setEnabled(manager_.CanModifyOrRemove());
  Button(kIdLineweightRemove)->setEnabled(manager_.CanModifyOrRemove());
  Button(kIdLineweightSetDefault)->setEnabled(manager_.CanSetDefault());
}

void LineweightManagerDialog::UpdateApplyButton() {
  Button(kIdAssociationApply)->setEnabled(manager_.CanApply(comboRows_));
}

// value is both the number first shown and the answer, in the current unit. Cancelling leaves it
// untouched.
bool LineweightManagerDialog::AskLineweight(double& value) {
  const bool inches = manager_.Working().units == annotation::kLineweightInches;
  CDialInputValue question;
  question.prompt = platform::LoadString(platform::kStrSpecifyLineweight);
  question.unit = inches ? "in" : "mm";
  // The finest step is 0.001 in, which is 0.0254 mm, or 0.01 mm in millimetres.
  question.decimals = inches ? 3 : 2;
  question.value = value;
  if (!question.DoModal()) return false;
  value = question.value;
  return true;
}

void LineweightManagerDialog::OnNew() {
  double value = 0;
  if (!AskLineweight(value)) return;
  manager_.NewLineweight(value);
  FillLineweightList();
  FillOwnCombo();
}

void LineweightManagerDialog::OnModify() {
  // Checked here as well as through the button's state, since SelectedInUnits needs a row that may
  // be modified.
  if (!manager_.CanModifyOrRemove()) return;
  // The value is fetched in the current unit, the same one the question shows and ModifySelected
  // takes back.
  double value = manager_.SelectedInUnits();
  if (!AskLineweight(value)) return;
  manager_.ModifySelected(value);
  FillLineweightList();
  FillOwnCombo();
}

void LineweightManagerDialog::OnSave() {
  // The check boxes have no handlers of their own, so without this the file would get their
  // earlier state. It changes only the working copy, even if the file dialog is then cancelled.
  manager_.SetSwitches(onScreen_->isChecked(), inPrint_->isChecked());
  QString file = QFileDialog::getSaveFileName(this, QString(), StartName(), FileFilter(), nullptr,
                                              QFileDialog::DontUseNativeDialog);
  if (file.isEmpty()) return;
  // "a" becomes "a.lwe" and "a.txt" becomes "a.txt.lwe", while "A.LWE" stays as it is.
  if (!file.endsWith(QStringLiteral(".lwe"), Qt::CaseInsensitive)) file += QStringLiteral(".lwe");
  manager_.Save(file.toStdString());
}

void LineweightManagerDialog::OnLoad() {
  const QString file = QFileDialog::getOpenFileName(this, QString(), StartName(), FileFilter(), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
  // A cancelled dialog or a failed load leaves the views as they are.
  if (file.isEmpty() || !manager_.Load(file.toStdString())) return;
  const CDialSpessoriLinea& working = manager_.Working();
  {
    // Setting the radio would otherwise fire toggled and run SetUnits on the table just loaded.
    // Exclusivity doesn't depend on signals, so the other radio still goes off. The blockers end
    // with this block, and the fills below do the rebuilding that the handler would have done.
    const QSignalBlocker a(millimetres_), b(inches_);
    (working.units == annotation::kLineweightInches ? inches_ : millimetres_)->setChecked(true);
  }
  onScreen_->setChecked(working.applyOnScreen != 0);
  inPrint_->setChecked(working.colourAssociationsInPrint != 0);
  FillLineweightList();
  FillAssociationList();
  FillOwnCombo();
}

void LineweightManagerDialog::accept() {
  // The switches must be in the working copy before Commit hands it over, and Commit must run
  // before the dialog closes. Cancel goes to reject() and never gets here, so the table keeps its
  // contents.
  manager_.SetSwitches(onScreen_->isChecked(), inPrint_->isChecked());
  manager_.Commit();
  CContextDialog::accept();
}

}  // namespace docwindows
