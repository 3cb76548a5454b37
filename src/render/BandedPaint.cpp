// Banded play of a paint list (see BandedPaint.h). The bands are cut where they share the drawing
// calls evenly, counted by the row each call starts on, so a drawing in the middle of a larger
// cache still gives every thread its part.
#include "render/BandedPaint.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <latch>
#include <system_error>
#include <thread>
#include <vector>

#include <QImage>
#include <QPainter>

#include "render/PaintList.h"
#include "render/QtCanvas.h"

namespace render {

namespace {

// Slices of the device's rows the drawing calls are counted in to place the cuts.
constexpr int kCountSlices = 64;

// A picture's pixels, taken once on the calling thread: QImage's own row access may detach and
// count, which several threads must not do at once.
struct Pixels {
  uchar* bits = nullptr;
  qsizetype stride = 0;
  Pixels() = default;
  explicit Pixels(QImage& image) : bits(image.bits()), stride(image.bytesPerLine()) {}
};

// Rows [first, last) of from into to (pictures of one size and format).
void CopyRows(const Pixels& from, const Pixels& to, int first, int last) {
  const std::size_t bytes = std::size_t(std::min(from.stride, to.stride));
  for (int y = first; y < last; ++y) std::memcpy(to.bits + y * to.stride, from.bits + y * from.stride, bytes);
}

// The rows where bands start, ending with the device's height: at most bands bands, none empty.
std::vector<int> Cuts(const PaintList& list, double canvasTop, int height, int bands) {
  const std::vector<std::size_t> starts = list.StartsPerSlice(canvasTop, canvasTop + height, kCountSlices);
  std::size_t total = 0;
  for (std::size_t n : starts) total += n;
  std::vector<int> cuts{0};
  std::size_t seen = 0;
  for (int slice = 0; slice < kCountSlices && int(cuts.size()) < bands; ++slice) {
    seen += starts[std::size_t(slice)];
    // The next cut goes after the slice that brings the share of calls up to its band's.
    if (seen * std::size_t(bands) >= total * cuts.size()) {
      const int row = int(std::int64_t(height) * (slice + 1) / kCountSlices);
      if (row > cuts.back() && row < height) cuts.push_back(row);
    }
  }
  cuts.push_back(height);
  return cuts;
}

// The state the canvas does not set itself, from the painter of the device to a band's own.
struct PainterState {
  QTransform transform;
  QPainter::RenderHints hints;
  Qt::BGMode backgroundMode = Qt::TransparentMode;
  QBrush background;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  double opacity = 1;

  explicit PainterState(const QPainter& p)
      : transform(p.worldTransform()), hints(p.renderHints()), backgroundMode(p.backgroundMode()),
        background(p.background()), direction(p.layoutDirection()), opacity(p.opacity()) {}
  void ApplyTo(QPainter& p) const {
    p.setWorldTransform(transform);
    p.setRenderHints(hints, true);
    p.setBackgroundMode(backgroundMode);
    p.setBackground(background);
    p.setLayoutDirection(direction);
    p.setOpacity(opacity);
  }
};

// One band played onto its own picture of the device's size, its rows taken from the device first.
struct Band {
  int first = 0, last = 0;
  QImage picture;
  Pixels pixels;
  std::exception_ptr failure;

  void Play(const PaintList& list, const PainterState& state, double dy) {
    try {
      QPainter p(&picture);
      state.ApplyTo(p);
      QtCanvas canvas(p);
      list.Play(canvas, first - dy, last - dy);
    } catch (...) {
      failure = std::current_exception();
    }
  }
};

QImage PictureLike(const QImage& device) {
  QImage picture(device.size(), device.format());
  if (picture.isNull()) return picture;
  picture.setDotsPerMeterX(device.dotsPerMeterX());
  picture.setDotsPerMeterY(device.dotsPerMeterY());
  picture.setDevicePixelRatio(device.devicePixelRatio());
  return picture;
}

}  // namespace

bool PaintsInBands(const QPainter& painter) {
  if (!painter.isActive() || painter.hasClipping()) return false;
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  if (static_cast<const QImage*>(device)->depth() != 32) return false;
  return painter.worldTransform().type() <= QTransform::TxTranslate;
}

int PaintThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostPaintThreads);
}

void PlayInBands(const PaintList& list, QPainter& painter, int threads) {
  const int wanted = std::clamp(static_cast<int>(list.DrawCount() / kDrawsPerPaintThread), 1, std::max(threads, 1));
  if (wanted <= 1 || !PaintsInBands(painter)) {
    QtCanvas canvas(painter);
    list.Play(canvas);
    return;
  }
  QImage& device = *static_cast<QImage*>(painter.device());
  const PainterState state(painter);
  const double dy = state.transform.dy();
  const std::vector<int> cuts = Cuts(list, -dy, device.height(), wanted);

  // Band 0 is the device's own; the others get their pictures (rows outside a band are left as the
  // allocation made them: only its own rows are ever read back).
  std::vector<Band> bands(cuts.size() - 1);
  for (std::size_t b = 0; b < bands.size(); ++b) {
    bands[b].first = cuts[b];
    bands[b].last = cuts[b + 1];
    if (b == 0) continue;
    bands[b].picture = PictureLike(device);
    bands[b].pixels = Pixels(bands[b].picture);
    if (bands[b].picture.isNull()) {
      // No memory for the bands: the whole list on this thread.
      QtCanvas canvas(painter);
      list.Play(canvas);
      return;
    }
  }

  // The calling thread draws onto the device's rows of other bands too (what reaches band 0 runs on
  // below it): the bands take their rows before it starts and give them back once it is done.
  const Pixels devicePixels(device);
  std::atomic<int> copiedIn{0};
  std::latch firstDone(1);
  std::vector<std::size_t> own;  // bands whose thread could not start: played here
  std::vector<std::jthread> workers;
  workers.reserve(bands.size());
  for (std::size_t b = 1; b < bands.size(); ++b) {
    try {
      workers.emplace_back([&, b] {
        Band& band = bands[b];
        CopyRows(devicePixels, band.pixels, band.first, band.last);
        copiedIn.fetch_add(1);
        copiedIn.notify_one();
        band.Play(list, state, dy);
        firstDone.wait();
        CopyRows(band.pixels, devicePixels, band.first, band.last);
      });
    } catch (const std::system_error&) {
      own.push_back(b);
    }
  }
  for (std::size_t b : own) CopyRows(devicePixels, bands[b].pixels, bands[b].first, bands[b].last);
  const int started = static_cast<int>(workers.size());
  for (int seen = copiedIn.load(); seen < started; seen = copiedIn.load()) copiedIn.wait(seen);

  try {
    QtCanvas canvas(painter);
    list.Play(canvas, bands[0].first - dy, bands[0].last - dy);
  } catch (...) {
    bands[0].failure = std::current_exception();
  }
  for (std::size_t b : own) bands[b].Play(list, state, dy);
  firstDone.count_down();
  workers.clear();  // joins
  for (std::size_t b : own) CopyRows(bands[b].pixels, devicePixels, bands[b].first, bands[b].last);
  for (const Band& band : bands)
    if (band.failure) std::rethrow_exception(band.failure);
}

}  // namespace render
