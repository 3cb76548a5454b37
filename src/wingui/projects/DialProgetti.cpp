// The "Projects management" dialog (see DialogoProgetti.h): its controls, the wiring of the
// buttons to ProjectStore and the wizard, the preview and the start-up hook.
#include "wingui/projects/DialProgetti.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/controls/Icons.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"
#include "settings/startup/ShellHooks.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/WingOptions.h"
#include "wingui/FileDialogPlaces.h"
#include "wingui/projects/PlugMoldsDialog.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

// Lets the user pick one wing project, see its plan and run an action on it. The constructor
// builds the controls, connects them and fills the list; after that a selection change sets the
// buttons and reloads the preview. An action reads the selected name back from the list and hands
// it to store_ or to a callback in services_. A failed store result is shown as a message, and the
// list is filled again where the set of projects may have changed. busy_ marks a child dialog
// running on top and holds off the actions, the preview and closing, while refilling_ mutes the
// list's own signals.
constexpr const char* kSectionArchive = "SettingArchivio";
constexpr const char* kKeyShowPreview = "ShowPreview";
constexpr int kNameColumnWidth = 150;
constexpr int kDescriptionColumnWidth = 200;
// The dialog takes the screen but this margin on every side when it first shows.
constexpr int kScreenMargin = 25;

// One row of the button table. The icon is held as a reference and loaded only in CreateControls,
// which lets the table be constexpr.
struct Button {
  int id;
  const char* text;
  icons::IconRef icon;
};
// The order here is the order in the grid, two buttons to a row. A new entry also needs an action
// under the same id in ConnectSignals, or its button does nothing.
constexpr Button kButtons[] = {
    {kIdNew, "&New Project", {&icons::Themed, "document-new"}},
    {kIdEdit, "Modify selected Project", {&icons::Themed, "document-properties"}},
    {kIdDelete, "Delete selected Project", {&icons::Themed, "edit-delete"}},
    {kIdClone, "Clone selected Project", {&icons::Themed, "edit-copy"}},
    {kIdExport, "Export selected Project to file", {&icons::Own, "project-export"}},
    {kIdImport, "Import a new Project from file", {&icons::Own, "project-import"}},
    {kIdPlugMolds, "Create Plug or Molds for the selected Project", {&icons::Own, "plug-molds"}},
    {kIdStlTools, "Other Stl tools...", {&icons::Own, "stl-tools"}},
};
// The buttons that work on the one selected project.
constexpr int kProjectButtons[] = {kIdEdit, kIdDelete, kIdClone, kIdExport};

QString Text(int stringId) { return QString::fromStdString(platform::LoadString(stringId)); }

// The wait cursor for the life of the object.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
  // gives it on early returns and exceptions too.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Project archives: from the folder of the last one chosen, at first from the user's documents.
fs::path AskFileWithQt(QWidget* parent, const FileQuestion& q) {
  const QString filter = QString::fromStdString(q.qtFilter);
  const QString start = QString::fromStdString(
      StartPath(FileKind::ProjectArchive, platform::MyDocumentsFolder(), q.save ? q.initialName : "").string());
  // A cancelled dialog gives an empty string and so an empty path, which Export and Import take as
  // the cancel.
  const QString file = q.save ? QFileDialog::getSaveFileName(parent, QString(), start, filter)
                              : QFileDialog::getOpenFileName(parent, QString(), start, filter);
  const fs::path chosen(file.toStdString());
  RememberFolder(FileKind::ProjectArchive, chosen);
  return chosen;
}

}  // namespace

// Sets all five callbacks, so the dialog's tests for an unset one matter only to callers that
// bring their own services.
ProjectServices DefaultServices() {
  ProjectServices s;
  s.openWizard = OpenWizard;
  s.chiediFile = AskFileWithQt;
  s.startStl = wing::LaunchStlTool;
  s.installedStl = wing::StlToolInstalled;
  s.createPlugMolds = OpenPlugMolds;
  return s;
}

