// The toolpath tree's icons (see ToolpathIcons.h).
#include "docwindows/view/ToolpathIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace docwindows {

namespace {

constexpr int kIconSize = 16;

// One icon: the kind's picture (0 item, 1..4 the toolpath kinds), in colour or greyed.
QIcon Draw(int kind, bool enabled) {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor ink = enabled ? QColor(0, 110, 0) : QColor(150, 150, 150);
  const QColor fill = enabled ? QColor(140, 220, 140) : QColor(215, 215, 215);
  p.setPen(QPen(ink, 1.5));
  switch (kind) {
    case 0:  // an item: a small region
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(4, 4, 8, 8), 2, 2);
      break;
    case 1:  // profiling: a contour around a part
      p.setBrush(fill);
      p.drawRect(QRectF(5, 5, 6, 6));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(2, 2, 12, 12), 3, 3);
      break;
    case 2:  // area clearance: passes across a pocket
      p.setBrush(fill);
      p.drawRect(QRectF(2, 2, 12, 12));
      for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(4, y), QPointF(12, y));
      break;
    case 3: {  // machine along vector: a path with an arrow head
      p.setBrush(Qt::NoBrush);
      QPainterPath path(QPointF(2, 13));
      path.cubicTo(QPointF(6, 2), QPointF(9, 14), QPointF(13, 4));
      p.drawPath(path);
      p.setBrush(ink);
      const QPointF head[3] = {QPointF(14, 2), QPointF(10, 4), QPointF(14, 7)};
      p.drawPolygon(head, 3);
      break;
    }
    default:  // drilling: a hole with its centre cross
      p.setBrush(fill);
      p.drawEllipse(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(8, 4), QPointF(8, 12));
      p.drawLine(QPointF(4, 8), QPointF(12, 8));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

std::vector<QIcon> ToolpathTreeIcons() {
  std::vector<QIcon> icons;
  icons.push_back(Draw(0, false));
  icons.push_back(Draw(0, true));
  for (int kind = 1; kind <= 4; ++kind) {
    icons.push_back(Draw(kind, false));
    icons.push_back(Draw(kind, true));
  }
  return icons;
}

}  // namespace docwindows
