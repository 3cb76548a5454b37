// The screen rendering of a document (see ScreenRender.h): raster, grid, origin marker, external
// references and the drawing, in that order, on the canvas the view's paint hands over.
#include "docwindows/paint/ScreenRender.h"

#include <exception>

#include "annotation/render/CadDC.h"
#include "docwindows/paint/RasterPlacement.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/regions/HatchPattern.h"
#include "platform/strings/StringTable.h"

namespace paint {

namespace {

constexpr const char* kOriginLayer = "ORIGINE";
// The palette colours the external references take in turn with colour cycling on (1 to 7).
constexpr int kXRefCycleColours = 7;

void Report(const ScreenRenderInput& in, const std::string& text) {
  if (in.onFailure) in.onFailure(text);
}

// Each referenced drawing with this context, print areas hidden meanwhile; with colour cycling
// drawing i entirely in palette colour (i mod 7) + 1.
void RenderXRefs(CCadDC& dc, CElencoXRef& xrefs, const std::uint32_t* palette) {
  const bool showAreas = dc.showPrintAreas;
  const std::int32_t override = dc.overrideColour;
  dc.showPrintAreas = false;
  for (int i = 0; i < xrefs.GetSize(); ++i) {
    CDisegno* drawing = xrefs.GetAt(i);
    if (drawing == nullptr) continue;
    if (xrefs.cycleColours != 0 && palette != nullptr)
      dc.overrideColour = static_cast<std::int32_t>(palette[(i % kXRefCycleColours) + 1]);
    drawing->Draw(dc.DocumentContext());
    dc.overrideColour = override;
  }
  dc.showPrintAreas = showAreas;
}

// Whether the kept print area is still a live, current print area of the drawing (found by id,
// without walking the whole container at every paint).
bool StillCurrent(CDisegnoCore& drawing, const std::int32_t* kept) {
  if (kept == nullptr || *kept == 0) return false;
  const CCadElement* e = drawing.GetContainer()->FindById(*kept);
  return e != nullptr && e->GetType() == kTypePrintArea && !e->IsErased() && e->IsCurrentPrintArea();
}

}  // namespace

void RenderRaster(platform::Canvas& canvas, const ScreenRenderInput& in) {
  if (in.drawing == nullptr || in.view == nullptr || !in.switches.showRaster) return;
  const DocumentRaster& raster = in.drawing->Content().raster;
  if (raster.fileName.empty()) return;
  const platform::Image* picture = ShownPicture(raster);
  if (picture == nullptr) return;
  const PixelRect screen = in.view->WorldToScreenRect(raster.rect);
  const RasterPlan plan = PlanRaster(picture->width(), picture->height(), screen);
  if (plan.resized && in.rasterResolution != nullptr) *in.rasterResolution = 0;
  DrawRasterPlan(canvas, *picture, plan, screen);
}

void RenderGrid(platform::Canvas& canvas, const CCadDC& dc, const ScreenRenderInput& in) {
  if (!in.switches.showGrid || dc.IsPrinting() || in.view == nullptr) return;
  PixelRect clip = in.canvasRect;
  clip.left += 1;
  clip.top += 1;
  DrawGrid(canvas, GridNodePoints(in.grid, *in.view, in.visible), clip, dc.m_crContrasto);
}

void RenderOrigin(platform::Canvas& canvas, const ScreenRenderInput& in) {
  if (in.snapMarkers == nullptr || in.view == nullptr) return;
  in.snapMarkers->DrawMarkerByName(canvas, *in.view, 0.0, 0.0, kOriginLayer, kOriginMarkerHalfPixels,
                                   kOriginMarkerColour);
}

void RenderDocumentOnScreen(platform::Canvas& canvas, CCadDC& dc, const ScreenRenderInput& in, const char* traceName) {
  if (in.view == nullptr) return;
  try {
    if (in.snapSearch != nullptr) in.snapSearch->RemoveAll();
    // The contrast colour of this background, which the grid takes before any element is drawn.
    dc.m_crSfondo = in.background;
    dc.UpdateContrastColours();
    RenderRaster(canvas, in);
    RenderGrid(canvas, dc, in);
    if (in.switches.showOrigin) RenderOrigin(canvas, in);
    if (in.drawing == nullptr || in.drawing->GetContainer() == nullptr || !in.switches.showCadObjects) return;
    const CRettangolo clip = in.view->ScreenToWorldRect(in.cacheRect);
    dc.m_pDC = &canvas;
    dc.m_pScala = in.view;
    dc.m_pRettVisibile = &clip;
    dc.overrideColour = RenderContext::kNoColour;
    dc.m_nSpessoreForzato = in.switches.applyLineweight ? -1 : 0;
    dc.collector = in.snapSearch;
    dc.showPrintAreas = in.switches.showPrintArea;
    dc.showPageGrid = in.switches.showTilingGrid;
    // Regions fill with the drawing's palette and hatch library, cut to the rendered rectangle.
    CVessaCurves& container = *in.drawing->GetContainer();
    dc.regionFill.palette = in.drawing->Content().palette;
    dc.regionFill.hatches = dynamic_cast<const IHatchLibrary*>(container.GetHatchLibrary());
    dc.regionFill.worldClip = clip;
    if (in.xrefs != nullptr) RenderXRefs(dc, *in.xrefs, in.drawing->Content().palette);
    in.drawing->Draw(dc.DocumentContext());
    dc.m_pRettVisibile = nullptr;
    dc.regionFill.worldClip.reset();
  } catch (const std::exception& e) {
    if (dc.IsOpen()) dc.End();
    dc.m_pRettVisibile = nullptr;
    dc.regionFill.worldClip.reset();
    Report(in, std::string(traceName) + ": " + e.what());
  }
}

void RenderCamHint(platform::Canvas& canvas, const CCadDC& dc, CDisegnoCam& drawing, const CScalaVideo& view) {
  const CVessaCurves* container = drawing.GetContainer();
  if (container != nullptr && container->GetSize() >= kCamHintBelow) return;
  // The offset moves element 1's lower-left corner to the origin: the corner is its opposite.
  const CPunto2D offset = drawing.GetOriginOffset();
  const double x = -offset.x + drawing.GetParams().materialWidth / 2;
  const double y = -offset.y + drawing.GetParams().materialHeight / 2;
  platform::Font font;
  font.family = "Arial";
  font.height = kCamHintPixels;
  canvas.SetFont(font);
  canvas.SetTextColor(ColourRefToRgba(dc.m_crContrasto));
  canvas.DrawText({double(view.WorldToScreenX(x)), double(view.WorldToScreenY(y))},
                  platform::LoadString(kCamHintStringId), {platform::HAlign::Center, platform::VAlign::Baseline});
}

void RenderDocument(platform::Canvas& canvas, CCadDC& dc, const ScreenRenderInput& in, const char* traceName) {
  if (in.drawing != nullptr && in.drawing->GetContainer() != nullptr &&
      !StillCurrent(*in.drawing, in.currentPrintArea)) {
    CVessaCurves& container = *in.drawing->GetContainer();
    std::int32_t id = 0;
    if (auto* cad = dynamic_cast<CDisegno*>(in.drawing)) {
      container.FindCurrentPrintArea(id, cad);
    } else {
      container.FindCurrentPrintAreaCam(id, dynamic_cast<CDisegnoCam*>(in.drawing));
    }
    container.SetCurrentPrintArea(id);
    if (in.currentPrintArea != nullptr) *in.currentPrintArea = id;
  }
  // The screen context remembers the current area from pass to pass: the print commands read it.
  if (in.currentPrintArea != nullptr) dc.rememberedPrintAreaId = *in.currentPrintArea;
  if (dc.IsPrinting()) return;
  RenderDocumentOnScreen(canvas, dc, in, traceName);
}

}  // namespace paint
