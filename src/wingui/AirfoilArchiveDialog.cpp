// The airfoil archive dialog's window (see AirfoilArchiveDialog.h): controls, menu bar, the
// preview frame, and the wiring of every command to LogicaArchivioProfili.
#include "wingui/AirfoilArchiveDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/SettingsIni.h"
#include "platform/StringTable.h"
#include "wing/Profilo.h"
#include "wingui/AirfoilFilterDialog.h"
#include "wingui/AirfoilLibrary.h"
#include "wingui/AirfoilOutlineView.h"
#include "wingui/AirfoilPreviewDialog.h"

namespace fs = std::filesystem;

namespace wingui {

namespace {

// The name column also serves as the row's key: NomeSelezionato reads the airfoil name back from
// its text and Seleziona searches it, so the text must stay exactly the name the logic gave.
constexpr int kNameColumn = 0;
constexpr int kNoteColumn = 1;
constexpr int kNameColumnWidth = 200;
constexpr int kNoteColumnWidth = 220;
constexpr int kPreviewHeight = 90;
// The preview leaves this many pixels between the white area and the chord's ends.
constexpr int kPreviewMargin = 5;

QString Text(int stringId) { return QString::fromStdString(platform::LoadString(stringId)); }

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so each
// set needs exactly one restore; the destructor gives it on every way out, and a copy would
// restore twice.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// One row per import format. CreaMenu makes a menu entry from it, Importa finds the file filter by
// kind, and AggiornaControlli looks the action up by command, so each row needs a command id of
// its own.
struct FileKind {
  TipoImport kind;
  int command;
  const char* menuText;
  const char* extension;
  int filter;
};
constexpr FileKind kImports[] = {
    {TipoImport::Pro, kCmdImportaPro, "&Import airfoil from a .PRO file", ".pro", platform::kStrProFileFilter},
    {TipoImport::Dat, kCmdImportaDat, "Import airfoil from a .DAT file", ".dat", platform::kStrDatFileFilter},
    {TipoImport::Cor, kCmdImportaCor, "Import airfoil from a .COR file", ".cor", platform::kStrCorFileFilter},
    {TipoImport::Koo, kCmdImportaKoo, "Import airfoil from a .&KOO", ".koo", platform::kStrKooFileFilter},
};

DomandaFile Domanda(int filter) {
  DomandaFile q;
  q.filtroQt = FiltroFileQt(platform::LoadString(filter));
  return q;
}

// An empty result means the question was cancelled. With multi false there is at most one path, so
// callers may take front() once they have checked for empty.
std::vector<fs::path> AskFilesWithQt(QWidget* parent, const DomandaFile& q, bool multi) {
  const QString filter = QString::fromStdString(q.filtroQt);
  QStringList files;
  if (multi) files = QFileDialog::getOpenFileNames(parent, QString(), QString(), filter);
  else if (QString one = QFileDialog::getOpenFileName(parent, QString(), QString(), filter); !one.isEmpty())
    files << one;
  std::vector<fs::path> out;
  for (const QString& f : files) out.emplace_back(f.toStdString());
  return out;
}

// The decimal id becomes the object name, which is what Pulsante and Comando search for; a control
// without it cannot be found by them.
void SetId(QObject* object, int id) { object->setObjectName(QString::number(id)); }

}  // namespace

// The dialog's outside questions as replaceable functions. An entry may be left empty: the
// handlers then return without acting, and AggiornaControlli keeps the advanced filter and preview
// buttons off.
ServiziArchivio ServiziArchivioPredefiniti() {
  ServiziArchivio s;
  s.chiediFile = AskFilesWithQt;
  s.filtroAvanzato = [](QWidget* parent, ArchiveFilter& values) {
    // Its values live in the settings, written on OK only: a window made for each run starts
    // from the values the last OK left, as one kept for the dialog's life would.
    CDialFiltraggioAvanzato dialog(parent);
    // Leaving before the assignment keeps the caller's filter as it was when the window is
    // cancelled.
    if (dialog.Esegui(LibreriaProfili()) != QDialog::Accepted) return false;
    values = dialog.m_Valori.FiltroArchivio();
    return true;
  };
  s.anteprima = [](QWidget* parent, const std::string& name) {
    CDialAnteprimaProfilo dialog(name, LibreriaProfili(), parent);
    dialog.exec();
  };
  return s;
}

// The settings are read inside the initialiser because logic_ takes them at construction. The
// body's order matters: CreaMenu needs the layout made by CreaControlli, and the final MostraRighe
// dereferences buttons and actions that both of them create.
CDialArchivioProfili::CDialArchivioProfili(bool selectionMode, QWidget* parent, ServiziArchivio services)
    : CContextDialog(kTemplateArchivioProfili, parent), logic_(selectionMode, [] {
        ImpostazioniArchivio settings;
        CSettingsIni ini;
        settings.Leggi(ini);
        return settings;
      }()),
      services_(std::move(services)) {
  {
    // The advanced filter lists with the values its window keeps in the settings.
    CSettingsIni ini;
    ValoriFiltroAvanzato advanced;
    advanced.Leggi(ini);
    logic_.FiltroAvanzato() = advanced.FiltroArchivio();
  }
  setWindowTitle(tr("Select an airfoil :"));
  CreaControlli();
  CreaMenu();
  // When only browsing there is nothing to confirm. OK is hidden rather than left out, because
  // AggiornaControlli still looks it up and dereferences it.
  if (!logic_.ModoSelezione()) {
    Pulsante(kIdOkArchivio)->hide();
    Pulsante(kIdAnnullaArchivio)->setText(Text(platform::kStrExit));
  }
  {
    // The stored order is shown, not applied: the list is filled once, below.
    QSignalBlocker quiet(sort_);
    // The enum's value is used directly as the combo index, so the items added in CreaControlli
    // must stay in the order of OrdineLista.
    sort_->setCurrentIndex(static_cast<int>(logic_.Impostazioni().ordine));
  }
  filter_->setText(QString::fromStdString(logic_.Impostazioni().filtro));
  logic_.Apri();
  MostraRighe();
}

CDialArchivioProfili::~CDialArchivioProfili() {
  // A dialog destroyed without running still lets the connection go (no settings are written).
  if (!closed_) ChiudiLibreriaProfili();
}

// Builds the controls from top to bottom and sets the widget pointers that the other methods use
// unchecked. The push buttons have to be direct children of the dialog, since Pulsante looks no
// deeper.
void CDialArchivioProfili::CreaControlli() {
  auto* layout = new QVBoxLayout(this);
  auto* justDat = new QPushButton(
      tr("Just select an airfoil from a .DAT file, without adding it to the current library"), this);
  SetId(justDat, kIdSelezionaDat);
  connect(justDat, &QPushButton::clicked, this, &CDialArchivioProfili::SelezionaDaDat);
  layout->addWidget(justDat);

  auto* libraryRow = new QHBoxLayout;
  libraryRow->addWidget(new QLabel(tr("Current Library:"), this));
  library_ = new QLineEdit(this);
  library_->setReadOnly(true);
  SetId(library_, kIdLibreriaAttuale);
  libraryRow->addWidget(library_, 1);
  layout->addLayout(libraryRow);

  layout->addWidget(new QLabel(tr("List of airfoils found in current Library:"), this));
  list_ = new QTreeWidget(this);
  SetId(list_, kIdListaProfili);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels({Text(platform::kStrProjectsColumnName), Text(platform::kStrColumnNote)});
  list_->header()->resizeSection(kNameColumn, kNameColumnWidth);
  list_->header()->resizeSection(kNoteColumn, kNoteColumnWidth);
  // Lets eventFilter see the list's key presses before the list does, which is how the Delete key
  // reaches Elimina.
  list_->installEventFilter(this);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CDialArchivioProfili::AggiornaControlli);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (logic_.ModoSelezione()) accept();
  });
  layout->addWidget(list_, 1);

  auto* sortRow = new QHBoxLayout;
  sort_ = new QComboBox(this);
  SetId(sort_, kIdOrdinamento);
  sort_->addItems({Text(platform::kStrAlphabeticalSorting), Text(platform::kStrChronologicalSorting)});
  sortRow->addWidget(sort_);
  count_ = new QLabel(this);
  SetId(count_, kIdConteggio);
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sortRow->addWidget(count_, 1);
  layout->addLayout(sortRow);

  auto* filterRow = new QHBoxLayout;
  auto* byName = new QPushButton(tr("Filter by name ->"), this);
  SetId(byName, kIdFiltraNome);
  byName->setDefault(true);  // Enter filters
  filterRow->addWidget(byName);
  filter_ = new QLineEdit(this);
  SetId(filter_, kIdTestoFiltro);
  filterRow->addWidget(filter_, 1);
  layout->addLayout(filterRow);
  auto* advanced = new QPushButton(tr("Filter by parameters (advanced)"), this);
  SetId(advanced, kIdFiltroAvanzato);
  layout->addWidget(advanced);

  layout->addWidget(new QLabel(tr("Selected airfoil"), this));
  // The black frame; the white area inside it is the frame shrunk by its one-pixel line.
  auto* frame = new QFrame(this);
  SetId(frame, kIdRiquadroAnteprima);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setMinimumHeight(kPreviewHeight);
  auto* inside = new QVBoxLayout(frame);
  inside->setContentsMargins(1, 1, 1, 1);
  preview_ = new AirfoilOutlineView(kPreviewMargin, 0, frame);
  inside->addWidget(preview_);
  layout->addWidget(frame);
  description_ = new QLabel(this);
  SetId(description_, kIdDescrizione);
  layout->addWidget(description_);
  auto* previewButton = new QPushButton(tr("&Preview selected airfoil"), this);
  SetId(previewButton, kIdAnteprimaProfilo);
  layout->addWidget(previewButton);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(tr("&OK"), this);
  SetId(ok, kIdOkArchivio);
  // Buttons in a QDialog are auto-default unless told otherwise, and one that gets the focus would
  // take Enter over from the filter button. OK, Cancel and Help opt out.
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(tr("&Cancel"), this);
  SetId(cancel, kIdAnnullaArchivio);
  cancel->setAutoDefault(false);
  auto* help = new QPushButton(tr("&Help"), this);
  SetId(help, kIdAiutoArchivio);
  help->setAutoDefault(false);
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(byName, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroNome);
  connect(advanced, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroAvanzato);
  connect(previewButton, &QPushButton::clicked, this, &CDialArchivioProfili::Anteprima);
  connect(ok, &QPushButton::clicked, this, &CDialArchivioProfili::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialArchivioProfili::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  // Connected only after addItems, which moves the index from -1 to 0 and would otherwise run this
  // handler before the menu actions exist for AggiornaControlli. A change of order reruns the last
  // filter; without an open library only the display is refreshed.
  connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.Impostazioni().ordine = static_cast<OrdineLista>(index);
    logic_.Impostazioni().filtro = filter_->text().toStdString();
    if (logic_.LibreriaAperta()) logic_.RiapplicaUltimoFiltro();
    MostraRighe();
  });
}

