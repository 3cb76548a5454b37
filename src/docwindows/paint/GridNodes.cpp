// The grid nodes of a view over its visible area (see GridNodes.h).
#include "docwindows/paint/GridNodes.h"

#include <algorithm>
#include <cmath>

#include "drawing/element/RenderContext.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/AngleWrap.h"
#include "kernel/Tolerance.h"

namespace paint {

namespace {
constexpr double kHalfPi = 1.57079632679489661923;
// A cross bar runs from 2 pixels before the node to 3 after it, the last pixel left out.
constexpr int kCrossBefore = 2;
constexpr int kCrossAfter = 3;
}  // namespace

std::vector<PixelPoint> GridNodePoints(const GridOptions& grid, const CScalaVideo& view, const CRettangolo& visible) {
  std::vector<PixelPoint> nodes;
  if (!(grid.sizeX > 0.0) || !(grid.sizeY > 0.0)) return nodes;
  const double smaller = std::min(grid.sizeX, grid.sizeY), larger = std::max(grid.sizeX, grid.sizeY);
  if (std::abs(view.WorldToScreenLength(smaller)) <= kSmallestGridPixels) return nodes;
  CRettangolo v = visible;
  v.InflatePercent(larger);
  const double span = 2.0 * std::max(v.Width(), v.Height());
  double a = grid.angle;
  // Into [0, pi/2): a quarter turn draws the same grid as none.
  WrapIntoRange(a, 0.0, kHalfPi);
  if (a >= kHalfPi - tolerance::kZeroAngle) a = 0.0;
  const double c = std::cos(a), s = std::sin(a);
  // The node at or next to the visible area's bottom-left corner, in the grid's own axes.
  const double px = v.left - grid.offsetX, py = v.bottom - grid.offsetY;
  const double u0 = std::trunc((px * c + py * s) / grid.sizeX) * grid.sizeX;
  const double v0 = std::trunc((-px * s + py * c) / grid.sizeY) * grid.sizeY;
  const double startX = u0 * c - v0 * s + grid.offsetX, startY = u0 * s + v0 * c + grid.offsetY;
  const auto add = [&](double x, double y) { nodes.push_back({view.WorldToScreenX(x), view.WorldToScreenY(y)}); };
  for (double u = 0.0; u < span; u += grid.sizeX) {
    for (double w = 0.0; w < span; w += grid.sizeY) {
      add(startX + u * c - w * s, startY + u * s + w * c);
      if (w > tolerance::kZeroLength) add(startX + u * c + w * s, startY + u * s - w * c);
    }
  }
  return nodes;
}

void DrawGrid(platform::Canvas& canvas, const std::vector<PixelPoint>& nodes, const PixelRect& canvasRect,
              std::uint32_t colour) {
  if (nodes.empty()) return;
  canvas.SetClipRect(
      {double(canvasRect.left), double(canvasRect.top), double(canvasRect.right), double(canvasRect.bottom)});
  canvas.SetPen(platform::Pen::Solid(ColourRefToRgba(colour), 0));
  // LineTo leaves out its end point, so each bar ends one pixel before x + 3 (5 pixels long).
  for (const PixelPoint& n : nodes) {
    canvas.MoveTo({double(n.x - kCrossBefore), double(n.y)});
    canvas.LineTo({double(n.x + kCrossAfter - 1), double(n.y)});
    canvas.MoveTo({double(n.x), double(n.y - kCrossBefore)});
    canvas.LineTo({double(n.x), double(n.y + kCrossAfter - 1)});
  }
  canvas.ResetClip();
}

}  // namespace paint
