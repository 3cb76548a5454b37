// The drawing grid of a view: the nodes of the grid over the visible area (crosses 5 pixels long
// on the screen), or nothing when the grid would be 10 pixels or finer.
#pragma once
#include <vector>

#include "docwindows/paint/PaintState.h"
#include "drawing/values/Rettangolo.h"
#include "platform/canvas/Canvas.h"

namespace paint {

// "GridSizeX", "GridSizeY", "GridOffsetX", "GridOffsetY" (drawing units) and "GridAngle" (radians).
struct GridOptions {
  double sizeX = 10.0, sizeY = 10.0;
  double offsetX = 0.0, offsetY = 0.0;
  double angle = 0.0;
};

// The screen points of the grid nodes over the visible world area; empty when the smaller spacing
// is kSmallestGridPixels or less at the view transform's scale (or a spacing is not positive).
std::vector<PixelPoint> GridNodePoints(const GridOptions& grid, const CScalaVideo& view, const CRettangolo& visible);

// Draws a cross at each node clipped to the canvas rectangle, in a solid hairline of the colour.
void DrawGrid(platform::Canvas& canvas, const std::vector<PixelPoint>& nodes, const PixelRect& canvasRect,
              std::uint32_t colour);

}  // namespace paint
