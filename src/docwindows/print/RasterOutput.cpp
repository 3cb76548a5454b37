// Raster file output (see RasterOutput.h): geometry, rendering into a white bitmap, colour modes
// and the file write.
#include "docwindows/print/RasterOutput.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "annotation/render/CadDC.h"
#include "docwindows/print/RasterFileTypes.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace print {

// Renders a print area into a bitmap and saves it as an image file. CalcRasterMapping fixes the
// pixel size, mapping, clip and rotation; RenderRasterImage draws with them on white and reduces
// the colours through ToImage. WriteRasterFile and PrintToRasterFile both build on that result and
// differ in where the name comes from and how failure is reported. The area is only read, and an
// empty optional is the one sign that no picture could be made.
RasterGeometry CalcRasterMapping(const CPrintAreaData& area) {
  RasterGeometry r;
  int w = 0, h = 0, mx = 0, my = 0;
  area.GetPixelSizes(w, h, mx, my);
  r.width = w + 2 * mx;
  r.height = h + 2 * my;
  PageGeometry& g = r.page;
  const double cx = area.centre.x, cy = area.centre.y;
  const double halfW = area.ScaleLength(area.width / 2), halfH = area.ScaleLength(area.height / 2);
  g.areaRect.left = cx - halfW;
  g.areaRect.right = cx + halfW;
  g.areaRect.bottom = cy - halfH;
  g.areaRect.top = cy + halfH;
  g.pageRect = g.areaRect;
  // The area sits inside the margins: 1000 x 500 pixels with margins of 20 make a raster of 1040 x
  // 540 and a device rectangle from 20,20 to 1020,520.
  PixelRect device{mx, my, w + mx, h + my};
  g.deviceRect = PixelRect{0, 0, r.width, r.height};
  g.mapping.ZoomToRect(device, g.areaRect, 0, 0);
  g.clip = g.deviceRect;
  // Clipping to the area keeps the margins white; otherwise drawing may run into them up to the
  // raster's edge.
  if (!area.printAll && area.clipToArea == 1) g.clip = device;
  g.colourOverride = area.blackLines ? kForceBlackColour : -1;
  g.rotated = std::fabs(area.rotation) > kPrintRotationZero;
  if (g.rotated) {
    // For a rotated area the device rectangle is moved to lie around 0,0, the turning point: with
    // 1040 x 540 it runs from -500,-250 to 500,250. The mapping set above is then replaced, and
    // the place of the centre goes into rotationCentreX and rotationCentreY.
    const int X = r.width / 2, Y = r.height / 2;
    device.left -= X;
    device.right -= X;
    device.top -= Y;
    device.bottom -= Y;
    g.mapping.ZoomToRect(device, g.areaRect, 0, 0);
    g.rotationAngle = area.rotation;
    g.rotationCentreX = r.width / 2.0;
    g.rotationCentreY = r.height / 2.0;
    // The turned area reaches beyond its upright rectangle, so culling has to use the bounds of
    // the rotated shape.
    g.visible = RotatedBounds(g.areaRect, cx, cy, area.rotation);
  } else {
    g.visible = g.areaRect;
  }
  g.visible.InflatePercent(kVisibleGrowthPercent);
  return r;
}

double RasterBytes(int width, int height, int colourMode) {
  // Multiplied as doubles, since 50000 x 50000 pixels would already overflow a 32-bit int.
  const double pixels = double(width) * double(height);
  switch (colourMode) {
    case kRasterBlackWhite:
      return pixels / 8;
    case kRaster16M:
      return pixels * 3;
    default:
      return pixels;
  }
}

// The limits are decimal but the divisors binary: 9999 bytes is shown as 10 Kbytes (9999 / 1024 =
// 9.8).
std::string RasterSizeText(int width, int height, double bytes) {
  char text[128];
  if (bytes < 9999)
    std::snprintf(text, sizeof text, "%i x %i pixels\n%.0lf bytes", width, height, bytes);
  else if (bytes < 9999999)
    std::snprintf(text, sizeof text, "%i x %i pixels\n%.0lf Kbytes", width, height, bytes / 1024);
  else
    std::snprintf(text, sizeof text, "%i x %i pixels\n%.0lf Mbytes", width, height, bytes / 1048576);
  return text;
}