// Must run after CreaControlli: the bar is attached to the dialog's layout, which does not exist
// before that.
void CDialArchivioProfili::CreaMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  auto add = [this](QMenu* menu, int id, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    SetId(a, id);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* justDat = bar->addAction(tr("Select a .DAT file"));
  SetId(justDat, kIdSelezionaDat);
  connect(justDat, &QAction::triggered, this, &CDialArchivioProfili::SelezionaDaDat);
  QMenu* library = bar->addMenu(tr("Library"));
  add(library, kCmdCambiaLibreria, tr("Change working library"), [this] { CambiaLibreria(false); });
  add(library, kCmdLibreriaDefault, tr("Back to the default library of halvane"), [this] { CambiaLibreria(true); });
  add(library, kCmdEliminaProfilo, tr("Delete selected airfoil"), [this] { Elimina(); });
  QMenu* import = bar->addMenu(tr("&Import"));
  for (const FileKind& k : kImports) {
    const TipoImport kind = k.kind;
    add(import, k.command, tr(k.menuText), [this, kind] { Importa(kind); });
  }
  import->addSeparator();
  QAction* adjustImports =
      add(import, kCmdNormalizzaImport, tr("Apply coordinates adjustment during   importation"), [this] {
        // The setting decides, not the check mark. Qt has already flipped the mark when this runs;
        // AggiornaControlli then sets it from the setting. From false, a click gives setting true
        // and mark on. setChecked does not emit triggered, so the handler is not entered again.
        logic_.Impostazioni().normalizza = !logic_.Impostazioni().normalizza;
        AggiornaControlli();
      });
  adjustImports->setCheckable(true);
  QMenu* process = bar->addMenu(tr("P&rocess"));
  add(process, kCmdRegolaProfilo, tr("Adjust coordinates for selected airfoil (whose chord line isn't horizontal)"),
      [this] { Regola(); });
}

