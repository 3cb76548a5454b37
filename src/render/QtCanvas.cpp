// QPainter back end of the platform canvas. The canvas keeps its own pen, brush and font and
// hands them to the painter before each shape, so a borrowed painter's settings never leak in.
#include "render/QtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygonF>

namespace render {
namespace {

using platform::CanvasPoint;
using platform::CanvasRect;

QPointF ToQ(CanvasPoint p) { return {p.x, p.y}; }

QRectF ToQ(const CanvasRect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

QPolygonF ToQ(const std::vector<CanvasPoint>& points) {
  QPolygonF poly;
  poly.reserve(qsizetype(points.size()));
  for (const CanvasPoint& p : points) poly << ToQ(p);
  return poly;
}

Qt::FillRule ToQ(platform::FillRule rule) {
  return rule == platform::FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill;
}

QPen ToQPen(const platform::Pen& pen) {
  if (!pen.visible) return QPen(Qt::NoPen);
  if (pen.dotted) {
    // A cosmetic hairline measures its dashes in device pixels, so the dots stay one pixel
    // apart under any world transform and on any resolution.
    QPen q(ToQColor(pen.color));
    q.setWidthF(0);
    q.setCosmetic(true);
    q.setCapStyle(Qt::FlatCap);
    q.setDashPattern(QList<qreal>{1, 1});
    return q;
  }
  QPen q(ToQColor(pen.color));
  q.setWidthF(std::max(pen.width, 0.0));  // Qt also reads width 0 as the one-pixel hairline
  switch (pen.cap) {
    case platform::LineCap::Flat:
      q.setCapStyle(Qt::FlatCap);
      break;
    case platform::LineCap::Square:
      q.setCapStyle(Qt::SquareCap);
      break;
    case platform::LineCap::Round:
      q.setCapStyle(Qt::RoundCap);
      break;
  }
  switch (pen.join) {
    case platform::LineJoin::Miter:
      q.setJoinStyle(Qt::MiterJoin);
      break;
    case platform::LineJoin::Bevel:
      q.setJoinStyle(Qt::BevelJoin);
      break;
    case platform::LineJoin::Round:
      q.setJoinStyle(Qt::RoundJoin);
      break;
  }
  const std::vector<double> dashes = platform::NormalisedDashes(pen.dashes);
  if (!dashes.empty()) {
    // Qt measures dashes in pen widths (a hairline counts as 1); ours are device units.
    const double unit = pen.width > 0 ? pen.width : 1.0;
    QList<qreal> pattern;
    for (double d : dashes) pattern << d / unit;
    q.setDashPattern(pattern);
  }
  return q;
}

// Qt fonts take whole pixel sizes; the fraction left over becomes a painter scale so text
// grows smoothly with the zoom instead of in one-pixel steps.
struct ScaledFont {
  QFont font;
  double scale = 1;
};

ScaledFont MakeFont(const platform::Font& f) {
  ScaledFont out;
  const double h = std::max(f.height, 1e-3);
  const int px = std::max(1, int(std::lround(h)));
  out.scale = h / px;
  out.font.setFamily(QString::fromStdString(f.family));
  out.font.setPixelSize(px);
  out.font.setWeight(QFont::Weight(std::clamp(f.weight, 1, 1000)));
  out.font.setItalic(f.italic);
  out.font.setUnderline(f.underline);
  return out;
}

}  // namespace

QColor ToQColor(platform::Rgba c) { return QColor(c.r, c.g, c.b, c.a); }

QImage ToQImage(const platform::Image& image) {
  if (image.empty()) return {};
  QImage out(image.width(), image.height(), QImage::Format_RGBA8888);
  if (out.isNull()) return {};
  for (int y = 0; y < image.height(); ++y) std::memcpy(out.scanLine(y), image.row(y), image.stride());
  return out;
}

QtCanvas::QtCanvas(QPaintDevice* device) : owned_(std::make_unique<QPainter>()) {
  painter_ = owned_.get();
  if (device) painter_->begin(device);
}

QtCanvas::QtCanvas(QPainter& painter) : painter_(&painter), borrowed_(true) {
  if (painter_->isActive()) {
    painter_->save();
    base_ = painter_->worldTransform();
  }
}

void QtCanvas::SetPen(const platform::Pen& pen) {
  if (pen == pen_) return;
  Flush();
  pen_ = pen;
  qPenMade_ = false;
}

void QtCanvas::SetBrush(const platform::Brush& brush) {
  // Lines are stroked without a brush: a batch waiting is unaffected.
  if (brush == brush_) return;
  brush_ = brush;
  qBrushMade_ = false;
}

void QtCanvas::SetRasterOp(platform::RasterOp op) {
  if (op == rop_) return;
  Flush();
  rop_ = op;
}

void QtCanvas::SetAntialiasing(bool on) {
  if (on == antialias_) return;
  Flush();
  antialias_ = on;
}

void QtCanvas::EndLineBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) Flush();
}

