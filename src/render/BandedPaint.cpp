// Banded paint of a drawing (see BandedPaint.h). The bands are cut where the last paint's drawing
// calls, counted by the row each started on, fell evenly, so a drawing in the middle of a larger
// cache still gives every thread its part; a first paint cuts the rows evenly.
#include "render/BandedPaint.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>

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

bool CutsFit(const std::vector<int>& cuts, int height, int bands) {
  if (cuts.size() != std::size_t(bands) + 1 || cuts.front() != 0 || cuts.back() != height) return false;
  for (std::size_t i = 1; i < cuts.size(); ++i)
    if (cuts[i] <= cuts[i - 1]) return false;
  return true;
}

std::vector<int> EvenCuts(int height, int bands) {
  std::vector<int> cuts;
  for (int b = 0; b <= bands; ++b) cuts.push_back(int(std::int64_t(height) * b / bands));
  return cuts;
}

// The rows where bands should start for list's drawing, ending with the device's height: at most
// bands bands, none empty.
std::vector<int> CutsOf(const PaintList& list, double canvasTop, int height, int bands) {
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
      : transform(p.worldTransform()),
        hints(p.renderHints()),
        backgroundMode(p.backgroundMode()),
        background(p.background()),
        direction(p.layoutDirection()),
        opacity(p.opacity()) {}
  void ApplyTo(QPainter& p) const {
    p.setWorldTransform(transform);
    p.setRenderHints(hints, true);
    p.setBackgroundMode(backgroundMode);
    p.setBackground(background);
    p.setLayoutDirection(direction);
    p.setOpacity(opacity);
  }
};

// One band: its rows taken from the device, the list played onto its own picture as it fills, its
// rows given back. Bands touch only their own rows of the device, so they need no order.
struct Band {
  int first = 0, last = 0;
  QImage picture;
  Pixels pixels;
  std::exception_ptr failure;

  void Paint(const PaintList& list, const PainterState& state, const Pixels& device) {
    CopyRows(device, pixels, first, last);
    try {
      QPainter p(&picture);
      state.ApplyTo(p);
      QtCanvas canvas(p);
      list.Play(canvas, first - state.transform.dy(), last - state.transform.dy());
    } catch (...) {
      failure = std::current_exception();
    }
    CopyRows(pixels, device, first, last);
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

void PaintStraight(QPainter& painter, const std::function<void(platform::Canvas&)>& draw) {
  QtCanvas canvas(painter);
  draw(canvas);
}

}  // namespace

bool PaintsInBands(const QPainter& painter) {
  if (!painter.isActive() || painter.hasClipping()) return false;
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  if (static_cast<const QImage*>(device)->depth() != 32) return false;
  return painter.worldTransform().type() <= QTransform::TxTranslate;
}

int PaintThreads() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostPaintThreads); }

void PaintInBands(PaintList& list, QPainter& painter, int threads, std::vector<int>& cuts,
                  const std::function<void(platform::Canvas&)>& draw) {
  if (threads <= 1 || !PaintsInBands(painter)) return PaintStraight(painter, draw);
  QImage& device = *static_cast<QImage*>(painter.device());
  const int height = device.height();
  const int count = std::min(threads, height);
  if (count <= 1) return PaintStraight(painter, draw);
  if (!CutsFit(cuts, height, count)) cuts = EvenCuts(height, count);

  std::vector<Band> bands(static_cast<std::size_t>(count));
  for (std::size_t b = 0; b < bands.size(); ++b) {
    bands[b].first = cuts[b];
    bands[b].last = cuts[b + 1];
    bands[b].picture = PictureLike(device);
    if (bands[b].picture.isNull()) return PaintStraight(painter, draw);  // no memory for the bands
    bands[b].pixels = Pixels(bands[b].picture);
  }

  const PainterState state(painter);
  const Pixels devicePixels(device);
  list.Clear(&device);
  std::vector<std::size_t> own;  // bands whose thread could not start: painted here at the end
  std::exception_ptr drawFailure;
  {
    std::vector<std::jthread> workers;
    workers.reserve(bands.size());
    for (std::size_t b = 0; b < bands.size(); ++b) {
      try {
        workers.emplace_back([&, b] { bands[b].Paint(list, state, devicePixels); });
      } catch (...) {  // no thread to be had: this one paints the band once the drawing is kept
        own.push_back(b);
      }
    }
    try {
      draw(list);
    } catch (...) {
      drawFailure = std::current_exception();
    }
    list.Finish();
    for (std::size_t b : own) bands[b].Paint(list, state, devicePixels);
  }  // the workers are joined here
  if (drawFailure) std::rethrow_exception(drawFailure);
  for (const Band& band : bands)
    if (band.failure) std::rethrow_exception(band.failure);
  cuts = CutsOf(list, -state.transform.dy(), height, count);
}

}  // namespace render
