// The read-only drawing viewer; see ChildCadViewer.h.
#include "wingui/viewer/ChildCadViewer.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "render/QtCanvas.h"

namespace {

// DrawRaster uses this both as the limit from which nothing is painted and as the mask that brings
// a level into 0..255.
constexpr int kRasterLevelWhite = 255;

}  // namespace

int CChildCadViewer::s_handOffCounter = 0;

CChildCadViewer::CChildCadViewer(QWidget* parent)
    : CScrollZoomWnd(parent),
      chrome_(
          *this, viewer::TipSet::kDrawingViewer, [this] { Redraw(); }, [this] { ClearReadout(); }) {}

CChildCadViewer::~CChildCadViewer() { chrome_.Close(showTips_); }

void CChildCadViewer::showEvent(QShowEvent* event) {
  CScrollZoomWnd::showEvent(event);
  // The window's creation: the tips start with it when they are on.
  chrome_.Shown(showTips_);
}

void CChildCadViewer::SetRasterLevel(int level) {
  rasterLevel_ = level;
  Redraw();
  // Moves the focus from the host's control to the drawing, where the wheel needs it.
  setFocus();
}

viewer::MenuState CChildCadViewer::MenuState() const { return viewer::MenuStateOf(*this); }

void CChildCadViewer::Command(int id) {
  if (id != viewer::kCmdShowCoordinates) {
    viewer::RunCommonCommand(*this, id);
    return;
  }
  // The switch also feeds BandShown, so the band at the bottom comes or goes with it; a repaint is
  // enough because OnDraw maps the view again each time.
  showCoordinates_ = !showCoordinates_;
  Redraw();
}

bool CChildCadViewer::SaveDrawingFile() { return viewer::SaveExportCopy(*this); }

bool CChildCadViewer::SendToCadProgram() { return viewer::SendExportCopy(*this, s_handOffCounter); }

void CChildCadViewer::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (drawing_ == nullptr) return;
  // An id of 0 means that no command was picked.
  if (const int id = viewer::RunContextMenu(this, MenuState(), event)) Command(id);
}

void CChildCadViewer::Redraw() { viewport()->update(); }

void CChildCadViewer::ZoomFit() {
  viewer::ZoomingScope scope(notZooming_);
  viewer::FitToWindow(*this, BandShown(), viewRect_);
  Redraw();
}

void CChildCadViewer::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  viewer::ZoomingScope scope(notZooming_);
  viewer::ApplyZoomStep(
      *this, factor, anchor, [this] { ZoomFit(); }, [this] { Redraw(); });
}

void CChildCadViewer::ClearReadout() {
  chrome_.StopClearTimer();
  measure_.ClearText();
  Redraw();
}

std::string CChildCadViewer::ReadoutText() const {
  if (!measure_.Text().empty()) return measure_.Text();
  if (!showCoordinates_) return {};
  // Converted at the time of the call, so the coordinates follow a scroll or zoom even while the
  // pointer rests.
  return viewer::CoordinateText(ClientToWorld(pointer_), origin_, inches_);
}

// Needs a drawing with a container, which OnDraw checks first. It runs on every such paint, so
// mapping_ follows changes of the drawing, the canvas size and the band, and the mouse code
// converts with the mapping of the last paint.
void CChildCadViewer::UpdateMapping() {
  CVessaCurves* container = drawing_->GetContainer();
  container->RecomputeExtents(false);
  CRettangolo extents = container->GetExtents(false);
  const DocumentRaster& raster = drawing_->Content().raster;
  // The picture can reach beyond the curves, so its rectangle joins the extents; otherwise a fit
  // could cut it off. The union changes a local copy, not the container.
  if (raster.image) extents.SetUnion(extents, raster.rect);
  viewer::MapViewRect(extents, viewRect_, mapping_, GetTotalSize(), BandShown());
}

viewer::WorldPoint CChildCadViewer::ClientToWorld(QPoint client) const {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  // The mapping works in canvas pixels, so the scroll offset is added first: client x 40 with a
  // scroll of 200 is canvas x 240.
  return {mapping_.ScreenToWorldX(client.x() + scroll.x), mapping_.ScreenToWorldY(client.y() + scroll.y)};
}

void CChildCadViewer::OnDraw(QPainter& painter) {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  painter.fillRect(QRect(scroll.x, scroll.y, viewport()->width(), viewport()->height()), Qt::white);
  if (drawing_ == nullptr || drawing_->GetContainer() == nullptr) return;
  // The mapping has to be current before anything is drawn with it. The raster then goes under the
  // curves, and the measure line and the texts go over them.
  UpdateMapping();
  DrawRaster(painter);
  viewer::PaintDrawing(painter, *drawing_, mapping_, viewRect_);
  DrawMeasureLine(painter);
  DrawTipLine(painter);
  DrawReadout(painter);
}

void CChildCadViewer::DrawRaster(QPainter& painter) {
  DocumentRaster& raster = drawing_->Content().raster;
  if (!raster.image || rasterLevel_ >= kRasterLevelWhite) return;
  render::QtCanvas canvas(painter);
  CCadDC dc;
  dc.Begin(canvas, mapping_, RenderContext::kNoColour);
  // -1, the level before a host set one, fades to white like 255.
  ::DrawRaster(raster, dc, rasterLevel_ & kRasterLevelWhite);
  dc.End();
}

void CChildCadViewer::DrawTipLine(QPainter& painter) const { viewer::PaintTipLine(painter, *this, TipText()); }

void CChildCadViewer::DrawMeasureLine(QPainter& painter) const {
  viewer::PaintMeasureLine(painter, mapping_, measure_);
}

void CChildCadViewer::DrawReadout(QPainter& painter) const {
  viewer::PaintReadout(painter, *this, pointer_, ReadoutText());
}

void CChildCadViewer::wheelEvent(QWheelEvent* event) {
  // Accepted before the test, so a turn outside the window is not passed on to the parent either.
  event->accept();
  // Only while the pointer is over this window: hosts forward their own wheel here.
  if (!viewer::WheelInside(*this, *event)) return;
  ZoomBy(viewer::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}

void CChildCadViewer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The context menu comes through contextMenuEvent.
    CScrollZoomWnd::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::MiddleButton) {
    ZoomFit();
  } else if (event->button() == Qt::LeftButton && drawing_ != nullptr) {
    // Read before Click changes it: only the click that ends a measurement starts the timer that
    // empties the readout.
    const bool wasMeasuring = measure_.Measuring();
    measure_.Click(ClientToWorld(event->position().toPoint()));
    if (wasMeasuring) chrome_.StartClearTimer();
    Redraw();
  }
  event->accept();
}

void CChildCadViewer::mouseMoveEvent(QMouseEvent* event) {
  if (takeFocus_) TakeFocus();
  pointer_ = event->position().toPoint();
  if (measure_.Measuring()) {
    measure_.Move(ClientToWorld(pointer_), (event->modifiers() & Qt::ShiftModifier) != 0, inches_);
  }
  // Without a measurement text or coordinates a move changes nothing on screen, so no repaint is
  // asked for.
  if (!measure_.Text().empty() || showCoordinates_) Redraw();
}

void CChildCadViewer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (fullScreenAllowed_ && drawing_ != nullptr && onFullScreen_) onFullScreen_();
  // The first press of the pair went to mousePressEvent and began or ended a measurement there;
  // Cancel drops what it left.
  measure_.Cancel();
  event->accept();
}
