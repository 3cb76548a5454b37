// The linetypes manager's two lists with their samples, the buttons' rules and the questions.
#include "docwindows/dialogs/LinetypesManagerDialog.h"

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annotation/dialogs/LinetypeEdit.h"
#include "app/controls/EditControls.h"
#include "docwindows/dialogs/LinetypeSettingDialog.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"

namespace docwindows::dialogs {

// Shows the program-wide linetypes and the drawing's in two lists, each row with a rendered
// sample, and turns the buttons into calls on the LinetypesManager. A row keeps its table index in
// Qt::UserRole; the drawing side works by that index, the global side by the name shown in the
// row. When the manager reports a successful change, the handler refills the list concerned, and
// each fill ends by recomputing that list's buttons. The public scale values and continuousLine_
// are read at the first show, so a caller sets them before that, and reads the scales and result_
// back after OK.
constexpr QSize kSampleSize(150, 16);
constexpr int kNameColumnWidth = 300;
constexpr int kDescriptionColumnWidth = 180;
// Floor for the scale passed to the setting dialog, so an entry of 0 still gives a positive
// preview scale.
constexpr double kSmallestPreviewScale = 0.0001;
// The two floors below apply on OK, each to its own edit.
constexpr double kSmallestGlobalScale = 0.01;
constexpr double kSmallestObjectScale = 0.0001;

// The list is a child of owner, which deletes it. Column 0 holds both sample and name, and the
// icon size has to match the sample, as the style's default icon size would shrink it.
QTreeWidget* LinetypeList(QWidget& owner, int id) {
  auto* list = new QTreeWidget(&owner);
  app::SetControlId(*list, id);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setIconSize(kSampleSize);
  list->setHeaderLabels({QString::fromStdString(platform::LoadString(platform::kStrLinetypeColumnPreview)),
                         QString::fromStdString(platform::LoadString(platform::kStrColumnDescription))});
  list->header()->resizeSection(0, kNameColumnWidth);
  list->header()->resizeSection(1, kDescriptionColumnWidth);
  return list;
}

// index is the linetype's place in its table, not the row number. The two drift apart when a fill
// skips an entry: with entry 1 unnamed, entry 2 lands in row 1 but still carries 2.
void AddRow(QTreeWidget& list, const CTipoLinea& linetype, int index) {
  QImage sample(kSampleSize, QImage::Format_RGB32);
  sample.fill(Qt::white);
  {
    // The inner block ends the canvas's life before the image is turned into a pixmap, so nothing
    // is still drawing on it by then.
    render::QtCanvas canvas(&sample);
    annotation::DrawLinetypeSample(linetype, canvas, kSampleSize.width(), kSampleSize.height(), 1.0);
  }
  // Passing the list as parent appends the row at the end and gives the tree its ownership.
  auto* row = new QTreeWidgetItem(&list);
  row->setIcon(0, QIcon(QPixmap::fromImage(sample)));
  row->setText(0, QString::fromStdString(linetype.name));
  row->setText(1, QString::fromStdString(linetype.description));
  row->setData(0, Qt::UserRole, index);
}

// Refills keeping the row of the same index selected.
void Refill(QTreeWidget& list, const std::function<void()>& fill) {
  const QList<QTreeWidgetItem*> before = list.selectedItems();
  // The index is copied out before clear(), which deletes the items that before points to.
  const QVariant kept = before.isEmpty() ? QVariant() : before.front()->data(0, Qt::UserRole);
  list.clear();
  fill();
  // With no earlier selection kept is invalid and the loop doesn't run. If no new row has the
  // index, nothing is selected. The match goes by index and not by name, so it can land on another
  // linetype once the table has changed.
  for (int i = 0; i < list.topLevelItemCount() && kept.isValid(); ++i) {
    if (list.topLevelItem(i)->data(0, Qt::UserRole) == kept) list.topLevelItem(i)->setSelected(true);
  }
}

}  // namespace docwindows::dialogs

using namespace docwindows::dialogs;

