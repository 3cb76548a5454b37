// A view's paint through its cache and compose bitmaps (see ViewPainter.h). The compose bitmap
// always holds what the window shows, so the quick scroll can move it as the window's own content.
#include "docwindows/paint/ViewPainter.h"

#include <QPainter>

namespace paint {

namespace {

// Paints a view through two bitmaps, a cache with the rendered drawing and a compose bitmap with
// the window's picture. Paint takes the direct path when no cache can be used, then tries quick
// scroll, then quick zoom, and falls back to the full path, the one that renders into the cache.
// The bitmap paths finish compose first and copy it to the window in one step. They share state_,
// where the full path records the scroll, render time and zoom baseline that later paints use to
// choose their path.
QColor ToColour(std::uint32_t colourRef) {
  return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

ViewPainter::ViewPainter(TickClock clock) : clock_(clock ? std::move(clock) : SystemTickClock()) {}

void ViewPainter::SetAllocator(BitmapAllocator allocator) { allocator_ = std::move(allocator); }

// An installed allocator replaces the size checks as well; either way a null image is how failure
// is reported.
QImage ViewPainter::Allocate(int width, int height) const {
  if (allocator_) return allocator_(width, height);
  if (width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide) return QImage();
  return QImage(width, height, QImage::Format_RGB32);
}

void ViewPainter::ReleaseBitmaps() {
  cache_.Image() = QImage();
  compose_.Image() = QImage();
  // A cache bitmap made later starts without the drawing, so the old validity must not carry over.
  state_.cacheValid = 0;
}

PaintPath ViewPainter::Paint(QPainter& window, PaintHost& host, QSize screen) {
  state_.background = host.BackgroundColour();
  if (IsEmptyRect(state_.cacheRect) || state_.cacheUnavailable) return PaintDirect(window, host);
  // This runs before the bitmaps are made because the cache sizes tried are derived from the cache
  // rectangle.
  FollowCacheWidth(state_);
  if (!EnsureBitmaps(host, screen, *window.device())) return PaintDirect(window, host);

  const PixelPoint scroll = host.ScrollPosition();
  const QSize client = host.ClientSize();
  if (QuickScrollApplies(state_)) {
    state_.quickPaintShown = 1;
    const PixelPoint delta{scroll.x - state_.scrollAtRender.x, scroll.y - state_.scrollAtRender.y};
    // A client 1000 pixels wide scrolled by 600 or more gives no strips; the paint then goes on
    // below, where quickPaintShown is set back to 0.
    if (QuickScrollStrips(delta, client.width(), client.height())) {
      PaintQuickScroll(window, host, delta);
      return PaintPath::QuickScroll;
    }
  }
  state_.quickPaintShown = 0;
  PaintInputs in;
  in.clientWidth = client.width();
  in.clientHeight = client.height();
  in.scroll = scroll;
  in.shiftHeld = host.ShiftHeld();
  in.tooFarOut = TooFarOut(state_, host.WorkingLimits(), host.VisibleArea());
  state_.lastPaintTick = clock_();
  if (QuickZoomApplies(state_, in)) {
    PaintQuickZoom(window, host);
    return PaintPath::QuickZoom;
  }
  PaintFull(window, host);
  return PaintPath::Full;
}

PaintPath ViewPainter::PaintDirect(QPainter& window, PaintHost& host) {
  const PixelPoint scroll = host.ScrollPosition();
  const QSize client = host.ClientSize();
  window.fillRect(QRect(QPoint(0, 0), client), ToColour(state_.background));
  window.save();
  // The host draws in canvas pixels, so the shift puts the scroll position at the window's
  // top-left corner; AfterDirectPaint still runs under it.
  window.translate(-scroll.x, -scroll.y);
  host.DrawDocument(window, PixelRect{scroll.x, scroll.y, scroll.x + client.width(), scroll.y + client.height()});
  host.AfterDirectPaint(window);
  window.restore();
  return PaintPath::Direct;
}

bool ViewPainter::EnsureBitmaps(PaintHost& host, QSize screen, const QPaintDevice& device) {
  (void)device;
  if (compose_.IsNull()) {
    state_.composeSize = PixelRect{0, 0, screen.width(), screen.height()};
    compose_.Image() = Allocate(screen.width(), screen.height());
    if (compose_.IsNull()) {
      state_.cacheUnavailable = true;
      return false;
    }
    // A new QImage has undefined pixels, and a quick scroll may move them into view before a full
    // paint has covered them.
    compose_.Image().fill(ToColour(state_.background));
  }
  if (cache_.IsNull()) {
    // A bounded number of smaller tries; when none can be made the view paints straight onto the
    // window from now on instead of trying again at every paint.
    for (const CacheTry& t : CacheSizes(state_.cacheRect, host.SlowRaster())) {
      cache_.Image() = Allocate(t.width, t.height);
      if (!cache_.IsNull()) {
        // The rectangle must grow with the bitmap: a 1000 x 800 cache made at factor 1.5 now
        // stands for 1500 x 1200 canvas pixels. The new bitmap holds no drawing yet, hence the
        // reset of cacheValid.
        TakeCacheSize(state_, t.factor);
        state_.cacheValid = 0;
        return true;
      }
    }
    state_.cacheUnavailable = true;
    // Direct paints do not use the compose bitmap, so its memory is given back.
    compose_.Image() = QImage();
    return false;
  }
  return true;
}

void ViewPainter::PaintQuickScroll(QPainter& window, PaintHost& host, PixelPoint delta) {
  const PixelPoint scroll = host.ScrollPosition();
  const QSize client = host.ClientSize();
  QImage& compose = compose_.Image();
  {
    // The window's content moves against the scroll; the uncovered strips take the background.
    const QImage moved = compose.copy();
    QPainter p(&compose);
    p.fillRect(compose.rect(), ToColour(state_.background));
    p.drawImage(QPoint(-delta.x, -delta.y), moved);
    // Compose has the screen's size, so the move can bring in pixels from beyond the client edge;
    // filling the strips again covers them.
    const auto strips = QuickScrollStrips(delta, client.width(), client.height());
    if (strips)
      for (const PixelRect& strip : *strips) p.fillRect(ToQRect(strip), ToColour(state_.background));
  }
  window.drawImage(QPoint(0, 0), compose);
  state_.fullPaintOwed = 1;
  // Compose now matches this scroll position, so the next delta must be measured from here or the
  // same distance would be moved twice.
  state_.scrollAtRender = scroll;
}

void ViewPainter::PaintQuickZoom(QPainter& window, PaintHost& host) {
  const StretchGeometry g =
      QuickZoomGeometry(state_.zoomSinceRender, state_.cacheRect, host.CursorInWindow(), host.ScrollPosition());
  QImage& compose = compose_.Image();
  {
    QPainter p(&compose);
    // When zoomed out the stretched cache may not cover the client: at zoom 0.5 a 1500 pixel wide
    // cache fills only 750. The fill clears the previous picture around it.
    p.fillRect(QRect(QPoint(0, 0), host.ClientSize()), ToColour(state_.background));
    // Shrunk, the picture is averaged so that hairlines stay visible on either background (what
    // the black-on-white and white-on-black stretch modes keep); enlarged, pixels are repeated.
    p.setRenderHint(QPainter::SmoothPixmapTransform, state_.zoomSinceRender < 1.0);
    p.drawImage(ToQRect(g.destination), cache_.Image(), ToQRect(g.source));
  }
  window.drawImage(QPoint(0, 0), compose);
  state_.fullPaintOwed = 1;
  state_.cacheValid = 1;
}

void ViewPainter::PaintFull(QPainter& window, PaintHost& host) {
  const PixelPoint scroll = host.ScrollPosition();
  const QSize client = host.ClientSize();
  state_.fullPaintOwed = 0;
  state_.forceFullPaint = 0;
  state_.scrollAtRender = scroll;
  state_.originAtRender = PixelPoint{-scroll.x, -scroll.y};
  const PixelRect clientLogical{scroll.x, scroll.y, scroll.x + client.width(), scroll.y + client.height()};
  // A cache that is still valid and covers the client is reused, so DrawDocument is skipped and
  // only compose is rebuilt.
  if (!PlaceCache(state_, clientLogical)) {
    const std::uint32_t t0 = clock_();
    QImage& cache = cache_.Image();
    cache.fill(ToColour(state_.background));
    {
      QPainter p(&cache);
      // Maps the cache rectangle's corner to bitmap pixel (0, 0): with left at -250, canvas column
      // -250 lands in column 0.
      p.translate(-state_.cacheRect.left, -state_.cacheRect.top);
      host.DrawDocument(p, state_.cacheRect);
    }
    state_.cacheValid = 1;
    // Only real renders are timed; a paint that reuses the cache keeps the earlier figure, which
    // decides whether the quick paths apply. The unsigned difference stays right when the tick
    // counter wraps once.
    state_.renderTimeMs = clock_() - t0;
    state_.zoomSinceRender = 1.0;
  }
  QImage& compose = compose_.Image();
  {
    QPainter p(&compose);
    p.fillRect(QRect(QPoint(0, 0), client), ToColour(state_.background));
    p.drawImage(QPoint(state_.cacheRect.left - scroll.x, state_.cacheRect.top - scroll.y), cache_.Image());
    p.translate(-scroll.x, -scroll.y);
    // The dynamic layer goes onto compose and not into the cache, so it can change from paint to
    // paint without a new render of the drawing.
    host.DrawDynamicLayer(p);
  }
  window.drawImage(QPoint(0, 0), compose);
  ++state_.paintCount;
}

}  // namespace paint
