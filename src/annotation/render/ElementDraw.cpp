// Element drawing through the render context: the layer and culling tests, the single-pixel and
// sliver shortcuts, the pen, the geometry by element type, snap collection and the overlays a view
// asks for. Everything reaches the canvas in device pixels through the view mapping.
#include <cmath>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/ElementMarks.h"
#include "annotation/render/ElementPatterns.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/PerTypeTable.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Below this many pixels on both sides an element is drawn as one pixel.
constexpr int kSinglePixelSide = 2;

// Relies on the dimension types being numbered without gaps from kTypeDimLinear to kTypeDimLeader,
// both ends included.
bool IsDimension(std::int16_t type) { return type >= kTypeDimLinear && type <= kTypeDimLeader; }

// The lines of one element go to the canvas as one batch (an arc's chords, a path's pieces).
class LineBatch {
 public:
  // The constructor opens the batch and the destructor closes it, so an early return cannot leave
  // it open. Copying is deleted because a second destructor would end the same batch twice.
  explicit LineBatch(platform::Canvas& canvas) : canvas_(canvas) { canvas_.BeginLineBatch(); }
  ~LineBatch() { canvas_.EndLineBatch(); }
  LineBatch(const LineBatch&) = delete;
  LineBatch& operator=(const LineBatch&) = delete;

 private:
  platform::Canvas& canvas_;
};

}  // namespace

// The tests that bypass layers come first: no layer table, drawing inside block attributes, the
// ignore flag, or a print area. An element without a layer of its own is judged by layer 0, and if
// that is missing too it is shown. On paper only Print counts, so a layer that is switched off but
// has Print set still prints.
bool CCadDC::LayerAllows(const CCadElement& element) const {
  if (!layers_ || blockAttributes.inside || m_bIgnoraLayer || element.GetType() == kTypePrintArea) return true;
  const CLayer* layer = ElementLayer(element);
  if (!layer) layer = layers_->LayerAt(0);
  if (!layer) return true;
  return IsPrinting() ? layer->Print != 0 : layer->On != 0;
}

// Fills a rectangle one pixel wide and high with no outline. It sets the canvas's pen and brush
// directly, so the cached ones must be forgotten afterwards or the next element could be drawn
// with this brush.
void CCadDC::SetPixel(platform::CanvasPoint at, ColourRef colour) {
  if (!canvas_) return;
  canvas_->SetPen(platform::Pen::None());
  canvas_->SetBrush(platform::Brush::Solid(ColourRefToRgba(colour)));
  canvas_->Rectangle({at.x, at.y, at.x + 1, at.y + 1});
  ForgetCanvasPenAndBrush();
}

// Puts the cached pen and brush back to "nothing selected". Call it after any code that sets them
// on the canvas directly; otherwise a later request that matches the stale cache would be skipped.
void CCadDC::ForgetCanvasPenAndBrush() {
  m_nStilePenna = m_nSpessorePenna = m_crPenna = -1;
  currentBrush_ = 0;
}

// Selection shows as a dotted pen on screen only; a print uses the normal pen even for selected
// elements. A non-zero view style or width is enough to replace both pen values, while the colour
// still comes from the element.
void CCadDC::SelectElementPen(const CCadElement& element) {
  if (!ShowsSelected(element) || IsPrinting()) {
    const ElementViewState& view = element.View();
    if (view.penStyle != 0 || view.penWidth != 0)
      SetPen(view.penStyle, view.penWidth, GetElementColour(element));
    else
      SetPenForElement(element);
  } else {
    SetPen(kPenDot, 0, GetElementColour(element));
  }
}

