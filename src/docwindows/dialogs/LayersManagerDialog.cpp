// The layers manager's window: the list filled from the drawing's layer table, its cells' clicks
// and renames, and the buttons, each handed to annotation's LayersManager.
#include "docwindows/dialogs/LayersManagerDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "annotation/styles/Palette.h"
#include "docwindows/dialogs/LinetypesManagerDialog.h"
#include "docwindows/dialogs/SelectColourDialog.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace docwindows::layers {

// Lets the user edit the layers in place: each change reaches the drawing's layer table at once,
// OK merely closes the window, and reject asks the manager to restore. rows_ links a visible row
// to its layer index, so handlers go through LayerOfRow and never use a row number as a layer.
// After a change Fill rebuilds rows_ and the cells together, with filling_ set so that its own
// cell writes are not taken for renames. The constructor must create the list and the buttons
// before it connects them and fills the list.
constexpr int kCurrentTimerMs = 250;
// A marker in the linetype field and not an index into the linetype table, so it is tested apart
// from the other values both when shown and when chosen.
constexpr int kSolidLine = -3;

// The position is the switch number used for the button ids and cast to LayerSwitch, so the order
// here must match that enum.
const char* const kSwitchNames[] = {"On", "Add", "Lock", "Select", "Snap", "Print"};

QString OnOff(int value) { return value ? QStringLiteral("On") : QStringLiteral("Off"); }

QString LinetypeText(const CLayer& layer, const CVessaCurves& drawing) {
  if (layer.linetype == kSolidLine) return QString::fromStdString(platform::LoadString(platform::kStrSolidLine));
  // Without a linetype table the index cannot be resolved, so the name kept in the layer itself is
  // shown.
  const IStyleTable* table = drawing.GetLinetypeTable();
  return QString::fromStdString(table ? table->GetName(layer.linetype) : layer.linetypeName);
}

}  // namespace docwindows::layers

using namespace docwindows::layers;

CDialGestoreLayer::CDialGestoreLayer(CVessaCurves& drawing, CDialSelezionaColore* palette,
                                     const std::filesystem::path& linetypesFolder, QWidget* parent)
    : CContextDialog(kTemplateLayersManager, parent), drawing_(drawing), palette_(palette),
      linetypesFolder_(linetypesFolder), manager_(std::make_unique<annotation::LayersManager>(drawing)) {
  setWindowTitle(QStringLiteral("Layers manager"));
  auto* layout = new QVBoxLayout(this);
  auto* sorts = new QHBoxLayout;
  byName_ = new QRadioButton(QStringLiteral("Sort by File name / Layer name"), this);
  auto* byId = new QRadioButton(QStringLiteral("Sort by File name / Id layer"), this);
  byName_->setProperty("controlId", kIdSortByName);
  byId->setProperty("controlId", kIdSortById);
  // Checked before toggled is connected, so this does not call Fill while the list does not exist
  // yet.
  byName_->setChecked(true);
  sorts->addWidget(byName_);
  sorts->addWidget(byId);
  layout->addLayout(sorts);
  list_ = new QTableWidget(0, kLayerColumns, this);
  list_->setProperty("controlId", kIdLayerList);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  const auto text = [](int id) { return QString::fromStdString(platform::LoadString(id)); };
  list_->setHorizontalHeaderLabels({text(platform::kStrColumnTypeId), text(platform::kStrColumnLayerName), "On", "Add",
                                    "Lock", "Select", "Snap", text(platform::kStrColumnPrint),
                                    text(platform::kStrColumnColour), text(platform::kStrColumnLayerLinetype),
                                    text(platform::kStrColumnLineweight), "Num.El.", "File"});
  const int widths[kLayerColumns] = {70, 90, 30, 40, 40, 50, 40, 50, 90, 90, 90, 50, 100};
  for (int c = 0; c < kLayerColumns; ++c) list_->setColumnWidth(c, widths[c]);
  layout->addWidget(list_, 1);
  layout->addWidget(SwitchButtons());
  auto* info = new QHBoxLayout;
  current_ = new QLabel(this);
  current_->setProperty("controlId", kIdCurrentLayerName);
  status_ = new QLabel(this);
  status_->setProperty("controlId", kIdLayerStatus);
  info->addWidget(new QLabel(QStringLiteral("Current layer name: "), this));
  info->addWidget(current_, 1);
  info->addWidget(status_);
  layout->addLayout(info);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CDialGestoreLayer::reject);
  // One connection serves both sort orders: radio buttons with the same parent exclude each other,
  // so choosing the other one unchecks byName_ and toggles it too.
  connect(byName_, &QRadioButton::toggled, this, [this] { Fill(); });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateStatus(); });
  connect(list_, &QTableWidget::cellClicked, this, &CDialGestoreLayer::OnCellClicked);
  // Only edits of the name column count. Without the filling_ test a cell written by Fill could be
  // taken for a rename by the user.
  connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_ && item->column() == kColName) OnRenamed(item->row());
  });
  auto* timer = new QTimer(this);
  // The label is polled, so it follows a change of the current layer from wherever it comes,
  // within about 250 ms. If there is no current layer the old text stays.
  connect(timer, &QTimer::timeout, this, [this] {
    const CLayer* layer = manager_->Table().LayerAt(manager_->Table().GetCurrentIndex());
    if (layer) current_->setText(QString::fromStdString(layer->name));
  });
  timer->start(kCurrentTimerMs);
  ConnectButtons();
  // Counts before Fill, which shows each layer's useCount in the element column.
  drawing_.CountElementsPerLayer(true);
  Fill();
}

