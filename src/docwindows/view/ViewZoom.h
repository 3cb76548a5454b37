// The zoom operations both drawing views run: by a factor about the cursor or the window's
// centre, onto a world rectangle, about the visible centre, by a percentage, and past the canvas
// limit. They change the canvas while it stays below the limit and the world rectangle beyond.
#pragma once
#include <optional>

#include "docwindows/view/ViewState.h"
#include "docwindows/view/ViewWindow.h"

namespace docwindows {

// Zoom by factor b (above 1 zooms in); with anchorAtCursor the drawing point under the cursor
// stays under it, otherwise the window's centre keeps its point. A zoom out that would leave
// the canvas smaller than the client area enlarges the world rectangle instead.
void ZoomFattore(ViewState& view, ViewWindow& window, double b, bool anchorAtCursor);
// Shows the world rectangle r. Ignored when it reaches outside the working-area limits that are
// on, and when r has no positive width and height (the factor divides by them).
void ZoomFinestra(ViewState& view, ViewWindow& window, const CRettangolo& r, bool redraw);
// Zooms about the centre of the visible area by narrowing the world area shown by b.
void ZoomCentrato(ViewState& view, ViewWindow& window, double b);
// Grows the world rectangle by p percent on each side about the window centre: 1. Zooms to the
// extents instead and returns 0 when the result would be wider or taller than the limits.
int ZoomPercentuale(ViewState& view, ViewWindow& window, int p);
// The limited zoom step: the world rectangle narrowed by f about (cx, cy).
void ZoomOltreLimite(ViewState& view, double f, double cx, double cy);

// Zoom Extents onto the extents given: nothing while the last one still stands; otherwise the
// extents widened to the proportions of the client less 5 pixels become the world rectangle on a
// canvas of that size, and the view is redrawn. client is the client area the scroll bars leave
// once the canvas fits (the window's true client); none: the window's client rectangle.
void FitZoomExtents(ViewState& view, ViewWindow& window, const CRettangolo& extents,
                    std::optional<app::ScrollSize> client = std::nullopt);

}  // namespace docwindows
