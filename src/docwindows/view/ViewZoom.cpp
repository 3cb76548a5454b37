// The zoom algorithms of the drawing views. The canvas grows and shrinks with the factor while it
// stays below the canvas limit; past it the view is "limited" and the world rectangle narrows
// instead, until a zoom out brings the canvas size the factors stand for back below the limit.
#include "docwindows/view/ViewZoom.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace docwindows {

namespace {

// A zoom out that would leave the canvas smaller than the client area counts for this much of
// its factor in the zoom since the last render (the world rectangle grows instead).
constexpr double kPercentZoomRenderShare = 0.8;
// Zoom Extents fits the world into the client less this many pixels.
constexpr int kExtentsClientSlack = 5;

// Toward zero, saturating at the ends of int (a factor near 0 asks for percentages beyond them).
int Truncate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= INT_MIN) return INT_MIN;
  if (v >= INT_MAX) return INT_MAX;
  return static_cast<int>(v);
}

CRettangolo CentredRect(double cx, double cy, double width, double height) {
  CRettangolo r;
  r.Set(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
  return r;
}

bool OutsideLimits(const CRettangolo& r, const CRettangolo& limits) {
  return r.left < limits.left || r.right > limits.right || r.top > limits.top || r.bottom < limits.bottom;
}

void RecomputeMappings(ViewState& view, const ViewWindow& window) {
  view.CalcolaScalaPagina();
  view.AggiornaTrasformazione(window.TransformMargin());
}

// A zoom step's repaint at once (the stretched preview may take it), then the view's redraw.
void RepaintForZoom(ViewState& view, ViewWindow& window) {
  if (!view.quickPaintEnabled) return;
  view.zooming = 1;
  window.RepaintNow();
  view.zooming = 0;
}

}  // namespace

void ZoomFattore(ViewState& view, ViewWindow& window, double b, bool anchorAtCursor) {
  if (!(b > 0.0) || !std::isfinite(b)) return;
  view.zoomSinceRender *= b;
  const PixelRect client = window.ClientRect();
  const PixelRect win = window.WindowRect();
  const double limit = view.canvasLimit;
  if (b > 1.0) {
    view.zoomExtentsDone = 0;
    if (!view.limited && (view.canvasWidth * b > limit || view.canvasHeight * b > limit)) {
      view.limited = 1;
      view.savedWorldRect = view.worldRect;
    }
    if (view.limited) {
      ZoomCentrato(view, window, b);
      return;
    }
  } else {
    if (view.limited) {
      if (view.canvasWidth * view.limitedFactor * b < limit && view.canvasHeight * view.limitedFactor * b < limit) {
        view.limitedFactor = 1.0;
        view.limited = 0;
        view.SetWorldRect(view.savedWorldRect);
      }
      ZoomCentrato(view, window, b);
      return;
    }
    const int clientWidth = client.right - client.left;
    const int clientHeight = client.bottom - client.top;
    if (!(clientWidth <= view.canvasWidth * b && clientHeight <= view.canvasHeight * b)) {
      view.zoomSinceRender *= kPercentZoomRenderShare;
      if (ZoomPercentuale(view, window, Truncate(1.0 / b * 100.0 - 100.0)) != 0) window.Ridisegna();
      return;
    }
  }
  // The point that stays: under the cursor, or at the window's centre (client pixels). It is kept
  // as a world point and found again through the new mapping: the canvas keeps margins of a fixed
  // pixel size, so scaling its pixels by b would move points away from the world's centre by up
  // to (b - 1) x (5 + margin) pixels.
  int ax = 0;
  int ay = 0;
  if (anchorAtCursor) {
    const app::ScrollPoint cursor = window.CursorPos();
    ax = cursor.x - win.left - client.left;
    ay = cursor.y - win.top - client.top;
  } else {
    ax = (client.right - client.left) / 2;
    ay = (client.bottom - client.top) / 2;
  }
  const CPunto2D kept = view.ClientToWorld(ax, ay, window.ScrollPosition());
  view.canvasWidth = Truncate(view.canvasWidth * b);
  view.canvasHeight = Truncate(view.canvasHeight * b);
  window.ImpostaAreaScroll(view.canvasWidth, view.canvasHeight);
  RecomputeMappings(view, window);
  const int x = view.viewTransform.WorldToScreenX(kept.x) - ax;
  const int y = view.viewTransform.WorldToScreenY(kept.y) - ay;
  window.ImpostaPosizioneScroll(x, y, false);
  RepaintForZoom(view, window);
  window.Ridisegna();
}

