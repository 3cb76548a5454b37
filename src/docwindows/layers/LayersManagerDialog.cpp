// The layers manager's window: the shown layers rebuilt from the drawing and the reference caches
// for the tree's node, the layer list's clicks and renames, the buttons, each handed to
// annotation's LayersManager, and the category tree with its definition dialog.
#include "docwindows/layers/LayersManagerDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annotation/styles/layers/LayerFilters.h"
#include "annotation/styles/lines/Linetypes.h"
#include "docwindows/layers/CategoryDefinitionDialog.h"
#include "docwindows/layers/LayerChoosers.h"
#include "docwindows/layers/LayerLists.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/SortedArray.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace docwindows::layers {

// How often the current layer's label is compared with the table.
constexpr int kCurrentTimerMs = 250;
constexpr int kDialogWidth = 1100;  // pixels at opening: room for every column of the list
constexpr int kDialogHeight = 620;
constexpr const char* kXRefPrefix = "XRef";
constexpr const char* kMultiFilePrefix = "MFile";

// The position is the switch number that SwitchButtons puts into the button ids and ApplySwitch
// casts to LayerSwitch, so the order must match that enumeration.
const char* const kSwitchNames[] = {"On", "Add", "Lock", "Select", "Snap", "Print"};

QString Text(int id) { return QString::fromStdString(platform::LoadString(id)); }

std::vector<std::string> Strings(const CStringArrayOrdinato& sorted) {
  std::vector<std::string> out;
  for (int i = 0; i < sorted.GetSize(); ++i) out.push_back(sorted.GetAt(i));
  return out;
}

}  // namespace docwindows::layers

using namespace docwindows::layers;

// Keeps copies of what the dialog may change, builds the widgets, connects them, and then collects
// the layers and fills the tree. The dialog works directly on the drawing and on the objects in
// inputs_, and reject puts the copies back.
CDialGestoreLayer::CDialGestoreLayer(CVessaCurves& drawing, CDialSelezionaColore* palette,
                                     const std::filesystem::path& linetypesFolder, LayersManagerInputs inputs,
                                     QWidget* parent)
    : CContextDialog(kTemplateLayersManager, parent),
      drawing_(drawing),
      palette_(palette),
      linetypesFolder_(linetypesFolder),
      inputs_(std::move(inputs)),
      manager_(std::make_unique<annotation::LayersManager>(drawing)) {
  // Taken before anything can be edited. No copy is made for an input that is null, and reject
  // goes by the copy, so it does not touch a missing input.
  if (inputs_.categories) categoriesBefore_ = std::make_unique<CElencoCategorieLayer>(*inputs_.categories);
  if (inputs_.lineweights) lineweightsBefore_ = std::make_unique<CDialSpessoriLinea>(*inputs_.lineweights);
  if (palette_) paletteBefore_ = std::make_unique<CDialSelezionaColore>(*palette_);
  // The linetypes are reached through the IStyleTable interface, so they are kept as written bytes
  // and read back the same way.
  if (const IStyleTable* linetypes = drawing_.GetLinetypeTable()) linetypes->Write(linetypesBefore_);
  setWindowTitle(QStringLiteral("Layers manager"));

  auto* layout = new QVBoxLayout(this);
  auto* sorts = new QHBoxLayout;
  byName_ = new QRadioButton(QStringLiteral("Sort by File name / Layer name"), this);
  auto* byId = new QRadioButton(QStringLiteral("Sort by File name / Id layer"), this);
  byName_->setProperty("controlId", kIdSortByName);
  byId->setProperty("controlId", kIdSortById);
  // Checked before the toggled signal is connected, since Refresh needs the list and the tree,
  // which do not exist yet.
  byName_->setChecked(true);
  sorts->addWidget(byName_);
  sorts->addWidget(byId);
  sorts->addStretch(1);
  layout->addLayout(sorts);

  auto* middle = new QHBoxLayout;
  auto* side = new QVBoxLayout;
  tree_ = new QTreeWidget(this);
  tree_->setProperty("controlId", kIdLayerTree);
  tree_->setHeaderHidden(true);
  side->addWidget(tree_, 1);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search :"), this));
  search_ = new QLineEdit(this);
  search_->setProperty("controlId", kIdLayerSearch);
  searchRow->addWidget(search_, 1);
  side->addLayout(searchRow);
  side->addWidget(CategoryButtons());
  middle->addLayout(side, 1);
  list_ = new CListCtrlLayerFile(this);
  list_->setProperty("controlId", kIdLayerList);
  middle->addWidget(list_, 3);
  layout->addLayout(middle, 1);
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
  connect(box, &QDialogButtonBox::accepted, this, &CDialGestoreLayer::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CDialGestoreLayer::reject);
  // The two radio buttons exclude each other, so choosing either one toggles byName_. One
  // connection is enough and gives one refresh for each switch.
  connect(byName_, &QRadioButton::toggled, this, [this] { Refresh(); });
  connect(search_, &QLineEdit::textChanged, this, [this] { Refresh(); });
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateStatus(); });
  connect(list_, &CListCtrlColonne::listEdited, this, [this] { UpdateStatus(); });
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Another node starts with an empty search. Clearing a text that is not empty fires
    // textChanged, which refreshes by itself, so either branch refreshes once.
    if (search_->text().isEmpty())
      Refresh();
    else
      search_->clear();
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int data = item->data(0, Qt::UserRole).toInt();
    // Category nodes carry kNodeFirstCategory plus the category's index; double clicks on other
    // nodes do nothing here.
    if (data >= kNodeFirstCategory) EditCategory(data - kNodeFirstCategory);
  });
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] { ShowCurrentName(); });
  timer->start(kCurrentTimerMs);
  // Looks the buttons up by id, so it has to come after CategoryButtons and SwitchButtons.
  ConnectButtons();

  resize(kDialogWidth, kDialogHeight);
  drawing_.CountElementsPerLayer(true);
  // The caches and file names must be filled before BuildTree makes nodes from them. The list
  // needs its table and columns by then as well, because BuildTree ends with a refresh that fills
  // it.
  CollectExternalLayers();
  PrepareList(*list_, shown_);
  list_->SetupColumns();
  BuildTree(kNodeAllLayers);
  ShowCurrentName();
}

