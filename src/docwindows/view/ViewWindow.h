// ViewWindow: what the zoom and mapping code needs of the window that shows a view: its client
// and window rectangles, the cursor, the scroll bars and the repaints. The drawing view is one;
// a test gives a recording stand-in.
#pragma once
#include "app/windows/ScrollMath.h"
#include "drawing/values/Rettangolo.h"

namespace docwindows {

class ViewWindow {
 public:
  virtual ~ViewWindow() = default;

  // The client area: (0, 0, width, height).
  virtual PixelRect ClientRect() const = 0;
  // The window on the screen, in screen pixels.
  virtual PixelRect WindowRect() const = 0;
  // The mouse cursor in screen pixels.
  virtual app::ScrollPoint CursorPos() const = 0;
  virtual app::ScrollPoint ScrollPosition() const = 0;
  // The scroll sizes for a canvas of cx by cy pixels (CViewBase::ImpostaAreaScroll).
  virtual void ImpostaAreaScroll(int cx, int cy) = 0;
  // With scroll set the content scrolls to (x, y); otherwise only the bars take the positions.
  virtual void ImpostaPosizioneScroll(int x, int y, bool scroll) = 0;
  // Invalidates, erases and repaints the window at once (a zoom step's forced repaint).
  virtual void RepaintNow() = 0;
  // The view's redraw: the cached picture is dropped and the window repainted.
  virtual void Ridisegna() = 0;
  // Zoom Extents of the view.
  virtual void ZoomExtents() = 0;
  // The margin of the view transform in pixels.
  virtual int TransformMargin() const = 0;
  // The drawing's working-area limits when they are on; null otherwise.
  virtual const CRettangolo* WorkingAreaLimits() const = 0;
};

}  // namespace docwindows
