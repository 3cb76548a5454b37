// The mold holes page's picture window; see ChildCadViewer2.h.
#include "wingui/viewer/ChildCadViewer2.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "annotation/render/CadDC.h"
#include "app/errors/CrashReport.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "render/QtCanvas.h"

namespace {

// The static layer is tried at four screens per side first, each failure shrinking the factor by
// a quarter; below one screen the layer would not hold the window, so the drawing is then painted
// directly on every paint instead.
constexpr double kLayerFactorStart = 4.0;
constexpr double kLayerFactorShrink = 0.75;
constexpr double kLayerFactorLeast = 1.0;
// The pick marker's cross reaches this many diameters each side of the pointer.
constexpr double kMarkerCrossReach = 0.75;
// Used when the system reports no screen.
constexpr QSize kFallbackScreen(1024, 768);

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->size() : kFallbackScreen;
}

CCadElement* NewLine(CVessaCurves& container, const VessaPoint& a, const VessaPoint& b) {
  CCadElement* line = container.NewElement();
  line->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(a, b)), std::monostate{});
  return line;
}

}  // namespace

int CChildCadViewer2::s_handOffCounter = 1;

// Both callbacks end in Refresh, not Redraw: the tips and the readout lie over the static layer,
// which stays valid when they change.
CChildCadViewer2::CChildCadViewer2(QWidget* parent)
    : CScrollZoomWnd(parent),
      chrome_(
          *this, viewer::TipSet::kHolesPicture, [this] { Refresh(); }, [this] { ClearReadout(); }) {
  createLayer_ = [](QSize size) { return QImage(size, QImage::Format_RGB32); };
}

CChildCadViewer2::~CChildCadViewer2() { chrome_.Close(showTips_); }

// ---- commands

viewer::MenuState CChildCadViewer2::MenuState() const { return viewer::MenuStateOf(*this); }

void CChildCadViewer2::Command(int id) {
  // The coordinate switch is shown with its check mark but does nothing here.
  if (id != viewer::kCmdShowCoordinates) viewer::RunCommonCommand(*this, id);
}

bool CChildCadViewer2::SaveDrawingFile() { return viewer::SaveExportCopy(*this); }

bool CChildCadViewer2::SendToCadProgram() { return viewer::SendExportCopy(*this, s_handOffCounter); }

void CChildCadViewer2::OnFullScreenPreview() { Command(viewer::kCmdFullScreen); }

void CChildCadViewer2::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  if (drawing_ == nullptr) return;
  if (const int id = viewer::RunContextMenu(this, MenuState(), event)) Command(id);
}

// ---- zoom and layers

void CChildCadViewer2::Redraw() {
  // Only marks the layer as out of date; the image is kept, so the next paint draws into it again
  // without a new allocation.
  staticValid_ = false;
  viewport()->update();
}

void CChildCadViewer2::Refresh() { viewport()->update(); }

void CChildCadViewer2::ZoomFit() {
  viewer::ZoomingScope scope(parentMayErase_);
  viewer::FitToWindow(*this, BandShown(), viewRect_);
  Redraw();
}

void CChildCadViewer2::FreeBitmaps() {
  staticValid_ = false;
  staticLayer_ = QImage();
  paintDirect_ = false;  // the memory may be there again
}

void CChildCadViewer2::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  viewer::ZoomingScope scope(parentMayErase_);
  // The step is given Redraw rather than Refresh because the layer still holds pixels of the old
  // scale.
  viewer::ApplyZoomStep(
      *this, factor, anchor, [this] { ZoomFit(); }, [this] { Redraw(); });
}

bool CChildCadViewer2::EnsureStaticLayer() {
  if (!staticLayer_.isNull()) return true;
  // A failed search is remembered, so the large allocations are not tried again on each paint;
  // FreeBitmaps clears the flag.
  if (paintDirect_) return false;
  const QSize screen = ScreenSize();
  // The factors tried are 4, 3, 2.25, 1.6875 and 1.265625; the next, about 0.949, is below 1 and
  // ends the loop. On a 1920 x 1080 screen the sizes run from 7680 x 4320 down to 2430 x 1366,
  // with fractions cut off.
  for (double f = kLayerFactorStart; f >= kLayerFactorLeast; f *= kLayerFactorShrink) {
    QImage layer =
        createLayer_ ? createLayer_(QSize(static_cast<int>(screen.width() * f), static_cast<int>(screen.height() * f)))
                     : QImage();
    if (layer.isNull()) continue;
    staticLayer_ = std::move(layer);
    staticRect_ = QRect(0, 0, staticLayer_.width(), staticLayer_.height());
    staticValid_ = false;
    layerFactor_ = f;
    return true;
  }
  paintDirect_ = true;
  layerFactor_ = 0.0;
  return false;
}

