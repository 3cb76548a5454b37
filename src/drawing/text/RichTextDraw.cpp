// Drawing a rich-text box: background, the rendered text (a picture cached per pixel size, the
// stand-in for the rendered metafile), the selection hatch and the frame. A turned box has its
// picture resampled onto the device, since the canvas draws pictures upright only.
#include <algorithm>
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/text/RichTextEngine.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

namespace {

constexpr double kMinTextPixels = 5.0;  // a box this small or smaller shows its frame only
// The largest picture a box renders or resamples: far past any screen, far below the decoders' cap.
constexpr double kMaxBoxPixels = double(platform::kMaxImagePixels) / 16;

// x' = a*u + b*v + e, y' = c*u + d*v + f: box pixels (centred, v down) to device.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  platform::CanvasPoint Map(double u, double v) const { return {a * u + b * v + e, c * u + d * v + f}; }
};

// A scale of zero or not a number would lay the text out on an endless page.
double UsableScale(double scale) { return std::isfinite(scale) && std::fabs(scale) >= 1e-7 ? scale : 1.0; }

// Bilinear sample of the picture at (x, y) in pixel units, premultiplied, transparent outside.
void SamplePremultiplied(const platform::Image& picture, double x, double y, double out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
      const double weight = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      const std::uint8_t* p = picture.row(py) + 4 * static_cast<std::size_t>(px);
      const double alpha = p[3] / 255.0;
      for (int k = 0; k < 3; ++k) out[k] += weight * p[k] * alpha;
      out[3] += weight * p[3];
    }
  }
}