void QtCanvas::Flush() {
  if (batch_.empty()) return;
  if (IsActive()) {
    Prepare(Paint::Stroke);
    painter_->drawLines(batch_.data(), static_cast<int>(batch_.size()));
  }
  batch_.clear();
}

void QtCanvas::SetWorldTransform(const platform::CanvasTransform& t) {
  Flush();
  // Ours maps device units first; a borrowed painter's own transform then applies on top.
  if (IsActive()) painter_->setWorldTransform(QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy) * base_);
}

QtCanvas::~QtCanvas() {
  Flush();
  if (!painter_->isActive()) return;
  if (borrowed_)
    painter_->restore();
  else
    painter_->end();
}

bool QtCanvas::IsActive() const { return painter_ && painter_->isActive(); }

void QtCanvas::Prepare(Paint what) {
  const bool xor_mode = rop_ == platform::RasterOp::Xor;
  const QPaintEngine* engine = painter_->paintEngine();
  const bool can_xor = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
  const QPainter::CompositionMode mode =
      xor_mode && can_xor ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver;
  if (painter_->compositionMode() != mode) painter_->setCompositionMode(mode);
  // Qt applies raster ops at full strength to partly covered edge pixels, so antialiasing
  // under Xor only fattens the band; off gives the crisp one-pixel rubber band users expect.
  const bool smooth = antialias_ && !xor_mode;
  if (painter_->testRenderHint(QPainter::Antialiasing) != smooth)
    painter_->setRenderHint(QPainter::Antialiasing, smooth);
  // The Qt pen and brush are made once per change of ours; setting an equal one again is cheap.
  if (what == Paint::Fill) {
    painter_->setPen(Qt::NoPen);
  } else {
    if (!qPenMade_) qPen_ = ToQPen(pen_), qPenMade_ = true;
    painter_->setPen(qPen_);
  }
  if (what != Paint::Stroke && brush_.visible) {
    if (!qBrushMade_) qBrush_ = QBrush(ToQColor(brush_.color)), qBrushMade_ = true;
    painter_->setBrush(qBrush_);
  } else {
    painter_->setBrush(Qt::NoBrush);
  }
}

void QtCanvas::DrawShape(const QPainterPath& path, Paint what) {
  Flush();
  if (!IsActive()) return;
  Prepare(what);
  painter_->drawPath(path);
}

// Qt draws a batch of hairlines line by line, as single calls would; wider lines it strokes as
// one outline, which blends smooth or see-through joints once where single lines blend twice.
bool QtCanvas::LinesBatch() const {
  if (batchDepth_ == 0) return false;
  if (pen_.dotted || pen_.width <= 0) return true;
  const bool smooth = antialias_ && rop_ != platform::RasterOp::Xor;
  return !smooth && pen_.color.a == 255;
}

void QtCanvas::LineTo(CanvasPoint p) {
  if (LinesBatch()) {
    batch_.emplace_back(ToQ(current_), ToQ(p));
  } else if (IsActive()) {
    Prepare(Paint::Stroke);
    painter_->drawLine(ToQ(current_), ToQ(p));
  }
  current_ = p;
}

void QtCanvas::Polyline(const std::vector<CanvasPoint>& points) {
  Flush();
  if (!IsActive() || points.size() < 2) return;
  Prepare(Paint::Stroke);
  painter_->drawPolyline(ToQ(points));
}

void QtCanvas::Arc(const CanvasRect& rect, double start_deg, double sweep_deg) {
  QPainterPath path;
  path.arcMoveTo(ToQ(rect), start_deg);
  path.arcTo(ToQ(rect), start_deg, sweep_deg);
  DrawShape(path, Paint::Stroke);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points, platform::FillRule rule) {
  Flush();
  if (!IsActive() || points.size() < 3) return;
  Prepare(Paint::Both);
  painter_->drawPolygon(ToQ(points), ToQ(rule));
}

void QtCanvas::PolyPolygon(const std::vector<std::vector<CanvasPoint>>& rings, platform::FillRule rule) {
  QPainterPath path;
  path.setFillRule(ToQ(rule));
  for (const auto& ring : rings) {
    if (ring.size() < 3) continue;
    path.addPolygon(ToQ(ring));
    path.closeSubpath();
  }
  if (!path.isEmpty()) DrawShape(path, Paint::Both);
}

