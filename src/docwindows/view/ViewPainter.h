// ViewPainter: the painting a drawing view hands its paint events and its drawing entry to (the
// off-screen caches and the document's screen rendering live behind it). Without one a view
// paints its background only.
#pragma once

class CViewBase;
class QPainter;
class QPaintEvent;

namespace docwindows {

class ViewPainter {
 public:
  virtual ~ViewPainter() = default;
  // The view's paint event (its viewport).
  virtual void Paint(CViewBase& view, QPaintEvent& event) = 0;
  // The document drawn at the end of the view's drawing entry, onto the painter it was handed.
  virtual void DrawDocument(CViewBase& view, QPainter& painter) = 0;
  // The cached picture no longer matches the drawing (the view's redraw).
  virtual void InvalidateCache() = 0;
};

}  // namespace docwindows
