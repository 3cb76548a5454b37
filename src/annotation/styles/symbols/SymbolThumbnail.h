// The thumbnail of a symbol for list icons (16 by 16 with margin 2, 32 by 32 with margin 4): the
// symbol scaled into the square about its origin, drawn on white with a red cross at the origin.
#pragma once

namespace platform {
class Canvas;
}
class CSagoma;

namespace annotation {
// Paints the cx by cy picture on canvas (a bitmap of that size). The scale fits the smallest
// square centred on the origin that holds the symbol; a symbol whose square has no size (no
// elements, or all of them on the origin) cannot be scaled: it is refused with false after the
// white background, nothing else drawn. False too for a picture with no room inside its margins.
bool DrawSymbolThumbnail(const CSagoma& symbol, platform::Canvas& canvas, int cx, int cy, int margin);
}  // namespace annotation