CDialProgetti::CDialProgetti(wing::ProjectStore store, ProjectServices services, QWidget* parent)
    : QDialog(parent), store_(std::move(store)), services_(std::move(services)), drawing_(EmptyDrawing()) {
  // tolerance_ is constructed before this body runs, so it exists ahead of the change and can
  // bring the earlier value back at the end.
  SetModelToleranceFromOption(wing::GetWingOptions().TollMM);
  setWindowTitle(QStringLiteral("Projects management"));
  setSizeGripEnabled(true);
  CreateControls();
  // Must follow CreateControls: the buttons are looked up by the object names given there.
  ConnectSignals();
  // On at the first run, so a new user sees the sample's plan; then as the user left it.
  showPreview_->setChecked(CSettingsIni().GetInt(kSectionArchive, kKeyShowPreview, 1) != 0);
  viewer_->showCoordinates_ = false;
  viewer_->takeFocus_ = true;
  viewer_->inches_ = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  // The viewer gets a plain pointer while drawing_ keeps the ownership, so whoever replaces
  // drawing_ must also repoint the viewer.
  viewer_->drawing_ = drawing_.get();
  // Comes last because it also sets the buttons and loads the preview, which need the controls,
  // the restored switch and the viewer ready. The empty name leads to the first project.
  RiempiLista("");
}

// The viewer goes (a child widget) before the drawing it points at.
CDialProgetti::~CDialProgetti() {
  // Left to Qt, child widgets are deleted in the QWidget base destructor, which runs after
  // drawing_ and the other members are gone. Deleting the viewer here also takes it off the
  // parent's child list, so it is not deleted twice.
  delete viewer_;
  viewer_ = nullptr;
}

// Because this stands in wherever there is nothing to show, drawing_ is never null and the preview
// code uses it without a test.
std::unique_ptr<CDisegno> CDialProgetti::EmptyDrawing() const {
  auto drawing = std::make_unique<CDisegno>();
  drawing->Initialize("", nullptr);
  return drawing;
}

void CDialProgetti::CreateControls() {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Projects list:"), this));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QString::number(kIdProjectList));
  list_->setColumnCount(2);
  list_->setHeaderLabels({Text(platform::kStrProjectsColumnName), Text(platform::kStrProjectsColumnDescription)});
  list_->setColumnWidth(0, kNameColumnWidth);
  list_->setColumnWidth(1, kDescriptionColumnWidth);
  list_->setRootIsDecorated(false);
  // Keeps the selection at no row or one row, which GetNomeSelezionato relies on when it takes the
  // front item.
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setAllColumnsShowFocus(true);
  list_->setUniformRowHeights(true);
  left->addWidget(list_, 1);
  auto* grid = new QGridLayout;
  int index = 0;
  for (const Button& b : kButtons) {
    auto* button = new QPushButton(b.icon.Load(), QString::fromUtf8(b.text), this);
    button->setObjectName(QString::number(b.id));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
    // Import, at index 5, lands in row 5 / 2 = 2 and column 5 % 2 = 1.
    grid->addWidget(button, index / 2, index % 2);
    ++index;
  }
  left->addLayout(grid);
  top->addLayout(left, 0);

  auto* right = new QVBoxLayout;
  viewer_ = new CChildCadViewer(this);
  right->addWidget(viewer_, 1);
  auto* bottom = new QHBoxLayout;
  showPreview_ = new QCheckBox(QStringLiteral("Show preview"), this);
  showPreview_->setObjectName(QString::number(kIdShowPreview));
  bottom->addWidget(showPreview_);
  bottom->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QString::number(kIdClose));
  close->setAutoDefault(false);
  bottom->addWidget(close);
  right->addLayout(bottom);
  // Stretch 1 against the left side's 0: extra width goes to the preview.
  top->addLayout(right, 1);
}

