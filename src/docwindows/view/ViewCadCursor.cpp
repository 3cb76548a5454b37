// The CAD view's cross-hair cursor drawn onto the dynamic layer's painter (see CrossHairCursor.h).
#include <QGuiApplication>
#include <QPainter>

#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/paint/PaintState.h"
#include "docwindows/view/CrossHairCursor.h"
#include "docwindows/view/ViewCad.h"
#include "settings/options/OpzioniGlobali.h"

namespace {

// The object-snap mode whose CTRL magnifies the cursor in object-pick mode.
constexpr std::int32_t kExtendedIntersectionMode = 0x100;

// Corner and line-end coordinates stay in floating point, so a turned cross-hair is not rounded to
// whole pixels here.
QPointF ToQt(const docwindows::CrossHairPoint& p) { return {p.x, p.y}; }

}  // namespace

void CViewCad::DisegnaCursore(QPainter& painter, double x, double y) {
  const paint::ViewPaintState* paint = PaintState();
  // The attached painter's own count decides when there is one; otherwise the view's paintCount_
  // stands in and no quick picture counts as shown.
  const int paints = paint != nullptr ? paint->paintCount : paintCount_;
  if (!docwindows::CrossHairShown(docwindows::CursorDrawingAllowed(), paint != nullptr && paint->quickPaintShown,
                                  viewActive_ != 0, paints))
    return;
  docwindows::CrossHairInput in;
  in.x = x;
  in.y = y;
  in.lineLength = g_GlobalOptions.LenLineeCursor;
  in.pickBox = g_GlobalOptions.PickBoxSizePixel;
  in.aperture = g_GlobalOptions.AperturSizePixel;
  in.magnify = g_GlobalOptions.MagnifyFactor;
  in.cosine = g_GlobalOptions.CosCursor;
  in.sine = g_GlobalOptions.SinCursor;
  in.objectPick = objectPick_ != 0;
  // The window system is asked for the keys as they are now, because a repaint need not follow a
  // key event.
  in.ctrlDown = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
  in.extendedIntersection = (activeSnaps_.ObjectSnapModes & kExtendedIntersectionMode) != 0;
  const docwindows::CrossHairShape shape = docwindows::CrossHairShapeFor(in);
  const std::uint32_t c = screenDc_.m_crContrasto;
  painter.save();
  // XOR: drawing the cursor twice at the same place takes it away again.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Red is the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. Width 0 makes a cosmetic
  // pen, one pixel wide under any painter transform.
  painter.setPen(QPen(
      QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu)), 0));
  painter.drawLine(ToQt(shape.line1[0]), ToQt(shape.line1[1]));
  painter.drawLine(ToQt(shape.line2[0]), ToQt(shape.line2[1]));
  // A polyline is not closed by Qt, so four sides need five points. shape.box must not hold more
  // than five, since the loop runs to its size.
  QPointF box[5];
  for (std::size_t i = 0; i < shape.box.size(); ++i) box[i] = ToQt(shape.box[i]);
  painter.drawPolyline(box, 5);
  // Without this the XOR mode and the pen would stay on for whatever the caller paints next.
  painter.restore();
}
