// The shared list of panels (see PanelList.h).
#include "wingui/wingplan/PanelList.h"

#include <QTreeWidget>

#include "platform/StringTable.h"

namespace wingui {

namespace {
constexpr int kLarghezzaNome = 20;
constexpr int kLarghezzaValori = 80;

QString Testo(int id) { return QString::fromStdString(platform::LoadString(id)); }
}  // namespace

QTreeWidget* CreaListaPannelli(QWidget* parent, QAbstractItemView::SelectionMode mode) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(mode);
  list->setHeaderLabels({QStringLiteral("#"), Testo(platform::kStrColumnLength), Testo(platform::kStrColumnArea)});
  list->setColumnWidth(kColonnaPannelloNome, kLarghezzaNome);
  list->setColumnWidth(kColonnaPannelloLunghezza, kLarghezzaValori);
  list->setColumnWidth(kColonnaPannelloArea, kLarghezzaValori);
  return list;
}

void RiempiListaPannelli(QTreeWidget& list, const std::vector<RigaPannello>& rows) {
  list.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = new QTreeWidgetItem(&list);
    item->setText(kColonnaPannelloNome, QString::fromStdString(rows[i].nome));
    item->setText(kColonnaPannelloLunghezza, QString::fromStdString(rows[i].lunghezza));
    item->setText(kColonnaPannelloArea, QString::fromStdString(rows[i].area));
    item->setTextAlignment(kColonnaPannelloLunghezza, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kColonnaPannelloArea, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(kColonnaPannelloNome, Qt::UserRole, static_cast<int>(i));
  }
}

int PannelloDellaRiga(const QTreeWidgetItem& item) { return item.data(kColonnaPannelloNome, Qt::UserRole).toInt(); }

}  // namespace wingui
