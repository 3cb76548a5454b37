// Painting of the property panel's list pane: the frame and gutter, each visible row (category
// bands with their slanted end, labels cut to fit, grid lines, expand buttons, the value areas
// the editor rows paint) and the inverted bar of a divider drag.
#include <QPainter>
#include <QPainterPath>

#include "app/propertypanel/PropertyPanelWidget.h"

using namespace app;

namespace {

// Draws the list from the panel's state and hands back the extent of each label drawn, which the
// panel uses to fit the divider. Rows are laid out at the start of every paint, so positions match
// the current origin and divider. Background comes first, then the rows in list order, then the
// gutter line, border and drag bar on top. Within a row the clip is narrowed for the label and
// again for the value, and widened after each so later lines are not cut off.
constexpr int kFrame = 2;  // the sunken frame inside the client area
constexpr int kDragBarWidth = 4;
constexpr int kButtonBox = 9;  // expand button, pixels a side
constexpr int kButtonStrokeInset = 2;
constexpr int kButtonStrokeMid = 4;

QRect ToQRect(const PanelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void DrawExpandButton(QPainter& p, int left, int top, bool expanded, bool childRow) {
  p.setPen(ToQColor(panelcolours::kButtonShadow));
  p.setBrush(childRow ? QBrush(ToQColor(panelcolours::kWindow)) : QBrush(Qt::NoBrush));
  // A pen outline adds one pixel, so 8 gives the nine-pixel box. The strokes run from 2 to 6 and
  // cross at 4; the vertical one appears only on a closed row, making the plus.
  p.drawRect(left, top, kButtonBox - 1, kButtonBox - 1);
  p.setPen(Qt::black);
  p.drawLine(left + kButtonStrokeInset, top + kButtonStrokeMid, left + kButtonBox - kButtonStrokeInset - 1,
             top + kButtonStrokeMid);
  if (!expanded)
    p.drawLine(left + kButtonStrokeMid, top + kButtonStrokeInset, left + kButtonStrokeMid,
               top + kButtonBox - kButtonStrokeInset - 1);
  // The brush must be cleared, or the border rectangle drawn at the end of the paint would fill
  // the whole list with it.
  p.setBrush(Qt::NoBrush);
}

}  // namespace

// Cuts characters from the end until text, dots and one spare pixel fit. With characters 10 wide,
// dots 12 and a width of 50, "Colour" becomes "Col..." at 43. If nothing fits, the first character
// and the dots are returned even though they are too wide.
QString app::ShortenPanelLabel(const QString& label, int width, const QFontMetrics& metrics) {
  if (label.isEmpty() || metrics.horizontalAdvance(label) + 1 <= width) return label;
  static const QString kDots = QStringLiteral("...");
  const int dots = metrics.horizontalAdvance(kDots);
  for (qsizetype length = label.size() - 1; length > 1; --length)
    if (metrics.horizontalAdvance(label.left(length)) + dots + 1 <= width) return label.left(length) + kDots;
  return label.left(1) + kDots;
}

void CPropertyPanelList::paintEvent(QPaintEvent*) {
  CPropertyPanel& panel = Panel();
  QPainter p(viewport());
  const QRect client = viewport()->rect();
  const bool enabled = owner_->isEnabled();
  panel.LayoutRows();
  p.fillRect(client, ToQColor(panelcolours::kButtonFace));
  p.fillRect(client.adjusted(kFrame, kFrame, -kFrame, -kFrame),
             ToQColor(enabled ? panelcolours::kWindow : panelcolours::kButtonFace));
  const bool grayGutter = (panel.GetFlags() & PPF_GRAYGUTTER) != 0 || !enabled;
  p.fillRect(QRect(0, 0, kPanelGutter, client.height()),
             ToQColor(grayGutter ? panelcolours::kButtonFace : panelcolours::kWindow));
  p.setClipRect(client);
  for (CPropertyItem* row : panel.PaintedRows()) PaintRow(p, row);
  p.setClipping(false);
  p.setPen(ToQColor(panelcolours::kButtonShadow));
  p.drawLine(kPanelGutter, 0, kPanelGutter, client.height());
  p.drawRect(client.adjusted(0, 0, -1, -1));
  if (panel.IsDragging()) {
    // Exclusive-or with white inverts what lies beneath. Each move repaints the list, so the old
    // bar needs no undoing.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(QRect(panel.DragX() - kDragBarWidth / 2, 0, kDragBarWidth, client.height()),
               QBrush(Qt::white, Qt::Dense4Pattern));
  }
}

