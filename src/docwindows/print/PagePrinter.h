// The drawing of printed pages: one page of a print area's grid onto a printer, preview or
// raster painter through the print render context, in off-screen bands where the device allows,
// with the assembly markers; the whole job onto a printer (or PDF); the raster band plan.
#pragma once
#include <functional>
#include <string>

#include "docwindows/print/PageGeometry.h"

class CCadDC;
class CCadElement;
class CDisegnoCore;
class CElencoXRef;
class QPainter;
class QPrinter;

namespace print {

// A band bitmap holds at most this many kilobytes.
inline constexpr int kBandKilobytes = 50000;
// Band sizing gives up after this many halvings, or below this band height (rows).
inline constexpr int kBandAttempts = 50;
inline constexpr int kSmallestBandRows = 10;

struct BandPlan {
  int bands = 1;
  int bandHeight = 0;
};
// The first band plan for a W x H page at the screen's bits per pixel.
BandPlan FirstBandPlan(int width, int height, int bitsPerPixel);
// The plan after a band bitmap could not be made: twice the bands.
BandPlan HalvedBandPlan(const BandPlan& plan, int height);

// What a page is drawn from: the drawing and its current print area, the view's switches.
struct PrintSource {
  CDisegnoCore* drawing = nullptr;
  CElencoXRef* xrefs = nullptr;  // none for a CAM drawing
  CCadElement* area = nullptr;   // type 28 with a payload
  bool showCadObjects = true;    // "Show CAD objects"
  bool applyLineweight = true;   // "Apply Lineweight"
  bool showRaster = false;       // "Show Raster background"
  bool forceVector = false;      // no band bitmaps ("Force vectorial output for printing")
  bool cam = false;
  // A failure's trace text (the handler's report).
  std::function<void(const std::string&)> onFailure;
};

// Whether a page of the source holds what only a picture shows (the raster background under the
// elements): such a page prints in off-screen bands, any other as lines, arcs and texts.
bool NeedsRasterPage(const PrintSource& source);
// DrawVessa_Stampa for page pageNumber of pageCount: the geometry, the page (in bands when it
// needs a picture, unless previewed or forced vector), then the markers. The user's selection is
// never changed: the print context shows no selection.
void DrawPrintPage(QPainter& device, CCadDC& dc, const PrintSource& source, const CPrintTiling& tiling,
                   const PrinterPage& page, int pageNumber, int pageCount, bool preview);
// RenderPrintPage onto painter for one mapping (used by the pages and the raster file).
void RenderPrintGeometry(QPainter& painter, CCadDC& dc, const PrintSource& source, const PageGeometry& g, bool printing,
                         bool preview);
// The page count of the job: columns x rows of the area's grid on that printer (at least 1).
int JobPageCount(const QPrinter& printer, const PrintSource& source);
// The job onto a configured printer: every page of the grid, or the printer's page range. Returns
// the pages printed (0 when the printer cannot be painted on).
int PrintArea(QPrinter& printer, CCadDC& dc, const PrintSource& source);

}  // namespace print
