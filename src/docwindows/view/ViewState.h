// The state and the mapping maths a CAD or CAM view keeps, free of any window: the world
// rectangle mapped onto the scrolling canvas, the canvas mapping (print scale and offset), the
// view transform, the running-command fields and the conversions between pixels and world.
#pragma once
#include <string>

#include "app/windows/ScrollMath.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

namespace docwindows {

// The members of the view base (CViewBase) and the zoom state both views share; defaults as a
// view is constructed.
struct ViewState {
  // ---- Canvas mapping (world to device): the screen canvas or the printed page.
  double printScaleX = 1.0;
  double printScaleY = 1.0;
  double printOffsetX = 0.0;
  double printOffsetY = 0.0;
  int mirror = 0;    // 1: x mirrored about the world width while printing
  int preview = 0;   // the current print job is a preview
  int printing = 0;  // the current device is a printer
  int colourDevice = 1;
  int pageWidth = 0;     // tenths of a millimetre
  int pageHeight = 0;    // tenths of a millimetre
  PixelRect clientRect;  // client area at the last drawing entry
  int canvasWidth = 0;   // pixels: the whole scrollable canvas
  int canvasHeight = 0;
  double paperWidth = 0.0;  // millimetres: the page (printing) or the world size (screen)
  double paperHeight = 0.0;
  int currentPage = 1;
  int pageCount = 0;
  int printingBusy = 0;  // a page is being drawn; the drawing entry returns at once meanwhile
  int gridShown = 0;
  double worldWidth = 0.0;  // of the world rectangle, recomputed whenever it changes
  double worldHeight = 0.0;
  CScalaVideo viewTransform;  // world to canvas pixels for everything drawn on screen

  // ---- The running command (kept by the command interpreter).
  int commandStep = 0;
  int runningCommand = 0;  // 0: idle; 3: Zoom Window
  std::string commandOption;
  double cursorX = 0.0;  // world position of the cursor
  double cursorY = 0.0;

  // ---- Zoom (both views run the same code).
  CRettangolo worldRect;  // the world area mapped onto the canvas
  CScalaVideo previousTransform;
  int canvasLimit = kViewCanvasLimit;
  int limited = 0;  // zooms act on the world rectangle because the canvas reached the limit
  double limitedFactor = 1.0;
  CRettangolo savedWorldRect;    // the world rectangle when the limit was reached
  double zoomSinceRender = 1.0;  // product of the zoom factors since the last full render
  int zooming = 0;               // 1 only while a zoom step forces its repaint
  int quickPaintEnabled = 1;
  int zoomExtentsDone = 0;

  // World to device: mirrored about the world width when mirror is set, then scaled, offset,
  // + 0.5 and truncated toward zero (-2.7 at scale 1, offset 0 gives -2).
  long MondoADispositivoX(double x) const;
  long MondoADispositivoY(double y) const;
  // World width and height from the world rectangle.
  void RecomputeWorldSize();
  // Sets the world rectangle and its width and height.
  void SetWorldRect(const CRettangolo& r);
  // The canvas mapping: 10 pixels per unit and no offset while printing; on screen the scale that
  // fits the world into the canvas less 10 pixels, with a 5-pixel margin.
  void CalcolaScalaPagina();
  // The view transform: the world rectangle fitted with equal scales into the canvas rectangle of
  // the world's corners, shrunk by marginPixels on every side (a canvas too small for that keeps
  // its size; one without pixels keeps the old mapping). The old one becomes the previous.
  void AggiornaTrasformazione(int marginPixels);
  // The client rectangle offset by the scroll position, in world coordinates.
  CRettangolo GetAreaVisibile(const PixelRect& client, app::ScrollPoint scroll) const;
  CPunto2D ClientToWorld(int x, int y, app::ScrollPoint scroll) const;
  app::ScrollPoint WorldToClient(double x, double y, app::ScrollPoint scroll) const;
};

// The view transform's margin: the larger of the grip and object-snap marker half-sizes + 2.
int TransformMargin(int gripSizePixel, int autosnapMarkerSizePixel);

// The ratio of the canvas a view is constructed with (width over height).
inline constexpr double kConstructionCanvasRatio = 1.3550135501355014;

// What the initial canvas rules read of the window system.
struct FrameMetrics {
  int frameBorderHeight = 4;  // one side of a child frame's border
  int captionHeight = 19;     // a child frame's caption
};

// The canvas a view is constructed with: from the MDI client height less two borders, a caption
// and 10 pixels (47 less for the only open view); the width 1.3550135501355014 times that.
app::ScrollSize ConstructionCanvas(app::ScrollSize mdiClient, FrameMetrics metrics, bool onlyOpenView);
// The canvas of the initial update: the MDI client less two borders and 5 pixels across, less two
// borders, a caption and 60 pixels down.
app::ScrollSize InitialUpdateCanvas(app::ScrollSize mdiClient, FrameMetrics metrics);
// The world rectangle widened to the canvas's proportions, half the growth on each side.
CRettangolo FitToCanvasProportions(const CRettangolo& world, app::ScrollSize canvas);
// The scroll sizes of a canvas: a page is half the main window's client, a line a fifteenth of
// that (integer division).
app::ScrollSizes CanvasScrollSizes(app::ScrollSize mainClient, app::ScrollSize canvas);

}  // namespace docwindows