// Builds the widgets but leaves lists and scale edits empty until the first show, because the
// public fields that feed them are set after construction.
CDialTipiLinea::CDialTipiLinea(CVessaCurves& drawing, const std::filesystem::path& folder, QWidget* parent)
    : CContextDialog(kTemplateLinetypesManager, parent),
      manager_(std::make_unique<annotation::LinetypesManager>(drawing, folder)) {
  setWindowTitle(QStringLiteral("Linetypes manager"));
  const auto button = [this](const char* text, int id) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    app::SetControlId(*b, id);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter would press the
    // focused one. With this off, Enter goes to OK, the one made default below.
    b->setAutoDefault(false);
    return b;
  };
  auto* layout = new QGridLayout(this);
  global_ = LinetypeList(*this, kIdGlobalLinetypes);
  drawing_ = LinetypeList(*this, kIdDrawingLinetypes);
  layout->addWidget(new QLabel(QStringLiteral("Global Linetypes :"), this), 0, 0);
  layout->addWidget(global_, 1, 0);
  auto* globalButtons = new QHBoxLayout;
  // The explicit std::pair on the first entry fixes the element type, which lets the others be
  // plain brace lists.
  for (const auto& [text, id] : {std::pair{"New Linetype", kIdGlobalNew},
                                 {"Modify Linetype", kIdGlobalModify},
                                 {"Remove Linetype", kIdGlobalRemove},
                                 {"Clone Linetype", kIdGlobalClone},
                                 {"Add to current drawing", kIdGlobalAddToDrawing}}) {
    globalButtons->addWidget(button(text, id));
  }
  layout->addLayout(globalButtons, 2, 0);
  layout->addWidget(new QLabel(QStringLiteral("Current drawing Linetypes :"), this), 3, 0);
  layout->addWidget(drawing_, 4, 0);
  auto* drawingButtons = new QHBoxLayout;
  for (const auto& [text, id] : {std::pair{"Modify Linetype", kIdDrawingModify},
                                 {"Remove from drawing", kIdDrawingRemove},
                                 {"Clone Linetype", kIdDrawingClone},
                                 {"Add to Global Linetypes", kIdDrawingAddToGlobal}}) {
    drawingButtons->addWidget(button(text, id));
  }
  layout->addLayout(drawingButtons, 5, 0);
  auto* scales = new QGridLayout;
  globalScale_ = new CEditNumber(this);
  objectScale_ = new CEditNumber(this);
  app::SetControlId(*globalScale_, kIdGlobalScale);
  app::SetControlId(*objectScale_, kIdObjectScale);
  scales->addWidget(new QLabel(QStringLiteral("Global scale factor for line pattern"), this), 0, 0);
  scales->addWidget(globalScale_, 0, 1);
  scales->addWidget(new QLabel(QStringLiteral("Current object scale factor for line pattern"), this), 1, 0);
  scales->addWidget(objectScale_, 1, 1);
  layout->addLayout(scales, 6, 0);
  auto* exits = new QHBoxLayout;
  exits->addStretch();
  QPushButton* ok = button("&OK", 1);
  ok->setDefault(true);
  exits->addWidget(ok);
  exits->addWidget(button("&Cancel", 2));
  exits->addWidget(button("&Help", 9));
  layout->addLayout(exits, 7, 0);
  // Comes last because it finds the buttons by id among the children, so they must exist already.
  ConnectButtons();
}

CDialTipiLinea::~CDialTipiLinea() = default;

void CDialTipiLinea::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  // Fills once only. A later show event would otherwise put the starting scales back over what the
  // user typed.
  if (shown_) return;
  shown_ = true;
  globalScale_->SetValue(globalScaleValue_, 2);
  objectScale_->SetValue(objectScaleValue_, 2);
  FillGlobalList();
  FillDrawingList();
}

// Searches the children at every depth and gives nullptr for an unknown id. The callers here use
// the result unchecked, so each id they pass must belong to a button the constructor made.
QPushButton* CDialTipiLinea::Button(int id) const {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (app::ControlId(*b) == id) return b;
  }
  return nullptr;
}

void CDialTipiLinea::FillGlobalList() {
  Refill(*global_, [this] {
    const CTabellaTipiLinea& table = manager_->Global();
    for (int i = 0; i < table.GetSize(); ++i) {
      if (const CTipoLinea* t = table.GetAt(i); t && !t->name.empty()) AddRow(*global_, *t, i);
    }
  });
  // Called directly since the selection signal can't be relied on here: on the first fill nothing
  // was selected before or after.
  UpdateGlobalButtons();
}

