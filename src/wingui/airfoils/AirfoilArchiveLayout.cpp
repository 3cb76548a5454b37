// The airfoil archive dialog's controls and menu bar (template 140 and menu 169): what each
// control shows and which of the dialog's operations it runs.
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/airfoils/AirfoilArchiveParts.h"
#include "wingui/airfoils/AirfoilOutlineView.h"

namespace wingui {

using archivio::kNameColumn;
using archivio::kNoteColumn;
using archivio::SetId;
using archivio::Text;

namespace {

constexpr int kNameColumnWidth = 200;
constexpr int kNoteColumnWidth = 220;
constexpr int kPreviewHeight = 90;
// The preview leaves this many pixels between the white area and the chord's ends.
constexpr int kPreviewMargin = 5;

// The list of the library's airfoils: one row per airfoil, its name and note.
QTreeWidget* CreaListaProfili(QWidget* owner) {
  auto* list = new QTreeWidget(owner);
  SetId(list, kIdListaProfili);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setHeaderLabels({Text(platform::kStrProjectsColumnName), Text(platform::kStrColumnNote)});
  list->header()->resizeSection(kNameColumn, kNameColumnWidth);
  list->header()->resizeSection(kNoteColumn, kNoteColumnWidth);
  return list;
}

// The black frame of the preview; the white area inside it is the frame shrunk by its one-pixel
// line, so its layout keeps a margin of one pixel.
QFrame* CreaRiquadroAnteprima(QWidget* owner) {
  auto* frame = new QFrame(owner);
  SetId(frame, kIdRiquadroAnteprima);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setMinimumHeight(kPreviewHeight);
  auto* inside = new QVBoxLayout(frame);
  inside->setContentsMargins(1, 1, 1, 1);
  return frame;
}

// A button named by its control id.
QPushButton* NuovoPulsante(QWidget* owner, const QString& text, int id) {
  auto* button = new QPushButton(text, owner);
  SetId(button, id);
  return button;
}

// A button of the bottom row; none of them is pressed by Enter, which filters.
QPushButton* CreaPulsante(QWidget* owner, QHBoxLayout* row, const QString& text, int id) {
  QPushButton* button = NuovoPulsante(owner, text, id);
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

void CDialArchivioProfili::CreaControlli() {
  auto* layout = new QVBoxLayout(this);
  auto* justDat = NuovoPulsante(
      this, tr("Just select an airfoil from a .DAT file, without adding it to the current library"), kIdSelezionaDat);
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
  list_ = CreaListaProfili(this);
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
  auto* byName = NuovoPulsante(this, tr("Filter by name ->"), kIdFiltraNome);
  byName->setDefault(true);  // Enter filters
  filterRow->addWidget(byName);
  filter_ = new QLineEdit(this);
  SetId(filter_, kIdTestoFiltro);
  filterRow->addWidget(filter_, 1);
  layout->addLayout(filterRow);
  auto* advanced = NuovoPulsante(this, tr("Filter by parameters (advanced)"), kIdFiltroAvanzato);
  layout->addWidget(advanced);

  layout->addWidget(new QLabel(tr("Selected airfoil"), this));
  QFrame* frame = CreaRiquadroAnteprima(this);
  preview_ = new AirfoilOutlineView(kPreviewMargin, 0, frame);
  frame->layout()->addWidget(preview_);
  layout->addWidget(frame);
  description_ = new QLabel(this);
  SetId(description_, kIdDescrizioneProfilo);
  layout->addWidget(description_);
  auto* previewButton = NuovoPulsante(this, tr("&Preview selected airfoil"), kIdAnteprimaProfilo);
  layout->addWidget(previewButton);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* ok = CreaPulsante(this, buttons, tr("&OK"), kIdOkArchivio);
  QPushButton* cancel = CreaPulsante(this, buttons, tr("&Cancel"), kIdAnnullaArchivio);
  QPushButton* help = CreaPulsante(this, buttons, tr("&Help"), kIdAiutoArchivio);
  layout->addLayout(buttons);

  connect(byName, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroNome);
  connect(advanced, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroAvanzato);
  connect(previewButton, &QPushButton::clicked, this, &CDialArchivioProfili::Anteprima);
  connect(ok, &QPushButton::clicked, this, &CDialArchivioProfili::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialArchivioProfili::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.Impostazioni().ordine = static_cast<OrdineLista>(index);
    logic_.Impostazioni().filtro = filter_->text().toStdString();
    if (logic_.LibreriaAperta()) logic_.RiapplicaUltimoFiltro();
    MostraRighe();
  });
}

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
  for (const archivio::FileKind& k : archivio::kImports) {
    const TipoImport kind = k.kind;
    add(import, k.command, tr(k.menuText), [this, kind] { Importa(kind); });
  }
  import->addSeparator();
  QAction* adjustImports =
      add(import, kCmdNormalizzaImport, tr("Apply coordinates adjustment during importation"), [this] {
        logic_.Impostazioni().normalizza = !logic_.Impostazioni().normalizza;
        AggiornaControlli();
      });
  adjustImports->setCheckable(true);
  QMenu* process = bar->addMenu(tr("P&rocess"));
  add(process, kCmdRegolaProfilo, tr("Adjust coordinates for selected airfoil (whose chord line isn't horizontal)"),
      [this] { Regola(); });
}

}  // namespace wingui
