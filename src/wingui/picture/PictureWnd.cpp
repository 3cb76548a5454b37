// The picture edit dialog's picture window; see PictureWnd.h.
#include "wingui/picture/PictureWnd.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "render/QtCanvas.h"
#include "settings/options/OpzioniGlobali.h"
#include "wingui/picture/PictureOverlay.h"
#include "wingui/viewer/WindowZoom.h"

namespace {

// Shows the wait cursor for the life of the object.
struct WaitCursor {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
  // gives it on every way out of the scope.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QPoint ToQPoint(picture::PixelPoint p) { return {p.x, p.y}; }

}  // namespace

// The pick box size is read once, at construction; a later change of the option does not reach an
// open window by itself.
CPictureWnd::CPictureWnd(QWidget* parent) : CScrollZoomWnd(parent), pickBoxPixels_(COpzioniGlobali().PickBoxSizePixel) {
  setMouseTracking(true);
  // Without tracking Qt reports moves only while a button is held, and the cross-hair and rubber
  // bands would not follow a free pointer.
  viewport()->setMouseTracking(true);
}

bool CPictureWnd::LoadPicture(const std::filesystem::path& path) {
  WaitCursor wait;
  // The copy and the fit follow a failed load as well, so the window shows the editor's present
  // state and not the previous picture.
  const bool loaded = editor_.Load(path);
  MakeDisplayBitmap();
  ZoomFit();
  return loaded;
}

void CPictureWnd::MakeDisplayBitmap() {
  // An empty display becomes a null image, which OnDraw tests before it draws.
  display_ = editor_.Display().empty() ? QImage() : render::ToQImage(editor_.Display());
}

void CPictureWnd::SetTransparency(int level) {
  editor_.SetTransparency(level);
  // The fade leaves the picture's size alone, so the copy is renewed without a refit and the
  // user's zoom stays.
  MakeDisplayBitmap();
  viewport()->update();
}

void CPictureWnd::Rotate(double degreesClockwise) {
  WaitCursor wait;
  editor_.Rotate(degreesClockwise);
  Changed();
}

void CPictureWnd::Mirror() {
  WaitCursor wait;
  editor_.Mirror();
  Changed();
}

void CPictureWnd::Flip() {
  WaitCursor wait;
  editor_.Flip();
  Changed();
}

void CPictureWnd::StartMode(picture::ClickMode mode) {
  editor_.StartMode(mode);
  if (onStateChanged) onStateChanged();
  viewport()->update();
}

void CPictureWnd::LeaveClickMode() {
  // Cancel is called only while a mode runs, but the callback and the repaint follow in either
  // case.
  if (editor_.Mode() != picture::ClickMode::kNone) editor_.Cancel();
  if (onStateChanged) onStateChanged();
  viewport()->update();
}

void CPictureWnd::Changed() {
  MakeDisplayBitmap();
  ZoomFit();
  // Told last, so a listener finds the new display copy and canvas size in place.
  if (onStateChanged) onStateChanged();
}

void CPictureWnd::ZoomFit() {
  if (editor_.HasPicture()) {
    app::ScrollSize client, bars;
    GetTrueClientSize(client, bars);
    displaySize_ = picture::FitDisplay(client, editor_.PictureSize());
    SetScrollSizes(picture::CanvasOf(displaySize_));
  } else {
    // With no picture the canvas equals the viewport, and displaySize_ keeps its last value until
    // the next fit.
    SetScrollSizes({viewport()->width(), viewport()->height()});
  }
  viewport()->update();
}

void CPictureWnd::ZoomBy(double factor, viewer::ZoomAnchor anchor) {
  const viewer::ZoomRequest request = viewer::ZoomRequestOf(*this, factor, anchor);
  const picture::PictureZoomPlan plan = picture::PlanPictureZoom(request, displaySize_);
  if (plan.action == viewer::ZoomAction::kFit) {
    ZoomFit();
    return;
  }
  if (plan.action == viewer::ZoomAction::kNothing) return;
  // The untruncated size is kept for the next step. From 101, two steps of 1.5 give 151.5 and
  // 227.25, a canvas of 227; starting again from the truncated 151 would give 226.
  displaySize_ = plan.display;
  SetScrollSizes(plan.canvas);
  // Comes after SetScrollSizes because the planned position belongs to the new canvas and is
  // limited by its scroll range.
  ScrollToDevicePosition(plan.scroll.x, plan.scroll.y);
  viewport()->repaint();
}

// Worked out from the canvas on each call, so it cannot lag behind a zoom. A canvas of 800 x 600
// and a picture of 400 x 200 give ratios 2 and 3, hence 2.
double CPictureWnd::Scale() const { return picture::DrawScale(GetTotalSize(), editor_.PictureSize()); }

void CPictureWnd::OnDraw(QPainter& painter) {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  // The painter works in canvas pixels, so the visible part starts at the scroll position, not at
  // zero.
  painter.fillRect(QRect(scroll.x, scroll.y, viewport()->width(), viewport()->height()), Qt::white);
  if (!editor_.HasPicture() || display_.isNull()) return;
  const app::ScrollSize drawn = picture::DrawnSize(editor_.PictureSize(), Scale());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(picture::kMargin, picture::kMargin, drawn.cx, drawn.cy), display_);
  DrawOverlays(painter);
  DrawCrossHair(painter);
}

