// Reading a raster plane's picture: the file read by the decoder its extension names, pictures
// without a palette of at most 256 colours turned to grey, then cut into tiles in memory.
#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "preview3d/scene/PianoRaster.h"

namespace {

constexpr int kMaxPaletteColours = 256;
constexpr const char* kInvalidFileSuffix = " - Invalid file";

QString QtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void ShowImageError(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

// The picture as 0xAARRGGBB pixels, top row first.
preview3d::RasterImage FromQImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  preview3d::RasterImage picture;
  picture.width = argb.width();
  picture.height = argb.height();
  picture.pixel.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    std::copy(row, row + picture.width, picture.pixel.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
  }
  return picture;
}

}  // namespace

bool CPianoRaster::CaricaImmagine(const std::filesystem::path& picture, const CPunto3D& p1, const CPunto3D& p2,
                                  int orientation) {
  RemoveAll();
  std::error_code error;
  if (!std::filesystem::is_regular_file(picture, error)) {
    ShowImageError(picture.string() + " - " + platform::LoadString(platform::kStrFileNotFound));
    return false;
  }
  // The decoder is the one the extension names, whatever the bytes claim.
  const std::string extension = picture.extension().string();
  QImageReader reader(QtPath(picture),
                      extension.size() > 1 ? QByteArray(extension.c_str() + 1).toLower() : QByteArray());
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    ShowImageError(picture.string() + kInvalidFileSuffix);
    return false;
  }
  // A small palette keeps its colours; everything else is shown in grey.
  if (image.colorCount() == 0 || image.colorCount() > kMaxPaletteColours)
    image = image.convertToFormat(QImage::Format_Grayscale8);
  Tile(FromQImage(image), p1, p2, orientation);
  return true;
}