// Called by the timer as well as at opening, so it follows a current layer changed by any route.
// The label is rewritten just when the index differs from the last one seen.
void CDialGestoreLayer::ShowCurrentName() {
  const int index = manager_->Table().GetCurrentIndex();
  if (index == lastCurrent_) return;
  lastCurrent_ = index;
  if (const CLayer* layer = manager_->Table().LayerAt(index)) current_->setText(QString::fromStdString(layer->name));
}

CDialGestoreLayer::~CDialGestoreLayer() {
  // The caches point into the referenced drawings' tables, which outlive the dialog; emptied
  // first all the same, so no pointer is left behind.
  xrefs_.RemoveAll();
  multiFiles_.RemoveAll();
}

// Fills the two caches and gathers the file and linetype names that the tree and the category
// dialog offer. The names go through InsertUnique, so a file referenced twice is listed once.
void CDialGestoreLayer::CollectExternalLayers() {
  CStringArrayOrdinato files(1);
  CStringArrayOrdinato linetypes(1);
  files.InsertUnique(platform::LoadString(platform::kStrCurrentDrawing));
  linetypes.InsertUnique(platform::LoadString(platform::kStrSolidLine));
  const IStyleTable* table = drawing_.GetLinetypeTable();
  CLayerTable& layers = manager_->Table();
  for (int i = 0; i < layers.GetSize(); ++i) {
    CLayer& layer = *layers.GetAt(i);
    // A layer without a name gets no linetype name and adds nothing to the choices.
    if (layer.name.empty()) continue;
    layer.linetypeName = table ? table->GetName(layer.linetype) : std::string();
    linetypes.InsertUnique(layer.linetypeName);
  }
  if (inputs_.references) {
    // The lambda is asked for the references of a given drawing, starting from the root input or,
    // without one, from this drawing.
    annotation::AddReferencedLayers(
        xrefs_, inputs_.root ? inputs_.root : &drawing_,
        [&](const void* drawing) {
          std::vector<annotation::ReferencedDrawing> refs = inputs_.references(drawing);
          for (const annotation::ReferencedDrawing& ref : refs) {
            files.InsertUnique(ref.file);
            // Saved while the references are being handed over, so the copy is made before the
            // cache receives the table.
            if (ref.layers) KeepExternalTable(*ref.layers);
          }
          return refs;
        },
        &linetypes);
  }
  for (const annotation::ReferencedDrawing& extra : inputs_.multiFiles) {
    // An extra file without a layer table is left out of the cache and of the file names alike.
    if (!extra.layers) continue;
    KeepExternalTable(*extra.layers);
    multiFiles_.AddLayerTable(extra.file, *extra.layers, extra.linetypes, &linetypes);
    files.InsertUnique(extra.file);
  }
  fileNames_ = Strings(files);
  linetypeNames_ = Strings(linetypes);
}