void QtCanvas::Rectangle(const CanvasRect& rect) {
  Flush();
  if (!IsActive()) return;
  Prepare(Paint::Both);
  painter_->drawRect(ToQ(rect));
}

void QtCanvas::Ellipse(const CanvasRect& rect) {
  Flush();
  if (!IsActive()) return;
  Prepare(Paint::Both);
  painter_->drawEllipse(ToQ(rect));
}

void QtCanvas::PathMoveTo(CanvasPoint p) { path_.moveTo(ToQ(p)); }
void QtCanvas::PathLineTo(CanvasPoint p) { path_.lineTo(ToQ(p)); }
void QtCanvas::PathCubicTo(CanvasPoint c1, CanvasPoint c2, CanvasPoint end) {
  path_.cubicTo(ToQ(c1), ToQ(c2), ToQ(end));
}

void QtCanvas::EndPath(Paint what, platform::FillRule rule) {
  path_.setFillRule(ToQ(rule));
  if (!path_.isEmpty()) DrawShape(path_, what);
  path_ = QPainterPath();
}

void QtCanvas::FillPath(platform::FillRule rule) { EndPath(Paint::Fill, rule); }
void QtCanvas::StrokePath() { EndPath(Paint::Stroke, platform::FillRule::Winding); }
void QtCanvas::StrokeAndFillPath(platform::FillRule rule) { EndPath(Paint::Both, rule); }

void QtCanvas::DrawText(CanvasPoint at, const std::string& text, platform::TextAlign align) {
  Flush();
  if (!IsActive() || text.empty() || font_.height <= 0) return;
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const ScaledFont sf = MakeFont(font_);
  const QFontMetricsF fm(sf.font, painter_->device());

  double dx = 0, dy = 0;
  const double w = fm.horizontalAdvance(s);
  if (align.h == platform::HAlign::Center) dx = -w / 2;
  if (align.h == platform::HAlign::Right) dx = -w;
  switch (align.v) {
    case platform::VAlign::Top:
      dy = fm.ascent();
      break;
    case platform::VAlign::Middle:
      dy = (fm.ascent() - fm.descent()) / 2;
      break;
    case platform::VAlign::Baseline:
      dy = 0;
      break;
    case platform::VAlign::Bottom:
      dy = -fm.descent();
      break;
  }

  painter_->save();
  Prepare(Paint::Stroke);
  painter_->setPen(ToQColor(text_color_));
  painter_->setFont(sf.font);
  painter_->translate(at.x, at.y);
  painter_->rotate(-font_.angle);  // Qt turns clockwise on screen; our angles go the other way
  painter_->scale(sf.scale, sf.scale);
  painter_->drawText(QPointF(dx, dy), s);
  painter_->restore();
}

platform::CanvasSize MeasureText(const platform::Font& font, const std::string& text, const QPaintDevice* device) {
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  const ScaledFont sf = MakeFont(font);
  const QFontMetricsF fm = device != nullptr ? QFontMetricsF(sf.font, device) : QFontMetricsF(sf.font);
  return {fm.horizontalAdvance(s) * sf.scale, (fm.ascent() + fm.descent()) * sf.scale};
}

platform::CanvasSize QtCanvas::TextExtent(const std::string& text) {
  return MeasureText(font_, text, IsActive() ? painter_->device() : nullptr);
}

void QtCanvas::SetClipRect(const CanvasRect& rect) {
  Flush();
  if (IsActive()) painter_->setClipRect(ToQ(rect), Qt::ReplaceClip);
}

void QtCanvas::SetClipPolygon(const std::vector<CanvasPoint>& points) {
  Flush();
  if (!IsActive()) return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(ToQ(points));
  path.closeSubpath();
  painter_->setClipPath(path, Qt::ReplaceClip);
}

void QtCanvas::ResetClip() {
  Flush();
  if (IsActive()) painter_->setClipping(false);
}

void QtCanvas::DrawImage(const platform::Image& image, const CanvasRect& dest, double opacity) {
  Flush();
  if (!IsActive() || image.empty()) return;
  DrawQImage(ToQImage(image), dest, opacity);
}

void QtCanvas::DrawQImage(const QImage& q, const CanvasRect& dest, double opacity) {
  Flush();
  if (!IsActive() || q.isNull()) return;
  painter_->save();
  Prepare(Paint::Fill);
  painter_->setOpacity(std::clamp(opacity, 0.0, 1.0));
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_->drawImage(ToQ(dest), q);
  painter_->restore();
}

}  // namespace render
