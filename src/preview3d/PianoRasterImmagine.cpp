// Reading a raster plane's picture: the file read by the decoder its extension names, pictures
// without a palette of at most 256 colours turned to grey, then cut into tiles in memory.
#include <QImage>
#include <QImageReader>
#include <QString>

#include "platform/Message.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "preview3d/PianoRaster.h"

namespace {

constexpr int kMaxColoriPalette = 256;
constexpr const char* kFileNonValido = " - Invalid file";

QString PercorsoQt(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void Errore(const std::string& text) {
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
}

// The picture as 0xAARRGGBB pixels, top row first.
ImmagineRaster DaQImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  ImmagineRaster picture;
  picture.larghezza = argb.width();
  picture.altezza = argb.height();
  picture.pixel.resize(static_cast<std::size_t>(picture.larghezza) * picture.altezza);
  for (int y = 0; y < picture.altezza; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    std::copy(row, row + picture.larghezza, picture.pixel.begin() + static_cast<std::ptrdiff_t>(y) * picture.larghezza);
  }
  return picture;
}

}  // namespace

bool CPianoRaster::CaricaImmagine(const std::filesystem::path& picture, const CPunto3D& p1, const CPunto3D& p2,
                                  int orientation) {
  RemoveAll();
  std::error_code error;
  if (!std::filesystem::is_regular_file(picture, error)) {
    Errore(picture.string() + " - " + platform::LoadString(platform::kStrFileNotFound));
    return false;
  }
  // The decoder is the one the extension names, whatever the bytes claim.
  const std::string extension = picture.extension().string();
  QImageReader reader(PercorsoQt(picture), extension.size() > 1 ? QByteArray(extension.c_str() + 1).toLower() : QByteArray());
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    Errore(picture.string() + kFileNonValido);
    return false;
  }
  // A small palette keeps its colours; everything else is shown in grey.
  if (image.colorCount() == 0 || image.colorCount() > kMaxColoriPalette)
    image = image.convertToFormat(QImage::Format_Grayscale8);
  Tassella(DaQImage(image), p1, p2, orientation);
  return true;
}