void CPropertyPanelList::PaintRow(QPainter& p, CPropertyItem* item) {
  CPropertyPanel& panel = Panel();
  const bool enabled = owner_->isEnabled();
  const bool category = item->IsRootLevel();
  const int right = viewport()->width();
  const int divider = panel.GetColumn();
  const int h = item->GetHeight();
  const int t = item->GetLocation().y - panel.Origin();
  const int x = item->GetLocation().x;
  // A QRect made from two points includes both, hence the -1 on right and bottom. A category spans
  // the list; other rows stop before the divider.
  const QRect row = category ? QRect(QPoint(x + kPanelGutter, t), QPoint(right - 1, t + h - 1))
                             : QRect(QPoint(x + kPanelGutter, t), QPoint(divider - 1, t + h - 1));
  if (category) {
    const bool own = (panel.GetFlags() & PPF_CATEGORYCOLOR) != 0 || !enabled;
    const QColor band = ToQColor(own ? item->GetCategoryColour() : panelcolours::kWindow);
    // The band ends in a slant rising to the right; its top-left corner is cut.
    QPainterPath shape;
    // The edges use left plus width, one past right(), so the last pixel is covered. The slant is
    // as wide as the row is high: at 20, the bottom edge ends 20 pixels before the top one.
    shape.moveTo(row.left(), row.top());
    shape.lineTo(row.left() + row.width(), row.top());
    shape.lineTo(row.left() + row.width() - row.height(), row.top() + row.height());
    shape.lineTo(row.left(), row.top() + row.height());
    shape.closeSubpath();
    p.fillPath(shape, band);
    QPainterPath corner;
    corner.moveTo(row.left(), row.top());
    corner.lineTo(row.left() + h / 2 + 1, row.top());
    corner.lineTo(row.left(), row.top() + h / 2 + 1);
    corner.closeSubpath();
    p.fillPath(corner, ToQColor(panelcolours::kWindow));
  } else {
    p.fillRect(QRect(QPoint(divider, t), QPoint(right - kFrame - 1, t + h - 2)), ToQColor(item->GetValueBackColour()));
  }
  if (item->GetChild() != nullptr)
    DrawExpandButton(p, kExpandButtonLeft, t + kExpandButtonTop, item->IsExpanded(), !category);
  if (!category) {
    // This fill starts at the gutter's edge, so the expand button already drawn inside the gutter
    // survives.
    p.fillRect(QRect(QPoint(kPanelGutter, t), QPoint(divider - 1, t + h - 1)), ToQColor(item->GetLabelBackColour()));
    p.setClipRect(row);
  }
  // For a row 20 high the text starts 15 pixels in, clear of the category's cut corner, which is
  // 11 wide.
  const QRect text = row.adjusted(h / 2 + kValueGap, 0, 0, 0);
  const QString label = QString::fromStdString(item->GetLabel());
  // A blank label gets no highlight either, and its label rectangle is left as it was.
  if (!label.trimmed().isEmpty()) {
    p.setFont(category ? PropertyPanelWidget::BoldFont() : PropertyPanelWidget::NormalFont());
    QColor colour = ToQColor(category ? item->GetCategoryTextColour() : item->GetLabelTextColour());
    if (item->IsSelected()) {
      p.fillRect(QRect(QPoint(kPanelGutter, row.top()), QPoint(row.right() + kValueGap, row.bottom())),
                 ToQColor(panelcolours::kHighlight));
      colour = ToQColor(panelcolours::kHighlightText);
    }
    // Tested after the selection, so a disabled panel shows grey text even on the highlight.
    if (!enabled) colour = ToQColor(panelcolours::kGrayText);
    p.setPen(colour);
    const QString shown = ShortenPanelLabel(label, text.width(), p.fontMetrics());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    p.drawText(text, flags, shown);
    const QRect extent = p.boundingRect(text, flags, shown);
    // QRect's right and bottom are inside the rectangle; adding one turns them into the exclusive
    // edges PanelRect uses.
    item->SetLabelRect(PanelRect{extent.left(), extent.top(), extent.right() + 1, extent.bottom() + 1});
  }
  p.setClipRect(viewport()->rect());
  p.setPen(ToQColor(panelcolours::kButtonShadow));
  p.drawLine(kPanelGutter, t + h - 1, right, t + h - 1);
  // A category also gets a line above it, on the last pixel line of the row before; other rows get
  // their piece of the divider.
  if (category)
    p.drawLine(kPanelGutter, t - 1, right, t - 1);
  else
    p.drawLine(divider, t, divider, t + h - 1);
  if (!category) {
    // Keeps whatever the row paints for its value out of the label and the neighbouring rows.
    p.setClipRect(ToQRect(item->GetValueRect()));
    item->DrawAttribute(p, item->GetValueRect());
    p.setClipRect(viewport()->rect());
  }
}