// Writes the table to memory so that reject can read it back. One table may be reached through
// several references; the first copy is kept, and a second would only cost memory and a second
// read.
void CDialGestoreLayer::KeepExternalTable(CLayerTable& table) {
  for (const auto& kept : externalBefore_) {
    if (kept.first == &table) return;
  }
  auto bytes = std::make_unique<CMioMemFile>();
  table.Write(*bytes);
  externalBefore_.emplace_back(&table, std::move(bytes));
}

// Serves both the main list and the category dialog's preview. The rows keep pointers to the table
// and the caches, so these have to outlive the list's use of them; it must run before the list is
// filled.
void CDialGestoreLayer::PrepareList(CListCtrlLayerFile& list, CLayerTable& table) {
  LayerFileRows& rows = list.Rows();
  rows.shown = &table;
  rows.drawingLayers = &manager_->Table();
  rows.xrefs = &xrefs_;
  rows.multiFiles = &multiFiles_;
  // Gives null when the drawing has no linetype table or one of another type; the list then has no
  // linetype samples beyond the solid line.
  rows.linetypes = dynamic_cast<const CTabellaTipiLinea*>(drawing_.GetLinetypeTable());
  rows.lineweights = inputs_.lineweights;
  // With the cam input set, neither linetypes nor lineweights can be edited in the list.
  rows.linetypesEditable = rows.lineweightsEditable = !inputs_.cam;
  list.palette = palette_;
  rows.actions.beep = [] { QApplication::beep(); };
  rows.actions.chooseColour = [this](int current) { return ChooseColour(palette_, current, this); };
  rows.actions.chooseLinetype = [this] { return ChooseLinetype(drawing_, linetypesFolder_, this); };
  rows.actions.chooseLineweight = [this] { return ChooseLineweight(inputs_.lineweights, this); };
}

// Rebuilds target from up to three sources: the drawing's layers, the XRef cache and the MFile
// cache. A category passed in, as the preview does, overrides the tree's node; with null the
// current node decides. The search and the category then narrow each source.
void CDialGestoreLayer::BuildShown(CLayerTable& target, const CLayerCategory* category,
                                   const std::string& search) const {
  target.RemoveAll();
  const int sortMode = byName_->isChecked() ? kLayerSortByName : kLayerSortById;
  int node = kNodeAllLayers;
  std::string file;
  if (const QTreeWidgetItem* item = tree_->currentItem(); item && !category) {
    node = item->data(0, Qt::UserRole).toInt();
    // Set just for the nodes of single files; for a group node or the root the file name stays
    // empty.
    if (const auto it = nodeFiles_.find(item); it != nodeFiles_.end()) file = it->second;
  }
  // Needs no test for null categories, because BuildTree makes category nodes only when there are
  // some.
  if (node >= kNodeFirstCategory && !category) category = inputs_.categories->GetAt(node - kNodeFirstCategory);
  // A category draws from all the sources, whatever node is current, and leaves the choice to its
  // filters.
  const bool all = category || node == kNodeAllLayers;
  const CLayerTable& layers = manager_->Table();
  if (all || node == kNodeCurrentDrawing) {
    for (const int index : manager_->Rows(sortMode)) {
      // A copy, so that clearing text2 leaves the drawing's own layer as it is.
      CLayer copy = *layers.LayerAt(index);
      copy.text2.clear();
      // An empty search lets every name through; otherwise the name has to match it as a wildcard
      // pattern.
      if (!search.empty() && !MatchWildcard(search, copy.name)) continue;
      if (category && !category->Match(&copy, kLayerSourceCurrent)) continue;
      target.Add(copy, true);
    }
  }
  if (all || node == kNodeXRef)
    xrefs_.BuildLayerTable(kXRefPrefix, target, file, search, sortMode, category, kLayerSourceXRef);
  if (all || node == kNodeMultiFile)
    multiFiles_.BuildLayerTable(kMultiFilePrefix, target, file, search, sortMode, category, kLayerSourceMultiFile);
}