void CChildCadViewer2::RenderStaticLayer(const QRect& client) {
  // Centred on the visible part, so scrolling stays inside it for a while.
  const QPoint centre(client.x() + client.width() / 2, client.y() + client.height() / 2);
  // The size stays and only the place changes. With a 7680 x 4320 layer and an 800 x 600 window at
  // canvas 5000,3000 the centre is 5400,3300 and the layer starts at 1560,1140, which leaves 3440
  // pixels of scrolling to the left and to the right before it must be drawn again.
  staticRect_.moveTo(centre.x() - staticRect_.width() / 2, centre.y() - staticRect_.height() / 2);
  staticLayer_.fill(Qt::white);
  QPainter painter(&staticLayer_);
  // Puts the canvas point at the top-left of staticRect_ on pixel 0,0 of the image, so the same
  // drawing code serves the layer and the window.
  painter.translate(-staticRect_.topLeft());
  DrawVessa_Video(painter);
  layerCanvas_ = GetTotalSize();
  staticValid_ = true;
}

// Exceptions are reported and end here, since Qt does not support throwing out of an event
// handler.
void CChildCadViewer2::OnDraw(QPainter& painter) {
  try {
    const app::ScrollPoint scroll = GetDeviceScrollPosition();
    const QRect client(scroll.x, scroll.y, viewport()->width(), viewport()->height());
    painter.fillRect(client, Qt::white);
    if (drawing_ == nullptr || drawing_->GetContainer() == nullptr) return;
    if (EnsureStaticLayer()) {
      // The layer is stale once the window shows canvas outside it, or when the canvas no longer
      // has the size it was drawn for, because the mapping depends on that size. Scrolling inside
      // the rectangle only copies pixels.
      if (!staticRect_.contains(client) || GetTotalSize() != layerCanvas_) staticValid_ = false;
      if (!staticValid_) RenderStaticLayer(client);
      painter.drawImage(staticRect_.topLeft(), staticLayer_);
    } else {
      DrawVessa_Video(painter);
    }
    // Painted on the window and never into the layer, so a marker that follows the pointer leaves
    // no trail and needs no new drawing.
    DisegnaElementiDinamici(painter);
  } catch (...) {
    ReportException("CChildCadViewer2::OnPaint", std::current_exception());
  }
}

// Runs only when the drawing itself is painted, so mapping_ keeps matching the pixels in the
// layer; the marker, the measure line and ClientToWorld rely on that. Needs a container, which
// OnDraw checks.
void CChildCadViewer2::UpdateMapping() {
  CVessaCurves* container = drawing_->GetContainer();
  container->RecomputeExtents(false);
  viewer::MapViewRect(container->GetExtents(false), viewRect_, mapping_, GetTotalSize(), BandShown());
}

// Catches on its own, so when the drawing fails part way the paint goes on with what was drawn.
// With a static layer that result is kept and not tried again at each paint.
void CChildCadViewer2::DrawVessa_Video(QPainter& painter) {
  try {
    UpdateMapping();
    viewer::PaintDrawing(painter, *drawing_, mapping_, viewRect_);
  } catch (...) {
    ReportException("CChildCadViewer2::DrawVessa_Video", std::current_exception());
  }
}

void CChildCadViewer2::DisegnaElementiDinamici(QPainter& painter) {
  try {
    // The second click sets the mode back to idle, so the line goes while the text stays until the
    // timer empties it.
    if (clickMode_ == kClickMeasuring) viewer::PaintMeasureLine(painter, mapping_, measure_);
    if (dynamic_.GetSize() > 0) {
      render::QtCanvas canvas(painter);
      CCadDC dc;
      dc.m_pRettVisibile = &viewRect_;
      dc.Begin(canvas, mapping_, RenderContext::kNoColour);
      dynamic_.DrawAll(dc);
      dc.End();
    }
    DrawTipLine(painter);
    DrawReadout(painter);
  } catch (...) {
    ReportException("CChildCadViewer2::DisegnaElementiDinamici", std::current_exception());
  }
}

// ---- texts over the drawing

