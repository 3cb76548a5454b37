// Drawing of raster image elements on the platform canvas: the picture keeps its alpha (so its
// transparent pixels show what lies below), a turned or sheared picture is resampled onto its
// device bounding box because the canvas draws pictures axis-aligned only.
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "kernel/Tolerance.h"

namespace {

constexpr double kMinPicturePixels = 10;  // a picture this small on the device shows its frame only
// Longest side of a resampled turned picture: the canvas stretches it to the device box, so a
// deep zoom costs a bounded amount of memory and time.
constexpr double kMaxWarpSide = 2048;

using platform::CanvasPoint;

// The picture resampled (nearest pixel) onto the device box of the parallelogram whose top-left,
// top-right and bottom-left corners are given; pixels outside it stay transparent. Empty when
// the parallelogram has no area.
platform::Image WarpOntoBox(const platform::Image& picture, CanvasPoint tl, CanvasPoint tr, CanvasPoint bl,
                            platform::CanvasRect& box) {
  const CanvasPoint br{tr.x + bl.x - tl.x, tr.y + bl.y - tl.y};
  box = {std::min({tl.x, tr.x, bl.x, br.x}), std::min({tl.y, tr.y, bl.y, br.y}), std::max({tl.x, tr.x, bl.x, br.x}),
         std::max({tl.y, tr.y, bl.y, br.y})};
  const double ax = tr.x - tl.x, ay = tr.y - tl.y, bx = bl.x - tl.x, by = bl.y - tl.y;
  const double det = ax * by - ay * bx;
  if (!std::isfinite(det) || std::fabs(det) < 1e-9) return {};
  // Samples per device pixel: never above 1, never past the cap, and not much finer than the
  // picture's own pixels.
  const double side = std::max(box.width(), box.height());
  const double finest = 2.0 * std::max(picture.width(), picture.height()) / side;
  const double k = std::min({1.0, kMaxWarpSide / side, std::max(finest, 1.0 / side)});
  const int w = std::max(1, int(std::ceil(box.width() * k))), h = std::max(1, int(std::ceil(box.height() * k)));
  platform::Image out(w, h);
  for (int oy = 0; oy < h; ++oy) {
    const double py = box.top + (oy + 0.5) * box.height() / h - tl.y;
    for (int ox = 0; ox < w; ++ox) {
      const double px = box.left + (ox + 0.5) * box.width() / w - tl.x;
      const double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
      if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
      const int sx = std::min(picture.width() - 1, int(u * picture.width()));
      const int sy = std::min(picture.height() - 1, int(v * picture.height()));
      out.setPixel(ox, oy, picture.pixel(sx, sy));
    }
  }
  return out;
}

}  // namespace

int CCadElement::DrawImageBitmap(platform::Canvas& canvas, double x1, double y1, double x2, double y2) {
  const CRasterImageData* d = GetRasterImageData();
  if (!d || !d->HasPicture()) return 0;
  canvas.DrawImage(*d->image, platform::CanvasRect{x1, y1, x2, y2}, 1.0);
  return 1;
}

int CCadElement::DrawImage(RenderContext& context) {
  platform::Canvas* canvas = context.GetCanvas();
  const CRasterImageData* d = GetRasterImageData();
  if (!canvas || !d) return 1;
  const CScalaVideo& mapping = context.GetMapping();
  const double halfW = std::fabs(d->width / 2 * mapping.scaleX), halfH = std::fabs(d->height / 2 * mapping.scaleY);
  const bool turned = std::fabs(d->angle) >= tolerance::kZeroAngle || !d->transform.IsIdentity();
  auto corner = [&](double u, double v) {
    const VessaPoint p = RasterImageWorldPoint(*d, u, v);
    return context.ToDevice(p.x, p.y);
  };
  const CanvasPoint tl = corner(0, 0), tr = corner(1, 0), br = corner(1, 1), bl = corner(0, 1);

  bool drawn = false;
  if (2 * halfW > kMinPicturePixels || 2 * halfH > kMinPicturePixels) {
    if (!turned) {
      const CanvasPoint c = context.ToDevice(d->insertion.x, d->insertion.y);
      drawn = DrawImageBitmap(*canvas, c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH) != 0;
    } else if (d->HasPicture()) {
      platform::CanvasRect box;
      const platform::Image warped = WarpOntoBox(*d->image, tl, tr, bl, box);
      if (!warped.empty()) {
        canvas->DrawImage(warped, box, 1.0);
        drawn = true;
      }
    }
  }
  if (context.ShowsSelected(*this)) HatchRichTextBox(*canvas, {tl, tr, br, bl});
  if (drawn && !context.ShowsSelected(*this) && d->HasPicture()) return 1;

  // The frame stands for a picture too small to show, one that failed to load, and a selection.
  const VessaCurve* frame = curve.get();
  if (!frame || frame->kind != kVessaPath || !frame->geometry) return 1;
  const VessaVertexArray& outline = VessaCurvePath(frame)->main;
  std::vector<CanvasPoint> points;
  for (int i = 0; i < outline.count; ++i)
    points.push_back(context.ToDevice(outline.vertices[3 * i], outline.vertices[3 * i + 1]));
  canvas->SetPen(platform::Pen::Solid(ColourRefToRgba(context.GetElementColour(*this))));
  canvas->Polyline(points);
  return 1;
}
