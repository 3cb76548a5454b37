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

using archive::kNameColumn;
using archive::kNoteColumn;
using archive::SetId;
using archive::Text;

namespace {

// Builds the window from top to bottom and then its menu bar, giving the controls and actions
// their ids as names and connecting them to the dialog's handlers. CreateControls has to run
// first, because CreateMenu hangs the bar on the layout made there. Both must finish before the
// constructor goes on, as ButtonWithId and Command find things by those names. The texts, rows and
// enabled states that change are filled in later by ShowRows and AggiornaControlli.
constexpr int kNameColumnWidth = 200;
constexpr int kNoteColumnWidth = 220;
constexpr int kPreviewHeight = 90;
// The preview leaves this many pixels between the white area and the chord's ends.
constexpr int kPreviewMargin = 5;

// The list of the library's airfoils: one row per airfoil, its name and note.
QTreeWidget* CreateAirfoilList(QWidget* owner) {
  auto* list = new QTreeWidget(owner);
  SetId(list, kIdAirfoilList);
  list->setRootIsDecorated(false);
  // NomeSelezionato takes the first selected item as the whole selection, which holds because one
  // row at most can be selected.
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setHeaderLabels({Text(platform::kStrProjectsColumnName), Text(platform::kStrColumnNote)});
  list->header()->resizeSection(kNameColumn, kNameColumnWidth);
  list->header()->resizeSection(kNoteColumn, kNoteColumnWidth);
  return list;
}

// The black frame of the preview; the white area inside it is the frame shrunk by its one-pixel
// line, so its layout keeps a margin of one pixel.
QFrame* CreatePreviewFrame(QWidget* owner) {
  auto* frame = new QFrame(owner);
  SetId(frame, kIdPreviewFrame);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setMinimumHeight(kPreviewHeight);
  auto* inside = new QVBoxLayout(frame);
  inside->setContentsMargins(1, 1, 1, 1);
  return frame;
}

// A button named by its control id.
QPushButton* NewButton(QWidget* owner, const QString& text, int id) {
  auto* button = new QPushButton(text, owner);
  SetId(button, id);
  return button;
}

// A button of the bottom row; none of them is pressed by Enter, which filters.
QPushButton* CreateButton(QWidget* owner, QHBoxLayout* row, const QString& text, int id) {
  QPushButton* button = NewButton(owner, text, id);
  // Buttons in a QDialog are auto-default from the start, and one with the focus would take Enter
  // away from the filter button.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

}  // namespace

void CDialArchivioProfili::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  auto* justDat = NewButton(
      this, tr("Just select an airfoil from a .DAT file, without adding it to the current library"), kIdSelectDat);
  connect(justDat, &QPushButton::clicked, this, &CDialArchivioProfili::SelectFromDat);
  layout->addWidget(justDat);

  auto* libraryRow = new QHBoxLayout;
  libraryRow->addWidget(new QLabel(tr("Current Library:"), this));
  library_ = new QLineEdit(this);
  // Only shows the path that ShowRows writes; the library is changed from the menu.
  library_->setReadOnly(true);
  SetId(library_, kIdCurrentLibrary);
  libraryRow->addWidget(library_, 1);
  layout->addLayout(libraryRow);