std::string CChildCadViewer2::ReadoutText() const {
  if (!measure_.Text().empty()) return measure_.Text();
  if (!showCoordinates_ || drawing_ == nullptr) return {};
  // A drawing without elements has no place worth reading out.
  const CVessaCurves* container = drawing_->GetContainer();
  if (container == nullptr || container->GetSize() == 0) return {};
  return viewer::CoordinateText(pointerWorld_, origin_, inches_);
}

void CChildCadViewer2::ClearReadout() {
  chrome_.StopClearTimer();
  measure_.ClearText();
  Refresh();
}

void CChildCadViewer2::DrawTipLine(QPainter& painter) const { viewer::PaintTipLine(painter, *this, TipText()); }

void CChildCadViewer2::DrawReadout(QPainter& painter) const {
  viewer::PaintReadout(painter, *this, pointer_, ReadoutText());
}

// ---- mouse

viewer::WorldPoint CChildCadViewer2::ClientToWorld(QPoint client) const {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  return {mapping_.ScreenToWorldX(client.x() + scroll.x), mapping_.ScreenToWorldY(client.y() + scroll.y)};
}

void CChildCadViewer2::showEvent(QShowEvent* event) {
  CScrollZoomWnd::showEvent(event);
  // The window's creation: the tips start with it when they are on.
  chrome_.Shown(showTips_);
}

void CChildCadViewer2::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Only while the pointer is over this window: the host forwards its own wheel here.
  if (!viewer::WheelInside(*this, *event)) return;
  ZoomBy(viewer::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}

// Everything in dynamic_ is dropped first, including elements the host added, or old markers would
// pile up along the pointer's path. For a diameter of 8 at 100,50 the circle has radius 4 and the
// cross reaches 6 each way: x from 94 to 106, y from 44 to 56.
void CChildCadViewer2::PlaceMarker(const viewer::WorldPoint& at) {
  dynamic_.RemoveAll();
  const double d = markerDiameter_;
  const double reach = kMarkerCrossReach * d;
  dynamic_.NewElement()->SetCircleCurve({at.x, at.y}, d / 2.0);
  NewLine(dynamic_, {at.x - reach, at.y}, {at.x + reach, at.y});
  NewLine(dynamic_, {at.x, at.y - reach}, {at.x, at.y + reach});
}

void CChildCadViewer2::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position().toPoint();
  pointerWorld_ = ClientToWorld(pointer_);
  if (takeFocus_) TakeFocus();
  if (clickMode_ == kClickMeasuring) {
    measure_.Move(pointerWorld_, (event->modifiers() & Qt::ShiftModifier) != 0, inches_);
  } else if (clickMode_ == kClickPick) {
    PlaceMarker(pointerWorld_);
  }
  if (!measure_.Text().empty() || showCoordinates_ || clickMode_ == kClickPick) Refresh();
}

void CChildCadViewer2::LeftClick(const viewer::WorldPoint& world) {
  switch (clickMode_) {
    case kClickIdle:
      dynamic_.RemoveAll();
      clickMode_ = kClickMeasuring;
      clickedPoint_ = world;
      // Clears what an earlier measurement left, so the Click below is taken as a start point.
      measure_.Cancel();
      measure_.Click(world);
      break;
    case kClickMeasuring:
      clickMode_ = kClickIdle;
      // The host can set clickMode_ itself, so a start point may be missing; Click would then
      // begin a measurement instead of ending one.
      if (measure_.Measuring()) measure_.Click(world);
      chrome_.StartClearTimer();
      break;
    case kClickPick:
      clickedPoint_ = world;
      // The mode stays kClickPick unless the callback changes it, so the next click picks another
      // place.
      if (onPicked_) onPicked_();
      break;
    // clickMode_ is a public int; a value outside the three modes, such as 2, leaves the click
    // without effect.
    default:
      break;
  }
  Refresh();
}

void CChildCadViewer2::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The context menu comes through contextMenuEvent.
    CScrollZoomWnd::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::MiddleButton)
    ZoomFit();
  else if (event->button() == Qt::LeftButton)
    LeftClick(ClientToWorld(event->position().toPoint()));
  event->accept();
}

void CChildCadViewer2::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of the pair has already been handled as a click.
  if (event->button() == Qt::LeftButton) {
    OnFullScreenPreview();
    // That first press may have begun or ended a measurement or reported a pick. The window goes
    // back to idle in each case, so a double-click also ends pick mode.
    clickMode_ = kClickIdle;
    measure_.Cancel();
    Refresh();
  }
  event->accept();
}
