// Windows sized to their caption and contents (see DialogFit.h): an event filter widens the
// window as it is shown, after the layout has given it its own size.
#include "app/windows/DialogFit.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QWidget>
#include <algorithm>

namespace dialogfit {

namespace {

// Widens the window it belongs to, as the window is shown, to what width() says, but never past
// the screen's available width.
class Widener : public QObject {
 public:
  Widener(QWidget& window, std::function<int()> width) : QObject(&window), width_(std::move(width)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* window = static_cast<QWidget*>(watched);
      int need = width_();
      if (const QScreen* screen = window->screen()) need = std::min(need, screen->availableGeometry().width());
      if (window->width() < need) window->resize(need, window->height());
    }
    return false;
  }

 private:
  std::function<int()> width_;
};

}  // namespace

int CaptionWidth(const QWidget& window) {
  if (window.windowTitle().isEmpty()) return 0;
  QFont bold = window.font();
  bold.setBold(true);
  if (bold.pointSizeF() > 0.0)
    bold.setPointSizeF(bold.pointSizeF() * kTitleFontScale);
  else
    bold.setPixelSize(static_cast<int>(bold.pixelSize() * kTitleFontScale));
  return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + kCaptionDecorationWidth;
}

void WidenToCaptionOnShow(QWidget& window) {
  window.installEventFilter(new Widener(window, [&window] { return CaptionWidth(window); }));
}

void WidenOnShow(QWidget& window, std::function<int()> width) {
  window.installEventFilter(new Widener(window, std::move(width)));
}

int LineEditWidthFor(const QLineEdit& edit, const QString& text) {
  // The line edit keeps two pixels between its frame and its text on either side.
  constexpr int kInnerMargin = 2;
  const QMargins m = edit.textMargins();
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
  return edit.fontMetrics().horizontalAdvance(text) + m.left() + m.right() + 2 * (frame + kInnerMargin);
}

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
