// A drawing file as a picture for the picture edit dialog: a ".dxf" or ".kw1" drawing rendered
// black on white into about four million pixels, whatever its size in millimetres.
#pragma once
#include <filesystem>
#include <optional>

#include "app/windows/ScrollMath.h"
#include "platform/images/Image.h"

class CDisegno;

namespace picture {

// The rendering holds about this many pixels.
inline constexpr double kDrawingPicturePixels = 4000000.0;
// Each side of the extents grows by this share of the size before rendering.
inline constexpr double kDrawingGrowPercent = 10.0;

// The picture size for extents of this width and height: q = sqrt(4000000 / (w x h)), sides
// rounded. Nothing for extents without area (a point, one straight line along an axis, nothing
// drawn), which no scale can fill.
std::optional<app::ScrollSize> DrawingPictureSize(double width, double height);

// Renders the drawing's grown extents with independent scales on white, then keeps two colours.
// Nothing, with the open/view message, when its extents have no area.
std::optional<platform::Image> RasterizeDrawing(CDisegno& drawing);

// ".dxf" or ".kw1" in any case: the files loading renders instead of decoding.
bool IsDrawingFile(const std::filesystem::path& path);

// Reads a ".dxf" (keeping its units) or a ".kw1" into a temporary drawing and renders it. Nothing,
// with the open/view message, when it cannot be read or rendered.
std::optional<platform::Image> RasterizeDrawingFile(const std::filesystem::path& path);

}  // namespace picture
