// Measuring a font: "Pp" drawn into a 1-bit picture from the platform font service's outlines and
// the rows of its ink scanned from the top and from the bottom. The one-row steps of the scan are
// part of the measure, so the ratios of existing caches keep their meaning.
#include <algorithm>
#include <cmath>

#include "annotation/styles/text/FontHeightCache.h"
#include "platform/fonts/Fonts.h"

using namespace annotation;

namespace {

// Outlines are flattened to well under a pixel: a chord error this small moves no pixel centre
// across an edge except by a hair's breadth.
constexpr double kFlattenPixels = 0.01;
// Pixels are sampled at their centres.
constexpr double kPixelCentre = 0.5;

struct Edge {
  double x0, y0, x1, y1;  // device pixels, y down
};

// Crossings of the row's centre line with the edges: x and winding direction.
struct Crossing {
  double x;
  int winding;
};

void InkRow(const std::vector<Edge>& edges, int row, InkBitmap& bitmap) {
  const double y = row + kPixelCentre;
  std::vector<Crossing> crossings;
  for (const Edge& e : edges) {
    // Half-open in y so a vertex on the line counts once.
    const bool down = e.y0 <= y && e.y1 > y, up = e.y1 <= y && e.y0 > y;
    if (!down && !up) continue;
    const double t = (y - e.y0) / (e.y1 - e.y0);
    crossings.push_back({e.x0 + t * (e.x1 - e.x0), down ? 1 : -1});
  }
  std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  int winding = 0;
  for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
    winding += crossings[i].winding;
    if (winding == 0) continue;
    // Pixels whose centre lies in [x_i, x_i+1).
    const int first = std::max(0, static_cast<int>(std::ceil(crossings[i].x - kPixelCentre)));
    const int last = std::min(bitmap.Width() - 1, static_cast<int>(std::ceil(crossings[i + 1].x - kPixelCentre)) - 1);
    for (int x = first; x <= last; ++x) bitmap.SetInk(x, row);
  }
}

}  // namespace

annotation::InkBitmap::InkBitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      ink_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

bool annotation::InkBitmap::IsInk(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return ink_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] != 0;
}

void annotation::InkBitmap::SetInk(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ink_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = 1;
}

bool annotation::InkBitmap::RowHasInk(int y) const {
  for (int x = 0; x < width_; ++x)
    if (IsInk(x, y)) return true;
  return false;
}

double annotation::RatioFromSample(const InkBitmap& sample) {
  const int rows = sample.Height();
  int top = rows;  // one below the first inked row from the top; the height when none
  for (int y = 0; y < rows; ++y)
    if (sample.RowHasInk(y)) {
      top = y + 1;
      break;
    }
  int bottom = -1;  // one above the first inked row from the bottom; -1 when none
  for (int y = rows - 1; y >= 0; --y)
    if (sample.RowHasInk(y)) {
      bottom = y - 1;
      break;
    }
  const int h = bottom - top;
  return h > 0 && h < rows ? kSampleEm / h : 1.0;
}

InkBitmap annotation::RenderFontSample(const std::string& faceName) {
  InkBitmap bitmap(kSampleWidth, kSampleHeight);
  const platform::FontKey key{faceName, false, false};
  const auto outline = platform::OutlineText(key, kSampleText, kSampleEm);
  const auto metrics = platform::GetFontMetrics(key, kSampleEm);
  if (!outline || !metrics) return bitmap;
  // The text's cell top is row 0, so the baseline lies the font's ascent below it.
  const double baseline = metrics->ascent;
  std::vector<Edge> edges;
  for (const platform::GlyphOutline& glyph : outline->glyphs)
    for (const platform::Contour& contour : glyph.contours) {
      const auto points = platform::FlattenContour(contour, kFlattenPixels);
      for (std::size_t i = 0; i + 1 < points.size(); ++i)
        edges.push_back({points[i].x, baseline - points[i].y, points[i + 1].x, baseline - points[i + 1].y});
    }
  for (int row = 0; row < kSampleHeight; ++row) InkRow(edges, row, bitmap);
  return bitmap;
}

double annotation::MeasureFontRatio(const std::string& faceName) { return RatioFromSample(RenderFontSample(faceName)); }
