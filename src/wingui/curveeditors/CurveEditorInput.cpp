// The curve editor window's pointer, wheel and keys, and what it draws over the static layer on
// every paint: the cross-hair, the edit drawings, the hover square, the tangent and rubber lines
// and the info box. The decisions are wingui::CurveEditCore's.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "app/controls/DrawingAids.h"
#include "app/shell/AppGlobals.h"
#include "drawing/document/Disegno.h"
#include "render/QtCanvas.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/curveeditors/CurveEditorWnd.h"

namespace {

// Without a global unit the answer is false, which matches the dialog's fallback to millimetres.
bool InInches() { return g_pUnitaMisura && g_pUnitaMisura->IsInches(); }
// Shift is read from each event, so the user may press or release it in the middle of a drag.
bool Ortho(const QInputEvent* event) { return (event->modifiers() & Qt::ShiftModifier) != 0; }

// The lowest byte is red and the third is blue. For example 0xFF8000 gives red 0, green 128 and
// blue 255.
QColor FromColourRef(std::uint32_t colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

// Draws what changes with the pointer, in canvas pixels: no scroll offset is taken off, just as
// OnDraw places the static layer. Later items cover earlier ones, so the info box comes last.
void CurveEditorWnd::DrawDynamic(QPainter& painter) {
  const QPoint at(mapping_.WorldToScreenX(core_.WorkingPoint().x), mapping_.WorldToScreenY(core_.WorkingPoint().y));
  if (showCursor_) DrawCrossHair(painter, at);
  render::QtCanvas target(painter);
  // The edit curves are drawn here and not in the static layer, so a drag can show them moving
  // without the background being drawn again.
  for (int i = 0; i < core_.TrackCount(); ++i) {
    CCadDC dc;
    dc.m_pDC = &target;
    dc.m_pScala = &mapping_;
    dc.m_pRettVisibile = &viewRect_;
    core_.Track(i).drawing->Draw(dc.DocumentContext());
  }
  // The square appears while no command runs, or when the running one is a deletion. During other
  // commands the hover point is ignored.
  const bool hoverShown = core_.Kind() == wingui::EditKind::kNone || core_.State() == wingui::EditState::kDeleting;
  if (core_.Hover() && hoverShown) {
    // The option is half the side: a grip size of 4 gives a square of 8 pixels centred on the
    // point.
    const int half = options_.GripSizePixel;
    const QPoint p(mapping_.WorldToScreenX(core_.HoverPoint().x), mapping_.WorldToScreenY(core_.HoverPoint().y));
    painter.fillRect(QRect(p.x() - half, p.y() - half, 2 * half, 2 * half), FromColourRef(options_.CadRGBVertHover));
  }
  {
    CCadDC dc;
    dc.Begin(target, mapping_, RenderContext::kNoColour);
    for (int i = 0; i < core_.TrackCount(); ++i) {
      wingui::CurveTrack& track = core_.Track(i);
      // A line of type kTypeNone is one the track does not have at present.
      if (track.startLine.GetType() != kTypeNone) dc.DrawElement(track.startLine);
      if (track.endLine.GetType() != kTypeNone) dc.DrawElement(track.endLine);
    }
    dc.End();
  }
  if (core_.RubberLine().GetType() != kTypeNone) {
    CCadDC dc;
    dc.Begin(target, mapping_, RenderContext::kNoColour);
    // RubberLine() is const while DrawElement takes a plain reference, hence the cast.
    dc.DrawElement(const_cast<CCadElement&>(core_.RubberLine()));
    dc.End();
  }
  if (showCursor_) DrawInfoBox(painter, at);
}

// Draws two arms at right angles and the pick box. With cosine 1, sine 0 and length 100 the first
// line runs from 100 pixels below to 100 above the point, the second from 100 right to 100 left;
// other angles turn both together.
void CurveEditorWnd::DrawCrossHair(QPainter& painter, QPoint at) const {
  const double len = options_.LenLineeCursor, c = options_.CosCursor, s = options_.SinCursor;
  const int pick = options_.PickBoxSizePixel;
  painter.save();
  // Xor with white inverts what lies beneath, black on white paper and white on black, so the
  // cross stands out on both. The save and restore keep this mode from the drawing that follows.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 0));
  painter.setBrush(Qt::NoBrush);
  const QPointF a(at);
  painter.drawLine(a + QPointF(len * s, len * c), a - QPointF(len * s, len * c));
  painter.drawLine(a + QPointF(len * c, -len * s), a - QPointF(len * c, -len * s));
  painter.drawRect(QRect(at.x() - pick, at.y() - pick, 2 * pick, 2 * pick));
  painter.restore();
}

// The box is placed in canvas pixels, but its room is judged on the screen. With the pointer at
// canvas x 900 and a scroll of 600, the viewport position is 300, and that is mapped to the screen
// and compared with the window's right edge.
void CurveEditorWnd::DrawInfoBox(QPainter& painter, QPoint at) const {
  const QString text = QString::fromStdString(core_.InfoText());
  if (text.isEmpty()) return;
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  const QPoint screen = viewport()->mapToGlobal(QPoint(at.x() - scroll.x, at.y() - scroll.y));
  const int right = mapToGlobal(QPoint(width(), 0)).x();
  CRiquadroInfo box;
  box.lines = QStringList{text};
  box.left = wingui::InfoBoxLeft(at.x(), screen.x(), right, static_cast<int>(text.size()));
  box.top = at.y() + wingui::kInfoBoxGap;
  box.Draw(painter);
}

// Turns the core's answer to a released button into signals and repaints.
void CurveEditorWnd::AnswerClick(wingui::ClickOutcome outcome) {
  switch (outcome) {
    case wingui::ClickOutcome::kCurveWritten:
      // The signal comes before the reset, so the host has dealt with the new curve by the time
      // ResetState reloads the curves from the panel.
      emit panelCurveChanged();
      ResetState(false, true, true);
      break;
    case wingui::ClickOutcome::kDropped:
      ResetState(false, true, true);
      break;
    case wingui::ClickOutcome::kMeasured:
      StatusMayHaveChanged();
      viewport()->repaint();
      break;
    default:
      StatusMayHaveChanged();
      break;
  }
}

// Reach() is worked out afresh for each event, as the pick distances in world units change with
// the zoom. The repaint is needed even when no command runs, since the cross-hair follows the
// pointer.
void CurveEditorWnd::mouseMoveEvent(QMouseEvent* event) {
  TakeFocus();
  core_.PointerMoved(ClientToWorld(event->position().toPoint()), Reach(), Ortho(event), InInches());
  StatusMayHaveChanged();
  viewport()->update();
}

// Press is given no position, so it acts on the point the core already has. The right and middle
// buttons fit the view at once, on the press.
void CurveEditorWnd::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton)
    core_.Press(Reach());
  else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
    ZoomFit();
}

void CurveEditorWnd::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // The other buttons have done their work on the press.
  if (event->button() != Qt::LeftButton) return;
  AnswerClick(core_.Release(ClientToWorld(event->position().toPoint()), Reach(), Ortho(event), InInches()));
  viewport()->update();
}

void CurveEditorWnd::wheelEvent(QWheelEvent* event) {
  // Accepted before the position test, so a wheel turn outside the window does not travel on to
  // the parent either.
  event->accept();
  // Only while the pointer is over this window: the host forwards its own wheel here.
  if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint()))) return;
  ZoomBy(viewer::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}

void CurveEditorWnd::keyPressEvent(QKeyEvent* event) {
  // Esc drops the running command here and goes no further: a host dialog would close on it.
  if (event->key() == Qt::Key_Escape) {
    AbortCommand();
    event->accept();
    return;
  }
  CScrollZoomWnd::keyPressEvent(event);
}
