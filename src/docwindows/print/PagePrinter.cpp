// Printed pages (see PagePrinter.h): geometry per page, banded rendering through the print
// render context, markers, and the job loop over the grid.
#include "docwindows/print/PagePrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>

#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/paint/ScreenRender.h"
#include "docwindows/printer/AppPrinter.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/element/CadElement.h"
#include "render/QtCanvas.h"

namespace print {

// Bits over 8000 give kilobytes, rounded up to whole bands: 4960 by 7016 pixels at 32 bits is
// 139198 kilobytes, hence 3 bands of 2339 rows.
BandPlan FirstBandPlan(int width, int height, int bitsPerPixel) {
  const double kilobytes = std::trunc(double(width) * height * bitsPerPixel / 8000.0 + 1);
  BandPlan p;
  p.bands = std::max(1, static_cast<int>(std::ceil(kilobytes / kBandKilobytes)));
  // The extra row makes up for the integer division, so the bands together reach past the page
  // height: 3 times 2339 is 7017 for 7016 rows.
  p.bandHeight = height / p.bands + 1;
  return p;
}

BandPlan HalvedBandPlan(const BandPlan& plan, int height) {
  BandPlan p;
  p.bands = plan.bands * 2;
  p.bandHeight = height / p.bands + 1;
  return p;
}

namespace {

// The print context for one pass: printing flags, page mapping, culling, clip, rotation, colour
// override and pens; no selection shown (the user's selection stays as it is).
void SetUpContext(CCadDC& dc, const PrintSource& s, const PageGeometry& g, const platform::CanvasRect& clip,
                  bool printing, bool preview) {
  dc.m_bStampa = printing ? 1 : 0;
  dc.m_bAnteprimaStampa = preview || printing ? 1 : 0;
  dc.printing = true;
  dc.showSelection = false;
  dc.showSelectionHatch = false;
  dc.m_bSelezionaConGrip = 0;
  dc.showPrintAreas = false;
  dc.showPageGrid = false;
  // The context keeps the addresses of these three, so g and clip must live until drawing ends;
  // RenderPrintGeometry clears the pointers afterwards.
  dc.m_pScala = &g.mapping;
  dc.m_pRettVisibile = &g.visible;
  dc.m_pRettClip = &clip;
  dc.m_crSfondo = kWhite;
  dc.UpdateContrastColours();
  dc.m_nSpessoreForzato = s.applyLineweight ? -1 : 0;
  dc.m_bVistaRuotata = g.rotated ? 1 : 0;
  dc.m_dAngoloVista = g.rotationAngle;
  dc.m_dCentroVistaX = g.rotationCentreX;
  dc.m_dCentroVistaY = g.rotationCentreY;
  // Reset first because the context serves page after page, and an override from an earlier pass
  // would otherwise stay. The palette comes from the drawing, so without one no override is set.
  dc.overrideColour = RenderContext::kNoColour;
  if (g.colourOverride >= 0 && s.drawing)
    dc.overrideColour = static_cast<std::int32_t>(
        annotation::ResolvePaletteColour(s.drawing->Content().palette, g.colourOverride, false));
}

// While a CAM drawing prints, its toolpaths draw their plunge markers and item labels at sizes
// kept on paper; the toolpath list's screen state comes back afterwards.
class CamPrintPass {
 public:
  // A null list_ means there is nothing to change or restore, which is the case for a drawing that
  // is not CAM, has no toolpath list or comes without an area payload.
  explicit CamPrintPass(const PrintSource& s) {
    auto* drawing = s.cam ? dynamic_cast<CDisegnoCam*>(s.drawing) : nullptr;
    list_ = drawing != nullptr ? cam::ToolpathListOf(*drawing) : nullptr;
    if (list_ == nullptr || s.area == nullptr || s.area->GetPrintAreaData() == nullptr) {
      list_ = nullptr;
      return;
    }
    saved_ = list_->drawState;
    list_->drawState.forPrinter = true;
    // The world length of one paper unit, by which sizes meant for paper can be turned into
    // drawing units.
    list_->drawState.paperToDrawing = s.area->GetPrintAreaData()->ScaleLength(1.0);
  }
  // As a destructor this also runs when drawing throws, so the screen state returns on every way
  // out.
  ~CamPrintPass() {
    if (list_ != nullptr) list_->drawState = saved_;
  }
  // A copy would restore the saved state a second time, possibly over newer changes.
  CamPrintPass(const CamPrintPass&) = delete;
  CamPrintPass& operator=(const CamPrintPass&) = delete;