void CPictureWnd::DrawOverlays(QPainter& painter) const {
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  std::optional<picture::PixelPoint> pointer;
  if (pointer_) pointer = picture::PixelPoint{pointer_->x() + scroll.x, pointer_->y() + scroll.y};
  painter.setBrush(Qt::NoBrush);
  for (const picture::OverlayShape& shape : picture::PictureOverlays(editor_, Scale(), pointer ? &*pointer : nullptr)) {
    painter.setPen(QPen(render::ToQColor(shape.colour), 0));
    if (shape.kind == picture::OverlayShape::Kind::kRectangle) {
      // The pointer may be above or left of the first corner; normalizing swaps the sides so that
      // width and height are not negative.
      painter.drawRect(QRect(ToQPoint(shape.points[0]), ToQPoint(shape.points[1])).normalized());
    } else {
      for (std::size_t k = 1; k < shape.points.size(); ++k) {
        painter.drawLine(ToQPoint(shape.points[k - 1]), ToQPoint(shape.points[k]));
      }
    }
  }
}

void CPictureWnd::DrawCrossHair(QPainter& painter) const {
  if (!pointer_) return;
  const app::ScrollPoint scroll = GetDeviceScrollPosition();
  const QPoint at(pointer_->x() + scroll.x, pointer_->y() + scroll.y);
  // Integer division: a pick box of 9 gives 4, and so a square of 8.
  const int half = pickBoxPixels_ / 2;
  // White by difference inverts what lies under the lines, so they show on any picture.
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.setPen(QPen(Qt::white, 0));
  painter.drawLine(scroll.x, at.y(), scroll.x + viewport()->width(), at.y());
  painter.drawLine(at.x(), scroll.y, at.x(), scroll.y + viewport()->height());
  painter.drawRect(QRect(at.x() - half, at.y() - half, 2 * half, 2 * half));
  painter.restore();
}

void CPictureWnd::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // The scroll position is added before scaling: client x 101 with scroll 51 and scale 2 gives
  // (152 - 2) / 2 + 0.5 = 75.5, so pixel 75.
  const picture::PixelPoint pixel = picture::ClientToPicture({at.x(), at.y()}, Scale(), GetDeviceScrollPosition());
  // The second click of a mode does the work: crop, calibrate or turn.
  std::optional<WaitCursor> wait;
  // The mode is tested before Click, which can change it. The cursor object lives to the end of
  // the function, so it also covers the rebuild in Changed().
  if (editor_.Mode() == picture::ClickMode::kCropCorner2 || editor_.Mode() == picture::ClickMode::kCalibration2 ||
      editor_.Mode() == picture::ClickMode::kRotation2) {
    wait.emplace();
  }
  const picture::ClickEffect effect = editor_.Click(pixel);
  if (effect == picture::ClickEffect::kRefit) {
    Changed();
  } else {
    if (onStateChanged) onStateChanged();
    viewport()->update();
  }
}

void CPictureWnd::mouseMoveEvent(QMouseEvent* event) {
  TakeFocus();
  // Kept in client pixels; the scroll position is added when painting, so the cross-hair stays
  // under a still pointer when the canvas scrolls.
  pointer_ = event->position().toPoint();
  viewport()->update();
}

void CPictureWnd::leaveEvent(QEvent* event) {
  // Removes the cross-hair and the rubber band, while calibration marks stay.
  pointer_.reset();
  viewport()->update();
  CScrollZoomWnd::leaveEvent(event);
}

void CPictureWnd::wheelEvent(QWheelEvent* event) {
  event->accept();
  // The factor is linear in the delta: 240 in one event gives 1.24, not 1.12 twice.
  ZoomBy(picture::WheelFactor(event->angleDelta().y()), viewer::ZoomAnchor::kCursor);
}
