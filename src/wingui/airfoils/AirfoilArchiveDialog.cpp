// The airfoil archive dialog's window (see AirfoilArchiveDialog.h): the wiring of every control
// and command to AirfoilArchiveLogic, and every way out. The controls are built in
// AirfoilArchiveLayout.cpp.
#include "wingui/airfoils/AirfoilArchiveDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wing/airfoils/Profilo.h"
#include "wingui/FileDialogPlaces.h"
#include "wingui/airfoils/AirfoilArchiveParts.h"
#include "wingui/airfoils/AirfoilFilterDialog.h"
#include "wingui/airfoils/AirfoilLibrary.h"
#include "wingui/airfoils/AirfoilOutlineView.h"
#include "wingui/airfoils/AirfoilPreviewDialog.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

// Connects the archive window to AirfoilArchiveLogic: handlers pass the controls' contents to the
// logic, run an operation there, and ShowRows rebuilds the list from its rows and ends in
// AggiornaControlli. File choice, advanced filter and preview go through ArchiveServices, so they
// can be replaced. The library is opened in the constructor and its end is tracked by closed_: a
// confirmed choice sets it before leaving, done handles a cancel, and the destructor covers a
// dialog that never ran.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

FileQuestion Question(int filter) {
  FileQuestion q;
  q.qtFilter = QtFileFilter(platform::LoadString(filter));
  return q;
}

// Airfoil files: from the folder of the last one chosen, at first from the airfoil library folder.
std::vector<fs::path> AskFilesWithQt(QWidget* parent, const FileQuestion& q, bool multi) {
  const QString filter = QString::fromStdString(q.qtFilter);
  // The choice of a library file comes through here as well as the imports, so they share one
  // remembered folder.
  const QString start = QString::fromStdString(StartFolder(FileKind::AirfoilImport, g_strCartellaProfili).string());
  QStringList files;
  if (multi)
    files = QFileDialog::getOpenFileNames(parent, QString(), start, filter);
  else if (QString one = QFileDialog::getOpenFileName(parent, QString(), start, filter); !one.isEmpty())
    files << one;
  std::vector<fs::path> out;
  for (const QString& f : files) out.emplace_back(f.toStdString());
  // The first file stands for the whole selection, since the Qt dialog picks its files from one
  // folder. A cancel leaves the remembered folder as it was.
  if (!out.empty()) RememberFolder(FileKind::AirfoilImport, out.front());
  return out;
}

}  // namespace

ArchiveServices DefaultArchiveServices() {
  ArchiveServices s;
  s.chiediFile = AskFilesWithQt;
  s.advancedFilter = [](QWidget* parent, wing::ArchiveFilter& values) {
    // Its values live in the settings, written on OK only: a window made for each run starts
    // from the values the last OK left, as one kept for the dialog's life would.
    CDialFiltraggioAvanzato dialog(parent);
    // values is written after OK only, so a cancel leaves the logic's filter unchanged.
    if (dialog.RunDialog(AirfoilLibrary()) != QDialog::Accepted) return false;
    values = dialog.values_.ToArchiveFilter();
    return true;
  };
  s.preview = [](QWidget* parent, const std::string& name) {
    CDialAnteprimaProfilo dialog(name, AirfoilLibrary(), parent);
    dialog.exec();
  };
  return s;
}

CDialArchivioProfili::CDialArchivioProfili(bool selectionMode, QWidget* parent, ArchiveServices services)
    : CContextDialog(kAirfoilArchiveTemplate, parent),
      logic_(selectionMode,
             [] {
               // The lambda is called on the spot because logic_ needs the stored settings at its
               // own construction, before the constructor's body runs.
               ArchiveSettings settings;
               CSettingsIni ini;
               settings.Leggi(ini);
               return settings;
             }()),
      services_(std::move(services)) {
  {
    // The advanced filter lists with the values its window keeps in the settings.
    CSettingsIni ini;
    AdvancedFilterValues advanced;
    advanced.Leggi(ini);
    logic_.AdvancedFilter() = advanced.ToArchiveFilter();
  }
  setWindowTitle(tr("Select an airfoil :"));
  CreateControls();
  CreateMenu();
  // Browsing hands no airfoil back. The OK button is hidden rather than left out, because
  // AggiornaControlli looks it up by id and uses the result without a null test.
  if (!logic_.SelectionMode()) {
    ButtonWithId(kIdArchiveOk)->hide();
    ButtonWithId(kIdCancelArchive)->setText(archive::Text(platform::kStrExit));
  }
  {
    // The stored order is shown, not applied: the list is filled once, below.
    QSignalBlocker quiet(sort_);
    sort_->setCurrentIndex(static_cast<int>(logic_.Impostazioni().listOrder));
  }
  filter_->setText(QString::fromStdString(logic_.Impostazioni().filter));
  // Opening comes before ShowRows, which lists the logic's rows and enables commands according to
  // whether a library is open.
  logic_.Apri();
  ShowRows();
  dialogfit::WidenOnShow(*this, [this] { return ContentWidth(); });
}

