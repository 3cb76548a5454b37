// The painting of a drawing view (see CadViewPainter.h): the view's state handed to the cached
// paint, which calls back for the document and the dynamic layer.
#include "docwindows/paint/CadViewPainter.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "app/controls/DrawingAids.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DisegnoCore.h"
#include "editing/snap/SnapMarkers.h"
#include "render/BandedPaint.h"
#include "render/QtCanvas.h"
#include "settings/options/OpzioniGlobali.h"

namespace paint {

namespace {

// Paints a CAD or CAM view by joining the view's state to the cached painter. PaintOnto copies the
// zoom state in, runs the painter with this object as its host, and copies the results back. The
// painter asks the host for sizes, colours and areas, and has it draw the document and the dynamic
// layer. The document goes through the view's OnDraw, with the target rectangle passed in members,
// and is rendered directly or in bands. The host callbacks use view_, which is set only while
// PaintOnto runs.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The display's size, or the window's where the window is larger (a window spread over several
// screens): the bitmaps made from it must cover the whole client area.
QSize ScreenSize(const CViewBase& view) {
  const QScreen* screen = view.screen();
  const QSize display = screen != nullptr ? screen->size() : view.viewport()->size();
  // Takes the larger value in each direction separately: a 1920 x 1080 display and a 3000 x 900
  // viewport give 3000 x 1080.
  return display.expandedTo(view.viewport()->size());
}

// Read from the global options at each call, so a changed marker size or colour shows at the next
// paint.
MarkerOptions MarkerOptionsFromSettings() {
  MarkerOptions m;
  m.gripSize = g_GlobalOptions.GripSizePixel;
  m.autosnapSize = g_GlobalOptions.AutosnapmarkerSizePixel;
  m.snapmarkerSize = g_GlobalOptions.SnapmarkerSizePixel;
  m.smartSnapmarkerSize = g_GlobalOptions.SmartSnapmarkerSizePixel;
  m.vertexHover = static_cast<std::uint32_t>(g_GlobalOptions.CadRGBVertHover);
  m.vertexSnapped = static_cast<std::uint32_t>(g_GlobalOptions.CadRGBVertSnapped);
  m.objectSnaps = static_cast<std::uint32_t>(g_GlobalOptions.CadRGBOSnaps);
  m.orthoMarker = static_cast<std::uint32_t>(g_GlobalOptions.CadRGBOrthoMarker);
  m.smartMarker = static_cast<std::uint32_t>(g_GlobalOptions.CadRGBSmartMarker);
  return m;
}

}  // namespace

CadViewPainter::CadViewPainter(bool camView, TickClock clock) : cam_(camView), painter_(std::move(clock)) {}

void CadViewPainter::Paint(CViewBase& view, QPaintEvent& event) {
  (void)event;  // the whole client area is painted each time
  QPainter window(view.viewport());
  PaintOnto(view, window, ScreenSize(view));
}

PaintPath CadViewPainter::PaintOnto(CViewBase& view, QPainter& window, QSize screen) {
  // The host callbacks take no view argument and dereference view_ unchecked, so it must be set
  // before the painter runs.
  view_ = &view;
  ViewPaintState& s = painter_.State();
  if (view.IsInitialised()) s.SetScreenSize(screen.width(), screen.height());
  // The zoom keeps these in the view's state; the paint reads them and a full render resets one.
  s.zoomSinceRender = view.State().zoomSinceRender;
  s.zooming = view.State().zooming;
  s.quickPaintEnabled = view.State().quickPaintEnabled;
  PaintPath path = PaintPath::Direct;
  // A standard exception ends here and is reported to the view, so the state is still copied back
  // and view_ still cleared; the path returned is then Direct.
  try {
    path = painter_.Paint(window, *this, screen);
  } catch (const std::exception& e) {
    Report(view, std::string(cam_ ? "CViewCam::OnPaint" : "CViewCad::OnPaint") + ": " + e.what());
  }
  view.State().zoomSinceRender = s.zoomSinceRender;
  view.paintCount_ = s.paintCount;
  view_ = nullptr;
  return path;
}

void CadViewPainter::DrawDocument(CViewBase& view, QPainter& painter) {
  // The target set by the host callback wins. Without one the client area is shifted by the scroll
  // position: scroll (100, 50) with a client right of 800 and bottom of 600 gives (100, 50) to
  // (900, 650).
  const PixelRect target = hasTarget_ ? target_ : [&view] {
    const app::ScrollPoint scroll = view.ScrollPosition();
    const PixelRect client = view.ClientRect();
    return PixelRect{scroll.x, scroll.y, scroll.x + client.right, scroll.y + client.bottom};
  }();
  // A drawing whose last render drew many elements is painted in bands on several threads, played
  // while it is being drawn. The render collects the elements it drew (on layers that snap) for
  // the snap search: their count sizes the next render; before any render the drawing's size does.
  CDisegnoCore* drawing = view.GetDisegnoCore();
  const std::uint64_t expected = lastDrawn_ ? *lastDrawn_
                                 : drawing != nullptr && drawing->GetContainer() != nullptr
                                     ? std::uint64_t(drawing->GetContainer()->GetSize())
                                     : 0;
  // One thread, plus one for each full kElementsPerPaintThread expected, capped at PaintThreads().
  // Two and a half times that number gives 1 + 2 = 3 threads; fewer elements than one full share
  // give 1, which takes the direct path below.
  const int threads =
      int(std::min<std::uint64_t>(std::uint64_t(render::PaintThreads()), 1 + expected / kElementsPerPaintThread));
  if (threads > 1 && render::PaintsInBands(painter)) {
    render::PaintInBands(paintList_, painter, threads, bandCuts_,
                         [&](platform::Canvas& canvas) { RenderDocumentOnto(view, canvas, target); });
    paintList_.Clear(nullptr);  // lets go of the pictures it kept; its room stays for the next paint
  } else {
    render::QtCanvas canvas(painter);
    RenderDocumentOnto(view, canvas, target);
  }
  // A print leaves the count alone, so that the next screen render is not sized by what the print
  // drew.
  if (!view.State().printing) lastDrawn_ = std::uint64_t(snapSearch_.GetSize());
}

void CadViewPainter::RenderDocumentOnto(CViewBase& view, platform::Canvas& canvas, const PixelRect& target,
                                        CCadDC* dc) {
  // Without a context of the caller's own, the view's screen context is used. It is shared between
  // renders, so the two print flags are set anew each time.
  CCadDC& context = dc != nullptr ? *dc : view.screenDc_;
  const ScreenRenderInput in = RenderInput(view, target);
  context.m_bStampa = view.State().printing;
  context.m_bAnteprimaStampa = view.State().preview;
  RenderDocument(canvas, context, in, cam_ ? "CViewCam::DrawVessa_Video" : "CViewCad::DrawVessa_Video");
  // The hint belongs to CAM views on screen only, and is drawn after the document so that it lies
  // on top.
  if (!cam_ || context.IsPrinting()) return;
  if (auto* cam = dynamic_cast<CDisegnoCam*>(view.GetDisegnoCore())) RenderCamHint(canvas, context, *cam, *in.view);
}

ScreenRenderInput CadViewPainter::RenderInput(CViewBase& view, const PixelRect& target) {
  docwindows::ViewState& state = view.State();
  // Printing may have mirrored the canvas; the screen never is.
  state.mirror = 0;
  // The page scale and the transformation are brought up to date before anything below converts
  // world coordinates or takes the visible area; moving those reads above these calls would use
  // the previous state.
  view.CalcolaScalaPagina();
  view.AggiornaTrasformazione();
  ScreenRenderInput in;
  in.drawing = view.GetDisegnoCore();
  in.xrefs = cam_ ? nullptr : view.GetElencoXRef();
  in.snapMarkers = &editing::GetSnapMarkers();
  in.snapSearch = &snapSearch_;
  // Several fields are addresses inside the view and this painter, not copies, so the input serves
  // one render and must not be kept after it.
  in.view = &state.viewTransform;
  // The whole page in device pixels, from world (0, 0) to the world's width and height, whereas
  // cacheRect is just the part being painted.
  in.canvasRect =
      PixelRect{int(view.MondoADispositivoX(0.0)), int(view.MondoADispositivoY(0.0)),
                int(view.MondoADispositivoX(state.worldWidth)), int(view.MondoADispositivoY(state.worldHeight))};
  in.cacheRect = target;
  in.visible = view.GetAreaVisibile();
  in.background = painter_.State().background;
  in.switches.showRaster = view.switches_.rasterShown != 0;
  in.switches.showGrid = state.gridShown != 0;
  in.switches.showOrigin = view.switches_.originShown != 0;
  in.switches.showCadObjects = view.switches_.showCadObjects != 0;
  in.switches.applyLineweight = view.switches_.applyLineweight != 0;
  in.switches.showPrintArea = view.switches_.printAreaShown != 0;
  in.switches.showTilingGrid = view.switches_.tilingGridShown != 0;
  in.grid = GridOptions{g_GlobalOptions.GridSizeX, g_GlobalOptions.GridSizeY, g_GlobalOptions.GridOffsetX,
                        g_GlobalOptions.GridOffsetY, g_GlobalOptions.GridAngle};
  in.rasterResolution = &painter_.State().rasterResolution;
  in.currentPrintArea = &view.screenDc_.rememberedPrintAreaId;
  in.onFailure = [this, &view](const std::string& text) { Report(view, text); };
  return in;
}

void CadViewPainter::Report(CViewBase& view, const std::string& text) { view.GestisciEccezione(text); }

// ---- PaintHost

QSize CadViewPainter::ClientSize() const { return view_->viewport()->size(); }

PixelPoint CadViewPainter::ScrollPosition() const {
  const app::ScrollPoint p = view_->ScrollPosition();
  return {p.x, p.y};
}

PixelPoint CadViewPainter::CursorInWindow() const {
  const QPoint p = view_->viewport()->mapFromGlobal(QCursor::pos());
  return {p.x(), p.y()};
}

bool CadViewPainter::ShiftHeld() const { return (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0; }

std::uint32_t CadViewPainter::BackgroundColour() const {
  CDisegnoCore* drawing = view_->GetDisegnoCore();
  // A drawing with a raster file gets a white background while the raster is shown; with the
  // raster hidden, the CAM or CAD colour from the options applies again.
  if (drawing != nullptr && !drawing->Content().raster.fileName.empty() && view_->switches_.rasterShown != 0)
    return kWhite;
  return static_cast<std::uint32_t>(cam_ ? g_GlobalOptions.CamBGColor : g_GlobalOptions.CadBGColor);
}

const CRettangolo* CadViewPainter::WorkingLimits() const { return view_->WorkingAreaLimits(); }

CRettangolo CadViewPainter::VisibleArea() const { return view_->GetAreaVisibile(); }

void CadViewPainter::DrawDocument(QPainter& painter, const PixelRect& target) {
  view_->backgroundColour = painter_.State().background;
  // OnDraw takes only a painter, so the target travels through these members to the other
  // DrawDocument, which would otherwise work out the scrolled client area.
  target_ = target;
  hasTarget_ = true;
  view_->OnDraw(painter);
  hasTarget_ = false;
}

void CadViewPainter::DrawDynamicLayer(QPainter& painter) {
  render::QtCanvas canvas(painter);
  // Works on a copy: the fields set below hold for this paint, and dynamic_ keeps what it was
  // given.
  DynamicLayerInput in = dynamic_;
  in.view = &view_->State().viewTransform;
  in.camView = cam_;
  in.snapMarkers = &editing::GetSnapMarkers();
  in.options = MarkerOptionsFromSettings();
  in.quickPaintShown = painter_.State().quickPaintShown != 0;
  in.viewActive = view_->viewActive_ != 0;
  in.paintCount = painter_.State().paintCount;
  in.commandCode = view_->State().runningCommand;
  in.background = painter_.State().background;
  // The marked element is handed over only when the view gives a flash colour for it at this
  // moment.
  if (const std::optional<std::uint32_t> flash = view_->MarkedFlashColour()) {
    in.markedElement = view_->markedElement_.get();
    in.markedColour = *flash;
  }
  CViewBase* view = view_;
  in.onFailure = [this, view](const std::string& text) { Report(*view, text); };
  if (infoBoxes_ != nullptr) {
    // The box pointer is copied but the painter is captured by reference, so the callback is valid
    // only during this call.
    in.drawInfoBoxes = [&painter, boxes = infoBoxes_] {
      for (const CRiquadroInfo& box : *boxes) box.Draw(painter);
    };
  }
  // The namespace is needed: inside the class the plain name finds this method, which hides the
  // free function.
  paint::DrawDynamicLayer(canvas, view_->screenDc_, in,
                          cam_ ? "CViewCam::DisegnaElementiDinamici" : "CViewCad::DisegnaElementiDinamici");
}

void CadViewPainter::AfterDirectPaint(QPainter& painter) {
  render::QtCanvas canvas(painter);
  DynamicLayerInput in = dynamic_;
  in.view = &view_->State().viewTransform;
  in.snapMarkers = &editing::GetSnapMarkers();
  in.options = MarkerOptionsFromSettings();
  // After a direct paint just the snap candidates and tracking markers are added. The candidates
  // need both object snap switched on and a current snap point; the tracking markers are called
  // for either way.
  if (in.objectSnapOn && in.snapPointCurrent) DrawSnapCandidates(canvas, in);
  DrawTrackingMarkers(canvas, in);
}

}  // namespace paint
