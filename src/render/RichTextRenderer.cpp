// QTextDocument layout and painting for rich-text boxes. The page is given in millimetres; the
// layout device gets the resolution that makes the page exactly the target size in pixels, so
// point sizes turn into the right pixel heights without scaling the painter.
#include "render/RichTextRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

#include "render/PaintList.h"
#include "render/QtCanvas.h"
#include "render/RtfReader.h"

namespace render {
namespace {

constexpr double kMmPerMetre = 1000.0;
// The largest picture or layout device a box asks for, in pixels.
constexpr double kMaxPixels = double(platform::kMaxImagePixels) / 16;
// Resolution of the measuring layout: 8 pixels to the millimetre keeps rounding far below a line.
constexpr double kMeasurePixelsPerMm = 8.0;

bool CanLayOut() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

bool UsablePage(double widthMm, double heightMm) {
  return std::isfinite(widthMm) && std::isfinite(heightMm) && widthMm > 0 && heightMm > 0;
}

// A transparent device of width x height pixels whose resolution maps the page onto it.
QImage LayoutDevice(double pageWidthMm, double pageHeightMm, int width, int height) {
  QImage device(width, height, QImage::Format_ARGB32_Premultiplied);
  if (device.isNull()) return device;
  device.fill(Qt::transparent);
  device.setDotsPerMeterX(std::max(1, static_cast<int>(std::lround(width / pageWidthMm * kMmPerMetre))));
  device.setDotsPerMeterY(std::max(1, static_cast<int>(std::lround(height / pageHeightMm * kMmPerMetre))));
  return device;
}

// Reads the RTF into doc laid out for device, lines wrapping at its width.
void LayOut(std::string_view rtf, QTextDocument& doc, QPaintDevice& device, double widthPixels) {
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDocumentMargin(0);
  ReadRtf(rtf, doc);
  doc.setTextWidth(widthPixels);
}

platform::Image ToPlatformImage(const QImage& image) {
  const QImage straight = image.convertToFormat(QImage::Format_RGBA8888);
  platform::Image out(straight.width(), straight.height());
  for (int y = 0; y < straight.height(); ++y) std::copy_n(straight.constScanLine(y), out.stride(), out.row(y));
  return out;
}

}  // namespace

double RichTextRenderer::Measure(std::string_view rtf, double pageWidthMm) {
  if (!CanLayOut() || !(std::isfinite(pageWidthMm) && pageWidthMm > 0)) return -1;
  const double widthPixels = pageWidthMm * kMeasurePixelsPerMm;
  if (widthPixels > kMaxPixels) return -1;
  QImage device = LayoutDevice(1.0 / kMeasurePixelsPerMm, 1.0 / kMeasurePixelsPerMm, 1, 1);
  QTextDocument doc;
  LayOut(rtf, doc, device, widthPixels);
  return doc.size().height() / kMeasurePixelsPerMm;
}

platform::Image RichTextRenderer::RenderImage(std::string_view rtf, double pageWidthMm, double pageHeightMm, int width,
                                              int height) {
  if (!CanLayOut() || !UsablePage(pageWidthMm, pageHeightMm) || width <= 0 || height <= 0 ||
      double(width) * height > kMaxPixels)
    return {};
  QImage device = LayoutDevice(pageWidthMm, pageHeightMm, width, height);
  if (device.isNull()) return {};
  {
    QTextDocument doc;
    LayOut(rtf, doc, device, width);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    doc.drawContents(&painter, QRectF(0, 0, width, height));
  }
  return ToPlatformImage(device);
}

bool RichTextRenderer::RenderToCanvas(std::string_view rtf, double pageWidthMm, double pageHeightMm,
                                      platform::Canvas& canvas, const platform::CanvasRect& rect) {
  auto* qtCanvas = dynamic_cast<QtCanvas*>(&canvas);
  auto* list = dynamic_cast<PaintList*>(&canvas);
  if ((!qtCanvas || !qtCanvas->IsActive()) && !list)
    return RichTextEngine::RenderToCanvas(rtf, pageWidthMm, pageHeightMm, canvas, rect);
  const double w = std::fabs(rect.width()), h = std::fabs(rect.height());
  if (!CanLayOut() || !UsablePage(pageWidthMm, pageHeightMm) || !(w >= 1 && h >= 1) || w * h > kMaxPixels) return false;
  if (list) {
    // Painted as the list is played, onto each canvas it is played onto, as text.
    list->PaintWith(rect, [this, text = std::string(rtf), pageWidthMm, pageHeightMm, rect](QtCanvas& target) {
      RenderToCanvas(text, pageWidthMm, pageHeightMm, target, rect);
    });
    return true;
  }
  // The layout device only lends its resolution; the painter draws the text as text (PDF, printers).
  QImage device =
      LayoutDevice(pageWidthMm, pageHeightMm, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  if (device.isNull()) return false;
  QTextDocument doc;
  LayOut(rtf, doc, device, w);
  QPainter& painter = qtCanvas->painter();
  painter.save();
  painter.translate(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
  doc.drawContents(&painter, QRectF(0, 0, w, h));
  painter.restore();
  return true;
}

void InstallRichTextRenderer() {
  static RichTextRenderer renderer;
  SetRichTextEngine(&renderer);
}

}  // namespace render