// The category of the current tree node, or null when there is no current node, it is of another
// kind, or no categories were given.
const CLayerCategory* CDialGestoreLayer::NodeCategory() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  const int data = item ? item->data(0, Qt::UserRole).toInt() : 0;
  return data >= kNodeFirstCategory && inputs_.categories ? inputs_.categories->GetAt(data - kNodeFirstCategory)
                                                          : nullptr;
}

// Rebuilds the shown table from the drawing and the caches, then the rows from that table, and
// last the status. Handlers that change layers end here instead of patching single rows.
void CDialGestoreLayer::Refresh() {
  BuildShown(shown_, nullptr, search_->text().toStdString());
  list_->Fill(true);
  // A category with autoSelect selects all its rows at each refresh, in place of the selection
  // Fill has kept.
  if (const CLayerCategory* category = NodeCategory(); category && category->autoSelect) {
    list_->Model().SetAllItemsState(kStateAny, kStateSelected);
    list_->Refresh();
  }
  UpdateStatus();
}

// Builds the whole tree anew and makes the node carrying selectData current, or the root when
// there is none. Used whenever categories are added, removed or edited, because the nodes hold
// category indexes.
void CDialGestoreLayer::BuildTree(int selectData) {
  // Without this, clearing the tree and setting the current item would each refresh from a
  // half-built tree; one refresh at the end does it instead.
  const QSignalBlocker block(tree_);
  tree_->clear();
  // Its keys are tree items that clear() has just deleted.
  nodeFiles_.clear();
  QTreeWidgetItem* select = nullptr;
  const auto node = [&](QTreeWidgetItem* parent, const QString& text, int data) {
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, Qt::UserRole, data);
    // The first match wins. A group and the files below it carry the same data, so the group is
    // selected and not one of its files.
    if (data == selectData && !select) select = item;
    return item;
  };
  auto* root = new QTreeWidgetItem(tree_, {Text(platform::kStrLayerTreeAllLayers)});
  root->setData(0, Qt::UserRole, kNodeAllLayers);
  if (selectData == kNodeAllLayers) select = root;
  node(root, Text(platform::kStrCurrentDrawing), kNodeCurrentDrawing);
  for (int i = 0; inputs_.categories && i < inputs_.categories->GetSize(); ++i)
    node(root, QString::fromStdString(inputs_.categories->GetAt(i)->name), kNodeFirstCategory + i);
  const auto files = [&](const CCacheRiferimenti& cache, int data, int title) {
    // A cache without layers gets no group node.
    if (cache.GetCount() == 0) return;
    QTreeWidgetItem* group = node(root, Text(title), data);
    for (const std::string& file : fileNames_) {
      if (file == platform::LoadString(platform::kStrCurrentDrawing)) continue;
      // Asks the cache for this one file's layers, without search or category, to learn whether it
      // has any. fileNames_ mixes XRef and MFile names, so each cache has to sort out its own. The
      // table is emptied first so that its size counts just what the cache adds.
      CLayerTable probe;
      probe.RemoveAll();
      cache.BuildLayerTable({}, probe, file, {}, kLayerSortByName, nullptr, 0);
      if (probe.GetSize() == 0) continue;
      // Shows the bare file name, so "parts/plan.dwg" reads "plan"; the full name goes into
      // nodeFiles_ for BuildShown.
      QTreeWidgetItem* item = node(group, QString::fromStdString(std::filesystem::path(file).stem().string()), data);
      nodeFiles_[item] = file;
    }
  };
  files(xrefs_, kNodeXRef, platform::kStrLayerTreeXRef);
  files(multiFiles_, kNodeMultiFile, platform::kStrLayerTreeMultiFile);
  tree_->expandAll();
  tree_->setCurrentItem(select ? select : root);
  Refresh();
}

