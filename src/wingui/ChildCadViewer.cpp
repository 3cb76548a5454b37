// The read-only drawing viewer; see ChildCadViewer.h.
#include "wingui/ChildCadViewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "render/QtCanvas.h"

namespace {

constexpr double kExtentsGrowPercent = 5.0;
constexpr int kReadoutX = 5;
constexpr int kReadoutY = 2;
constexpr int kReadoutFontPixels = 13;

// Resets notZooming to true however the step ends.
struct ZoomingScope {
  explicit ZoomingScope(bool& flag) : flag_(flag) { flag_ = false; }
  ~ZoomingScope() { flag_ = true; }
  bool& flag_;
};

}  // namespace

CChildCadViewer::CChildCadViewer(QWidget* parent) : CScrollZoomWnd(parent) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  clearTimer_.setSingleShot(true);
  clearTimer_.setInterval(kReadoutClearMs);
  QObject::connect(&clearTimer_, &QTimer::timeout, this, [this] { ClearReadout(); });
}

void CChildCadViewer::Redraw() { viewport()->update(); }

void CChildCadViewer::ZoomFit() {
  ZoomingScope scope(notZooming_);
  SetScrollSizes(viewer::FitCanvas({width(), height()}, BandShown()));
  viewRect_.SetEmpty();
  Redraw();
}

void CChildCadViewer::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  ZoomingScope scope(notZooming_);
  viewer::ZoomRequest request;
  request.canvas = GetTotalSize();
  request.window = {width(), height()};
  request.client = {viewport()->width(), viewport()->height()};
  request.scroll = GetDeviceScrollPosition();
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  request.cursor = {cursor.x(), cursor.y()};
  request.factor = factor;
  request.anchor = anchor;
  const viewer::ZoomPlan plan = viewer::PlanZoom(request);
  if (plan.action == viewer::ZoomAction::kFit) {
    ZoomFit();
    return;
  }
  if (plan.action == viewer::ZoomAction::kNothing) return;
  SetScrollSizes(plan.canvas);
  ScrollToDevicePosition(plan.scroll.x, plan.scroll.y);
  Redraw();
}

void CChildCadViewer::ClearReadout() {
  clearTimer_.stop();
  measure_.ClearText();
  Redraw();
}

std::string CChildCadViewer::ReadoutText() const {
  if (!measure_.Text().empty()) return measure_.Text();
  if (!m_bShowCoordinates) return {};
  return viewer::CoordinateText(ClientToWorld(pointer_), m_origin, m_bInches);
}

void CChildCadViewer::UpdateMapping() {
  CVessaCurves* container = m_pDisegno->GetContainer();
  container->RecomputeExtents(false);
  CRettangolo extents = container->GetExtents(false);
  extents.InflatePercent(kExtentsGrowPercent);
  // The area shown only grows until the next fit empties it.
  if (!viewRect_.IsEmpty()) extents.SetUnion(extents, viewRect_);
  viewRect_ = extents;
  const ScrollSize canvas = GetTotalSize();
  mapping_.ZoomToRect({0, 0, canvas.cx, canvas.cy}, viewRect_, 1,
                      viewer::MappingMargin(BandShown()));
}

viewer::WorldPoint CChildCadViewer::ClientToWorld(QPoint client) const {
  const ScrollPoint scroll = GetDeviceScrollPosition();
  return {mapping_.ScreenToWorldX(client.x() + scroll.x),
          mapping_.ScreenToWorldY(client.y() + scroll.y)};
}

void CChildCadViewer::OnDraw(QPainter& painter) {
  const ScrollPoint scroll = GetDeviceScrollPosition();
  painter.fillRect(QRect(scroll.x, scroll.y, viewport()->width(), viewport()->height()), Qt::white);
  if (m_pDisegno == nullptr || m_pDisegno->GetContainer() == nullptr) return;
  UpdateMapping();
  {
    render::QtCanvas canvas(painter);
    CCadDC dc;
    dc.m_pDC = &canvas;
    dc.m_pScala = &mapping_;
    dc.m_pRettVisibile = &viewRect_;
    m_pDisegno->Draw(dc.DocumentContext());
  }
  DrawMeasureLine(painter);
  DrawReadout(painter);
}

void CChildCadViewer::DrawMeasureLine(QPainter& painter) const {
  if (!measure_.Measuring()) return;
  const viewer::WorldPoint a = measure_.Start();
  const viewer::WorldPoint b = measure_.End();
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(mapping_.WorldToScreenX(a.x), mapping_.WorldToScreenY(a.y),
                   mapping_.WorldToScreenX(b.x), mapping_.WorldToScreenY(b.y));
}

void CChildCadViewer::DrawReadout(QPainter& painter) const {
  const std::string text = ReadoutText();
  // Only while the pointer is over the window: it belongs to the pointer's place.
  if (text.empty() || !viewport()->rect().contains(pointer_)) return;
  const ScrollPoint scroll = GetDeviceScrollPosition();
  QFont font("Verdana");
  font.setPixelSize(kReadoutFontPixels);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackground(Qt::white);
  painter.setBackgroundMode(Qt::OpaqueMode);
  const QPoint at(scroll.x + kReadoutX, scroll.y + kReadoutY);
  painter.drawText(QRect(at, QSize(viewport()->width(), kReadoutFontPixels * 2)),
                   Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
  painter.setBackgroundMode(Qt::TransparentMode);
}

void CChildCadViewer::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Only while the pointer is over this window: hosts forward their own wheel here.
  if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint()))) return;
  ZoomBy(viewer::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}

void CChildCadViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    ZoomFit();
  } else if (event->button() == Qt::LeftButton && m_pDisegno != nullptr) {
    const bool wasMeasuring = measure_.Measuring();
    measure_.Click(ClientToWorld(event->position().toPoint()));
    if (wasMeasuring) clearTimer_.start();
    Redraw();
  }
  event->accept();
}

void CChildCadViewer::mouseMoveEvent(QMouseEvent* event) {
  if (m_bTakeFocus) TakeFocus();
  pointer_ = event->position().toPoint();
  if (measure_.Measuring()) {
    measure_.Move(ClientToWorld(pointer_), (event->modifiers() & Qt::ShiftModifier) != 0,
                  m_bInches);
  }
  if (!measure_.Text().empty() || m_bShowCoordinates) Redraw();
}

void CChildCadViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_bFullScreenAllowed && m_pDisegno != nullptr && onFullScreen) onFullScreen();
  measure_.Cancel();
  event->accept();
}