// Clears the drawn flag first, so it stays false for elements that are rejected and also for those
// reduced to a single pixel. The cheap tests run before any pen or geometry work.
void CCadDC::DrawElement(CCadElement& element) {
  element.SetDrawn(false);
  if (!canvas_ || !LayerAllows(element)) return;
  const bool infinite = element.IsInfiniteLine();
  const CRettangolo extents = element.GetExtents();
  // Infinite lines skip the extents test because DrawInfiniteLine clips them to the visible
  // rectangle itself. Without a visible rectangle nothing is culled here.
  if (m_pRettVisibile && !infinite && !extents.Overlaps(*m_pRettVisibile)) return;
  if (!element.GetCurve() && !DrawsWithoutCurve(element.GetType())) return;
  if (infinite && !m_bRetteInfinite) return;

  const PixelRect pixels = mapping_.WorldToScreenRect(extents);
  const int width = pixels.right - pixels.left, height = pixels.bottom - pixels.top;
  // Both sides must be under two pixels: 1 by 1 becomes a dot, while 3 by 1 goes on to normal
  // drawing. Points, infinite lines and selected elements are exempt, so a tiny selected element
  // still gets its dotted pen and overlays.
  if (width < kSinglePixelSide && height < kSinglePixelSide && !infinite && element.GetType() != kTypePoint &&
      !ShowsSelected(element)) {
    SetPixel({double(pixels.left), double(pixels.top)}, GetElementColour(element));
    return;
  }
  element.SetDrawn(true);
  // Lives until the function returns, so the geometry and the overlays drawn at the end fall into
  // the same batch.
  const LineBatch batch(*canvas_);
  const CTipoLinea* linetype = GetElementLinetype(element);
  SelectElementPen(element);
  if (m_bSelezionaConGrip && ShowsSelected(element) && element.GetType() != kTypeText) element.Select(true, 1);

  ElementMarks marks;
  // An element that is flat in pixels, say 0 wide and 40 high, looks the same as one straight line
  // from top to bottom, so its geometry is not walked. A linetype, a type from kTypeRegion upwards
  // or the start marks need the full drawing and rule the shortcut out.
  const bool sliver = ((width == 0 && height >= 1) || (width >= 1 && height == 0)) && !linetype &&
                      element.GetType() < kTypeRegion && !m_bMostraPuntiInizio;
  if (infinite) {
    DrawInfiniteLine(element);
  } else if (sliver) {
    canvas_->MoveTo({double(pixels.left), double(pixels.top)});
    canvas_->LineTo(width == 0 ? platform::CanvasPoint{double(pixels.left), double(pixels.bottom)}
                               : platform::CanvasPoint{double(pixels.right), double(pixels.top)});
  } else if (!DrawThroughLinetype(element, linetype)) {
    DrawByType(element, linetype, marks);
  }

  // Only elements that passed the tests above and were not reduced to a pixel are offered for
  // snapping. Unlike LayerAllows there is no fallback to layer 0: an element without a layer is
  // not collected.
  if (collector && layers_) {
    const CLayer* layer = ElementLayer(element);
    if (layer && layer->IsSnappable()) collector->Append(&element, collectorCopy);
  }
  // Comes last so that the start and direction marks gathered while drawing the geometry are
  // complete.
  DrawOverlays(element, marks);
}

// Depends on the order of the type numbers: the text to raster image range, the dimensions, and
// everything from kTypeBlockRef up. DrawElement skips elements of other types when they have no
// curve.
bool CCadDC::DrawsWithoutCurve(std::int16_t type) {
  return (type >= kTypeText && type <= kTypeRasterImage) || IsDimension(type) || type >= kTypeBlockRef;
}

// False means nothing was drawn and the caller must draw the element plainly. A solid linetype
// without symbols looks like a plain line, so it takes that route too.
bool CCadDC::DrawThroughLinetype(CCadElement& element, const CTipoLinea* linetype) {
  if (!linetype || !HasLinetypeDisplay(element)) return false;
  if (linetype->solid && linetype->symbols.empty()) return false;
  m_crColoreFisso = GetElementColour(element);
  return DrawWithLinetype(element, *this, *linetype) != 0;
}

