// Drawing the toolbar glyphs.
#include "app/frame/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/controls/Icons.h"

using namespace app;

namespace {

// Supplies a button's icon in two stages. ToolbarIcon first looks the command up in kButtonIcons
// and returns the icon its row loads; when there is no row, or loading gives a null icon, it
// paints a glyph on a transparent pixmap instead. The glyph is a folder, a question mark or a
// plain shape, and KindColour picks its line colour, so the toolbar kind affects drawn glyphs
// only.
constexpr int kProjectsCommand = 32771;
constexpr int kHelpIndexCommand = 57667;
// DrawShape handles remainders 0 to 4 by case and 5 by default, so with a larger count several
// remainders would share the cross unless cases are added.
constexpr int kShapeCount = 6;
// The glyph coordinates below are fixed pixels, so they do not follow a change of this size.
constexpr int kSize = kToolbarButtonSize;

// The buttons' pictures by command id: the theme's where a standard icon says it, the program's
// own for the drawing commands.
struct ButtonIcon {
  int command;
  icons::IconRef icon;
};
using icons::Own;
using icons::Themed;
// Searched from the top by command id, so rows can stand in any order while ids are unique; a
// second row for the same id would serve only when the first one's icon loads as null.
const ButtonIcon kButtonIcons[] = {
    {32797, {&Themed, "document-new"}},
    {34090, {&Own, "cam-project-new"}},
    {57601, {&Themed, "document-open"}},
    {57603, {&Themed, "document-save"}},
    {33235, {&Themed, "edit-cut"}},
    {33233, {&Themed, "edit-copy"}},
    {33234, {&Themed, "edit-paste"}},
    {33152, {&Themed, "edit-undo"}},
    {33227, {&Themed, "edit-redo"}},
    {33142, {&Own, "zoom-window"}},
    {33794, {&Own, "zoom-dynamic"}},
    {32807, {&Themed, "zoom-in"}},
    {32808, {&Themed, "zoom-out"}},
    {32817, {&Themed, "zoom-fit-best"}},
    {33198, {&Own, "zoom-enlarge-area"}},
    {33202, {&Themed, "zoom-original"}},
    {33682, {&Own, "zoom-previous"}},
    {34046, {&Themed, "document-page-setup"}},
    {57607, {&Themed, "document-print"}},
    {57609, {&Themed, "document-print-preview"}},
    {33586, {&Own, "select-window-polygon"}},
    {33811, {&Own, "select-crossing-polygon"}},
    {34071, {&Themed, "document-properties"}},
    {33895, {&Own, "tool-id-point"}},
    {33894, {&Own, "tool-distance"}},
    {33896, {&Own, "tool-area"}},
    {kHelpIndexCommand, {&Themed, "help-contents"}},
    {33150, {&Themed, "edit-delete"}},
    {33238, {&Own, "modify-copy"}},
    {33239, {&Themed, "object-flip-horizontal"}},
    {33848, {&Own, "modify-move"}},
    {33857, {&Themed, "object-rotate-left"}},
    {33862, {&Own, "modify-scale"}},
    {33882, {&Own, "snap-smart-polar"}},
    {33210, {&Own, "snap-grid"}},
    {33211, {&Own, "snap-polar"}},
    {33756, {&Own, "snap-ortho"}},
    {33788, {&Own, "snap-endpoint"}},
    {33158, {&Own, "snap-vertex"}},
    {33159, {&Own, "snap-midpoint"}},
    {33758, {&Own, "snap-node"}},
    {33165, {&Own, "snap-nearest"}},
    {33166, {&Own, "snap-none"}},
    {33757, {&Own, "snap-object"}},
    {33749, {&Own, "format-layers"}},
    {33751, {&Own, "format-layer-current"}},
    {33742, {&Themed, "color-select"}},
    // The customise commands of the CAD and CAM toolbars.
    {33692, {&Own, "toolbar-customize"}},
    {33717, {&Own, "toolbar-customize"}},
    {33729, {&Own, "toolbar-customize"}},
    {33748, {&Own, "toolbar-customize"}},
    {34086, {&Own, "toolbar-customize"}},
    {34087, {&Own, "toolbar-customize"}},
    {34088, {&Own, "toolbar-customize"}},
    {34089, {&Own, "toolbar-customize"}},
    {34105, {&Own, "toolbar-customize"}},
};

QColor KindColour(ToolbarKind kind) {
  switch (kind) {
    case ToolbarKind::Main:
      return QColor(40, 90, 160);
    case ToolbarKind::Cad:
      return QColor(30, 120, 60);
    case ToolbarKind::Cam:
      return QColor(150, 80, 30);
  }
  // Reached only by a value outside the kinds listed above; a newly added kind is drawn black
  // until it gets a case.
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
  // Consecutive ids give consecutive remainders: 32772 % 6 is 0, a diagonal line, and 32773 % 6 is
  // 1, a circle.
  switch (commandId % kShapeCount) {
    case 0:
      p.drawLine(3, 16, 16, 3);
      break;
    case 1:
      p.drawEllipse(3, 3, 13, 13);
      break;
    case 2:
      p.drawRect(4, 4, 11, 11);
      break;
    case 3:
      p.drawPolygon(QPolygon({QPoint(10, 3), QPoint(17, 16), QPoint(3, 16)}));
      break;
    case 4:
      // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
      // this is the upper half of the circle.
      p.drawArc(3, 3, 14, 14, 0, 180 * 16);
      break;
    default:
      p.drawLine(4, 4, 15, 15);
      p.drawLine(15, 4, 4, 15);
      break;
  }
}

}  // namespace

QIcon app::ToolbarIcon(int commandId, ToolbarKind kind) {
  for (const ButtonIcon& b : kButtonIcons) {
    if (b.command != commandId) continue;
    QIcon icon = b.icon.Load();
    if (!icon.isNull()) return icon;
  }
  QPixmap pixmap(kSize, kSize);
  // A new pixmap's contents are undefined, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = KindColour(kind);
  // The Projects command has no table row and gets the folder each time, while the help command
  // has one, so its question mark appears only when that icon loads as null.
  if (commandId == kProjectsCommand)
    DrawFolder(p, c);
  else if (commandId == kHelpIndexCommand)
    DrawQuestion(p, c);
  else
    DrawShape(p, c, commandId);
  // The painter stays active on the pixmap until this call, so it has to come before the pixmap is
  // handed to the icon.
  p.end();
  return QIcon(pixmap);
}
