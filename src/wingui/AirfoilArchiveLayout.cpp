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

#include "wingui/AirfoilArchiveDialog.h"
#include "wingui/AirfoilArchiveParts.h"
#include "wingui/AirfoilOutlineView.h"

namespace wingui {

using archivio::kNameColumn;
using archivio::kNoteColumn;
using archivio::SetId;
using archivio::Text;

namespace {

// Starting widths only: the header's sections can still be dragged by the user.
constexpr int kNameColumnWidth = 200;
constexpr int kNoteColumnWidth = 220;
// A minimum, not a fixed height. The list is the only row with a stretch, so spare height in the
// dialog goes to it first.
constexpr int kPreviewHeight = 90;
// The preview leaves this many pixels between the white area and the chord's ends.
constexpr int kPreviewMargin = 5;

}  // namespace

// Creates the controls row by row, in the order they appear, and connects them to the dialog's
// operations. It must come before anything that reads the widget pointers set here, such as
// MostraRighe and AggiornaControlli.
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
  // Display only: the path is changed through the Library menu, and this field just shows the
  // result.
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
  // The tree widget has no signal for the Delete key, so the dialog watches the list's events
  // itself.
  list_->installEventFilter(this);
  // Every change of selection refreshes the preview, the description and the buttons, so no
  // handler has to do that for a plain click.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CDialArchivioProfili::AggiornaControlli);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    // When only browsing, a double click does nothing, as there is no choice to confirm.
    if (logic_.ModoSelezione()) accept();
  });
  layout->addWidget(list_, 1);

  auto* sortRow = new QHBoxLayout;
  sort_ = new QComboBox(this);
  SetId(sort_, kIdOrdinamento);
  // The position is the meaning: index 0 and index 1 are cast to OrdineLista in the handler below.
  // Reordering or inserting items here changes which order is applied and which one the stored
  // setting shows.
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
  // One pixel on each side, equal to the frame's line width, so the view does not paint over the
  // line.
  inside->setContentsMargins(1, 1, 1, 1);
  preview_ = new AirfoilOutlineView(kPreviewMargin, 0, frame);
  inside->addWidget(preview_);
  layout->addWidget(frame);
  description_ = new QLabel(this);
  SetId(description_, kIdDescrizioneProfilo);
  layout->addWidget(description_);
  auto* previewButton = new QPushButton(tr("&Preview selected airfoil"), this);
  SetId(previewButton, kIdAnteprimaProfilo);
  layout->addWidget(previewButton);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(tr("&OK"), this);
  SetId(ok, kIdOkArchivio);
  // Keeps the button from becoming the default when it gets the focus; Enter then still runs the
  // filter by name and does not close the dialog.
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
  // This connection has to follow addItems: filling an empty combo box already changes its index,
  // and the handler would reach menu actions that CreaMenu has not made yet.
  connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.Impostazioni().ordine = static_cast<OrdineLista>(index);
    logic_.Impostazioni().filtro = filter_->text().toStdString();
    // Sorting is applied by running the last filter again, which needs an open library.
    // MostraRighe runs either way, so the selection is lost on each change of order.
    if (logic_.LibreriaAperta()) logic_.RiapplicaUltimoFiltro();
    MostraRighe();
  });
}

// Needs the layout from CreaControlli. The numeric names given here are how AggiornaControlli
// finds the entries to enable or tick, so an entry it handles must not lose its id.
void CDialArchivioProfili::CreaMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  // Makes an entry, names it and connects it with the dialog as context, so the connection ends
  // with the dialog. The action is returned for callers that set more on it, as the checkable
  // entry does.
  auto add = [this](QMenu* menu, int id, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    SetId(a, id);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* justDat = bar->addAction(tr("Select a .DAT file"));
  // The push button for the same operation carries this id too, so a lookup by name must also ask
  // for the type.
  SetId(justDat, kIdSelezionaDat);
  connect(justDat, &QAction::triggered, this, &CDialArchivioProfili::SelezionaDaDat);
  QMenu* library = bar->addMenu(tr("Library"));
  add(library, kCmdCambiaLibreria, tr("Change working library"), [this] { CambiaLibreria(false); });
  add(library, kCmdLibreriaDefault, tr("Back to the default library of halvane"), [this] { CambiaLibreria(true); });
  add(library, kCmdEliminaProfilo, tr("Delete selected airfoil"), [this] { Elimina(); });
  QMenu* import = bar->addMenu(tr("&Import"));
  for (const archivio::FileKind& k : archivio::kImports) {
    // Copied so that each entry's lambda holds its own format, whatever the loop goes on to.
    const TipoImport kind = k.kind;
    add(import, k.command, tr(k.menuText), [this, kind] { Importa(kind); });
  }
  import->addSeparator();
  QAction* adjustImports =
      add(import, kCmdNormalizzaImport, tr("Apply coordinates adjustment during   importation"), [this] {
        // Flips the stored setting and lets AggiornaControlli set the tick from it, so the two
        // agree even if Qt's own toggle had left the tick different.
        logic_.Impostazioni().normalizza = !logic_.Impostazioni().normalizza;
        AggiornaControlli();
      });
  adjustImports->setCheckable(true);
  QMenu* process = bar->addMenu(tr("P&rocess"));
  add(process, kCmdRegolaProfilo, tr("Adjust coordinates for selected airfoil (whose chord line isn't horizontal)"),
      [this] { Regola(); });
}

}  // namespace wingui