// Returns null for an id that no direct child button carries. Callers dereference the result at
// once, so use it only with ids set in CreaControlli.
QPushButton* CDialArchivioProfili::Pulsante(int id) const {
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Searches the whole tree, unlike Pulsante, because the entries are children of their menus and
// not of the dialog. Null when no action has the id.
QAction* CDialArchivioProfili::Comando(int id) const {
  // The .DAT choice is both a button and the menu bar's first item: the action is wanted here.
  for (QAction* a : findChildren<QAction*>(QString::number(id))) return a;
  return nullptr;
}

// An empty string stands for no selection; the callers test for it before acting on a name.
std::string CDialArchivioProfili::NomeSelezionato() const {
  const auto selected = list_->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text(kNameColumn).toStdString();
}

void CDialArchivioProfili::MostraRighe() {
  // Clearing the list would emit selection changes and run AggiornaControlli on a half-built list.
  // With the signals held back it runs once, at the end, when the selection is empty and the
  // buttons that need a name go off.
  QSignalBlocker block(list_);
  list_->clear();
  for (const ArchiveListRow& row : logic_.Righe()) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(kNameColumn, QString::fromStdString(row.name));
    if (!row.note.empty()) item->setText(kNoteColumn, QString::fromStdString(row.note));
  }
  count_->setText(QString::fromStdString(logic_.TestoConteggio()));
  library_->setText(QString::fromStdString(logic_.Impostazioni().libreria.string()));
  AggiornaControlli();
}