CDialGestoreLayer::~CDialGestoreLayer() = default;

// Lays out the action buttons in row 0 and below them one column for each switch, On in row 1 and
// Off in row 2. Each button carries its id in the controlId property, which is how Button finds it
// later.
QWidget* CDialGestoreLayer::SwitchButtons() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  const std::pair<int, const char*> actions[] = {{kIdNewLayer, "New Layer"}, {kIdRemoveLayers, "Remove selected"},
                                                 {kIdSelectAllLayers, "Select All"},
                                                 {kIdUnselectAllLayers, "Unselect All"},
                                                 {kIdMakeCurrent, "Make selected layer current (or double click Current field)"},
                                                 {kIdSaveLayers, "Save Layers to file"},
                                                 {kIdLoadLayers, "Load Layers from file"}};
  int column = 0;
  for (const auto& [id, caption] : actions) {
    auto* b = new QPushButton(QString::fromUtf8(caption), panel);
    b->setProperty("controlId", id);
    grid->addWidget(b, 0, column++);
  }
  for (int s = 0; s < 6; ++s) {
    for (int on = 0; on < 2; ++on) {
      auto* b = new QPushButton(QStringLiteral("%1 %2").arg(kSwitchNames[s], on == 0 ? "On" : "Off"), panel);
      // Each switch takes two ids in a row, and the loop variable is 0 for the On button. Lock is
      // switch 2, so its On button has offset 4 and its Off button offset 5.
      b->setProperty("controlId", kIdFirstSwitchButton + 2 * s + on);
      grid->addWidget(b, 1 + on, s);
    }
  }
  return panel;
}

// Searches the dialog's push buttons at any depth and gives null for an unknown id. ConnectButtons
// uses the result untested, so an id it asks for must have been given out in SwitchButtons.
QPushButton* CDialGestoreLayer::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->property("controlId").toInt() == id) return b;
  }
  return nullptr;
}

// Translates a list row into a layer index, or -1 for a row outside rows_.
int CDialGestoreLayer::LayerOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : -1;
}

// Gives layer indices, not rows, in the order the selection model reports them, which need not be
// from top to bottom.
std::vector<int> CDialGestoreLayer::SelectedLayers() const {
  std::vector<int> layers;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) layers.push_back(LayerOfRow(index.row()));
  return layers;
}