void CDialProgetti::ConnectSignals() {
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
    // Clearing the list and setting the current item both change the selection. Without this test
    // a refill could load drawings for passing states; RiempiLista does both updates once at its
    // end.
    if (refilling_) return;
    AbilitaPulsanti();
    AggiornaAnteprima();
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (Occupato(true)) return;
    // RunWizard gets its name from the selection, so the row that was double-clicked is made the
    // selected one first.
    list_->setCurrentItem(item);
    if (const std::string name = GetNomeSelezionato(); !name.empty()) RunWizard(name);
  });
  // Uses clicked, which setChecked does not emit, so restoring the switch in the constructor does
  // not write the setting back.
  connect(showPreview_, &QCheckBox::clicked, this, [this] {
    StorePreviewSwitch();
    AggiornaAnteprima();
  });
  // Each id must belong to a button made in CreateControls, since the lookup result goes straight
  // into connect.
  const std::pair<int, std::function<void()>> actions[] = {
      {kIdNew, [this] { RunWizard(""); }},
      {kIdEdit,
       [this] {
         if (const std::string n = GetNomeSelezionato(); !n.empty()) RunWizard(n);
       }},
      {kIdDelete, [this] { DeleteSelected(); }},
      {kIdClone, [this] { CloneProject(); }},
      {kIdExport, [this] { Export(); }},
      {kIdImport, [this] { Import(); }},
      {kIdPlugMolds, [this] { CreatePlugMolds(); }},
      {kIdStlTools, [this] { LanciaStlTools(0); }},
  };
  for (const auto& [id, action] : actions) {
    // The action is copied into the connection because the array ends with this method. The busy
    // test sits here once for the whole table, so the actions don't repeat it.
    connect(ButtonWithId(id), &QPushButton::clicked, this, [this, action = action] {
      if (!Occupato(true)) action();
    });
  }
  connect(ButtonWithId(kIdClose), &QPushButton::clicked, this, &CDialProgetti::reject);
}

// Gives null for an id that no push button carries; the callers in this class use the result
// untested, so they must pass ids from the button table or kIdClose.
QPushButton* CDialProgetti::ButtonWithId(int id) const { return findChild<QPushButton*>(QString::number(id)); }

bool CDialProgetti::Occupato(bool beep) const {
  if (!busy_) return false;
  // Brings the child dialog to the front, so that the user sees what is holding this one up.
  if (QWidget* child = QApplication::activeModalWidget(); child != nullptr && child != this) child->activateWindow();
  if (beep) QApplication::beep();
  return true;
}

// Rows go in as the store lists them and the widget does not sort, so the index from RowToSelect
// is also the item's index in the list. Turning sorting on would break that match.
void CDialProgetti::RiempiLista(const std::string& name) {
  refilling_ = true;
  list_->clear();
  const std::vector<wing::ProjectListEntry> rows = store_.List();
  for (const wing::ProjectListEntry& row : rows)
    new QTreeWidgetItem(list_, {QString::fromStdString(row.name), QString::fromStdString(row.description)});
  dialogfit::WidenColumnsToContents(*list_);
  // The row is -1 only for an empty list; then nothing is selected, the project buttons go off and
  // the preview is emptied.
  if (const int row = RowToSelect(rows, name); row >= 0) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    list_->setCurrentItem(item);
    list_->scrollToItem(item);
  }
  refilling_ = false;
  // Done by hand because the selection signals were muted above, and after refilling_ is cleared
  // so later clicks are handled again.
  AbilitaPulsanti();
  AggiornaAnteprima();
}

std::string CDialProgetti::GetNomeSelezionato() const {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text(0).toStdString();
}

void CDialProgetti::AbilitaPulsanti() {
  // Covers both ends: no selection gives false, one row gives true.
  const bool one = EnabledProjectButtons(static_cast<int>(list_->selectedItems().size()));
  for (int id : kProjectButtons) ButtonWithId(id)->setEnabled(one);
  ButtonWithId(kIdPlugMolds)->setEnabled(one && static_cast<bool>(services_.createPlugMolds));
  // The STL tool button depends on the installed program and not on the selection. An empty text
  // enables it and clears an older tooltip.
  const std::string missing = MissingStl();
  ButtonWithId(kIdStlTools)->setEnabled(missing.empty());
  ButtonWithId(kIdStlTools)->setToolTip(QString::fromStdString(missing));
}

