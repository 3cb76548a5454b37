// The installed rich-text engine (one per process, set on the user-interface thread at start-up)
// and the plain way of painting a page on a canvas: through a picture.
#include "drawing/text/RichTextEngine.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<RichTextEngine*> installedEngine{nullptr};
}  // namespace

RichTextEngine* GetRichTextEngine() { return installedEngine.load(); }

RichTextEngine* SetRichTextEngine(RichTextEngine* engine) { return installedEngine.exchange(engine); }

bool RichTextEngine::RenderToCanvas(std::string_view rtf, double pageWidthMm, double pageHeightMm,
                                    platform::Canvas& canvas, const platform::CanvasRect& rect) {
  const double w = std::fabs(rect.width()), h = std::fabs(rect.height());
  // The same bound as every picture: a box zoomed far past the screen is not rasterised whole.
  if (!(w >= 1 && h >= 1) || w * h > double(platform::kMaxImagePixels) / 16) return false;
  const platform::Image picture =
      RenderImage(rtf, pageWidthMm, pageHeightMm, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  if (picture.empty()) return false;
  canvas.DrawImage(picture, rect);
  return true;
}
