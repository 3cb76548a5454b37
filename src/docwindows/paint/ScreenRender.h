// The screen rendering of a CAD or CAM document (what a view's OnDraw draws when it is not
// printing): the raster background with its outline, the grid, the coordinate-origin marker, the
// external references and the drawing itself through the view's render context.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "docwindows/paint/GridNodes.h"
#include "drawing/values/Rettangolo.h"

class CCadDC;
class CDisegnoCam;
class CDisegnoCore;
class CElencoXRef;
class CVessaCurves;
class CVessaCurvesRef;
namespace platform {
class Canvas;
}

namespace paint {

// The view's display switches (the view menu).
struct ViewSwitches {
  bool showRaster = true;       // "Show Raster background"
  bool showGrid = false;        // "Show Grid"
  bool showOrigin = true;       // "Show Coordinate Origin"
  bool showCadObjects = true;   // "Show CAD objects"
  bool applyLineweight = true;  // "Apply Lineweight"
  bool showPrintArea = false;   // the current print area
  bool showTilingGrid = false;  // the tiling grid of current printing
};

// What the view lends one screen rendering. Pixels are canvas pixels (the scroll view's logical
// units); the canvas the pass draws on maps them to its device itself.
struct ScreenRenderInput {
  CDisegnoCore* drawing = nullptr;        // a CAD or CAM drawing
  CElencoXRef* xrefs = nullptr;           // none: no external references
  CVessaCurves* snapMarkers = nullptr;    // the marker drawing (layer "ORIGINE"); none: no marker
  CVessaCurvesRef* snapSearch = nullptr;  // emptied, then filled with the elements drawn
  const CScalaVideo* view = nullptr;      // the view transform
  PixelRect canvasRect;                   // world (0, 0)..(world width, world height) on the canvas
  PixelRect cacheRect;                    // what this pass renders; its world rectangle is the clip
  CRettangolo visible;                    // the visible world area (the grid covers it)
  std::uint32_t background = 0xFFFFFF;    // COLORREF
  ViewSwitches switches;
  GridOptions grid;
  int* rasterResolution = nullptr;           // cleared when the raster shows resized
  std::int32_t* currentPrintArea = nullptr;  // the current print area's id, kept between passes
  // The trace text of a failure (the pass ends with what was drawn).
  std::function<void(const std::string&)> onFailure;
};

// Half the side of the coordinate-origin marker in pixels.
inline constexpr int kOriginMarkerHalfPixels = 80;
inline constexpr std::uint32_t kOriginMarkerColour = 0x808080;

// DisegnaDocumento: makes sure the drawing has a current print area (the type-28 element marked
// current, else the first, else a new one) and marks it current, then renders on the screen. The
// area kept in currentPrintArea that is still live and current is taken without a search.
// Printing and previewing contexts draw nothing here (the print rendering is the printing's).
void RenderDocument(platform::Canvas& canvas, CCadDC& dc, const ScreenRenderInput& in,
                    const char* traceName = "CViewCad::DrawVessa_Video");

// DrawVessa_Video: renders the document onto the canvas with the view's screen context. A failure
// is reported through onFailure with "CViewCad::DrawVessa_Video" (traceName) and ends the pass.
void RenderDocumentOnScreen(platform::Canvas& canvas, CCadDC& dc, const ScreenRenderInput& in,
                            const char* traceName = "CViewCad::DrawVessa_Video");

// The raster background with its outline, the grid and the coordinate-origin marker, each alone.
void RenderRaster(platform::Canvas& canvas, const ScreenRenderInput& in);
void RenderGrid(platform::Canvas& canvas, const CCadDC& dc, const ScreenRenderInput& in);
void RenderOrigin(platform::Canvas& canvas, const ScreenRenderInput& in);

// DisegnaSuggerimento: while the CAM drawing holds fewer than kCamHintBelow elements, string 64236
// in "Arial" 12 pixels high, in the contrast colour, centred on its baseline at the middle of the
// working area (the material's width and height from the lower-left corner of element 1, else
// from the origin).
inline constexpr int kCamHintBelow = 3;
inline constexpr int kCamHintStringId = 64236;
inline constexpr double kCamHintPixels = 12.0;
void RenderCamHint(platform::Canvas& canvas, const CCadDC& dc, CDisegnoCam& drawing, const CScalaVideo& view);

}  // namespace paint