void CDialProgetti::AggiornaAnteprima() {
  // A refresh is dropped, not postponed, while a child runs, so a caller that needs one must ask
  // after WhileBusy has returned.
  if (busy_) return;
  WaitCursor wait;
  if (showPreview_->isChecked()) {
    const std::string name = GetNomeSelezionato();
    const fs::path file = name.empty() ? fs::path() : PreviewFile(store_.Folder(name));
    // A project without a drawing shows nothing rather than the previous project's plan.
    std::unique_ptr<CDisegno> next = EmptyDrawing();
    // A failed Load is followed by a fresh drawing, so nothing it may have read before failing is
    // shown.
    if (!file.empty() && !next->Load(file.string(), true, false)) next = EmptyDrawing();
    // Repointed before the move below destroys the old drawing, so the viewer never holds a
    // dangling pointer.
    viewer_->drawing_ = next.get();
    drawing_ = std::move(next);
  } else if (drawing_->GetContainer()->GetSize() > 0) {
    // Reached with the switch off while a plan is still held; a drawing that is already empty is
    // kept.
    auto empty = EmptyDrawing();
    viewer_->drawing_ = empty.get();
    drawing_ = std::move(empty);
  }
  viewer_->ZoomFit();
}

// Calls must not nest: the inner one would clear busy_ on its way out while the outer child was
// still running. The Occupato test in front of the actions prevents this.
void CDialProgetti::WhileBusy(const std::function<void()>& child) {
  // Busy until the child ends, however it ends; the viewer leaves the focus to the child.
  struct BusyScope {
    CDialProgetti& d;
    explicit BusyScope(CDialProgetti& dialog) : d(dialog) {
      d.busy_ = true;
      d.viewer_->takeFocus_ = false;
    }
    ~BusyScope() {
      d.viewer_->takeFocus_ = true;
      d.busy_ = false;
    }
  } busy(*this);
  child();
}

void CDialProgetti::RunWizard(const std::string& name) {
  if (!services_.openWizard) return;
  WizardOutcome outcome;
  // openWizard runs modally, so outcome is filled by the time WhileBusy returns.
  WhileBusy([&] { outcome = services_.openWizard(name, this); });
  // Stands outside WhileBusy on purpose: with busy_ still set, the refill would leave the old
  // preview in place.
  if (FillAfterWizard(outcome.finished, outcome.saved)) RiempiLista(outcome.nome);
}

void CDialProgetti::DeleteSelected() {
  using platform::MessageAnswer;
  using platform::MessageButtons;
  using platform::MessageIcon;
  const std::string name = GetNomeSelezionato();
  if (name.empty()) return;
  // Both questions name the project, so that the user sees which one goes.
  for (int question : {platform::kStrProjectDeleteAsk, platform::kStrProjectDeleteConfirm}) {
    // Anything but Yes leaves the method, so a project goes only after two Yes answers.
    if (platform::ShowMessage(platform::FormatString(question, {name}), MessageButtons::YesNo, MessageAnswer::No,
                              MessageIcon::Question) != MessageAnswer::Yes)
      return;
  }
  {
    WaitCursor wait;
    MostraErrore(store_.Delete(name));
  }
  // Runs after a failure as well, so the list shows what the store holds now; the selection
  // returns to the first project.
  RiempiLista("");
}

void CDialProgetti::CloneProject() {
  const std::string name = GetNomeSelezionato();
  if (name.empty()) return;
  // Declared outside the block so that the wait cursor is gone before an error message opens.
  wing::ProjectStoreResult r;
  {
    WaitCursor wait;
    r = store_.Clone(name);
  }
  MostraErrore(r);
  // Success selects the copy under the name the store reports; failure keeps the original
  // selected.
  RiempiLista(r ? r.name : name);
}

void CDialProgetti::Export() {
  const std::string name = GetNomeSelezionato();
  if (name.empty() || !services_.chiediFile) return;
  const FileQuestion question = AskExport(name);
  // A cancel stays empty through CompleteAnswer, so the one test below covers it.
  const fs::path archive = CompleteAnswer(question, services_.chiediFile(this, question));
  if (archive.empty()) return;
  wing::ProjectStoreResult r;
  {
    WaitCursor wait;
    r = store_.Export(name, archive);
  }
  MostraErrore(r);
}

