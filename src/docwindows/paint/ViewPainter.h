// ViewPainter: the paint of a CAD or CAM view through its two off-screen bitmaps: the cache holds
// the rendered drawing around the visible area, the compose bitmap the window's picture (cache part
// plus dynamic layer), copied to the window in one blit. Quick scroll and zoom paths show an
// approximate picture while a slow drawing is moved; the host view renders and owns the rest.
#pragma once
#include <QImage>
#include <QSize>
#include <functional>

#include "app/windows/BitmapDib.h"
#include "docwindows/paint/PaintPaths.h"

class QPainter;

namespace paint {

// What the painter asks of its view at each paint.
class PaintHost {
 public:
  virtual ~PaintHost() = default;
  virtual QSize ClientSize() const = 0;
  virtual PixelPoint ScrollPosition() const = 0;  // canvas pixels at the window's top-left
  virtual PixelPoint CursorInWindow() const = 0;
  virtual bool ShiftHeld() const = 0;
  // "CadBGColor" ("CamBGColor"), or white while a raster background shows (COLORREF).
  virtual std::uint32_t BackgroundColour() const = 0;
  // The raster background is not held as a device bitmap at the screen's depth (a larger cache).
  virtual bool SlowRaster() const { return false; }
  virtual const CRettangolo* WorkingLimits() const { return nullptr; }  // none when off
  virtual CRettangolo VisibleArea() const = 0;
  // OnDraw: renders the document for the whole target (canvas pixels); the painter is translated
  // so that it draws in canvas pixels.
  virtual void DrawDocument(QPainter& painter, const PixelRect& target) = 0;
  // DisegnaElementiDinamici on the window's picture (the painter draws in canvas pixels).
  virtual void DrawDynamicLayer(QPainter& painter) = 0;
  // The direct paint's markers (snap candidates, tracking) and the one run of the mouse-move logic.
  virtual void AfterDirectPaint(QPainter& painter) { (void)painter; }
};

class ViewPainter {
 public:
  // Makes a bitmap of that size; a null image when it cannot. Tests inject failures.
  using BitmapAllocator = std::function<QImage(int width, int height)>;

  explicit ViewPainter(TickClock clock = SystemTickClock());

  ViewPaintState& State() { return state_; }
  const ViewPaintState& State() const { return state_; }
  void SetAllocator(BitmapAllocator allocator);

  // Paints the window; window draws in window pixels. screen is the display's size (HORZRES,
  // VERTRES) for the bitmaps made at this paint. Returns the path taken.
  PaintPath Paint(QPainter& window, PaintHost& host, QSize screen);
  // The view's redraw: the cache is rebuilt at the next full paint.
  void InvalidateCache() { state_.cacheValid = 0; }
  // Frees both bitmaps (they are made again at the next paint that needs them).
  void ReleaseBitmaps();

  const QImage& CachePicture() const { return cache_.Image(); }
  const QImage& ComposePicture() const { return compose_.Image(); }

 private:
  PaintPath PaintDirect(QPainter& window, PaintHost& host);
  bool EnsureBitmaps(PaintHost& host, QSize screen, const QPaintDevice& device);
  void PaintQuickScroll(QPainter& window, PaintHost& host, PixelPoint delta);
  void PaintQuickZoom(QPainter& window, PaintHost& host);
  void PaintFull(QPainter& window, PaintHost& host);
  QImage Allocate(int width, int height) const;

  TickClock clock_;
  BitmapAllocator allocator_;
  ViewPaintState state_;
  CBitmapDib cache_;
  CBitmapDib compose_;
};

}  // namespace paint
