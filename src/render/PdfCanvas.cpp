// One-page PDF output through the QPainter canvas. The document is made in memory and then
// written with the safe writer, so a failed export never leaves half a file over a good one.
#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "render/QtCanvas.h"

namespace render {

platform::WriteResult DrawToPdf(const std::filesystem::path& path, double width_mm, double height_mm, int dpi,
                                const std::function<void(platform::Canvas&)>& draw) {
  if (!(width_mm > 0) || !(height_mm > 0) || dpi <= 0) return {false, "The page size and resolution must be positive."};

  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Halvane Mold"));
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QSizeF(width_mm, height_mm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer)) return {false, "The PDF document could not be started."};
    {
      QtCanvas canvas(painter);
      if (draw) draw(canvas);
    }
    painter.end();  // the PDF trailer is written here, into the buffer
  }
  if (bytes.isEmpty()) return {false, "The PDF document came out empty."};
  return platform::SafeWriteFile(path, std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace render