void CDialTipiLinea::FillDrawingList() {
  Refill(*drawing_, [this] {
    // The solid row comes from no table. It is a temporary that AddRow turns into text and
    // picture, and its negative index keeps the drawing buttons disabled while still letting OK
    // return it.
    if (continuousLine_) {
      CTipoLinea solid(platform::LoadString(platform::kStrSolidLine));
      AddRow(*drawing_, solid, annotation::kSolidLinetypeIndex);
    }
    const CTabellaTipiLinea& table = manager_->Drawing();
    for (int i = 0; i < table.GetSize(); ++i) {
      if (const CTipoLinea* t = table.GetAt(i); t && !t->name.empty()) AddRow(*drawing_, *t, i);
    }
  });
  UpdateDrawingButtons();
}

// An empty string means no selection; it can't be confused with a row, because the fill skips
// unnamed entries.
std::string CDialTipiLinea::SelectedGlobalName() const {
  const QList<QTreeWidgetItem*> rows = global_->selectedItems();
  return rows.isEmpty() ? std::string() : rows.front()->text(0).toStdString();
}

int CDialTipiLinea::SelectedDrawingIndex() const {
  const QList<QTreeWidgetItem*> rows = drawing_->selectedItems();
  // -1000 stands for no selection: it is negative, so the buttons go off, and differs from the
  // solid row's -3, so accept() can tell the two apart.
  return rows.isEmpty() ? -1000 : rows.front()->data(0, Qt::UserRole).toInt();
}

void CDialTipiLinea::UpdateGlobalButtons() {
  const std::string name = SelectedGlobalName();
  for (int id : {kIdGlobalModify, kIdGlobalRemove, kIdGlobalClone, kIdGlobalAddToDrawing}) {
    Button(id)->setEnabled(!name.empty());
  }
  // Clone has a further condition, so the manager's answer overrides the state the loop just gave
  // it. The manager is asked only when there is a name.
  if (!name.empty()) Button(kIdGlobalClone)->setEnabled(manager_->CanCloneGlobal(name));
}

void CDialTipiLinea::UpdateDrawingButtons() {
  const int index = SelectedDrawingIndex();
  for (int id : {kIdDrawingModify, kIdDrawingRemove, kIdDrawingAddToGlobal, kIdDrawingClone}) {
    Button(id)->setEnabled(index >= 0);
  }
}

// Edits linetype in place, so callers pass a fresh object or a copy and hand it to the manager
// only on true. The scale's sign is dropped: -0.5 previews at 0.5, and 0 at 0.0001.
bool CDialTipiLinea::Edit(CTipoLinea& linetype, bool isNew, bool lockName) {
  const double scale = std::fabs(globalScale_->GetValue());
  CDialImpostaTipoLinea setting(linetype, isNew, this);
  setting.previewScale_ = scale > kSmallestPreviewScale ? scale : kSmallestPreviewScale;
  setting.LockName(lockName);
  return setting.exec() == QDialog::Accepted;
}