namespace {

// How each type is drawn by the device context.
enum class DrawnAs : std::uint8_t {
  kNothing,
  kLine,
  kPath,     // its own path curve, with the CAM start marks
  kOutline,  // its rounded outline, without start marks
  kCircle,
  kDisplayCurve,
  kPoint,
  kRegion,
  kText,
  kCurveText,
  kRichText,
  kImage,
  kBlockRef,
  kXRef,
  kPrintArea,
  kDimension,
};

// Construction lines and rays are listed as kNothing because DrawElement hands infinite lines to
// DrawInfiniteLine before this table is consulted.
constexpr drawing::PerTypeTable<DrawnAs> kDrawnAs{{
    {{kTypeLine}, DrawnAs::kLine},
    {{kTypeArc, kTypePolyline}, DrawnAs::kPath},
    {{kTypeSmartShape}, DrawnAs::kOutline},
    {{kTypeCircle}, DrawnAs::kCircle},
    {{kTypeSpline, kTypeEllipse, kTypeEllipticalArc}, DrawnAs::kDisplayCurve},
    {{kTypePoint}, DrawnAs::kPoint},
    {{kTypeRegion}, DrawnAs::kRegion},
    {{kTypeText, kTypeAttribute}, DrawnAs::kText},
    {{kTypeCurveText}, DrawnAs::kCurveText},
    {{kTypeRichText}, DrawnAs::kRichText},
    {{kTypeRasterImage}, DrawnAs::kImage},
    {{kTypeBlockRef}, DrawnAs::kBlockRef},
    {{kTypeXRef}, DrawnAs::kXRef},
    {{kTypePrintArea}, DrawnAs::kPrintArea},
    {drawing::kDimensionTypes, DrawnAs::kDimension},
    {{kTypeConstructionLine, kTypeRay}, DrawnAs::kNothing},
}};

}  // namespace

// Draws with the pen DrawElement has already selected. The marks are filled only while
// m_bMostraPuntiInizio is set, and DrawOverlays receives them afterwards.
void CCadDC::DrawByType(CCadElement& element, const CTipoLinea* linetype, ElementMarks& marks) {
  const bool camStarts = m_bMostraPuntiInizio != 0;
  switch (kDrawnAs[element.GetType()]) {
    case DrawnAs::kLine: {
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // If either end cannot be read the line is left out altogether, marks included.
      if (!element.GetEndPointXY(0, x0, y0) || !element.GetEndPointXY(1, x1, y1)) break;
      canvas_->MoveTo(ToDevice(x0, y0));
      canvas_->LineTo(ToDevice(x1, y1));
      if (camStarts) {
        marks.starts.push_back({x0, y0});
        ComputeDirectionMarks(element.GetCurve(), marks.directions);
      }
      break;
    }
    case DrawnAs::kPath:
      DrawPath(element.GetCurve());
      if (camStarts) RecordPathStart(element.GetCurve(), marks);
      break;
    case DrawnAs::kOutline:
      DrawPath(element.GetCurve());
      break;
    case DrawnAs::kCircle:
      DrawCircle(element, marks);
      break;
    case DrawnAs::kDisplayCurve:
      DrawDisplayCurve(element);
      break;
    case DrawnAs::kPoint:
      DrawPoint(element);
      break;
    case DrawnAs::kRegion:
      DrawRegion(element, linetype, marks);
      break;
    // Texts fill their glyphs with the canvas's pen and brush set past the caches: the next
    // element's pen and brush must be sent again even when the cache already names them.
    case DrawnAs::kText:
      element.DrawText(*this);
      ForgetCanvasPenAndBrush();
      break;
    case DrawnAs::kCurveText:
      element.DrawCurveText(*this);
      ForgetCanvasPenAndBrush();
      break;
    case DrawnAs::kRichText:
      element.DrawRichText(*this);
      ForgetCanvasPenAndBrush();
      break;
    case DrawnAs::kImage:
      element.DrawImage(*this);
      break;
    case DrawnAs::kBlockRef:
      element.DrawBlockRef(*this);
      break;
    case DrawnAs::kXRef:
      element.DrawXRef(*this);
      break;
    case DrawnAs::kPrintArea:
      element.DrawPrintArea(*this);
      break;
    case DrawnAs::kDimension:
      // Dimensions of the built kinds draw their lines, arrowheads and texts; others their curve.
      if (DimensionFrame* frame = GetDimensionFrame(element))
        frame->Draw(*this, element);
      else
        DrawPath(element.GetCurve());
      break;
    case DrawnAs::kNothing:
      break;
  }
}

// The display curve is built on first use and kept on the element, so later draws reuse it. If
// building yields none, the element's own curve is drawn instead.
void CCadDC::DrawDisplayCurve(CCadElement& element) {
  if (!element.GetDisplayCurve()) element.SetDisplayCurve(element.BuildDisplayCurve());
  DrawPath(element.GetDisplayCurve() ? element.GetDisplayCurve() : element.GetCurve());
}