void CDialGestoreLayer::Fill() {
  std::vector<std::string> selected;
  // The selection is kept by name because a change of sort order moves the rows. It has to be read
  // before rows_ is replaced, since SelectedLayers translates the old rows through it.
  for (const int layer : SelectedLayers()) selected.push_back(manager_->Table().LayerAt(layer)->name);
  filling_ = true;
  rows_ = manager_->Rows(byName_->isChecked() ? 0 : 1);
  list_->clearContents();
  list_->setRowCount(static_cast<int>(rows_.size()));
  const CLayerTable& table = manager_->Table();
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const CLayer& l = *table.LayerAt(rows_[static_cast<std::size_t>(r)]);
    // The cells must follow the column order of the header labels. Select and Snap show what
    // IsSelectable and IsSnappable answer, while a click on them flips the layer's own Select and
    // Snap fields. The last column, File, stays empty.
    const QString cells[kLayerColumns] = {
        QString::number(l.id), QString::fromStdString(l.name), OnOff(l.On), OnOff(l.Add), OnOff(l.Lock),
        OnOff(l.IsSelectable()), OnOff(l.IsSnappable()), OnOff(l.Print),
        QString::fromStdString(CDialSelezionaColore::GetColourName(l.colour)), LinetypeText(l, drawing_),
        QString::number(l.lineweight), QString::number(l.useCount), QString()};
    for (int c = 0; c < kLayerColumns; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // Only the name can be typed over; the other cells change through clicks or buttons, if at
      // all.
      if (c != kColName) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      list_->setItem(r, c, item);
    }
    for (const std::string& name : selected) {
      if (QString::fromStdString(name).compare(cells[kColName], Qt::CaseInsensitive) == 0) list_->selectRow(r);
    }
  }
  filling_ = false;
  UpdateStatus();
}

void CDialGestoreLayer::UpdateStatus() {
  const int selected = static_cast<int>(list_->selectionModel()->selectedRows().size());
  status_->setText(QString::fromStdString(annotation::LayersManager::Status(selected, list_->rowCount())));
  // Only one layer can be current, so the button is enabled just for a selection of exactly one
  // row.
  if (QPushButton* current = Button(kIdMakeCurrent)) current->setEnabled(selected == 1);
}

// Passes an edited name on to the manager, then refills the list. The refill waits for the event
// loop through a zero timer, because it deletes the very item whose change signal is still being
// handled.
void CDialGestoreLayer::OnRenamed(int row) {
  const int layer = LayerOfRow(row);
  if (layer < 0) return;
  const std::string typed = list_->item(row, kColName)->text().toStdString();
  const std::string old = manager_->Table().LayerAt(layer)->name;
  // A change that leaves the stored name as it was does not reach Rename.
  if (typed != old) manager_->Rename(layer, typed);
  // The cell shows the name as stored: the cleaned one, or the old one after a refusal.
  QTimer::singleShot(0, this, [this] { Fill(); });
}

void CDialGestoreLayer::OnCellClicked(int row, int column) {
  const int layer = LayerOfRow(row);
  // In extended selection a click with Ctrl can deselect the row; such a click must not change the
  // layer.
  if (layer < 0 || !list_->selectionModel()->isRowSelected(row, {})) return;
  CLayer& l = *manager_->Table().GetAt(layer);
  using annotation::LayerSwitch;
  // Inverts the value: a switch now at 0 is turned on, any other value turns it off. It acts on
  // the clicked layer alone even when more rows are selected, whereas the buttons act on the whole
  // selection.
  const auto toggle = [&](LayerSwitch which, int now) { manager_->SetSwitch({layer}, which, now == 0); };
  switch (column) {
    case kColId: manager_->MakeCurrent(layer); break;
    case kColOn: toggle(LayerSwitch::On, l.On); break;
    case kColAdd: toggle(LayerSwitch::Add, l.Add); break;
    case kColLock: toggle(LayerSwitch::Lock, l.Lock); break;
    case kColSelect: toggle(LayerSwitch::Select, l.Select); break;
    case kColSnap: toggle(LayerSwitch::Snap, l.Snap); break;
    case kColPrint: toggle(LayerSwitch::Print, l.Print); break;
    case kColColour: {
      // Without a palette there is no colour dialog to run, so the click only beeps.
      if (!palette_) return QApplication::beep();
      docwindows::ColourRequest request;
      request.initialIndex = l.colour;
      // "By layer" and "by block" are not offered, since this colour is the layer's own.
      request.showByLayer = request.showByBlock = false;
      docwindows::SelectColourDialog dialog(*palette_, request, this);
      // Returning instead of breaking leaves the layer unchanged and skips the refill below. A
      // negative index is refused even after OK.
      if (dialog.exec() != QDialog::Accepted || dialog.ChosenIndex() < 0) return;
      l.colour = dialog.ChosenIndex();
      break;
    }
    case kColLinetype: {
      CDialTipiLinea dialog(drawing_, linetypesFolder_, this);
      dialog.m_bRigaContinua = 1;
      // The solid line is the one negative result let through: -3 is stored, while -1 returns
      // without a change.
      if (dialog.exec() != QDialog::Accepted || (dialog.m_nRisultato < 0 && dialog.m_nRisultato != kSolidLine)) return;
      l.linetype = static_cast<std::int16_t>(dialog.m_nRisultato);
      break;
    }
    // The remaining columns have no click action; a name is edited in its cell and arrives through
    // OnRenamed.
    default: return;
  }
  Fill();
  list_->selectRow(row);
}

