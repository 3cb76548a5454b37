// The plain render context: layer visibility, the collector and element curves drawn as hairline
// polylines through the view mapping. Annotation's CCadDC replaces the element drawing.
#include "drawing/element/RenderContext.h"

#include <cmath>
#include <vector>

#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/Tessellate.h"
#include "kernel/Records.h"

namespace {
// Pixels per world unit below which a mapping counts as degenerate.
constexpr double kSmallestScale = 1e-12;
}  // namespace

platform::Rgba ColourRefToRgba(std::uint32_t colour) {
  return platform::Rgba{static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                        static_cast<std::uint8_t>((colour >> 16) & 0xFF), 255};
}

void RenderContext::Begin(platform::Canvas& canvas, const CScalaVideo& mapping, std::int32_t fixedColour) {
  canvas_ = &canvas;
  mapping_ = mapping;
  fixedColour_ = fixedColour;
}

bool RenderContext::ShowsSelected(const CCadElement& element) const { return showSelection && element.IsSelected(); }

void RenderContext::End() {
  if (canvas_) canvas_->ResetClip();
  canvas_ = nullptr;
  fixedColour_ = kNoColour;
}

platform::CanvasPoint RenderContext::ToDevice(double x, double y) const {
  return {(x - mapping_.originX) * mapping_.scaleX, (y - mapping_.originY) * mapping_.scaleY};
}

bool RenderContext::LayerShows(const CCadElement& element) const {
  if (!layers_ || element.GetLayer() < 0) return true;  // toolpaths carry minus their operation id
  const CLayer* layer = layers_->LayerAt(element.GetLayer());
  if (!layer) layer = layers_->LayerAt(0);
  if (!layer) return true;
  return printing ? layer->Print != 0 : layer->On != 0;
}

// The element is for CCadDC, whose palette resolves its colour code; the plain context has none.
std::uint32_t RenderContext::GetElementColour(const CCadElement& /*element*/) const {
  if (overrideColour != kNoColour) return static_cast<std::uint32_t>(overrideColour);
  if (fixedColour_ != kNoColour) return static_cast<std::uint32_t>(fixedColour_);
  return 0;
}

double RenderContext::WorldPerPixel(double pixels) const {
  return pixels / std::max(std::fabs(mapping_.scaleX), kSmallestScale);
}

std::vector<platform::CanvasPoint> RenderContext::TessellateToDevice(const VessaCurve* curve, double cosine,
                                                                     double sine) const {
  std::vector<platform::CanvasPoint> points;
  if (!curve) return points;
  VessaCurvePtr path = TessellateCurve(curve, WorldPerPixel(kChordPixels));
  if (!path || path->kind != kVessaPath) return points;
  // The tessellation is straight segments only: (x, y) every three doubles.
  const VessaVertexArray& main = VessaCurvePath(path.get())->main;
  points.reserve(static_cast<std::size_t>(std::max(main.count, 0)));
  for (int i = 0; i < main.count; ++i) {
    const double x = main.vertices[3 * i], y = main.vertices[3 * i + 1];
    points.push_back(ToDevice(x * cosine - y * sine, x * sine + y * cosine));
  }
  return points;
}

void RenderContext::DrawCurve(const VessaCurve* curve, std::uint32_t colour, double cosine, double sine) {
  if (!canvas_ || !curve) return;
  const std::vector<platform::CanvasPoint> points = TessellateToDevice(curve, cosine, sine);
  if (points.empty()) return;
  canvas_->SetPen(platform::Pen::Solid(ColourRefToRgba(colour)));
  canvas_->Polyline(points);
}

void RenderContext::DrawElement(CCadElement& element) { DrawElementRotated(element, 1.0, 0.0); }

void RenderContext::DrawElementRotated(CCadElement& element, double cosine, double sine) {
  if (!LayerShows(element)) return;
  if (collector && layers_) {
    const CLayer* layer = element.GetLayer() >= 0 ? layers_->LayerAt(element.GetLayer()) : nullptr;
    if (layer && layer->IsSnappable()) collector->Append(&element, collectorCopy);
  }
  // A region paints its inside first, then its outlines (boundary and holes) when they are shown.
  if (element.GetType() == kTypeRegion) {
    element.DrawRegionFill(*this, cosine, sine);
    const CRegionData* region = element.GetRegionData();
    if (!region || region->showBoundary) {
      const std::uint32_t colour = GetElementColour(element);
      DrawCurve(element.GetCurve(0), colour, cosine, sine);
      for (int i = 0; i < element.GetHoleCount(); ++i) DrawCurve(element.GetHole(i)->GetCurve(0), colour, cosine, sine);
    }
    element.SetDrawn(true);
    return;
  }
  // A print area sets or clears its drawn flag itself: it is drawn only when areas are shown.
  if (element.GetType() == kTypePrintArea) {
    (void)element.DrawPrintArea(*this);
    return;
  }
  // A block reference draws its expansion; its frame is only for picking and extents.
  if (element.GetType() == kTypeBlockRef && cosine == 1.0 && sine == 0.0)
    element.DrawBlockRef(*this);
  else if (element.GetType() == kTypeRasterImage && cosine == 1.0 && sine == 0.0)
    element.DrawImage(*this);  // the picture, and its frame when the picture does not show
  else if (element.GetType() == kTypeText && cosine == 1.0 && sine == 0.0)
    element.DrawText(*this);  // small texts come out as their frame
  else if (element.GetType() == kTypeCurveText && cosine == 1.0 && sine == 0.0)
    element.DrawCurveText(*this);
  else if (element.GetType() == kTypeRichText && cosine == 1.0 && sine == 0.0)
    element.DrawRichText(*this);  // the frame alone until a rich-text engine is installed
  else
    DrawCurve(element.GetCurve(0), GetElementColour(element), cosine, sine);
  element.SetDrawn(true);
}

// The placement is for CCadDC; the plain context draws the element where it stands.
void RenderContext::DrawElementPlaced(CCadElement& element, const double /*placement*/[6], int /*a*/, int /*b*/) {
  DrawElement(element);
}
