// The platform canvas over a QPainter: draws on widgets, QImages, printers and PDF files.
// Device units are the painter's own units at construction; only SetWorldTransform moves them.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "platform/canvas/Canvas.h"
#include "platform/files/SafeFile.h"

class QPaintDevice;

namespace render {

class QtCanvas : public platform::Canvas {
 public:
  // Opens its own painter on device (a widget in paintEvent, a QImage, a printer) and ends it
  // when destroyed. Check IsActive(): a device can refuse a painter (a null QImage).
  explicit QtCanvas(QPaintDevice* device);
  // Draws through a painter the caller has begun and keeps owning. The painter's state is
  // saved here and restored when the canvas is destroyed.
  explicit QtCanvas(QPainter& painter);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  bool IsActive() const;
  // Smooth edges for Copy drawing; on by default. Xor drawing is never antialiased.
  void SetAntialiasing(bool on);
  // The painter, with any waiting lines drawn first.
  QPainter& painter() {
    Flush();
    return *painter_;
  }

  // Default arguments repeat the interface's: they bind to the static type of the call.
  void SetPen(const platform::Pen& pen) override;
  void SetBrush(const platform::Brush& brush) override;
  void SetFont(const platform::Font& font) override { font_ = font; }
  void SetTextColor(platform::Rgba color) override { text_color_ = color; }
  void SetRasterOp(platform::RasterOp op) override;

  void MoveTo(platform::CanvasPoint p) override { current_ = p; }
  void LineTo(platform::CanvasPoint p) override;
  void Polyline(const std::vector<platform::CanvasPoint>& points) override;
  void Arc(const platform::CanvasRect& rect, double start_deg, double sweep_deg) override;
  void Polygon(const std::vector<platform::CanvasPoint>& points,
               platform::FillRule rule = platform::FillRule::OddEven) override;
  void PolyPolygon(const std::vector<std::vector<platform::CanvasPoint>>& rings,
                   platform::FillRule rule = platform::FillRule::OddEven) override;
  void Rectangle(const platform::CanvasRect& rect) override;
  void Ellipse(const platform::CanvasRect& rect) override;

  void BeginPath() override { path_ = QPainterPath(); }
  void PathMoveTo(platform::CanvasPoint p) override;
  void PathLineTo(platform::CanvasPoint p) override;
  void PathCubicTo(platform::CanvasPoint c1, platform::CanvasPoint c2, platform::CanvasPoint end) override;
  void PathClose() override { path_.closeSubpath(); }
  void FillPath(platform::FillRule rule = platform::FillRule::Winding) override;
  void StrokePath() override;
  void StrokeAndFillPath(platform::FillRule rule = platform::FillRule::Winding) override;

  void DrawText(platform::CanvasPoint at, const std::string& text, platform::TextAlign align = {}) override;
  platform::CanvasSize TextExtent(const std::string& text) override;

  void SetClipRect(const platform::CanvasRect& rect) override;
  void SetClipPolygon(const std::vector<platform::CanvasPoint>& points) override;
  void ResetClip() override;

  void SetWorldTransform(const platform::CanvasTransform& transform) override;

  void DrawImage(const platform::Image& image, const platform::CanvasRect& dest, double opacity = 1.0) override;
  // DrawImage of a picture already converted (ToQImage).
  void DrawQImage(const QImage& image, const platform::CanvasRect& dest, double opacity = 1.0);

  // LineTo's lines wait in a batch and go to the painter in one call (QPainter::drawLines draws
  // each line as drawLine would). Flush draws the batch now: a caller that paints on the
  // borrowed painter itself while a batch is open calls it first.
  void BeginLineBatch() override { ++batchDepth_; }
  void EndLineBatch() override;
  void Flush();

 private:
  enum class Paint { Stroke, Fill, Both };
  // Sets composition, antialiasing, QPen and QBrush for one shape; Fill leaves the pen off.
  void Prepare(Paint what);
  void DrawShape(const QPainterPath& path, Paint what);
  void EndPath(Paint what, platform::FillRule rule);
  bool LinesBatch() const;

  std::unique_ptr<QPainter> owned_;
  QPainter* painter_ = nullptr;
  bool borrowed_ = false;
  bool antialias_ = true;
  QTransform base_;  // the borrowed painter's transform when the canvas took it

  platform::Pen pen_;
  platform::Brush brush_;
  platform::Font font_;
  platform::Rgba text_color_ = platform::kOpaqueBlack;
  platform::RasterOp rop_ = platform::RasterOp::Copy;
  platform::CanvasPoint current_;
  QPainterPath path_;
  // The Qt pen and brush of pen_ and brush_, made when first needed after a change.
  QPen qPen_;
  QBrush qBrush_;
  bool qPenMade_ = false;
  bool qBrushMade_ = false;
  int batchDepth_ = 0;
  std::vector<QLineF> batch_;
};

// Conversions the canvas uses; public because widgets and exporters need the same ones.
QColor ToQColor(platform::Rgba c);
// TextExtent of a canvas drawing on device (none: of an inactive canvas).
platform::CanvasSize MeasureText(const platform::Font& font, const std::string& text, const QPaintDevice* device);
// A deep copy in QImage::Format_RGBA8888 (straight alpha, same byte order as platform::Image).
QImage ToQImage(const platform::Image& image);

// Draws one page into a PDF file: page size in millimetres, device units are dots at dpi
// (origin at the top-left corner of the page, no margins). The file is replaced only once the
// whole document is made. Fails without calling draw when the size or dpi is not positive.
// Xor drawing comes out as normal drawing in a PDF.
platform::WriteResult DrawToPdf(const std::filesystem::path& path, double width_mm, double height_mm, int dpi,
                                const std::function<void(platform::Canvas&)>& draw);

}  // namespace render