void CDialGestoreLayer::ConnectButtons() {
  connect(Button(kIdNewLayer), &QPushButton::clicked, this, [this] {
    const std::vector<int> selected = SelectedLayers();
    // The first selected layer is passed along, or -1 when nothing is selected.
    const int made = manager_->NewLayer(selected.empty() ? -1 : selected.front());
    Fill();
    // Fill may have reselected the earlier layers, so the selection is cleared to leave only the
    // new one.
    list_->clearSelection();
    // The new layer's row depends on the sort order, so it is looked up by layer index.
    for (int r = 0; r < list_->rowCount(); ++r) {
      if (LayerOfRow(r) == made) list_->selectRow(r);
    }
  });
  connect(Button(kIdRemoveLayers), &QPushButton::clicked, this, [this] {
    manager_->RemoveLayers(SelectedLayers());
    Fill();
  });
  connect(Button(kIdSelectAllLayers), &QPushButton::clicked, list_, &QTableWidget::selectAll);
  connect(Button(kIdUnselectAllLayers), &QPushButton::clicked, list_, &QTableWidget::clearSelection);
  connect(Button(kIdMakeCurrent), &QPushButton::clicked, this, [this] {
    const std::vector<int> selected = SelectedLayers();
    // Tests the count again, so the action does not depend on the button's enabled state.
    if (selected.size() == 1) manager_->MakeCurrent(selected.front());
    Fill();
  });
  for (int s = 0; s < 6; ++s) {
    for (int on = 0; on < 2; ++on) {
      connect(Button(kIdFirstSwitchButton + 2 * s + on), &QPushButton::clicked, this, [this, s, on] {
        // The cast relies on kSwitchNames following the enum. With s 3 and on 1, the "Select Off"
        // button, every selected layer gets Select turned off.
        manager_->SetSwitch(SelectedLayers(), static_cast<annotation::LayerSwitch>(s), on == 0);
        Fill();
      });
    }
  }
  const std::string& filterText = platform::LoadString(platform::kStrLayersFileFilter);
  // Keeps the part before the first '|', as Qt wants only the description with its pattern: "A
  // (*.x)|*.x" becomes "A (*.x)". Without a '|' find gives npos and the whole text is kept.
  const QString filter = QString::fromStdString(filterText.substr(0, filterText.find('|')));
  // The filter is captured by value because the local string is gone by the time the button is
  // clicked.
  connect(Button(kIdSaveLayers), &QPushButton::clicked, this, [this, filter] {
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), filter);
    if (!path.isEmpty()) SaveTo(path.toStdString());
  });
  connect(Button(kIdLoadLayers), &QPushButton::clicked, this, [this, filter] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (!path.isEmpty()) LoadFrom(path.toStdString());
  });
}

void CDialGestoreLayer::SaveTo(const std::filesystem::path& path) {
  std::filesystem::path file = path;
  // Only a name without an extension is completed: "plan" becomes "plan.lay", "plan.txt" stays as
  // typed.
  if (file.extension().empty()) file += ".lay";
  manager_->SaveLayers(file);
}

void CDialGestoreLayer::LoadFrom(const std::filesystem::path& path) {
  manager_->LoadLayers(path);
  Fill();
}

// Escape and the window's close button also end in reject, so they restore just as Cancel does.
// The restore comes before the base call that closes the dialog.
void CDialGestoreLayer::reject() {
  manager_->Restore();
  CContextDialog::reject();
}