int CDialArchivioProfili::ContentWidth() const {
  // The whole columns of the list and the whole path of the library, with the room the window
  // keeps around each of them now.
  const int list = list_->header()->length() + 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  const int path = dialogfit::LineEditWidthFor(*library_, library_->text());
  // Each sum is the width the content needs plus what the window now has around that control. With
  // a window of 600, a list of 560 needing 700 gives 740, and a path field of 450 needing 500
  // gives 650, so the answer is 740.
  return std::max(list + width() - list_->width(), path + width() - library_->width());
}

CDialArchivioProfili::~CDialArchivioProfili() {
  // A dialog destroyed without running still lets the connection go (no settings are written).
  if (!closed_) CloseAirfoilLibrary();
}

// Finds a button by its id written as decimal text, among the dialog's direct children only. An id
// without such a button gives null, which AggiornaControlli does not test for.
QPushButton* CDialArchivioProfili::ButtonWithId(int id) const {
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// The search goes through all levels, since the actions belong to the menus and the menu bar, not
// directly to the dialog. An unknown id gives null.
QAction* CDialArchivioProfili::Command(int id) const {
  // The .DAT choice is both a button and the menu bar's first item: the action is wanted here.
  for (QAction* a : findChildren<QAction*>(QString::number(id))) return a;
  return nullptr;
}

std::string CDialArchivioProfili::NomeSelezionato() const {
  const auto selected = list_->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text(archive::kNameColumn).toStdString();
}

void CDialArchivioProfili::ShowRows() {
  // Keeps selection changes during the rebuild from running AggiornaControlli on a half-filled
  // list; it is called once at the end instead. The old selection is lost with the old items.
  QSignalBlocker block(list_);
  list_->clear();
  for (const wing::ArchiveListRow& row : logic_.Rows()) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(archive::kNameColumn, QString::fromStdString(row.name));
    if (!row.note.empty()) item->setText(archive::kNoteColumn, QString::fromStdString(row.note));
  }
  dialogfit::WidenColumnsToContents(*list_);
  count_->setText(QString::fromStdString(logic_.CountText()));
  library_->setText(QString::fromStdString(logic_.Impostazioni().library.string()));
  AggiornaControlli();
}

void CDialArchivioProfili::AggiornaControlli() {
  const std::string name = NomeSelezionato();
  const bool open = logic_.OpenLibrary();
  ButtonWithId(kIdArchiveOk)->setEnabled(!name.empty());
  ButtonWithId(kIdAirfoilPreview)->setEnabled(!name.empty() && services_.preview != nullptr);
  // Filtering and importing need an open library: without one they are off, and the message
  // comes from the logic should one still be asked for.
  ButtonWithId(kIdFilterName)->setEnabled(open);
  ButtonWithId(kIdAdvancedFilter)->setEnabled(open && services_.advancedFilter != nullptr);
  for (const archive::FileKind& k : archive::kImports) Command(k.command)->setEnabled(open);
  Command(kCmdDeleteAirfoil)->setEnabled(open);
  Command(kCmdNormalizeImport)->setChecked(logic_.Impostazioni().normalizeImport);
  CProfilo shown;
  // An empty description means there is no airfoil to draw: shown is then ignored and the preview
  // is emptied.
  const std::string text = logic_.Descrizione(name, &shown);
  description_->setText(QString::fromStdString(text));
  preview_->SetAirfoil(text.empty() ? std::nullopt : std::optional<CProfilo>(shown));
  Command(kCmdAdjustAirfoil)->setEnabled(logic_.EnabledAdjustment(name));
}

void CDialArchivioProfili::ApplicaFiltroNome() {
  WaitCursor wait;
  // The logic's filter call takes no text, so the edit's content has to be in its settings first.
  logic_.Impostazioni().filter = filter_->text().toStdString();
  logic_.ApplicaFiltroNome();
  ShowRows();
}

void CDialArchivioProfili::ApplicaFiltroAvanzato() {
  if (!services_.advancedFilter || !services_.advancedFilter(this, logic_.AdvancedFilter())) return;
  // Set after the filter dialog has closed, so the wait cursor does not cover that dialog while
  // the user works in it.
  WaitCursor wait;
  logic_.Impostazioni().filter = filter_->text().toStdString();
  logic_.ApplicaFiltroAvanzato();
  ShowRows();
}