void ZoomFinestra(ViewState& view, ViewWindow& window, const CRettangolo& r, bool redraw) {
  const CRettangolo* limits = window.WorkingAreaLimits();
  if (limits != nullptr && OutsideLimits(r, *limits)) return;
  // The factor divides by the target's size: a rectangle without area shows nothing new.
  if (!(r.Width() > 0.0) || !(r.Height() > 0.0)) return;
  const CRettangolo v = view.GetAreaVisibile(window.ClientRect(), window.ScrollPosition());
  const double f = std::min(v.Width() / r.Width(), v.Height() / r.Height());
  if (!(f > 0.0) || !std::isfinite(f)) return;
  view.zoomExtentsDone = 0;
  const double limit = view.canvasLimit;
  if (!view.limited && (view.canvasWidth * f > limit || view.canvasHeight * f > limit)) {
    view.limited = 1;
    view.savedWorldRect = view.worldRect;
  }
  if (!view.limited) {
    view.canvasWidth = Truncate(view.canvasWidth * f + 0.5);
    view.canvasHeight = Truncate(view.canvasHeight * f + 0.5);
    window.ImpostaAreaScroll(view.canvasWidth, view.canvasHeight);
  } else {
    const CPunto2D c = v.GetCenter();
    ZoomOltreLimite(view, f, c.x, c.y);
  }
  const CPunto2D rc = r.GetCenter();
  const CRettangolo t = CentredRect(rc.x, rc.y, v.Width() / f, v.Height() / f);
  RecomputeMappings(view, window);
  window.ImpostaPosizioneScroll(view.viewTransform.WorldToScreenX(t.left), view.viewTransform.WorldToScreenY(t.top),
                                false);
  if (redraw) window.Ridisegna();
}

void ZoomCentrato(ViewState& view, ViewWindow& window, double b) {
  if (!(b > 0.0) || !std::isfinite(b)) return;
  view.zoomExtentsDone = 0;
  const CRettangolo v = view.GetAreaVisibile(window.ClientRect(), window.ScrollPosition());
  const CPunto2D c = v.GetCenter();
  const CRettangolo r = CentredRect(c.x, c.y, v.Width() / b, v.Height() / b);
  view.AggiornaTrasformazione(window.TransformMargin());
  ZoomFinestra(view, window, r, true);
}

int ZoomPercentuale(ViewState& view, ViewWindow& window, int p) {
  const PixelRect client = window.ClientRect();
  if (const CRettangolo* limits = window.WorkingAreaLimits()) {
    CRettangolo w = view.GetAreaVisibile(client, window.ScrollPosition());
    w.InflatePercent(p);
    if (w.Width() > limits->Width() || w.Height() > limits->Height()) {
      window.ZoomExtents();
      view.zoomSinceRender = 1.0;
      return 0;
    }
  }
  view.zoomExtentsDone = 0;
  const int cx = (client.left + client.right) / 2;
  const int cy = (client.top + client.bottom) / 2;
  const CPunto2D c = view.ClientToWorld(cx, cy, window.ScrollPosition());
  CRettangolo world = view.worldRect;
  world.InflatePercent(p);
  view.SetWorldRect(world);
  RecomputeMappings(view, window);
  window.ImpostaPosizioneScroll(view.viewTransform.WorldToScreenX(c.x) - cx,
                                view.viewTransform.WorldToScreenY(c.y) - cy, false);
  RepaintForZoom(view, window);
  return 1;
}

void ZoomOltreLimite(ViewState& view, double f, double cx, double cy) {
  if (!(f > 0.0) || !std::isfinite(f)) return;
  view.limitedFactor *= f;
  view.SetWorldRect(CentredRect(cx, cy, view.worldRect.Width() / f, view.worldRect.Height() / f));
}

void FitZoomExtents(ViewState& view, ViewWindow& window, const CRettangolo& extents,
                    std::optional<app::ScrollSize> client) {
  if (view.zoomExtentsDone) return;
  view.zoomSinceRender = 1.0;
  if (!client) {
    const PixelRect r = window.ClientRect();
    client = app::ScrollSize{r.right - r.left, r.bottom - r.top};
  }
  const app::ScrollSize canvas{std::max(1, client->cx - kExtentsClientSlack),
                               std::max(1, client->cy - kExtentsClientSlack)};
  view.SetWorldRect(FitToCanvasProportions(extents, canvas));
  view.canvasWidth = canvas.cx;
  view.canvasHeight = canvas.cy;
  window.ImpostaAreaScroll(canvas.cx, canvas.cy);
  RecomputeMappings(view, window);
  view.zoomExtentsDone = 1;
  window.Ridisegna();
}

}  // namespace docwindows
