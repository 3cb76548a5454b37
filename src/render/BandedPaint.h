// Plays a paint list onto the picture a painter draws on in horizontal bands, one thread per band.
// Each band's thread draws what reaches its rows onto a picture of the whole device's size, so that
// every call is clipped and rasterised exactly as on the device itself, and its rows are then
// copied into place: the result is the picture one thread playing the whole list would make, to
// the pixel, whatever the number of bands. The calling thread draws the first band straight on.
#pragma once

class QPainter;

namespace render {

class PaintList;

// The most threads a paint takes, and the drawing calls that make one thread worth its start.
inline constexpr int kMostPaintThreads = 4;
inline constexpr int kDrawsPerPaintThread = 20000;

// Whether a painter's device can be painted in bands: an active painter on a 32-bit QImage, no
// clip, a world transform that is a translation at most.
bool PaintsInBands(const QPainter& painter);
// The machine's hardware threads, from 1 to kMostPaintThreads.
int PaintThreads();
// Plays list onto painter with up to threads threads (one per kDrawsPerPaintThread drawing calls);
// a painter that cannot be painted in bands gets the whole list on the calling thread. A failure
// of any band is thrown here once every thread has finished.
void PlayInBands(const PaintList& list, QPainter& painter, int threads);

}  // namespace render
