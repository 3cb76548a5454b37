// Tool pictures painted from the tool shapes through the render context.
#include "docwindows/toolpaths/ToolPictures.h"

#include <QPainter>
#include <QPainterPath>

#include "annotation/render/CadDC.h"
#include "cam/dialogs/ToolEditForm.h"
#include "cam/tools/Tool.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/Rettangolo.h"
#include "render/QtCanvas.h"

namespace docwindows::toolpaths {

namespace {

// Paints tool icons and diagrams from tool geometry. TypicalTool fills a tool with sample
// dimensions, Pictured turns its profile into a pixmap, and PaintFittedDrawing does the scaling
// and drawing, as it also does for frames in dialogs. The tree icons, type icons and diagrams are
// all built from these steps.
constexpr int kPictureSize = 20;
constexpr int kDiagramWidth = 79;
constexpr int kDiagramHeight = 117;
constexpr int kDiagramLetterBand = 24;

QPixmap Pictured(const CTool& tool, int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::white);
  CVessaCurves profile;
  tool.DrawShape(profile);
  QPainter painter(&pixmap);
  // The frame is widened by 10 on each side to offset the insets of PaintFittedDrawing: a 20 x 20
  // icon gives a 40 x 40 frame, and minus 12 per side the profile gets 16 x 16 with a margin of 2.
  // With the bare 20 x 20 nothing would fit.
  PaintFittedDrawing(painter, QRect(-10, -10, width + 20, height + 20), profile);
  return pixmap;
}

QPixmap GroupPicture() {
  QPixmap pixmap(kPictureSize, kPictureSize);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setPen(QColor(120, 90, 20));
  painter.setBrush(QColor(240, 200, 90));
  painter.drawRect(2, 6, 15, 11);
  painter.drawRect(2, 4, 6, 3);
  return pixmap;
}

}  // namespace

void PaintFittedDrawing(QPainter& painter, const QRect& frame, CVessaCurves& drawing) {
  const QRect white = frame.adjusted(2, 2, -2, -2);
  painter.fillRect(white, Qt::white);
  // Tested after the white fill, so an empty drawing still wipes what was there before.
  if (drawing.GetSize() == 0) return;
  const QRect fit = white.adjusted(10, 10, -10, -10);
  const QRect clip = frame.adjusted(3, 3, -3, -3);
  // A frame 24 pixels or less in width or height leaves no room for the drawing.
  if (fit.width() <= 0 || fit.height() <= 0) return;
  CRettangolo extents = drawing.GetExtents(false);
  CScalaVideo mapping;
  // Right and bottom are computed as left plus width and top plus height because QRect::right()
  // and bottom() lie one pixel short of that.
  mapping.ZoomToRect({fit.left(), fit.top(), fit.left() + fit.width(), fit.top() + fit.height()}, extents, 1, 0);
  // Paired with the restore below, so the clip does not stay on the caller's painter.
  painter.save();
  painter.setClipRect(clip);
  render::QtCanvas canvas(painter);
  CCadDC dc;
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  dc.m_pRettVisibile = &extents;
  if (dc.Begin()) {
    drawing.DrawAll(dc);
    dc.End();
  }
  painter.restore();
}

void TypicalTool(int type, CTool& tool) {
  tool.type = type;
  tool.diameter = 10;
  tool.radius = 2;
  tool.angle = 30;
  tool.flatRadius = 1;
  tool.innerDiameter = 2;
  tool.step = 1;
  tool.height = 8;
  tool.minorHeight = 3;
  if (type == kToolRadiusedSlotDrill) tool.radius = 2;
  if (type == kToolVBit) tool.angle = 90;
  if (type == kToolOgee || type == kToolRoundover) tool.innerDiameter = type == kToolOgee ? 2 : 6;
  if (type == kToolRomanOgee) tool.innerDiameter = 0;
  if (type == kToolRaisedPanelCove) tool.innerDiameter = 4;
  if (type == kToolRaisedPanelOgee || type == kToolRaisedPanelStraight) tool.diameter = 16;
  // Comes last, since it is computed from the tool as the lines above have left it.
  tool.fluteLength = cam::ComputedFluteLength(tool);
}

// The group's picture comes first, so type t sits at index t + 1. Each call paints all the
// pictures anew.
std::vector<QPixmap> ToolTreePictures() {
  std::vector<QPixmap> pictures{GroupPicture()};
  for (int type = 0; type <= 7; ++type) {
    CTool tool;
    TypicalTool(type, tool);
    pictures.push_back(Pictured(tool, kPictureSize, kPictureSize));
  }
  return pictures;
}

// Drops the group's picture, so that here the index equals the type.
std::vector<QPixmap> ToolTypePictures() {
  std::vector<QPixmap> tree = ToolTreePictures();
  return std::vector<QPixmap>(tree.begin() + 1, tree.end());
}

QPixmap ToolDiagram(int type) {
  // An unknown type falls back to the diagram of type 0.
  if (type < 0 || type >= kToolTypeCount) type = 0;
  CTool tool;
  TypicalTool(type, tool);
  // The profile gets the height above the letter band, 117 - 24 = 93 pixels.
  QPixmap pixmap = Pictured(tool, kDiagramWidth, kDiagramHeight - kDiagramLetterBand);
  QPixmap diagram(kDiagramWidth, kDiagramHeight);
  diagram.fill(Qt::white);
  QPainter painter(&diagram);
  painter.drawPixmap(0, 0, pixmap);
  QString letters = QStringLiteral("D");
  for (const cam::ToolDimensionSlot& slot : cam::ToolDimensionLayout(type)) {
    const QString label = QString::fromUtf8(slot.label);
    // Takes the single character after the bracket: a label such as "Angle (A)" has it at 6 and
    // adds " A", giving "D A". Labels without a bracket add nothing.
    const qsizetype open = label.indexOf('(');
    if (open >= 0) letters += QStringLiteral(" ") + label.mid(open + 1, 1);
  }
  painter.setPen(Qt::darkBlue);
  painter.drawText(QRect(0, kDiagramHeight - kDiagramLetterBand, kDiagramWidth, kDiagramLetterBand), Qt::AlignCenter,
                   letters);
  return diagram;
}

}  // namespace docwindows::toolpaths
