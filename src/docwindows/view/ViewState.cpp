// The view's mapping maths: world to device with truncation, the canvas mapping, the view
// transform fitted into the canvas, the visible area, and the initial canvas rules.
#include "docwindows/view/ViewState.h"

#include <algorithm>

namespace docwindows {

namespace {

// The screen canvas keeps this margin on every side of the world (pixels), so the usable canvas
// is twice that smaller.
constexpr double kCanvasMarginPixels = 5.0;
constexpr int kUsableCanvasShrink = 10;
// While printing the page is mapped at 10 device units (tenths of a millimetre) per millimetre.
constexpr double kPrintScale = 10.0;
// Room the view transform keeps around the markers drawn at the canvas edge.
constexpr int kMarkerMarginExtra = 2;
// The construction canvas: what the frame and its first view take of the MDI client height.
constexpr int kConstructionSlack = 10;
constexpr int kOnlyViewExtraSlack = 47;
// The initial update's canvas: what it leaves of the MDI client.
constexpr int kInitialWidthSlack = 5;
constexpr int kInitialHeightSlack = 60;
// Page and line steps of the scroll bars: half the main client, a fifteenth of that.
constexpr int kPageDivisor = 2;
constexpr int kLineDivisor = 15;

}  // namespace

long ViewState::MondoADispositivoX(double x) const {
  if (mirror) x = worldWidth - x;
  return static_cast<long>(x * printScaleX + printOffsetX + 0.5);
}

long ViewState::MondoADispositivoY(double y) const { return static_cast<long>(y * printScaleY + printOffsetY + 0.5); }

void ViewState::RecomputeWorldSize() {
  worldWidth = worldRect.Width();
  worldHeight = worldRect.Height();
}

void ViewState::SetWorldRect(const CRettangolo& r) {
  worldRect = r;
  RecomputeWorldSize();
}

void ViewState::CalcolaScalaPagina() {
  if (printing) {
    printScaleX = printScaleY = kPrintScale;
    printOffsetX = printOffsetY = 0.0;
    return;
  }
  const double usableWidth = canvasWidth - kUsableCanvasShrink;
  const double usableHeight = canvasHeight - kUsableCanvasShrink;
  // A world without width or height takes its scale from the other direction alone.
  double s = 0.0;
  if (worldWidth > 0.0 && worldHeight > 0.0) {
    s = std::min(usableWidth / worldWidth, usableHeight / worldHeight);
  } else if (worldWidth > 0.0) {
    s = usableWidth / worldWidth;
  } else if (worldHeight > 0.0) {
    s = usableHeight / worldHeight;
  }
  if (s > 0.0) printScaleX = printScaleY = s;
  printOffsetX = printOffsetY = kCanvasMarginPixels;
}

void ViewState::AggiornaTrasformazione(int marginPixels) {
  previousTransform = viewTransform;
  PixelRect canvas{static_cast<int>(MondoADispositivoX(0.0)), static_cast<int>(MondoADispositivoY(0.0)),
                   static_cast<int>(MondoADispositivoX(worldWidth)), static_cast<int>(MondoADispositivoY(worldHeight))};
  if (canvas.left > canvas.right) std::swap(canvas.left, canvas.right);
  if (canvas.top > canvas.bottom) std::swap(canvas.top, canvas.bottom);
  // A canvas too small for the margin keeps its whole size: shrunk past its centre it would turn
  // the drawing over.
  if (canvas.right - canvas.left > 2 * marginPixels && canvas.bottom - canvas.top > 2 * marginPixels) {
    canvas.left += marginPixels;
    canvas.top += marginPixels;
    canvas.right -= marginPixels;
    canvas.bottom -= marginPixels;
  }
  viewTransform.ZoomToRect(canvas, worldRect, 1, 0);
}

CRettangolo ViewState::GetAreaVisibile(const PixelRect& client, app::ScrollPoint scroll) const {
  const PixelRect shown{client.left + scroll.x, client.top + scroll.y, client.right + scroll.x,
                        client.bottom + scroll.y};
  return viewTransform.ScreenToWorldRect(shown);
}

CPunto2D ViewState::ClientToWorld(int x, int y, app::ScrollPoint scroll) const {
  CPunto2D p;
  p.x = viewTransform.ScreenToWorldX(static_cast<double>(x) + scroll.x);
  p.y = viewTransform.ScreenToWorldY(static_cast<double>(y) + scroll.y);
  return p;
}

app::ScrollPoint ViewState::WorldToClient(double x, double y, app::ScrollPoint scroll) const {
  return {viewTransform.WorldToScreenX(x) - scroll.x, viewTransform.WorldToScreenY(y) - scroll.y};
}

int TransformMargin(int gripSizePixel, int autosnapMarkerSizePixel) {
  return std::max(gripSizePixel, autosnapMarkerSizePixel) + kMarkerMarginExtra;
}

app::ScrollSize ConstructionCanvas(app::ScrollSize mdiClient, FrameMetrics metrics, bool onlyOpenView) {
  int height = mdiClient.cy - (2 * metrics.frameBorderHeight + metrics.captionHeight + kConstructionSlack);
  if (onlyOpenView) height -= kOnlyViewExtraSlack;
  const int width = static_cast<int>(height * kConstructionCanvasRatio);
  return {width, height};
}

app::ScrollSize InitialUpdateCanvas(app::ScrollSize mdiClient, FrameMetrics metrics) {
  return {mdiClient.cx - 2 * metrics.frameBorderHeight - kInitialWidthSlack,
          mdiClient.cy - (2 * metrics.frameBorderHeight + metrics.captionHeight + kInitialHeightSlack)};
}

CRettangolo FitToCanvasProportions(const CRettangolo& world, app::ScrollSize canvas) {
  CRettangolo r = world;
  if (canvas.cx <= 0 || canvas.cy <= 0) return r;
  const double canvasRatio = static_cast<double>(canvas.cx) / canvas.cy;
  const double w = r.Width();
  const double h = r.Height();
  // A world without height is as wide as the canvas lets it be (grows in height).
  if (h <= 0.0 || w / h >= canvasRatio) {
    const double grow = w / canvasRatio - h;
    r.top += grow / 2;
    r.bottom -= grow / 2;
  } else {
    const double grow = h * canvasRatio - w;
    r.left -= grow / 2;
    r.right += grow / 2;
  }
  return r;
}

app::ScrollSizes CanvasScrollSizes(app::ScrollSize mainClient, app::ScrollSize canvas) {
  const app::ScrollSize page{mainClient.cx / kPageDivisor, mainClient.cy / kPageDivisor};
  return NormalizeScrollSizes(canvas, page, {page.cx / kLineDivisor, page.cy / kLineDivisor});
}

}  // namespace docwindows