// Brings every dependent control into line with the selection, the library's state and the
// settings. It runs on each selection change and after each refill, so a new command's enabling
// rule belongs here.
void CDialArchivioProfili::AggiornaControlli() {
  const std::string name = NomeSelezionato();
  const bool open = logic_.LibreriaAperta();
  Pulsante(kIdOkArchivio)->setEnabled(!name.empty());
  Pulsante(kIdAnteprimaProfilo)->setEnabled(!name.empty() && services_.anteprima != nullptr);
  // Filtering and importing need an open library: without one they are off, and the message
  // comes from the logic should one still be asked for.
  Pulsante(kIdFiltraNome)->setEnabled(open);
  Pulsante(kIdFiltroAvanzato)->setEnabled(open && services_.filtroAvanzato != nullptr);
  for (const FileKind& k : kImports) Comando(k.command)->setEnabled(open);
  Comando(kCmdEliminaProfilo)->setEnabled(open);
  Comando(kCmdNormalizzaImport)->setChecked(logic_.Impostazioni().normalizza);
  CProfilo shown;
  const std::string text = logic_.Descrizione(name, &shown);
  description_->setText(QString::fromStdString(text));
  // The description decides whether there is something to draw: with an empty text the view gets
  // nullopt and not the default-built profile.
  preview_->ImpostaProfilo(text.empty() ? std::nullopt : std::optional<CProfilo>(shown));
  Comando(kCmdRegolaProfilo)->setEnabled(logic_.RegolazioneAbilitata(name));
}

void CDialArchivioProfili::ApplicaFiltroNome() {
  WaitCursor wait;
  // The logic's filter call takes no argument, so the typed text has to be put into the settings
  // before it.
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  logic_.ApplicaFiltroNome();
  MostraRighe();
}

void CDialArchivioProfili::ApplicaFiltroAvanzato() {
  // The window works directly on the logic's filter values. Cancelling it returns here with the
  // list untouched, and the wait cursor starts only after the window has closed.
  if (!services_.filtroAvanzato || !services_.filtroAvanzato(this, logic_.FiltroAvanzato())) return;
  WaitCursor wait;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  logic_.ApplicaFiltroAvanzato();
  MostraRighe();
}

// Selects the row with exactly this name; if the current filter does not list it, the selection
// stays as it is. Signals are not blocked here, so the selection change updates the preview and
// the buttons.
void CDialArchivioProfili::Seleziona(const std::string& name) {
  const auto found = list_->findItems(QString::fromStdString(name), Qt::MatchExactly, kNameColumn);
  if (found.isEmpty()) return;
  list_->setCurrentItem(found.front());
  found.front()->setSelected(true);
  list_->scrollToItem(found.front());
}

// The common end of Importa and Regola. The row is selected last because MostraRighe empties the
// list, and any selection with it.
void CDialArchivioProfili::MostraProfilo(const std::string& name) {
  logic_.MostraProfilo(name);
  filter_->setText(QString::fromStdString(name));
  MostraRighe();
  Seleziona(name);
  update();
}