 private:
  CToolpathList* list_ = nullptr;
  cam::ToolpathDrawState saved_;
};

void DrawMarkers(QPainter& device, const PageGeometry& g) {
  // A cosmetic pen of width 0 stays one pixel wide whatever the painter's scale.
  QPen pen(Qt::black, 0, Qt::DotLine);
  pen.setCosmetic(true);
  device.save();
  device.setPen(pen);
  const double h = g.markerHalfLength;
  for (int i = 0; i < g.markerPoints.GetSize(); ++i) {
    const CPunto2D& p = *g.markerPoints[i];
    auto at = [&g](double x, double y) {
      return QPointF(g.markerMapping.WorldToScreenX(x), g.markerMapping.WorldToScreenY(y));
    };
    // Each marker is a cross reaching h to both sides of its point, measured in world units and
    // then mapped, so its size follows the page scale.
    device.drawLine(at(p.x - h, p.y), at(p.x + h, p.y));
    device.drawLine(at(p.x, p.y - h), at(p.x, p.y + h));
  }
  device.restore();
}

}  // namespace

// Draws from back to front: raster background, external references, then the drawing itself. A
// standard exception ends here as a report to onFailure, so the page stays as far as it got and a
// job goes on to its next page.
void RenderPrintGeometry(QPainter& painter, CCadDC& dc, const PrintSource& s, const PageGeometry& g, bool printing,
                         bool preview) {
  if (s.drawing == nullptr) return;
  render::QtCanvas canvas(painter);
  try {
    if (s.showRaster) {
      paint::ScreenRenderInput in;
      in.drawing = s.drawing;
      in.view = &g.mapping;
      in.switches.showRaster = true;
      paint::RenderRaster(canvas, in);
    }
    // Leaving here skips the clearing at the end, which is fine as the context has not been given
    // any pointers yet.
    if (!s.showCadObjects || s.drawing->GetContainer() == nullptr) return;
    const platform::CanvasRect clip{double(g.clip.left), double(g.clip.top), double(g.clip.right),
                                    double(g.clip.bottom)};
    dc.m_pDC = &canvas;
    SetUpContext(dc, s, g, clip, printing, preview);
    if (s.xrefs != nullptr)
      for (int i = 0; i < s.xrefs->GetSize(); ++i)
        if (CDisegno* x = s.xrefs->GetAt(i)) x->Draw(dc.DocumentContext());
    // Built after the external references are drawn, so the printer state covers just the main
    // drawing.
    const CamPrintPass camPass(s);
    s.drawing->Draw(dc.DocumentContext());
  } catch (const std::exception& e) {
    // A throw can leave the context open; it is ended while the canvas it draws on still exists.
    if (dc.IsOpen()) dc.End();
    if (s.onFailure)
      s.onFailure(std::string(s.cam ? "CViewCam::DrawVessa_Stampa: " : "CViewCad::DrawVessa_Stampa: ") + e.what());
  }
  // These pointers lead to the caller's geometry and to locals of this function, so none may stay
  // in the context, after a failure either.
  dc.m_pRettVisibile = nullptr;
  dc.m_pRettClip = nullptr;
  dc.m_pScala = nullptr;
  dc.m_pDC = nullptr;
}

namespace {

// The page in bands of a white off-screen picture each copied to the device; straight onto the
// device when no band can be made.
void RenderBanded(QPainter& device, CCadDC& dc, const PrintSource& s, const PageGeometry& g, bool printing) {
  // The device rectangle starts at (0, 0), so right and bottom are its size; at least one pixel is
  // kept for a page that rounds to nothing.
  const int w = std::max(1, g.deviceRect.right), h = std::max(1, g.deviceRect.bottom);
  BandPlan plan = FirstBandPlan(w, h, 32);
  QImage band;
  // A failed allocation leaves band null and doubles the number of bands. The loop ends with a
  // usable picture or, once bands get too low or the attempts run out, with null, which means
  // drawing straight onto the device.
  for (int attempt = 0; attempt <= kBandAttempts && plan.bandHeight >= kSmallestBandRows; ++attempt) {
    band = QImage(w, plan.bandHeight, QImage::Format_RGB32);
    if (!band.isNull()) break;
    plan = HalvedBandPlan(plan, h);
  }
  if (band.isNull()) {
    RenderPrintGeometry(device, dc, s, g, printing, false);
    return;
  }
  // Every band draws the whole page again, moved up by y so that its own rows fall into the
  // picture: a page of 7016 rows in bands of 2339 starts them at 0, 2339 and 4678.
  for (int y = 0; y < h; y += plan.bandHeight) {
    // The same picture serves all bands, so the previous one must be wiped first.
    band.fill(Qt::white);
    {
      QPainter p(&band);
      p.translate(0, -y);
      RenderPrintGeometry(p, dc, s, g, printing, false);
    }
    device.drawImage(QPointF(0, y), band);
  }
}

}  // namespace

bool NeedsRasterPage(const PrintSource& s) {
  // The switch alone is not enough: without a raster file name the page still prints as vectors.
  return s.showRaster && s.drawing != nullptr && !s.drawing->Content().raster.fileName.empty();
}

void DrawPrintPage(QPainter& device, CCadDC& dc, const PrintSource& s, const CPrintTiling& tiling,
                   const PrinterPage& page, int pageNumber, int pageCount, bool preview) {
  if (s.area == nullptr || s.area->GetPrintAreaData() == nullptr) return;
  const PageGeometry g = ComputePageGeometry(*s.area->GetPrintAreaData(), tiling, page, pageNumber, pageCount);
  const bool printing = !preview;
  // A preview is never banded, since PaintPages already hands in a painter on an off-screen
  // picture.
  if (preview || s.forceVector || !NeedsRasterPage(s))
    RenderPrintGeometry(device, dc, s, g, printing, preview);
  else
    RenderBanded(device, dc, s, g, printing);
  // Markers come last and once per page, on the device itself, so they lie over the elements and
  // are not repeated for each band.
  if (g.markers) DrawMarkers(device, g);
}

int JobPageCount(const QPrinter& printer, const PrintSource& s) {
  if (s.area == nullptr || s.area->GetPrintAreaData() == nullptr) return 1;
  // The frame is built before the tiling is read, in the same order as in PrintArea, so both
  // arrive at their count the same way.
  s.area->BuildPrintAreaFrame(s.drawing ? s.drawing->GetContainer() : nullptr, nullptr);
  return std::max(1, MakePrintTiling(*s.area->GetPrintAreaData(), AppPrinter::PageOf(printer)).GetPageCount());
}

int PrintArea(QPrinter& printer, CCadDC& dc, const PrintSource& s) {
  if (s.area == nullptr || s.area->GetPrintAreaData() == nullptr) return 0;
  const PrinterPage page = AppPrinter::PageOf(printer);
  s.area->BuildPrintAreaFrame(s.drawing ? s.drawing->GetContainer() : nullptr, nullptr);
  const CPrintTiling tiling = MakePrintTiling(*s.area->GetPrintAreaData(), page);
  const int count = std::max(1, tiling.GetPageCount());
  // The job's page range is 1 .. columns x rows; the print dialog may have narrowed it.
  int first = 1, last = count;
  // A missing end page means up to the last: for 6 pages, from 3 with no end gives 3 to 6. A start
  // of 9 is pulled back to 6, and an end before the start prints the start page alone.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::clamp(printer.fromPage(), 1, count);
    last = std::clamp(printer.toPage() > 0 ? printer.toPage() : count, first, count);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  // Page pixels from the printable area's top-left corner.
  for (int n = first; n <= last; ++n) {
    // The printer begins on a fresh sheet, so a new page before the first would leave a blank one.
    if (n > first) printer.newPage();
    // count is the size of the whole grid, not of the chosen range, so a page printed alone keeps
    // its tile position and markers.
    DrawPrintPage(painter, dc, s, tiling, page, n, count, false);
  }
  painter.end();
  return last - first + 1;
}

}  // namespace print