namespace {

// The weights add up to 1000, so white stays 255 and pure red becomes 76.
int Luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// The nearest of the drawing's 256 colours (COLORREF) to c.
QRgb NearestPaletteColour(QRgb c, const std::uint32_t* palette) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t p = palette[i];
    // A COLORREF has red in its lowest byte, whereas QRgb has blue there, so the channels are
    // picked out one by one.
    const long dr = long(p & 0xFF) - qRed(c), dg = long((p >> 8) & 0xFF) - qGreen(c),
               db = long((p >> 16) & 0xFF) - qBlue(c);
    const long d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index when two palette entries are equally near; -1
    // means none compared yet.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  const std::uint32_t p = palette[best];
  return qRgb(int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF));
}

platform::Image ToImage(const QImage& picture, int colourMode, const std::uint32_t* palette) {
  platform::Image out(picture.width(), picture.height());
  // Remembers the answer for each colour met, so the 256-entry search runs once per distinct
  // colour and not once per pixel.
  std::unordered_map<QRgb, QRgb> nearest;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      QRgb c = row[x];
      if (colourMode == kRasterBlackWhite) {
        c = Luminance(c) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      } else if (colourMode == kRasterGrey) {
        const int l = Luminance(c);
        // Without a palette, 256 colour mode takes none of these branches and the pixels keep
        // their full colours.
        c = qRgb(l, l, l);
      } else if (colourMode == kRaster256 && palette != nullptr) {
        auto it = nearest.find(c);
        if (it == nearest.end()) it = nearest.emplace(c, NearestPaletteColour(c, palette)).first;
        c = it->second;
      }
      out.setPixel(x, y, platform::Rgba{std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c)), 255});
    }
  }
  return out;
}

void ShowRasterTooBig(int colourMode) {
  std::string text = platform::LoadString(platform::kStrRasterTestKo);
  text += platform::LoadString(colourMode == kRaster16M ? platform::kStrRasterLowerColours
                                                        : platform::kStrRasterSelectBlackWhite);
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

}  // namespace

std::optional<platform::Image> RenderRasterImage(CCadDC& dc, const PrintSource& s) {
  const CPrintAreaData* area = s.area ? s.area->GetPrintAreaData() : nullptr;
  if (area == nullptr) return std::nullopt;
  const RasterGeometry r = CalcRasterMapping(*area);
  // Checked before the bitmap is allocated; an empty raster is refused like one that is too large.
  if (r.width <= 0 || r.height <= 0 || r.width > kLargestBlitPixel * 4 || r.height > kLargestBlitPixel * 4)
    return std::nullopt;
  // Drawing uses 4 bytes a pixel whatever the colour mode, so 10000 x 8000 in black and white
  // takes 320 million bytes here although RasterBytes gives 10 million. ToImage also relies on
  // this format when it reads rows as QRgb.
  QImage picture(r.width, r.height, QImage::Format_RGB32);
  if (picture.isNull()) return std::nullopt;
  picture.fill(Qt::white);
  {
    // The inner block ends the painter before ToImage reads the picture.
    QPainter painter(&picture);
    RenderPrintGeometry(painter, dc, s, r.page, true, false);
  }
  platform::Image image = ToImage(picture, area->rasterColours, s.drawing ? s.drawing->Content().palette : nullptr);
  image.setDpi(area->rasterDpi, area->rasterDpi);
  return image;
}

bool WriteRasterFile(CCadDC& dc, const PrintSource& s, const std::string& fileName, std::string* error) {
  const std::optional<platform::Image> image = RenderRasterImage(dc, s);
  if (!image) {
    // The same text is given for a missing area, a refused size and a failed allocation, as the
    // empty optional does not tell them apart.
    if (error) *error = platform::LoadString(platform::kStrRasterTooBig);
    return false;
  }
  const platform::WriteResult written = platform::SaveImage(*image, fileName);
  if (!written && error) *error = platform::LoadString(platform::kStrCannotWriteFile) + "\n" + fileName;
  return written.ok;
}

bool PrintToRasterFile(QWidget* parent, CCadDC& dc, const PrintSource& s) {
  const CPrintAreaData* area = s.area ? s.area->GetPrintAreaData() : nullptr;
  if (area == nullptr) return false;
  std::string file = area->rasterFileName;  // the area keeps its stored name
  // Asked before rendering, so a cancelled dialog costs no drawing; it returns false without a
  // message.
  if (!CRasterFileTypes::ChooseFile(parent, false, file, area->rasterFileType)) return false;
  const std::optional<platform::Image> image = RenderRasterImage(dc, s);
  if (!image) {
    ShowRasterTooBig(area->rasterColours);
    return false;
  }
  if (!platform::SaveImage(*image, file)) {
    platform::ShowMessage(platform::LoadString(platform::kStrCannotWriteFile) + "\n" + file,
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
    return false;
  }
  return true;
}

}  // namespace print