// Ends the dialog as accepted with a profile taken straight from a file, leaving chosen_ unset. A
// cancelled question or a refusal by the logic keeps the dialog open.
void CDialArchivioProfili::SelezionaDaDat() {
  if (!services_.chiediFile) return;
  const auto files = services_.chiediFile(this, Domanda(platform::kStrDatFileFilter), false);
  if (files.empty()) return;
  CSettingsIni ini;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  if (!logic_.SelezionaDaDat(files.front(), target_, ini)) return;
  ini.Flush();
  // Set before ending, so that neither done nor the destructor closes the library a second time.
  closed_ = true;
  QDialog::done(QDialog::Accepted);
}

void CDialArchivioProfili::Importa(TipoImport kind) {
  if (!services_.chiediFile) return;
  // Only a fallback for a kind that has no row in kImports.
  int filter = platform::kStrDatFileFilter;
  for (const FileKind& k : kImports)
    if (k.kind == kind) filter = k.filter;
  const auto files = services_.chiediFile(this, Domanda(filter), true);
  if (files.empty()) return;
  // Several files may be imported at once, but the logic names at most one airfoil to show. With
  // none, the list is left as it stands.
  const auto shown = logic_.Importa(kind, files);
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::Regola() {
  // Declared outside the block so that the result outlives the wait cursor, which covers only the
  // adjustment itself.
  std::optional<std::string> shown;
  {
    WaitCursor wait;
    shown = logic_.Regola(NomeSelezionato());
  }
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::Elimina() {
  const std::string name = NomeSelezionato();
  // The menu entry is enabled whenever a library is open, and the Delete key is not gated at all,
  // so a call without a selection is normal.
  if (name.empty()) return;
  if (logic_.Elimina({name})) MostraRighe();
}

// True goes straight to the default path; false asks for a file, and cancelling keeps the current
// library. The filter box and the list change only after the logic has accepted the new path.
void CDialArchivioProfili::CambiaLibreria(bool defaultLibrary) {
  fs::path path = PercorsoLibreriaDefault();
  if (!defaultLibrary) {
    if (!services_.chiediFile) return;
    const auto files = services_.chiediFile(this, Domanda(platform::kStrAirfoilLibraryFilter), false);
    if (files.empty()) return;
    path = files.front();
  }
  if (!logic_.CambiaLibreria(path)) return;
  filter_->clear();
  MostraRighe();
}

void CDialArchivioProfili::Anteprima() {
  const std::string name = NomeSelezionato();
  if (name.empty() || !services_.anteprima) return;
  services_.anteprima(this, name);
  // The focus returns to the list so that the keyboard, Delete included, goes on working on the
  // rows.
  list_->setFocus();
}

// Delete is consumed even when no row is selected. Only the list has this filter installed, so the
// key still edits text in the filter box.
bool CDialArchivioProfili::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Elimina();
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

// Reached from OK and, in selection mode, from a double click. Without a name, or when the logic
// refuses it, the dialog stays open; on success the settings are flushed and closed_ is set before
// QDialog::done.
void CDialArchivioProfili::accept() {
  const std::string name = NomeSelezionato();
  if (name.empty()) return;
  CSettingsIni ini;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  if (!logic_.Conferma(name, target_, ini)) return;
  ini.Flush();
  chosen_ = name;
  closed_ = true;
  QDialog::done(QDialog::Accepted);
}

// Cancel, Esc and the window's close button come here through reject. The settings, current filter
// text included, are written on these ways out too; closed_ makes sure that happens once.
void CDialArchivioProfili::done(int result) {
  if (!closed_) {
    CSettingsIni ini;
    logic_.Impostazioni().filtro = filter_->text().toStdString();
    logic_.Chiudi(ini);
    ini.Flush();
    closed_ = true;
  }
  QDialog::done(result);
}

// True after OK and also after a direct .DAT choice, as both end as accepted. The dialog holds
// only a pointer to target, which lives longer than the local dialog.
bool ScegliProfiloDaArchivio(QWidget* parent, CProfilo& target) {
  CDialArchivioProfili dialog(true, parent);
  dialog.SetProfiloDestinazione(&target);
  return dialog.exec() == QDialog::Accepted;
}

// Browsing needs no target and no result; changes made to the library meanwhile go through the
// dialog's own commands.
void SfogliaArchivioProfili(QWidget* parent) {
  CDialArchivioProfili dialog(false, parent);
  dialog.exec();
}

}  // namespace wingui
