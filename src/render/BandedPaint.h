// Paints a drawing onto the picture a painter draws on in horizontal bands, one thread per band,
// while the drawing is still being made: the drawing goes onto a paint list on the calling thread
// and each band's thread plays what has been kept so far. Each band draws what reaches its rows
// onto a picture of the whole device's size, so that every call is clipped and rasterised exactly
// as on the device itself, and its rows are then copied into place: the result is the picture the
// drawing makes straight on the device, to the pixel, whatever the number of bands.
#pragma once
#include <functional>
#include <vector>

class QPainter;

namespace platform {
class Canvas;
}

namespace render {

class PaintList;

// The most threads a paint takes.
inline constexpr int kMostPaintThreads = 4;

// Whether a painter's device can be painted in bands: an active painter on a 32-bit QImage, no
// clip, a world transform that is a translation at most.
bool PaintsInBands(const QPainter& painter);
// The machine's hardware threads, from 1 to kMostPaintThreads.
int PaintThreads();

// Paints onto painter what draw puts on the canvas it is given. With threads above 1 and a painter
// that can be painted in bands, draw fills list and threads bands play it; cuts holds the rows
// where the bands started at the last paint, taken while they fit, then set from where this
// drawing's calls lay, for the next paint. Otherwise, or when the bands' pictures cannot be made,
// draw paints straight onto painter. A failure of draw or of a band is thrown here once every
// thread has finished.
void PaintInBands(PaintList& list, QPainter& painter, int threads, std::vector<int>& cuts,
                  const std::function<void(platform::Canvas&)>& draw);

}  // namespace render
