// Painting a region's inside: the entry point with its minimum screen size, the flat fill (solid,
// blended with a constant alpha, the selection pattern, or the 30-pixel line grid where a fill
// could not be taken off again), and the region clip as one odd-even polygon with its holes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"

namespace {

constexpr std::uint32_t kNoPaletteGrey = 0x808080;
constexpr int kGridStepPixels = 30;

platform::CanvasPoint Device(const RenderContext& dc, const VessaPoint& p, double cosine, double sine) {
  return dc.ToDevice(p.x * cosine - p.y * sine, p.x * sine + p.y * cosine);
}

std::vector<platform::CanvasPoint> DeviceRing(const RenderContext& dc, const VessaCurve* loop, double cosine,
                                              double sine) {
  std::vector<platform::CanvasPoint> ring;
  for (const VessaPoint& p : RegionLoopPoints(loop, dc.WorldPerPixel(RenderContext::kChordPixels)))
    ring.push_back(Device(dc, p, cosine, sine));
  return ring;
}

std::vector<std::vector<platform::CanvasPoint>> DeviceRings(CCadElement& e, const RenderContext& dc, double cosine,
                                                            double sine) {
  std::vector<std::vector<platform::CanvasPoint>> rings;
  rings.push_back(DeviceRing(dc, e.GetCurve(1), cosine, sine));
  for (int i = 0; i < e.GetHoleCount(); ++i) rings.push_back(DeviceRing(dc, e.GetHole(i)->GetCurve(1), cosine, sine));
  return rings;
}

// The pixel rectangle of the element's extents, cut to the world clip rectangle.
platform::CanvasRect FillRect(CCadElement& e, const RenderContext& dc) {
  CRettangolo world = e.GetExtents();
  if (dc.regionFill.worldClip) {
    CRettangolo cut;
    cut.SetIntersection(world, *dc.regionFill.worldClip);
    world = cut;
  }
  const PixelRect px = dc.GetMapping().WorldToScreenRect(world);
  return {static_cast<double>(std::min(px.left, px.right)), static_cast<double>(std::min(px.top, px.bottom)),
          static_cast<double>(std::max(px.left, px.right)), static_cast<double>(std::max(px.top, px.bottom))};
}

std::uint32_t FillColour(const CCadElement& e, const CRegionData& r, const RenderContext& dc) {
  if (dc.overrideColour != RenderContext::kNoColour) return static_cast<std::uint32_t>(dc.overrideColour);
  const RegionFillSettings& s = dc.regionFill;
  if (!s.palette) return kNoPaletteGrey;
  if (r.fillColour < 0)
    return s.currentColour >= 0 ? static_cast<std::uint32_t>(s.currentColour) : dc.GetElementColour(e);
  return r.fillColour <= 255 ? s.palette[r.fillColour] : 0;
}

void DrawGrid(platform::Canvas& canvas, const platform::CanvasRect& rect) {
  for (double x = rect.left; x < rect.right; x += kGridStepPixels) canvas.Polyline({{x, rect.top}, {x, rect.bottom}});
  for (double y = rect.top; y < rect.bottom; y += kGridStepPixels) canvas.Polyline({{rect.left, y}, {rect.right, y}});
}

}  // namespace

std::uint8_t RegionFillAlpha(int transparency) {
  const int t = std::clamp(transparency, 0, 100);
  return static_cast<std::uint8_t>((100 - t) * 255 / 100);
}

void CCadElement::DrawRegionFill(RenderContext& context, double cosine, double sine) {
  if (!context.regionFill.fillOn || !GetRegionData() || !context.GetCanvas()) return;
  const CRettangolo box = GetExtents();
  const CScalaVideo& m = context.GetMapping();
  const double area = std::fabs(static_cast<double>(m.WorldToScreenLength(box.Width())) *
                                static_cast<double>(m.WorldToScreenLengthY(box.Height())));
  if (area < context.regionFill.minAreaPixels) return;
  if (GetRegionData()->hatchStyle < 0)
    DrawFlatFill(context, 0, cosine, sine);
  else
    DrawHatch(context, cosine, sine);
}

void CCadElement::DrawFlatFill(RenderContext& context, int nested, double cosine, double sine) {
  CRegionData* r = GetRegionData();
  platform::Canvas* canvas = context.GetCanvas();
  if (!r || !canvas || !context.regionFill.fillOn || r->transparency >= 100) return;
  const platform::CanvasRect rect = FillRect(*this, context);
  const std::uint32_t colour = FillColour(*this, *r, context);
  const platform::Rgba rgba = ColourRefToRgba(colour);
  const bool selected = IsSelected();
  const bool gridOnly =
      !context.regionFill.palette || context.regionFill.rubberBand || (GetFlags() & kElemSelectedMode2) != 0;
  if (gridOnly) {
    if (!nested) BuildRegionClip(context, cosine, sine);
    DrawGrid(*canvas, rect);
  } else {
    // The fill is the region itself (odd-even: holes stay empty), cut to the world clip rectangle.
    if (!nested && context.regionFill.worldClip) canvas->SetClipRect(rect);
    canvas->SetPen(platform::Pen::None());
    const auto rings = DeviceRings(*this, context, cosine, sine);
    const std::uint8_t alpha = RegionFillAlpha(r->transparency);
    if (selected && alpha == 255) {
      // Selection pattern of an opaque region: alternate pixels of white and the fill colour at
      // half intensity. A see-through region keeps its own fill when selected, so that a crossing
      // window still shows what it crosses.
      canvas->SetBrush(platform::Brush::Solid(platform::Rgba{255, 255, 255, 255}));
      canvas->PolyPolygon(rings, platform::FillRule::OddEven);
      const platform::Rgba half{static_cast<std::uint8_t>(rgba.r / 2), static_cast<std::uint8_t>(rgba.g / 2),
                                static_cast<std::uint8_t>(rgba.b / 2), 128};
      canvas->SetBrush(platform::Brush::Solid(half));
    } else {
      platform::Rgba fill = rgba;
      fill.a = alpha;
      canvas->SetBrush(platform::Brush::Solid(fill));
    }
    canvas->PolyPolygon(rings, platform::FillRule::OddEven);
    canvas->SetBrush(platform::Brush::None());
  }
  if (!nested) {
    canvas->ResetClip();
    context.regionFill.currentColour = -1;
  }
}

void CCadElement::BuildRegionClip(RenderContext& context, double cosine, double sine) {
  platform::Canvas* canvas = context.GetCanvas();
  if (!canvas || !GetRegionData()) return;
  // One polygon: each hole ring is entered from the boundary's first point and left the same way,
  // so the two connecting edges cancel under the odd-even rule and every hole stays outside.
  const auto rings = DeviceRings(*this, context, cosine, sine);
  if (rings.empty() || rings[0].empty()) return;
  std::vector<platform::CanvasPoint> polygon = rings[0];
  for (std::size_t i = 1; i < rings.size(); ++i) {
    if (rings[i].empty()) continue;
    polygon.insert(polygon.end(), rings[i].begin(), rings[i].end());
    polygon.push_back(rings[0].front());
  }
  // The canvas keeps one clip: the world clip rectangle, when there is one, bounds what the
  // region paints through FillRect instead.
  canvas->SetClipPolygon(polygon);
}