// Without a category list the buttons are still made but disabled, so their ids can be looked up
// and connected as usual.
QWidget* CDialGestoreLayer::CategoryButtons() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  // The captions C and c are two different buttons, delete and load; the ids tell them apart.
  const std::pair<int, const char*> buttons[] = {{kIdNewCategory, "N"},
                                                 {kIdEditCategory, "E"},
                                                 {kIdDeleteCategory, "C"},
                                                 {kIdSaveCategories, "S"},
                                                 {kIdLoadCategories, "c"}};
  for (const auto& [id, caption] : buttons) {
    auto* b = new QPushButton(QString::fromLatin1(caption), panel);
    b->setProperty("controlId", id);
    b->setEnabled(inputs_.categories != nullptr);
    row->addWidget(b);
  }
  return panel;
}

QWidget* CDialGestoreLayer::SwitchButtons() {
  auto* panel = new QWidget(this);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* line = new QHBoxLayout;
  auto* grid = new QGridLayout;
  rows->addLayout(line);
  rows->addLayout(grid);
  const std::pair<int, const char*> actions[] = {
      {kIdNewLayer, "New Layer"},
      {kIdRemoveLayers, "Remove selected"},
      {kIdSelectAllLayers, "Select All"},
      {kIdUnselectAllLayers, "Unselect All"},
      {kIdMakeCurrent, "Make selected layer current (or double click Current field)"},
      {kIdSaveLayers, "Save Layers to file"},
      {kIdLoadLayers, "Load Layers from file"}};
  for (const auto& [id, caption] : actions) {
    auto* b = new QPushButton(QString::fromUtf8(caption), panel);
    b->setProperty("controlId", id);
    line->addWidget(b);
  }
  line->addStretch(1);
  // One column per switch with On above Off. The id is first + 2 * s + on, where on 0 is the On
  // button: Lock Off has s 2 and on 1, so first + 5. ConnectButtons counts the same way.
  for (int s = 0; s < 6; ++s) {
    for (int on = 0; on < 2; ++on) {
      auto* b = new QPushButton(QStringLiteral("%1 %2").arg(kSwitchNames[s], on == 0 ? "On" : "Off"), panel);
      b->setProperty("controlId", kIdFirstSwitchButton + 2 * s + on);
      grid->addWidget(b, on, s);
    }
  }
  // The empty seventh column takes the spare width, which keeps the buttons together at the left.
  grid->setColumnStretch(6, 1);
  return panel;
}

// Searches the children at all depths, as the buttons sit inside panels. Null when no button
// carries the id.
QPushButton* CDialGestoreLayer::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->property("controlId").toInt() == id) return b;
  }
  return nullptr;
}

// The index in the drawing's table, or -1 for a row outside the list or one with a file name,
// which belongs to a referenced drawing. It goes by name because the rows are sorted and filtered
// and do not follow the table's indexes.
int CDialGestoreLayer::LayerOfRow(int row) const {
  const app::ReportListModel& model = list_->Model();
  if (row < 0 || row >= model.RowCount() || !model.ItemText(row, kColFile).empty()) return -1;
  return manager_->Table().FindByName(model.ItemText(row, kColName));
}

int CDialGestoreLayer::RowOf(const std::string& name) const { return list_->Rows().FindRowByName(name); }

