// The category definition dialog: the filter list on the working copy, the buttons that add and
// remove filter lines, and the preview refreshed after every change.
#include "docwindows/layers/CategoryDefinitionDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "docwindows/layers/LayerChoosers.h"
#include "docwindows/layers/LayerLists.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

using namespace docwindows::layers;

namespace category_definition_dialog {
// Lets the user edit a layer category on a working copy. The constructor builds the controls and
// points the filter list's rows at the copy's filter lines, so cell edits land in the copy at
// once. Edits in the list and the two buttons then lead to RefreshPreview, which has the caller's
// fillPreview list the matching layers and shows their count. The name and the auto-select switch
// stay in their controls until accept gathers them and writes the copy back.
constexpr int kDialogWidth = 1100;  // pixels at opening: the fifteen filter columns in view
constexpr int kDialogHeight = 600;
}  // namespace category_definition_dialog

using namespace category_definition_dialog;

// The category is held by reference and must outlive the dialog, as must the palette and
// lineweight tables that sources points to.
CDialCategoriaLayer::CDialCategoriaLayer(CLayerCategory& category, bool newCategory, CategorySources sources,
                                         QWidget* parent)
    : CContextDialog(kTemplateCategoryDefinition, parent),
      category_(category),
      working_(category),
      sources_(std::move(sources)) {
  setWindowTitle(QStringLiteral("Category definition"));
  // The default line goes into the copy, so cancelling leaves the caller's category without it.
  if (newCategory) working_.filters.AddNew();
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("Category name:"), this));
  name_ = new QLineEdit(QString::fromStdString(working_.name), this);
  name_->setProperty("controlId", kIdCategoryName);
  nameRow->addWidget(name_, 1);
  layout->addLayout(nameRow);
  autoSelect_ = new QCheckBox(QStringLiteral("Apply automatic layers selection on filtering"), this);
  autoSelect_->setProperty("controlId", kIdCategoryAutoSelect);
  autoSelect_->setChecked(working_.autoSelect != 0);
  layout->addWidget(autoSelect_);
  layout->addWidget(new QLabel(QStringLiteral("Filter definition:"), this));
  filters_ = new CListCtrlLayer(this);
  filters_->setProperty("controlId", kIdFilterList);
  filters_->palette = sources_.palette;
  LayerFilterRows& rows = filters_->Rows();
  // The rows work straight on the copy's filters. The pointer has to be set before the first Fill,
  // which RefreshButtons runs at the end of this constructor.
  rows.filters = &working_.filters;
  rows.fileNames = sources_.fileNames;
  rows.linetypeNames = sources_.linetypeNames;
  rows.actions.chooseColour = [this] { return ChooseColour(sources_.palette, -1, this); };
  rows.actions.chooseLineweight = [this] { return ChooseLineweight(sources_.lineweights, this); };
  rows.actions.chooseText = [this](const std::vector<std::string>& choices, const std::string& start, int row,
                                   int column) {
    // The cell grows by 2 pixels on each side, so 90 by 20 becomes 94 by 24. Its corner is then
    // mapped from the viewport to the screen, because ChooseText places a top-level popup.
    QRect cell = filters_->CellRect(row, column).adjusted(-2, -2, 2, 2);
    cell.moveTopLeft(filters_->viewport()->mapToGlobal(cell.topLeft()));
    return ChooseText(choices, start, cell, this);
  };
  rows.onChanged = [this] { RefreshPreview(); };
  connect(filters_, &CListCtrlColonne::listEdited, this, [this] { RefreshPreview(); });
  // The handler reads remove_ when it runs. The button is created further down, so no row may be
  // selected before that.
  connect(filters_, &QTreeWidget::itemSelectionChanged, this,
          [this] { remove_->setEnabled(filters_->Model().CountItems(kStateSelected) == 1); });
  filters_->SetupColumns();
  layout->addWidget(filters_, 1);
  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton(QStringLiteral("Add new filter"), this);
  add_->setProperty("controlId", kIdAddFilter);
  remove_ = new QPushButton(QStringLiteral("Remove selected filter"), this);
  remove_->setProperty("controlId", kIdRemoveFilter);
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(QStringLiteral(" Filter preview : "), this));
  preview_ = new CListCtrlLayerFile(this);
  preview_->setProperty("controlId", kIdFilterPreview);
  preview_->palette = sources_.palette;
  preview_->SetupColumns();
  layout->addWidget(preview_, 1);
  count_ = new QLabel(this);
  count_->setProperty("controlId", kIdFilteredCount);
  layout->addWidget(count_);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &CDialCategoriaLayer::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(add_, &QPushButton::clicked, this, [this] {
    working_.filters.AddNew();
    RefreshButtons();
    RefreshPreview();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    const int row = filters_->Model().FindNextItem(kStateSelected, -1);
    // The index to remove comes from the row's item data, so the removal does not depend on the
    // rows standing in the filters' order.
    if (row >= 0) working_.filters.RemoveAt(static_cast<int>(filters_->Model().ItemData(row)));
    RefreshButtons();
    RefreshPreview();
  });
  resize(kDialogWidth, kDialogHeight);
  RefreshButtons();
  RefreshPreview();
}

CDialCategoriaLayer::~CDialCategoriaLayer() = default;

// Refills the list first, then judges the selection the refill left behind; Remove needs exactly
// one selected row.
void CDialCategoriaLayer::RefreshButtons() {
  filters_->Fill();
  remove_->setEnabled(filters_->Model().CountItems(kStateSelected) == 1);
}

// The count is read from the preview's own rows, so it must follow the fill. The copy passed here
// still has the name and auto-select value from opening, since accept alone updates those two.
void CDialCategoriaLayer::RefreshPreview() {
  if (sources_.fillPreview) sources_.fillPreview(*preview_, working_);
  count_->setText(QString::fromStdString(platform::FormatString(
      platform::kStrLayerFilteredCount,
      {static_cast<long long>(preview_->Model().RowCount()), static_cast<long long>(sources_.totalLayers)})));
}

void CDialCategoriaLayer::accept() {
  // A cell still being edited is committed first; otherwise its text would be missing from the
  // copy assigned below.
  filters_->EndEdit(true);
  working_.name = name_->text().toStdString();
  working_.autoSelect = autoSelect_->isChecked() ? 1 : 0;
  category_ = working_;
  CContextDialog::accept();
}