  layout->addWidget(new QLabel(tr("List of airfoils found in current Library:"), this));
  list_ = CreateAirfoilList(this);
  // Brings the list's key presses to eventFilter, where Delete removes the selected airfoil.
  list_->installEventFilter(this);
  // A click, an arrow key or Seleziona all refresh the description, preview and buttons by this
  // one route. ShowRows blocks the signal and calls the handler itself.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &CDialArchivioProfili::AggiornaControlli);
  // A double click confirms like OK, but does nothing when browsing, where there is no airfoil to
  // fill.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (logic_.SelectionMode()) accept();
  });
  layout->addWidget(list_, 1);

  auto* sortRow = new QHBoxLayout;
  sort_ = new QComboBox(this);
  SetId(sort_, kIdSorting);
  // The item's position is cast to ListOrder and back, so these texts must stay in the order of
  // that enum's values.
  sort_->addItems({Text(platform::kStrAlphabeticalSorting), Text(platform::kStrChronologicalSorting)});
  sortRow->addWidget(sort_);
  count_ = new QLabel(this);
  SetId(count_, kIdCount);
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sortRow->addWidget(count_, 1);
  layout->addLayout(sortRow);

  auto* filterRow = new QHBoxLayout;
  auto* byName = NewButton(this, tr("Filter by name ->"), kIdFilterName);
  byName->setDefault(true);  // Enter filters
  filterRow->addWidget(byName);
  filter_ = new QLineEdit(this);
  SetId(filter_, kIdFilterText);
  filterRow->addWidget(filter_, 1);
  layout->addLayout(filterRow);
  auto* advanced = NewButton(this, tr("Filter by parameters (advanced)"), kIdAdvancedFilter);
  layout->addWidget(advanced);

  layout->addWidget(new QLabel(tr("Selected airfoil"), this));
  QFrame* frame = CreatePreviewFrame(this);
  // The view is made without an airfoil; AggiornaControlli gives it one or empties it as the
  // selection changes.
  preview_ = new AirfoilOutlineView(kPreviewMargin, 0, frame);
  frame->layout()->addWidget(preview_);
  layout->addWidget(frame);
  description_ = new QLabel(this);
  SetId(description_, kIdAirfoilDescription);
  layout->addWidget(description_);
  auto* previewButton = NewButton(this, tr("&Preview selected airfoil"), kIdAirfoilPreview);
  layout->addWidget(previewButton);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* ok = CreateButton(this, buttons, tr("&OK"), kIdArchiveOk);
  QPushButton* cancel = CreateButton(this, buttons, tr("&Cancel"), kIdCancelArchive);
  QPushButton* help = CreateButton(this, buttons, tr("&Help"), kIdArchiveHelp);
  layout->addLayout(buttons);

  connect(byName, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroNome);
  connect(advanced, &QPushButton::clicked, this, &CDialArchivioProfili::ApplicaFiltroAvanzato);
  connect(previewButton, &QPushButton::clicked, this, &CDialArchivioProfili::Preview);
  connect(ok, &QPushButton::clicked, this, &CDialArchivioProfili::accept);
  // reject ends in the dialog's own done, which saves the settings and closes the library.
  connect(cancel, &QPushButton::clicked, this, &CDialArchivioProfili::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  // Connected after addItems, because filling an empty combo box selects its first item and would
  // run this handler, putting that order over the stored one. The constructor blocks the signal
  // for the same reason when it sets the stored order.
  connect(sort_, &QComboBox::currentIndexChanged, this, [this](int index) {
    logic_.Impostazioni().listOrder = static_cast<ListOrder>(index);
    logic_.Impostazioni().filter = filter_->text().toStdString();
    // The order is stored even without an open library, but the filter is run again only when
    // there is one to read.
    if (logic_.OpenLibrary()) logic_.ReapplyLastFilter();
    ShowRows();
  });
}

void CDialArchivioProfili::CreateMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  // Adds one action with its id, so Command can find it, and connects it to slot; the auto
  // parameter lets each caller pass its own lambda. The action is returned for further setup, as
  // the checkable one needs.
  auto add = [this](QMenu* menu, int id, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    SetId(a, id);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* justDat = bar->addAction(tr("Select a .DAT file"));
  // The button at the top has this same id. They do not clash, because ButtonWithId searches for
  // push buttons and Command for actions.
  SetId(justDat, kIdSelectDat);
  connect(justDat, &QAction::triggered, this, &CDialArchivioProfili::SelectFromDat);
  QMenu* library = bar->addMenu(tr("Library"));
  add(library, kCmdChangeLibrary, tr("Change working library"), [this] { ChangeLibrary(false); });
  add(library, kCmdDefaultLibrary, tr("Back to the default library of halvane"), [this] { ChangeLibrary(true); });
  add(library, kCmdDeleteAirfoil, tr("Delete selected airfoil"), [this] { DeleteSelected(); });
  QMenu* import = bar->addMenu(tr("&Import"));
  for (const archive::FileKind& k : archive::kImports) {
    // A copy for the lambda to keep, as it runs when the menu is used, long after the loop.
    const ImportKind kind = k.kind;
    add(import, k.command, tr(k.menuText), [this, kind] { Import(kind); });
  }
  import->addSeparator();
  QAction* adjustImports =
      add(import, kCmdNormalizeImport, tr("Apply coordinates adjustment during importation"), [this] {
        // The setting decides, not the mark: a click flips the setting and AggiornaControlli then
        // sets the mark from it, so the two cannot drift apart.
        logic_.Impostazioni().normalizeImport = !logic_.Impostazioni().normalizeImport;
        AggiornaControlli();
      });
  // Without this the setChecked call in AggiornaControlli would have no effect and no mark would
  // show.
  adjustImports->setCheckable(true);
  QMenu* process = bar->addMenu(tr("P&rocess"));
  // Works on the selected row; AggiornaControlli enables it when the logic's EnabledAdjustment
  // accepts that airfoil's name.
  add(process, kCmdAdjustAirfoil, tr("Adjust coordinates for selected airfoil (whose chord line isn't horizontal)"),
      [this] { Rule(); });
}

}  // namespace wingui