// The drawing's own layers among the selected rows. Rows from other files are dropped, so the
// result can be shorter than the selection.
std::vector<int> CDialGestoreLayer::SelectedLayers() const {
  std::vector<int> layers;
  const app::ReportListModel& model = list_->Model();
  for (int r = model.FindNextItem(kStateSelected, -1); r >= 0; r = model.FindNextItem(kStateSelected, r)) {
    if (const int layer = LayerOfRow(r); layer >= 0) layers.push_back(layer);
  }
  return layers;
}

void CDialGestoreLayer::UpdateStatus() {
  const int selected = list_->Model().CountItems(kStateSelected);
  status_->setText(QString::fromStdString(annotation::LayersManager::Status(selected, list_->Model().RowCount())));
  // Goes by the number of rows alone, so it is also enabled for a single row from another file;
  // the button's handler checks for that.
  if (QPushButton* current = Button(kIdMakeCurrent)) current->setEnabled(selected == 1);
}

// Selects the row before the click acts on it, so an edit that refills the list finds its row
// focused.
void CDialGestoreLayer::OnCellClicked(int row, int column) {
  list_->SelectOnly(row);
  list_->StartEdit(row, column);
  UpdateStatus();
}

// Sets one switch for the whole selection in two steps: the drawing's layers through the manager,
// then the rows from other files through the caches. The list is read before the refresh, while it
// still holds the selection.
void CDialGestoreLayer::ApplySwitch(int which, bool on) {
  const auto kind = static_cast<annotation::LayerSwitch>(which);
  manager_->SetSwitch(SelectedLayers(), kind, on);
  // External rows follow the On, Snap and Print pairs only, in both caches.
  if (kind == annotation::LayerSwitch::On || kind == annotation::LayerSwitch::Snap ||
      kind == annotation::LayerSwitch::Print) {
    const app::ReportListModel& model = list_->Model();
    for (int r = model.FindNextItem(kStateSelected, -1); r >= 0; r = model.FindNextItem(kStateSelected, r)) {
      const std::string file = model.ItemText(r, kColFile);
      // A row without a file name is one of the drawing's layers, which SetSwitch has already
      // handled.
      if (file.empty()) continue;
      const std::string name = model.ItemText(r, kColName);
      // The row gives a file and a layer name but not which cache they came from, so both are
      // told.
      for (CCacheRiferimenti* cache : {&xrefs_, &multiFiles_}) {
        if (kind == annotation::LayerSwitch::On)
          cache->SetOn(file, name, on ? 1 : 0);
        else if (kind == annotation::LayerSwitch::Snap)
          cache->SetSnap(file, name, on ? 1 : 0);
        else
          cache->SetPrint(file, name, on ? 1 : 0);
      }
    }
  }
  Refresh();
}