void CDialTipiLinea::ConnectButtons() {
  const auto info = [](int message) {
    platform::ShowMessage(message, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
  };
  connect(global_, &QTreeWidget::itemSelectionChanged, this, &CDialTipiLinea::UpdateGlobalButtons);
  connect(drawing_, &QTreeWidget::itemSelectionChanged, this, &CDialTipiLinea::UpdateDrawingButtons);
  // Goes through click(), which does nothing on a disabled button, so a double click obeys the
  // same rule as the button.
  connect(global_, &QTreeWidget::itemDoubleClicked, this, [this] { Button(kIdGlobalAddToDrawing)->click(); });
  connect(drawing_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(Button(kIdGlobalNew), &QPushButton::clicked, this, [this] {
    CTipoLinea fresh(platform::LoadString(platform::kStrNonameLinetype));
    if (Edit(fresh, true, false) && manager_->AddNewGlobal(fresh)) FillGlobalList();
  });
  connect(Button(kIdGlobalModify), &QPushButton::clicked, this, [this] {
    // The name is taken before the edit, which may change it; ModifyGlobal needs the old one to
    // find the entry.
    const std::string name = SelectedGlobalName();
    const CTipoLinea* found = manager_->Global().GetAt(manager_->Global().FindIndex(name));
    if (!found) return;
    CTipoLinea copy = *found;
    if (Edit(copy, false, false) && manager_->ModifyGlobal(name, copy)) FillGlobalList();
  });
  connect(Button(kIdGlobalRemove), &QPushButton::clicked, this, [this] {
    // No is the preselected answer, so a hasty Enter removes nothing.
    if (platform::ShowMessage(platform::kStrAreYouSure, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                              platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
      return;
    }
    if (manager_->RemoveGlobal(SelectedGlobalName())) FillGlobalList();
  });
  connect(Button(kIdGlobalClone), &QPushButton::clicked, this, [this] {
    if (manager_->CloneGlobal(SelectedGlobalName())) FillGlobalList();
  });
  connect(Button(kIdGlobalAddToDrawing), &QPushButton::clicked, this, [this, info] {
    if (SelectedGlobalName().empty()) return;
    if (!manager_->AddToDrawing(SelectedGlobalName())) return info(platform::kStrLinetypeExistsInTable);
    FillDrawingList();
  });
  connect(Button(kIdDrawingAddToGlobal), &QPushButton::clicked, this, [this, info] {
    if (SelectedDrawingIndex() < 0) return;
    if (!manager_->AddToGlobal(SelectedDrawingIndex())) return info(platform::kStrLinetypeExistsInTable);
    FillGlobalList();
  });
  connect(Button(kIdDrawingModify), &QPushButton::clicked, this, [this] {
    const CTipoLinea* found = manager_->Drawing().GetAt(SelectedDrawingIndex());
    if (!found) return;
    CTipoLinea copy = *found;
    // The name is locked here, unlike in the global Modify, so only the rest of the definition can
    // be edited.
    if (Edit(copy, false, true) && manager_->ModifyDrawing(SelectedDrawingIndex(), copy)) FillDrawingList();
  });
  connect(Button(kIdDrawingRemove), &QPushButton::clicked, this, [this] {
    const int index = SelectedDrawingIndex();
    if (index < 0) return;
    // The question appears only when something refers to the linetype; with a count of 0 it is
    // removed at once.
    const int count = manager_->CountReferences(index);
    if (count > 0 && platform::ShowMessage(platform::FormatString(platform::kStrLinetypeReferenced, {count}),
                                           platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                           platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
      return;
    }
    if (manager_->RemoveFromDrawing(index)) FillDrawingList();
  });
  connect(Button(kIdDrawingClone), &QPushButton::clicked, this, [this] {
    if (manager_->CloneDrawing(SelectedDrawingIndex())) FillDrawingList();
  });
  connect(Button(1), &QPushButton::clicked, this, &CDialTipiLinea::accept);
  connect(Button(2), &QPushButton::clicked, this, &CDialTipiLinea::reject);
  connect(Button(9), &QPushButton::clicked, this, [this] { OnHelp(); });
}

// A folder that cannot be written keeps the dialog open: nothing is handed over or lost.
void CDialTipiLinea::accept() {
  // Commit comes before any result field is written, so after a failure the caller's values are
  // still the old ones.
  if (!manager_->Commit()) return;
  const double global = std::fabs(globalScale_->GetValue()), object = std::fabs(objectScale_->GetValue());
  // The sign is dropped, then the floor applied: -2 gives 2, while 0 or 0.005 gives 0.01.
  globalScaleValue_ = global > kSmallestGlobalScale ? global : kSmallestGlobalScale;
  objectScaleValue_ = object > kSmallestObjectScale ? object : kSmallestObjectScale;
  // Index 4 returns 4 and the solid row returns -3. No selection gives -1000, which fails both
  // tests and leaves result_ as it was, -1 unless the caller set it.
  if (const int index = SelectedDrawingIndex(); index >= 0 || index == annotation::kSolidLinetypeIndex) {
    result_ = index;
  }
  CContextDialog::accept();
}