// A curve that gives no arc data is drawn as a path, without a start mark. Otherwise the mark sits
// at the rightmost point: centre (10, 5) with radius 3 gives (13, 5).
void CCadDC::DrawCircle(CCadElement& element, ElementMarks& marks) {
  VessaPoint centre{};
  double radius = 0, start = 0, sweep = 0;
  int orientation = 1;
  if (!VessaCurveGetArcData(element.GetCurve(), &centre, &radius, &start, &sweep, &orientation)) {
    DrawPath(element.GetCurve());
    return;
  }
  DrawArc(centre.x, centre.y, radius, start, sweep, orientation >= 0 ? 1 : -1, true);
  if (m_bMostraPuntiInizio) marks.starts.push_back({centre.x + radius, centre.y});
}

// The fill goes first so that the boundary and the holes' outlines lie on top of it.
void CCadDC::DrawRegion(CCadElement& element, const CTipoLinea* linetype, ElementMarks& marks) {
  element.DrawRegionFill(*this);
  // The fill set the canvas's pen and brush itself, past the caches: the boundary's pen must be
  // sent again even when the cache already names it.
  ForgetCanvasPenAndBrush();
  const CRegionData* region = element.GetRegionData();
  if (region && !region->showBoundary) return;
  SelectElementPen(element);
  // HasLinetypeDisplay is false for regions, so DrawThroughLinetype passes them over and their
  // linetype is applied here, after the fill. When the display list is drawn, the plain outlines
  // and the start marks are skipped.
  if (linetype && (!linetype->solid || !linetype->symbols.empty())) {
    m_crColoreFisso = GetElementColour(element);
    if (DrawWithLinetype(element, *this, *linetype)) return;
  }
  DrawPath(element.GetCurve());
  if (m_bMostraPuntiInizio) RecordPathStart(element.GetCurve(), marks);
  // A hole adds its own start point, but ComputeDirectionMarks leaves a list alone once it has
  // entries, so the direction marks come from the first loop that yields any.
  for (int i = 0; i < element.GetHoleCount(); ++i) {
    const CCadElement* hole = element.GetHole(i);
    if (!hole) continue;
    DrawPath(hole->GetCurve());
    if (m_bMostraPuntiInizio) RecordPathStart(hole->GetCurve(), marks);
  }
}

// A reduced route for turned elements: it tests neither layers nor the visible rectangle, uses no
// linetype and collects no snaps or marks. Types not handled below, such as texts, draw nothing
// here.
void CCadDC::DrawElementRotated(CCadElement& element, double cosine, double sine) {
  if (!canvas_ || element.IsInfiniteLine()) return;
  const PixelRect pixels = mapping_.WorldToScreenRect(element.GetExtents());
  if (pixels.right - pixels.left <= 1 && pixels.bottom - pixels.top <= 1) {
    SetPixel({double(pixels.left), double(pixels.top)}, GetElementColour(element));
    return;
  }
  if (ShowsSelected(element))
    SetPen(kPenDot, 0, GetElementColour(element));
  else
    SetPenForElement(element);
  const std::int16_t type = element.GetType();
  if (type == kTypeRegion) {
    element.DrawRegionFill(*this, cosine, sine);
    // The fill replaced the canvas's pen and brush, so the cache is cleared and the pen chosen
    // again before the boundary is drawn.
    ForgetCanvasPenAndBrush();
    const CRegionData* region = element.GetRegionData();
    if (region && !region->showBoundary) return;
    if (ShowsSelected(element))
      SetPen(kPenDot, 0, GetElementColour(element));
    else
      SetPenForElement(element);
    DrawCurveRotated(element.GetCurve(), cosine, sine);
    for (int i = 0; i < element.GetHoleCount(); ++i)
      if (const CCadElement* hole = element.GetHole(i)) DrawCurveRotated(hole->GetCurve(), cosine, sine);
    return;
  }
  if (type == kTypeSpline || type == kTypeEllipse || type == kTypeEllipticalArc) {
    if (!element.GetDisplayCurve()) element.SetDisplayCurve(element.BuildDisplayCurve());
    // A display curve that could not be built is null here, which DrawCurveRotated accepts by
    // drawing nothing.
    DrawCurveRotated(element.GetDisplayCurve(), cosine, sine);
  } else if (type == kTypeLine || type == kTypeArc || type == kTypePolyline || type == kTypeCircle ||
             type == kTypeSmartShape) {
    DrawCurveRotated(element.GetCurve(), cosine, sine);
  }
}
