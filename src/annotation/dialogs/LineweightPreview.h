// The preview of a lineweight the manager's lists and combos show: a horizontal line across the
// picture at that lineweight, drawn black through the render context with the lineweights scaled
// up five times, so that thin ones still show.
#pragma once

namespace platform {
class Canvas;
}
class CDialSpessoriLinea;

namespace annotation {

// Draws the preview of value (hundredths of a millimetre, or a code) on canvas, a picture of
// width by height pixels already filled with the window colour.
void DrawLineweightPreview(const CDialSpessoriLinea& table, int value, platform::Canvas& canvas, int width, int height);

}  // namespace annotation
