// The airfoil archive dialog's window (see AirfoilArchiveDialog.h): the wiring of every control
// and command to LogicaArchivioProfili, and every way out. The controls are built in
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

#include "app/settings/SettingsIni.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "platform/StringTable.h"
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

struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

DomandaFile Domanda(int filter) {
  DomandaFile q;
  q.filtroQt = FiltroFileQt(platform::LoadString(filter));
  return q;
}

// Airfoil files: from the folder of the last one chosen, at first from the airfoil library folder.
std::vector<fs::path> AskFilesWithQt(QWidget* parent, const DomandaFile& q, bool multi) {
  const QString filter = QString::fromStdString(q.filtroQt);
  const QString start = QString::fromStdString(StartFolder(FileKind::AirfoilImport, g_strCartellaProfili).string());
  QStringList files;
  if (multi) files = QFileDialog::getOpenFileNames(parent, QString(), start, filter);
  else if (QString one = QFileDialog::getOpenFileName(parent, QString(), start, filter); !one.isEmpty())
    files << one;
  std::vector<fs::path> out;
  for (const QString& f : files) out.emplace_back(f.toStdString());
  if (!out.empty()) RememberFolder(FileKind::AirfoilImport, out.front());
  return out;
}

}  // namespace

ServiziArchivio ServiziArchivioPredefiniti() {
  ServiziArchivio s;
  s.chiediFile = AskFilesWithQt;
  s.filtroAvanzato = [](QWidget* parent, wing::ArchiveFilter& values) {
    // Its values live in the settings, written on OK only: a window made for each run starts
    // from the values the last OK left, as one kept for the dialog's life would.
    CDialFiltraggioAvanzato dialog(parent);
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
  if (!logic_.ModoSelezione()) {
    Pulsante(kIdOkArchivio)->hide();
    Pulsante(kIdAnnullaArchivio)->setText(archivio::Text(platform::kStrExit));
  }
  {
    // The stored order is shown, not applied: the list is filled once, below.
    QSignalBlocker quiet(sort_);
    sort_->setCurrentIndex(static_cast<int>(logic_.Impostazioni().ordine));
  }
  filter_->setText(QString::fromStdString(logic_.Impostazioni().filtro));
  logic_.Apri();
  MostraRighe();
  dialogfit::WidenOnShow(*this, [this] { return LarghezzaContenuto(); });
}

int CDialArchivioProfili::LarghezzaContenuto() const {
  // The whole columns of the list and the whole path of the library, with the room the window
  // keeps around each of them now.
  const int list = list_->header()->length() + 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  const int path = dialogfit::LineEditWidthFor(*library_, library_->text());
  return std::max(list + width() - list_->width(), path + width() - library_->width());
}

CDialArchivioProfili::~CDialArchivioProfili() {
  // A dialog destroyed without running still lets the connection go (no settings are written).
  if (!closed_) ChiudiLibreriaProfili();
}

QPushButton* CDialArchivioProfili::Pulsante(int id) const {
  return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QAction* CDialArchivioProfili::Comando(int id) const {
  // The .DAT choice is both a button and the menu bar's first item: the action is wanted here.
  for (QAction* a : findChildren<QAction*>(QString::number(id))) return a;
  return nullptr;
}

std::string CDialArchivioProfili::NomeSelezionato() const {
  const auto selected = list_->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text(archivio::kNameColumn).toStdString();
}

void CDialArchivioProfili::MostraRighe() {
  QSignalBlocker block(list_);
  list_->clear();
  for (const wing::ArchiveListRow& row : logic_.Righe()) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(archivio::kNameColumn, QString::fromStdString(row.name));
    if (!row.note.empty()) item->setText(archivio::kNoteColumn, QString::fromStdString(row.note));
  }
  dialogfit::WidenColumnsToContents(*list_);
  count_->setText(QString::fromStdString(logic_.TestoConteggio()));
  library_->setText(QString::fromStdString(logic_.Impostazioni().libreria.string()));
  AggiornaControlli();
}

void CDialArchivioProfili::AggiornaControlli() {
  const std::string name = NomeSelezionato();
  const bool open = logic_.LibreriaAperta();
  Pulsante(kIdOkArchivio)->setEnabled(!name.empty());
  Pulsante(kIdAnteprimaProfilo)->setEnabled(!name.empty() && services_.anteprima != nullptr);
  // Filtering and importing need an open library: without one they are off, and the message
  // comes from the logic should one still be asked for.
  Pulsante(kIdFiltraNome)->setEnabled(open);
  Pulsante(kIdFiltroAvanzato)->setEnabled(open && services_.filtroAvanzato != nullptr);
  for (const archivio::FileKind& k : archivio::kImports) Comando(k.command)->setEnabled(open);
  Comando(kCmdEliminaProfilo)->setEnabled(open);
  Comando(kCmdNormalizzaImport)->setChecked(logic_.Impostazioni().normalizza);
  CProfilo shown;
  const std::string text = logic_.Descrizione(name, &shown);
  description_->setText(QString::fromStdString(text));
  preview_->ImpostaProfilo(text.empty() ? std::nullopt : std::optional<CProfilo>(shown));
  Comando(kCmdRegolaProfilo)->setEnabled(logic_.RegolazioneAbilitata(name));
}

void CDialArchivioProfili::ApplicaFiltroNome() {
  WaitCursor wait;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  logic_.ApplicaFiltroNome();
  MostraRighe();
}

void CDialArchivioProfili::ApplicaFiltroAvanzato() {
  if (!services_.filtroAvanzato || !services_.filtroAvanzato(this, logic_.FiltroAvanzato())) return;
  WaitCursor wait;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  logic_.ApplicaFiltroAvanzato();
  MostraRighe();
}

void CDialArchivioProfili::Seleziona(const std::string& name) {
  const auto found = list_->findItems(QString::fromStdString(name), Qt::MatchExactly, archivio::kNameColumn);
  if (found.isEmpty()) return;
  list_->setCurrentItem(found.front());
  found.front()->setSelected(true);
  list_->scrollToItem(found.front());
}

void CDialArchivioProfili::MostraProfilo(const std::string& name) {
  logic_.MostraProfilo(name);
  filter_->setText(QString::fromStdString(name));
  MostraRighe();
  Seleziona(name);
  update();
}

void CDialArchivioProfili::SelezionaDaDat() {
  if (!services_.chiediFile) return;
  const auto files = services_.chiediFile(this, Domanda(platform::kStrDatFileFilter), false);
  if (files.empty()) return;
  CSettingsIni ini;
  logic_.Impostazioni().filtro = filter_->text().toStdString();
  if (!logic_.SelezionaDaDat(files.front(), target_, ini)) return;
  ini.Flush();
  closed_ = true;
  QDialog::done(QDialog::Accepted);
}

void CDialArchivioProfili::Importa(TipoImport kind) {
  if (!services_.chiediFile) return;
  int filter = platform::kStrDatFileFilter;
  for (const archivio::FileKind& k : archivio::kImports)
    if (k.kind == kind) filter = k.filter;
  const auto files = services_.chiediFile(this, Domanda(filter), true);
  if (files.empty()) return;
  const auto shown = logic_.Importa(kind, files);
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::Regola() {
  std::optional<std::string> shown;
  {
    WaitCursor wait;
    shown = logic_.Regola(NomeSelezionato());
  }
  if (shown) MostraProfilo(*shown);
}

void CDialArchivioProfili::Elimina() {
  const std::string name = NomeSelezionato();
  if (name.empty()) return;
  if (logic_.Elimina({name})) MostraRighe();
}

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
  list_->setFocus();
}

bool CDialArchivioProfili::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Elimina();
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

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

bool ScegliProfiloDaArchivio(QWidget* parent, CProfilo& target) {
  CDialArchivioProfili dialog(true, parent);
  dialog.SetProfiloDestinazione(&target);
  return dialog.exec() == QDialog::Accepted;
}

void SfogliaArchivioProfili(QWidget* parent) {
  CDialArchivioProfili dialog(false, parent);
  dialog.exec();
}

}  // namespace wingui