// Connects each button to its action. The lambdas hold this and copies of what they need, since
// they run long after this method has returned.
void CDialGestoreLayer::ConnectButtons() {
  connect(Button(kIdNewLayer), &QPushButton::clicked, this, [this] {
    const std::vector<int> selected = SelectedLayers();
    const int first = list_->Model().FindNextItem(kStateSelected, -1);
    // The first selected row serves as the new layer's model when it is one of the drawing's
    // layers; otherwise -1 goes to the manager for no model.
    const int model = first >= 0 && LayerOfRow(first) >= 0 ? LayerOfRow(first) : -1;
    const int made = manager_->NewLayer(model);
    Refresh();
    // The refresh has sorted the rows anew, so the new layer's row is found by its name.
    if (const CLayer* layer = manager_->Table().LayerAt(made)) list_->SelectOnly(RowOf(layer->name));
    UpdateStatus();
  });
  connect(Button(kIdRemoveLayers), &QPushButton::clicked, this, [this] {
    manager_->RemoveLayers(SelectedLayers());
    Refresh();
  });
  connect(Button(kIdSelectAllLayers), &QPushButton::clicked, this, [this] {
    list_->Model().SetAllItemsState(kStateAny, kStateSelected | kStateFocused);
    list_->Refresh();
    list_->setFocus();
    UpdateStatus();
  });
  connect(Button(kIdUnselectAllLayers), &QPushButton::clicked, this, [this] {
    list_->Model().SetAllItemsState(kStateAny, kStateNotSelected | kStateNotFocused);
    list_->Refresh();
    UpdateStatus();
  });
  connect(Button(kIdMakeCurrent), &QPushButton::clicked, this, [this] {
    const std::vector<int> selected = SelectedLayers();
    // Both tests are needed: one drawing layer selected together with an XRef row gives one layer
    // but two rows, and a single XRef row gives one row but no layer.
    if (list_->Model().CountItems(kStateSelected) == 1 && selected.size() == 1) manager_->MakeCurrent(selected.front());
    Refresh();
  });
  for (int s = 0; s < 6; ++s) {
    for (int on = 0; on < 2; ++on) {
      // The button at on 0 is the one that switches on, hence the comparison.
      connect(Button(kIdFirstSwitchButton + 2 * s + on), &QPushButton::clicked, this,
              [this, s, on] { ApplySwitch(s, on == 0); });
    }
  }
  const std::string& filterText = platform::LoadString(platform::kStrLayersFileFilter);
  // The string holds the description and the pattern divided by a bar, while Qt takes one entry
  // without it, so the part before the first bar is used. Without a bar the whole text is used.
  const QString filter = QString::fromStdString(filterText.substr(0, filterText.find('|')));
  connect(Button(kIdSaveLayers), &QPushButton::clicked, this, [this, filter] {
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), filter);
    if (!path.isEmpty()) SaveTo(path.toStdString());
  });
  connect(Button(kIdLoadLayers), &QPushButton::clicked, this, [this, filter] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (!path.isEmpty()) LoadFrom(path.toStdString());
  });
  connect(Button(kIdNewCategory), &QPushButton::clicked, this, [this] { NewCategory(); });
  connect(Button(kIdEditCategory), &QPushButton::clicked, this, [this] {
    const QTreeWidgetItem* item = tree_->currentItem();
    const int data = item ? item->data(0, Qt::UserRole).toInt() : 0;
    if (data >= kNodeFirstCategory) EditCategory(data - kNodeFirstCategory);
  });
  connect(Button(kIdDeleteCategory), &QPushButton::clicked, this, [this] {
    const QTreeWidgetItem* item = tree_->currentItem();
    const int data = item ? item->data(0, Qt::UserRole).toInt() : 0;
    if (data < kNodeFirstCategory || !inputs_.categories) return;
    inputs_.categories->RemoveAt(data - kNodeFirstCategory);
    // Removing a category moves the later ones down by one, so the indexes stored in the nodes
    // have to be made anew.
    BuildTree(kNodeAllLayers);
  });
  const std::string& categoryText = platform::LoadString(platform::kStrCategoriesFileFilter);
  const QString categoryFilter = QString::fromStdString(categoryText.substr(0, categoryText.find('|')));
  connect(Button(kIdSaveCategories), &QPushButton::clicked, this, [this, categoryFilter] {
    const QString path = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("Categ.lca"), categoryFilter);
    if (!path.isEmpty() && inputs_.categories) inputs_.categories->SaveToFile(path.toStdString());
  });
  connect(Button(kIdLoadCategories), &QPushButton::clicked, this, [this, categoryFilter] {
    const QString path = QFileDialog::getOpenFileName(this, QString(), QStringLiteral("Categ.lca"), categoryFilter);
    if (path.isEmpty() || !inputs_.categories) return;
    // Asked just when there are categories already; any answer but Yes leaves them in place before
    // the file is loaded.
    if (inputs_.categories->GetSize() > 0 &&
        platform::ShowMessage(platform::LoadString(platform::kStrRemoveCategoriesFirst),
                              platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                              platform::MessageIcon::Question) == platform::MessageAnswer::Yes) {
      inputs_.categories->RemoveAll();
    }
    inputs_.categories->LoadFromFile(path.toStdString());
    BuildTree(kNodeAllLayers);
  });
}

// The category is added before the dialog opens, because the dialog works on an entry of the list.
// It is the last one, so taking it out again after a cancel shifts no other index.
void CDialGestoreLayer::NewCategory() {
  if (!inputs_.categories) return;
  inputs_.categories->AddNew();
  const int last = inputs_.categories->GetSize() - 1;
  if (RunCategoryDialog(last, true)) {
    BuildTree(kNodeFirstCategory + last);
  } else {
    // A new category the definition dialog did not keep goes again.
    inputs_.categories->RemoveAt(last);
    Refresh();
  }
}

