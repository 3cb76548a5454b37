// The scrolled column of controls (see ColumnScrollArea.h).
#include "app/windows/ColumnScrollArea.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace {
// The least height the column takes in a layout, in text lines.
constexpr int kMinimumLines = 8;
}  // namespace

CColumnScrollArea::CColumnScrollArea(QWidget* column, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setWidget(column);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  column->installEventFilter(this);
}

bool CColumnScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // Controls added to the column later change its size: the window's layout must hear of it.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

QSize CColumnScrollArea::minimumSizeHint() const {
  const int width = widget() != nullptr ? widget()->minimumSizeHint().width() : 0;
  return {width + Extra(), kMinimumLines * fontMetrics().lineSpacing()};
}

QSize CColumnScrollArea::sizeHint() const {
  if (widget() == nullptr) return minimumSizeHint();
  const QSize column = widget()->sizeHint();
  return {std::max(column.width() + Extra(), minimumSizeHint().width()), column.height() + 2 * frameWidth()};
}

int CColumnScrollArea::Extra() const { return verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }
