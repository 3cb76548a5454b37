// Windows sized to their caption (see DialogFit.h): an event filter widens the window as it is
// shown, after the layout has given it its own size.
#include "app/DialogFit.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QObject>
#include <QTreeView>
#include <QWidget>

namespace dialogfit {

namespace {

class CaptionWidener : public QObject {
 public:
  explicit CaptionWidener(QWidget& window) : QObject(&window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* window = static_cast<QWidget*>(watched);
      const int need = CaptionWidth(*window);
      if (window->width() < need) window->resize(need, window->height());
    }
    return false;
  }
};

}  // namespace

int CaptionWidth(const QWidget& window) {
  if (window.windowTitle().isEmpty()) return 0;
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kCaptionDecorationWidth;
}

void WidenToCaptionOnShow(QWidget& window) { window.installEventFilter(new CaptionWidener(window)); }

void WidenColumnsToContents(QTreeView& list) {
  QHeaderView* header = list.header();
  for (int c = 0; c < header->count(); ++c) {
    if (list.isColumnHidden(c)) continue;
    const int before = list.columnWidth(c);
    list.resizeColumnToContents(c);  // the larger of its title and its cells
    if (list.columnWidth(c) < before) list.setColumnWidth(c, before);
  }
}

}  // namespace dialogfit