// An accepted edit may have changed the name, so the tree is rebuilt with the same category
// current; after a cancel the rows are just refreshed.
void CDialGestoreLayer::EditCategory(int index) {
  if (RunCategoryDialog(index, false))
    BuildTree(kNodeFirstCategory + index);
  else
    Refresh();
}

// Gives the definition dialog what it offers as choices and a way to preview, and tells whether it
// was accepted. False also when there is no category at index.
bool CDialGestoreLayer::RunCategoryDialog(int index, bool isNew) {
  CLayerCategory* category = inputs_.categories ? inputs_.categories->GetAt(index) : nullptr;
  if (!category) return false;
  CategorySources sources;
  sources.palette = palette_;
  sources.lineweights = inputs_.lineweights;
  sources.fileNames = fileNames_;
  sources.linetypeNames = linetypeNames_;
  // Counts the drawing's rows and both caches' layers without search or category, as the total the
  // preview can be measured against.
  sources.totalLayers =
      static_cast<int>(manager_->Rows(kLayerSortById).size()) + xrefs_.GetCount() + multiFiles_.GetCount();
  // Fills preview_ and not shown_, so the main list keeps its rows while a category is being
  // tried. Capturing this is sound because the dialog runs and ends within this method.
  // PrepareList has to come before Fill, which reads the pointers it sets.
  sources.fillPreview = [this](CListCtrlLayerFile& preview, const CLayerCategory& edited) {
    BuildShown(preview_, &edited, {});
    PrepareList(preview, preview_);
    preview.Fill(true);
    preview.SetEditable(false);
  };
  CDialCategoriaLayer dialog(*category, isNew, std::move(sources), this);
  return dialog.exec() == QDialog::Accepted;
}

void CDialGestoreLayer::SaveTo(const std::filesystem::path& path) {
  std::filesystem::path file = path;
  // A name without an extension gets one: "plan" becomes "plan.lay", while "plan.old" stays as it
  // is.
  if (file.extension().empty()) file += ".lay";
  manager_->SaveLayers(file);
}

// The loaded layers go into the manager's table, so the list has to be rebuilt to show them.
void CDialGestoreLayer::LoadFrom(const std::filesystem::path& path) {
  manager_->LoadLayers(path);
  Refresh();
}

// The changes are already in the drawing, so accepting just commits an edit that is still open.
void CDialGestoreLayer::accept() {
  list_->EndEdit(true);
  CContextDialog::accept();
}

// Undoes the session by putting back each copy taken at opening: layers, categories, lineweights,
// palette, linetypes and the referenced drawings' tables.
void CDialGestoreLayer::reject() {
  // The open edit is dropped first, so its text cannot reach a layer that is about to be restored.
  list_->EndEdit(false);
  manager_->Restore();
  // Assigned into the caller's own object, so pointers to it held elsewhere stay valid. The same
  // goes for the lineweights and the palette.
  if (categoriesBefore_) *inputs_.categories = *categoriesBefore_;
  if (lineweightsBefore_) *inputs_.lineweights = *lineweightsBefore_;
  if (paletteBefore_) *palette_ = *paletteBefore_;
  // A length of 0 means nothing was written at opening, so there is nothing to read back.
  if (IStyleTable* linetypes = drawing_.GetLinetypeTable(); linetypes && linetypesBefore_.GetLength() > 0) {
    // Writing left the position at the end, so reading has to start over from the beginning; the
    // same holds for each external table below.
    linetypesBefore_.SeekToBegin();
    linetypes->Read(linetypesBefore_);
  }
  // The caches point into the tables about to be read back.
  xrefs_.RemoveAll();
  multiFiles_.RemoveAll();
  for (auto& [table, bytes] : externalBefore_) {
    bytes->SeekToBegin();
    table->Read(*bytes);
  }
  CContextDialog::reject();
}