// Selects a row by its exact name, which lets itemSelectionChanged refresh the preview and the
// buttons. A name that is not in the list leaves the selection alone.
void CDialArchivioProfili::Seleziona(const std::string& name) {
  const auto found = list_->findItems(QString::fromStdString(name), Qt::MatchExactly, archive::kNameColumn);
  if (found.isEmpty()) return;
  list_->setCurrentItem(found.front());
  found.front()->setSelected(true);
  list_->scrollToItem(found.front());
}

void CDialArchivioProfili::MostraProfilo(const std::string& name) {
  logic_.MostraProfilo(name);
  filter_->setText(QString::fromStdString(name));
  ShowRows();
  // Has to follow ShowRows, which deletes the items and with them any earlier selection.
  Seleziona(name);
  update();
}

void CDialArchivioProfili::SelectFromDat() {
  if (!services_.chiediFile) return;
  const auto files = services_.chiediFile(this, Question(platform::kStrDatFileFilter), false);
  if (files.empty()) return;
  CSettingsIni ini;
  logic_.Impostazioni().filter = filter_->text().toStdString();
  // A refusal keeps the dialog open, with closed_ still false so that a later way out closes the
  // library.
  if (!logic_.SelectFromDat(files.front(), target_, ini)) return;
  ini.Flush();
  // Without this the destructor would close the library a second time.
  closed_ = true;
  QDialog::done(QDialog::Accepted);
}

void CDialArchivioProfili::Import(ImportKind kind) {
  if (!services_.chiediFile) return;
  // The .DAT filter stands in when no entry of kImports has this kind.
  int filter = platform::kStrDatFileFilter;
  for (const archive::FileKind& k : archive::kImports)
    if (k.kind == kind) filter = k.filter;
  const auto files = services_.chiediFile(this, Question(filter), true);
  if (files.empty()) return;
  const auto shown = logic_.Import(kind, files);
  // Without a returned name the list, filter text and selection stay as they were.
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::Rule() {
  std::optional<std::string> shown;
  {
    // The inner block restores the normal cursor before the result is shown.
    WaitCursor wait;
    shown = logic_.Rule(NomeSelezionato());
  }
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::DeleteSelected() {
  const std::string name = NomeSelezionato();
  if (name.empty()) return;
  if (logic_.DeleteSelected({name})) ShowRows();
}

void CDialArchivioProfili::ChangeLibrary(bool defaultLibrary) {
  fs::path path = PercorsoLibreriaDefault();
  if (!defaultLibrary) {
    if (!services_.chiediFile) return;
    const auto files = services_.chiediFile(this, Question(platform::kStrAirfoilLibraryFilter), false);
    if (files.empty()) return;
    path = files.front();
  }
  // A failed change returns before the filter text and the list are touched.
  if (!logic_.ChangeLibrary(path)) return;
  // Nothing is connected to changes of this edit, so clearing it runs no filter; ShowRows does the
  // refill.
  filter_->clear();
  ShowRows();
}

void CDialArchivioProfili::Preview() {
  const std::string name = NomeSelezionato();
  if (name.empty() || !services_.preview) return;
  services_.preview(this, name);
  list_->setFocus();
}

bool CDialArchivioProfili::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the list from handling Delete itself; other keys and events go on to the
  // base class.
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteSelected();
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

void CDialArchivioProfili::accept() {
  const std::string name = NomeSelezionato();
  if (name.empty()) return;
  CSettingsIni ini;
  logic_.Impostazioni().filter = filter_->text().toStdString();
  // When this fails the dialog stays open and chosen_ is not set, so ChosenName never reports a
  // refused airfoil.
  if (!logic_.Confirm(name, target_, ini)) return;
  ini.Flush();
  chosen_ = name;
  closed_ = true;
  QDialog::done(QDialog::Accepted);
}

void CDialArchivioProfili::done(int result) {
  // Cancel, Esc and the close box arrive here through QDialog::reject with closed_ still false.
  // The typed filter text is stored even then, so a cancel still saves the settings.
  if (!closed_) {
    CSettingsIni ini;
    logic_.Impostazioni().filter = filter_->text().toStdString();
    logic_.Chiudi(ini);
    ini.Flush();
    closed_ = true;
  }
  QDialog::done(result);
}

bool ChooseAirfoilFromArchive(QWidget* parent, CProfilo& target) {
  CDialArchivioProfili dialog(true, parent);
  // Has to precede exec, since accept passes this pointer to the logic while the dialog runs.
  dialog.SetDestinationAirfoil(&target);
  return dialog.exec() == QDialog::Accepted;
}

void BrowseAirfoilArchive(QWidget* parent) {
  CDialArchivioProfili dialog(false, parent);
  dialog.exec();
}

}  // namespace wingui
