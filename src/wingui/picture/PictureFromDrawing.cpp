// Rendering a drawing file into a black and white picture; see PictureFromDrawing.h.
#include "wingui/picture/PictureFromDrawing.h"

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"

namespace picture {
namespace {

// Turns a drawing file into a two-colour image. RasterizeDrawingFile reads the file into a
// temporary drawing, and RasterizeDrawing measures it, gets a pixel size from DrawingPictureSize,
// draws it on a white QImage and passes that to TwoColours. Each failure shows its message once,
// where it is found, and comes back as an empty optional, so callers need not report it again.
void Refuse() {
  platform::ShowMessage(platform::kStrPictureUnreadable, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII letters.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Two colours as a one-bit section would hold them: each pixel becomes black or white, whichever
// is nearer by grey level.
platform::Image TwoColours(const QImage& rendered) {
  // The one-bit format does the thresholding without dither patterns; the second conversion
  // returns to four bytes per pixel for the copy below.
  const QImage mono = rendered.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly)
                          .convertToFormat(QImage::Format_RGBA8888);
  platform::Image out(mono.width(), mono.height());
  for (int y = 0; y < mono.height(); ++y) std::copy_n(mono.constScanLine(y), out.stride(), out.row(y));
  return out;
}

}  // namespace

bool IsDrawingFile(const std::filesystem::path& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".dxf" || ext == ".kw1";
}

std::optional<app::ScrollSize> DrawingPictureSize(double width, double height) {
  const double area = width * height;
  if (!std::isfinite(area) || !(area > 0.0)) return std::nullopt;
  // Scales both sides alike to reach the pixel count: 2000 x 500 has area 1000000, so q is 2 and
  // the picture 4000 x 1000.
  const double q = std::sqrt(kDrawingPicturePixels / area);
  const double cx = std::trunc(width * q + 0.5), cy = std::trunc(height * q + 0.5);
  // A sliver a fraction of a pixel high would still round to no pixels at all.
  if (!(cx >= 1.0 && cy >= 1.0 && cx <= platform::kMaxImagePixels && cy <= platform::kMaxImagePixels)) {
    // For example, 100000000 x 1 gives q = 0.2, and the height 0.2 rounds to 0.
    return std::nullopt;
  }
  return app::ScrollSize{int(cx), int(cy)};
}

std::optional<platform::Image> RasterizeDrawing(CDisegno& drawing) {
  CVessaCurves* container = drawing.GetContainer();
  if (container == nullptr) {
    Refuse();
    return std::nullopt;
  }
  // The extents are recomputed before they are read, since the picture size and the mapping both
  // depend on them.
  container->RecomputeExtents(false);
  CRettangolo extents = container->GetExtents(false);
  extents.InflatePercent(kDrawingGrowPercent);
  const std::optional<app::ScrollSize> size = DrawingPictureSize(extents.Width(), extents.Height());
  if (!size) {
    Refuse();
    return std::nullopt;
  }
  QImage rendered(size->cx, size->cy, QImage::Format_RGB32);
  // QImage is null when its memory cannot be allocated.
  if (rendered.isNull()) {
    Refuse();
    return std::nullopt;
  }
  // A new QImage is uninitialised, and the drawing covers only its own lines.
  rendered.fill(Qt::white);
  CScalaVideo mapping;
  mapping.ZoomToRect({0, 0, size->cx, size->cy}, extents, 0, 0);
  {
    // The inner block destroys the canvas before TwoColours reads the image. The context holds
    // plain pointers to locals, which all outlive the Draw call.
    render::QtCanvas canvas(&rendered);
    canvas.SetAntialiasing(false);  // edge greys would only be thresholded away
    CCadDC dc;
    dc.m_pDC = &canvas;
    dc.m_pScala = &mapping;
    dc.m_pRettVisibile = &extents;
    dc.m_crSfondo = kWhite;
    drawing.Draw(dc.DocumentContext());
  }
  return TwoColours(rendered);
}

std::optional<platform::Image> RasterizeDrawingFile(const std::filesystem::path& path) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  std::string name = path.string();
  // Only the extension decides the reader: anything but ".dxf" goes to Load, so callers check with
  // IsDrawingFile first.
  const int read = LowerExtension(path) == ".dxf" ? drawing.ImportDxf(name, true) : drawing.Load(name, true, false);
  if (!read) {
    Refuse();
    return std::nullopt;
  }
  return RasterizeDrawing(drawing);
}

}  // namespace picture
