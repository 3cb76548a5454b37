// Drawing the toolbar glyphs.
#include "app/frame/ToolbarIcons.h"

#include <array>
#include <utility>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/controls/Icons.h"

using namespace app;

namespace {

constexpr int kProjectsCommand = 32771;
constexpr int kHelpIndexCommand = 57667;
constexpr int kShapeCount = 6;
constexpr int kSize = kToolbarButtonSize;

// The framework's standard commands and their freedesktop icon names.
constexpr std::array<std::pair<int, const char*>, 5> kThemedCommands{{
    {57601, "document-open"},
    {57603, "document-save"},
    {57607, "document-print"},
    {57609, "document-print-preview"},
    {kHelpIndexCommand, "help-contents"},
}};

QColor KindColour(ToolbarKind kind) {
  switch (kind) {
    case ToolbarKind::Main: return QColor(40, 90, 160);
    case ToolbarKind::Cad: return QColor(30, 120, 60);
    case ToolbarKind::Cam: return QColor(150, 80, 30);
  }
  return Qt::black;
}

void DrawFolder(QPainter& p, const QColor& c) {
  p.setBrush(QColor(230, 190, 80));
  p.setPen(c);
  QPainterPath path;
  path.moveTo(2, 5);
  path.lineTo(8, 5);
  path.lineTo(10, 7);
  path.lineTo(18, 7);
  path.lineTo(18, 16);
  path.lineTo(2, 16);
  path.closeSubpath();
  p.drawPath(path);
}

void DrawQuestion(QPainter& p, const QColor& c) {
  p.setPen(QPen(c, 1));
  p.setBrush(Qt::white);
  p.drawEllipse(2, 2, 15, 15);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(12);
  p.setFont(f);
  p.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

// One of a few plain shapes, chosen by the command id so neighbouring buttons differ.
void DrawShape(QPainter& p, const QColor& c, int commandId) {
  p.setPen(QPen(c, 2));
  p.setBrush(Qt::NoBrush);
  switch (commandId % kShapeCount) {
    case 0: p.drawLine(3, 16, 16, 3); break;
    case 1: p.drawEllipse(3, 3, 13, 13); break;
    case 2: p.drawRect(4, 4, 11, 11); break;
    case 3: p.drawPolygon(QPolygon({QPoint(10, 3), QPoint(17, 16), QPoint(3, 16)})); break;
    case 4: p.drawArc(3, 3, 14, 14, 0, 180 * 16); break;
    default:
      p.drawLine(4, 4, 15, 15);
      p.drawLine(15, 4, 4, 15);
      break;
  }
}

}  // namespace

QIcon app::ToolbarIcon(int commandId, ToolbarKind kind) {
  for (const auto& [command, name] : kThemedCommands) {
    if (command != commandId) continue;
    QIcon themed = icons::Themed(name);
    if (!themed.isNull()) return themed;
  }
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = KindColour(kind);
  if (commandId == kProjectsCommand) DrawFolder(p, c);
  else if (commandId == kHelpIndexCommand) DrawQuestion(p, c);
  else DrawShape(p, c, commandId);
  p.end();
  return QIcon(pixmap);
}