void CDialProgetti::Import() {
  if (!services_.chiediFile) return;
  const FileQuestion question = AskImport();
  const fs::path archive = CompleteAnswer(question, services_.chiediFile(this, question));
  if (archive.empty()) return;
  wing::ProjectStoreResult r;
  {
    WaitCursor wait;
    r = store_.Import(archive);
  }
  // A failed import leaves the list and its selection as they were.
  if (!r) {
    MostraErrore(r);
    return;
  }
  platform::ShowMessage(platform::FormatString(platform::kStrProjectImported, {r.name}), platform::MessageButtons::Ok,
                        platform::MessageAnswer::Ok, platform::MessageIcon::Information);
  // Selects by the name the store reports, not by the archive's file name.
  RiempiLista(r.name);
}

void CDialProgetti::CreatePlugMolds() {
  const std::string name = GetNomeSelezionato();
  if (name.empty() || !services_.createPlugMolds) return;
  WhileBusy([&] { services_.createPlugMolds(name, this); });
}

wing::StlToolCommand CDialProgetti::StlCommand(int value) const {
  // Read on every call, so a changed unit counts from the next start; without a unit object the
  // tool gets millimetres.
  const bool inches = g_pUnitaMisura && g_pUnitaMisura->IsInches();
  return wing::MakeStlToolCommand(g_strCartellaInstallazione, value, inches);
}

std::string CDialProgetti::MissingStl() const {
  const wing::StlToolCommand command = StlCommand(0);
  // Needs both callbacks and a yes from installedStl; otherwise the text is built from the
  // program's file name and its full path.
  if (services_.startStl && services_.installedStl && services_.installedStl(command)) return {};
  return platform::FormatString(platform::kStrStlToolMissing,
                                {command.executable.filename().string(), command.executable.string()});
}

void CDialProgetti::LanciaStlTools(int value) {
  if (!services_.startStl) return;
  // Checked again although the button is disabled when the tool is missing: this method is public,
  // and the program may have gone since the buttons were last set.
  if (const std::string missing = MissingStl(); !missing.empty()) {
    platform::ShowMessage(missing, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return;
  }
  MostraErrore(services_.startStl(StlCommand(value)));
}

void CDialProgetti::MostraErrore(const wing::ProjectStoreResult& result) {
  // Success shows nothing, so callers can pass any result without testing it first.
  if (result) return;
  platform::ShowMessage(result.error, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

void CDialProgetti::reject() {
  // Returns before the base class acts, so the dialog stays open under its running child.
  if (Occupato(true)) return;
  StorePreviewSwitch();
  QDialog::reject();
}

void CDialProgetti::StorePreviewSwitch() const {
  CSettingsIni ini;
  ini.WriteInt(kSectionArchive, kKeyShowPreview, showPreview_->isChecked() ? 1 : 0);
  ini.Flush();
}

void CDialProgetti::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events come again when a hidden window returns; only the first one sets the geometry, so
  // a size the user chose later is kept.
  if (placed_) return;
  placed_ = true;
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // A free area of 1920 x 1040 at (0, 0) gives a window at (25, 25) of 1870 x 990.
    setGeometry(area.adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin));
  }
  // The preview was fitted to the viewer's first, smaller size: fitted again once the layout
  // has given it its place.
  QTimer::singleShot(0, this, [this] {
    if (viewer_) viewer_->ZoomFit();
  });
}

void InstallProjectDialog(std::function<QWidget*()> mainWindow, std::function<void(CDialProgetti&)> onOpen) {
  // mainWindow is kept as a function and called at each run, so the window need not exist when the
  // hook is installed.
  app::GetShellHooks().runProjectsDialog = [mainWindow = std::move(mainWindow), onOpen = std::move(onOpen)] {
    // A new dialog for each run: the projects are listed afresh, and its end brings back the
    // earlier tolerance.
    CDialProgetti dialog(wing::ProjectStore(wing::ProjectsRoot()), DefaultServices(),
                         mainWindow ? mainWindow() : nullptr);
    // Has to come before exec, which returns only when the dialog closes.
    if (onOpen) onOpen(dialog);
    dialog.exec();
  };
}

}  // namespace wingui