// The picture covering box pixels [u0, u1] x [v0, v1], carried through the map onto the device:
// a picture of the device box it covers (written to dest). Empty when that box is too large or
// the map is degenerate.
platform::Image ResampleOntoDevice(const platform::Image& picture, const Affine& map, double u0, double v0, double u1,
                                   double v1, platform::CanvasRect& dest) {
  const double det = map.a * map.d - map.b * map.c;
  if (picture.empty() || !(std::fabs(det) > 1e-12)) return {};
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (auto [u, v] : {std::pair{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}) {
    const platform::CanvasPoint p = map.Map(u, v);
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  left = std::floor(left), top = std::floor(top), right = std::ceil(right), bottom = std::ceil(bottom);
  const double w = right - left, h = bottom - top;
  if (!(w >= 1 && h >= 1) || w * h > kMaxBoxPixels) return {};
  platform::Image out(static_cast<int>(w), static_cast<int>(h));
  const double sx = picture.width() / (u1 - u0), sy = picture.height() / (v1 - v0);
  for (int row = 0; row < out.height(); ++row) {
    std::uint8_t* line = out.row(row);
    for (int col = 0; col < out.width(); ++col) {
      // The device pixel's centre back in box pixels, then in picture pixels.
      const double X = left + col + 0.5 - map.e, Y = top + row + 0.5 - map.f;
      const double u = (map.d * X - map.b * Y) / det, v = (-map.c * X + map.a * Y) / det;
      double s[4];
      SamplePremultiplied(picture, (u - u0) * sx - 0.5, (v - v0) * sy - 0.5, s);
      if (s[3] <= 0) continue;
      const double alpha = s[3] / 255.0;
      for (int k = 0; k < 3; ++k) line[4 * col + k] = static_cast<std::uint8_t>(std::clamp(s[k] / alpha, 0.0, 255.0));
      line[4 * col + 3] = static_cast<std::uint8_t>(std::clamp(std::lround(s[3]), 0L, 255L));
    }
  }
  dest = {left, top, right, bottom};
  return out;
}

}  // namespace

bool CCadElement::BuildRichTextMetafile(const RenderContext& context, int targetWidth, int targetHeight) {
  CRichTextData* box = GetRichTextData();
  if (!box) return false;
  const CScalaVideo& mapping = context.GetMapping();
  const double scale = UsableScale(box->scale);
  const int a = std::abs(mapping.WorldToScreenLength(RichTextUsableSize(box->width) / scale));
  const int b = std::abs(mapping.WorldToScreenLengthY(RichTextUsableSize(box->height) / scale));
  if (box->metafile && box->metafileWidth == a && box->metafileHeight == b && box->metafile->width() == targetWidth &&
      box->metafile->height() == targetHeight)
    return true;
  box->FreeMetafile();
  RichTextEngine* engine = GetRichTextEngine();
  if (box->text.empty() || !engine || a <= 0 || b <= 0 || targetWidth <= 0 || targetHeight <= 0) return false;
  // The page is a x b millimetres, as the text was laid out for a page of the box's pixel size
  // in 0.1 mm units: zooming changes where lines wrap, and the page is then stretched into the box.
  platform::Image picture = engine->RenderImage(box->text, a, b, targetWidth, targetHeight);
  if (picture.empty()) return false;
  box->metafile = std::make_unique<platform::Image>(std::move(picture));
  box->metafileWidth = a;
  box->metafileHeight = b;
  return true;
}

void CCadElement::HatchRichTextBox(platform::Canvas& canvas, const std::vector<platform::CanvasPoint>& box,
                                   std::int32_t colour) {
  platform::Rgba shade{96, 96, 96, 255};
  if (colour >= 0) {
    const platform::Rgba given = ColourRefToRgba(static_cast<std::uint32_t>(colour));
    shade = {static_cast<std::uint8_t>(given.r / 2), static_cast<std::uint8_t>(given.g / 2),
             static_cast<std::uint8_t>(given.b / 2), 255};
  }
  // Inverting keeps the text readable under the highlight and comes off by drawing it again.
  canvas.SetRasterOp(platform::RasterOp::Xor);
  canvas.SetPen(platform::Pen::None());
  canvas.SetBrush(platform::Brush::Solid(shade));
  canvas.Polygon(box);
  canvas.SetRasterOp(platform::RasterOp::Copy);
}

void CCadElement::DrawRichText(RenderContext& context) {
  platform::Canvas* canvas = context.GetCanvas();
  CRichTextData* box = GetRichTextData();
  if (!canvas || !box) return;
  const CScalaVideo& mapping = context.GetMapping();
  const double halfW = std::fabs(RichTextUsableSize(box->width) / 2 * mapping.scaleX);
  const double halfH = std::fabs(RichTextUsableSize(box->height) / 2 * mapping.scaleY);
  const bool turned = std::fabs(box->angle) >= tolerance::kZeroAngle || !box->transform.IsIdentity();

  Affine toDevice;
  if (turned) {
    // Box pixels -> box units (y up) -> turned by the angle -> the transform placed at the
    // insertion point -> device. All affine, so three points give the whole map.
    CMatrice2D placement = box->transform;
    placement.SetAt(0, 2, box->insertion.x);
    placement.SetAt(1, 2, box->insertion.y);
    const double cosine = std::cos(box->angle), sine = std::sin(box->angle);
    const double unitX = 1.0 / std::max(std::fabs(mapping.scaleX), 1e-300);
    const double unitY = 1.0 / std::max(std::fabs(mapping.scaleY), 1e-300);
    auto device = [&](double u, double v) {
      const double x = u * unitX, y = -v * unitY;
      double wx = x * cosine - y * sine, wy = x * sine + y * cosine;
      placement.TransformXY(wx, wy);
      return context.ToDevice(wx, wy);
    };
    const platform::CanvasPoint o = device(0, 0), px = device(1, 0), py = device(0, 1);
    toDevice = {px.x - o.x, py.x - o.x, px.y - o.y, py.y - o.y, o.x, o.y};
  } else {
    const platform::CanvasPoint centre = context.ToDevice(box->insertion.x, box->insertion.y);
    toDevice.e = centre.x;
    toDevice.f = centre.y;
  }
  const std::vector<platform::CanvasPoint> corners = {toDevice.Map(-halfW, -halfH), toDevice.Map(halfW, -halfH),
                                                      toDevice.Map(halfW, halfH), toDevice.Map(-halfW, halfH)};
  if (box->whiteBackground) {
    canvas->SetPen(platform::Pen::None());
    canvas->SetBrush(platform::Brush::Solid({255, 255, 255, 255}));
    canvas->Polygon(corners);
  }

  bool played = false;
  if (2 * halfW > kMinTextPixels || 2 * halfH > kMinTextPixels) {
    const double inset = (std::isfinite(box->margin) ? box->margin : 0.0) * 0.01;
    const double u0 = -halfW + 2 * halfW * inset, u1 = halfW - 2 * halfW * inset;
    const double v0 = -halfH + 2 * halfH * inset, v1 = halfH - 2 * halfH * inset;
    const double innerW = u1 - u0, innerH = v1 - v0;
    if (innerW >= 1 && innerH >= 1 && innerW * innerH <= kMaxBoxPixels) {
      const int targetW = static_cast<int>(std::lround(innerW)), targetH = static_cast<int>(std::lround(innerH));
      if (BuildRichTextMetafile(context, targetW, targetH)) {
        if (!turned) {
          canvas->DrawImage(*box->metafile, {toDevice.e + u0, toDevice.f + v0, toDevice.e + u1, toDevice.f + v1});
          played = true;
        } else {
          platform::CanvasRect dest;
          const platform::Image onDevice = ResampleOntoDevice(*box->metafile, toDevice, u0, v0, u1, v1, dest);
          if (!onDevice.empty()) {
            canvas->DrawImage(onDevice, dest);
            played = true;
          }
        }
      }
    }
  }

  if (context.ShowsSelected(*this)) HatchRichTextBox(*canvas, corners);
  if (played && !context.ShowsSelected(*this)) return;
  const VessaCurve* frame = curve.get();
  if (!frame || frame->kind != kVessaPath || !frame->geometry) return;
  const VessaVertexArray& outline = VessaCurvePath(frame)->main;
  std::vector<platform::CanvasPoint> points;
  for (int i = 0; i < outline.count; ++i)
    points.push_back(context.ToDevice(outline.vertices[3 * i], outline.vertices[3 * i + 1]));
  canvas->SetPen(platform::Pen::Solid(ColourRefToRgba(context.GetElementColour(*this))));
  canvas->Polyline(points);
}
