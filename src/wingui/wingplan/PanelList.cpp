// The shared list of panels (see PanelList.h).
#include "wingui/wingplan/PanelList.h"

#include <QTreeWidget>

#include "platform/strings/StringTable.h"

namespace wingui {

namespace {
// Builds the three-column panel table and refills it from rows of ready-made text. CreatePanelList
// sets up the columns, and FillPanelRows replaces the contents and keeps each row's place in its
// input vector as hidden data. PanelOfRow reads that data back, which leads from a tree item to
// its panel.
constexpr int kNameWidth = 20;
constexpr int kValueWidth = 80;

QString Testo(int id) { return QString::fromStdString(platform::LoadString(id)); }
}  // namespace

QTreeWidget* CreatePanelList(QWidget* parent, QAbstractItemView::SelectionMode mode) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(mode);
  list->setHeaderLabels({QStringLiteral("#"), Testo(platform::kStrColumnLength), Testo(platform::kStrColumnArea)});
  list->setColumnWidth(kPanelNameColumn, kNameWidth);
  list->setColumnWidth(kPanelLengthColumn, kValueWidth);
  list->setColumnWidth(kPanelColumnArea, kValueWidth);
  return list;
}

void FillPanelRows(QTreeWidget& list, const std::vector<PanelRow>& rows) {
  // This deletes the old items, so item pointers kept from before a refill must not be used again.
  list.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new QTreeWidgetItem(&list);
    item->setText(kPanelNameColumn, QString::fromStdString(rows[i].nome));
    item->setText(kPanelLengthColumn, QString::fromStdString(rows[i].length));
    item->setText(kPanelColumnArea, QString::fromStdString(rows[i].area));
    item->setTextAlignment(kPanelLengthColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kPanelColumnArea, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(kPanelNameColumn, Qt::UserRole, static_cast<int>(i));
  }
}

// An item without this data gives 0, the same as the first panel.
int PanelOfRow(const QTreeWidgetItem& item) { return item.data(kPanelNameColumn, Qt::UserRole).toInt(); }

}  // namespace wingui
