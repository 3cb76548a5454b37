// The paint list (see PaintList.h): calls kept with the rows they may reach, played back whole or
// band by band onto a QtCanvas. A band skips a drawing call that cannot reach it; the lines it skips
// still move the current position, a path it skips is still ended, so what follows is unchanged.
#include "render/PaintList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/QtCanvas.h"

namespace render {

using platform::CanvasPoint;
using platform::CanvasRect;

enum class PaintList::Kind : std::uint8_t {
  kPen,
  kBrush,
  kFont,
  kTextColour,
  kRasterOp,
  kMoveTo,
  kLineRun,
  kPolyline,
  kArc,
  kPolygon,
  kPolyPolygon,
  kRectangle,
  kEllipse,
  kBeginPath,
  kPathMoveTo,
  kPathLineTo,
  kPathCubicTo,
  kPathClose,
  kFillPath,
  kStrokePath,
  kStrokeAndFillPath,
  kText,
  kClipRect,
  kClipPolygon,
  kResetClip,
  kTransform,
  kImage,
  kBeginBatch,
  kEndBatch,
  kPainting,
};

namespace {

// Device units any drawing may spread past its geometry besides the pen: antialiased edges and
// the rounding of coordinates to pixels.
constexpr double kEdgeReach = 2.0;
constexpr float kAbove = -std::numeric_limits<float>::infinity();
constexpr float kBelow = std::numeric_limits<float>::infinity();
// Calls are made visible to players, and players waiting for more woken, this many at a time, and
// all when the list is finished.
constexpr std::size_t kCallsPerStep = 4096;

// The float at or above (below) a double, so a kept range never shrinks.
float FloatDown(double v) {
  if (!std::isfinite(v)) return kAbove;
  float f = static_cast<float>(v);
  if (double(f) > v) f = std::nextafter(f, kAbove);
  return f;
}
float FloatUp(double v) {
  if (!std::isfinite(v)) return kBelow;
  float f = static_cast<float>(v);
  if (double(f) < v) f = std::nextafter(f, kBelow);
  return f;
}

CanvasRect BoxOf(const std::vector<CanvasPoint>& points) {
  CanvasRect box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const CanvasPoint& p : points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

void Grow(CanvasRect& box, CanvasPoint p) {
  box.left = std::min(box.left, p.x);
  box.right = std::max(box.right, p.x);
  box.top = std::min(box.top, p.y);
  box.bottom = std::max(box.bottom, p.y);
}

// How far a stroke of pen may reach past its geometry under transform (device units): a pen's
// width scales with the transform, and miter joins and square caps reach out to about one width.
double PenReach(const platform::Pen& pen, const platform::CanvasTransform& t) {
  if (!pen.visible) return 0;
  if (pen.dotted || pen.width <= 0) return 1;
  const double scale = std::fabs(t.m11) + std::fabs(t.m12) + std::fabs(t.m21) + std::fabs(t.m22);
  return pen.width * scale;
}

}  // namespace

void PaintList::Clear(const QPaintDevice* device) {
  device_ = device;
  ops_.clear();
  drawCount_ = 0;
  pens_.clear();
  brushes_.clear();
  fonts_.clear();
  texts_.clear();
  rects_.clear();
  runPoints_.clear();
  runOpen_ = false;
  polylines_.clear();
  ringSets_.clear();
  cubics_.clear();
  transforms_.clear();
  pictures_.clear();
  paintings_.clear();
  published_.store(0);
  transform_ = {};
  penReach_ = 1;
  current_ = {};
  pathStarted_ = false;
}

void PaintList::Publish() {
  // In steps: players read the count while this thread writes it, and a write at every call
  // would take the count's cache line from them each time.
  if (ops_.size() % kCallsPerStep != 0) return;
  published_.store(ops_.size() << 1, std::memory_order_release);
  published_.notify_all();
}

void PaintList::Finish() {
  EndRun();
  published_.store(ops_.size() << 1 | 1, std::memory_order_release);
  published_.notify_all();
}

void PaintList::Keep(Kind kind, std::uint32_t index, CanvasPoint p, std::uint8_t mode) {
  EndRun();
  ops_.push_back(Op{kind, mode, 0, index, p, kAbove, kBelow});
  Publish();
}

void PaintList::KeepDrawing(Kind kind, const CanvasRect& box, bool stroked, std::uint32_t index, CanvasPoint p,
                            std::uint8_t mode, std::uint16_t lines) {
  if (kind != Kind::kLineRun) EndRun();
  const platform::CanvasTransform& t = transform_;
  // The rows of the box's four corners after the world transform.
  const double y1 = t.m12 * box.left + t.m22 * box.top, y2 = t.m12 * box.right + t.m22 * box.top;
  const double y3 = t.m12 * box.left + t.m22 * box.bottom, y4 = t.m12 * box.right + t.m22 * box.bottom;
  const double reach = kEdgeReach + (stroked ? penReach_ : 0);
  const double top = std::min({y1, y2, y3, y4}) + t.dy - reach, bottom = std::max({y1, y2, y3, y4}) + t.dy + reach;
  // A box with a NaN reaches every band (min and max let NaN through one way or the other).
  const bool known = !std::isnan(top) && !std::isnan(bottom);
  ops_.push_back(Op{kind, mode, lines, index, p, known ? FloatDown(top) : kAbove, known ? FloatUp(bottom) : kBelow});
  ++drawCount_;
  Publish();
}

void PaintList::SetPen(const platform::Pen& pen) {
  EndRun();  // a run reaches as far as its own pen
  penReach_ = PenReach(pen, transform_);
  const std::uint32_t index = pens_.push_back(pen);
  Keep(Kind::kPen, index);
}

void PaintList::SetBrush(const platform::Brush& brush) {
  const std::uint32_t index = brushes_.push_back(brush);
  Keep(Kind::kBrush, index);
}

void PaintList::SetFont(const platform::Font& font) {
  const std::uint32_t index = fonts_.push_back(font);
  Keep(Kind::kFont, index);
}

void PaintList::SetTextColor(platform::Rgba color) {
  // The four components ride in the index.
  Keep(Kind::kTextColour,
       std::uint32_t{color.r} << 24 | std::uint32_t{color.g} << 16 | std::uint32_t{color.b} << 8 | color.a);
}

void PaintList::SetRasterOp(platform::RasterOp op) { Keep(Kind::kRasterOp, 0, {}, static_cast<std::uint8_t>(op)); }

void PaintList::MoveTo(CanvasPoint p) {
  EndRun();
  current_ = p;
  runOpen_ = true;
  runMoves_ = true;
  runFirst_ = runPoints_.push_back(p);
  runLines_ = 0;
  runBox_ = {p.x, p.y, p.x, p.y};
}

void PaintList::LineTo(CanvasPoint p) {
  if (runOpen_ && runLines_ == std::numeric_limits<std::uint16_t>::max()) EndRun();
  if (!runOpen_) {
    runOpen_ = true;
    runMoves_ = false;
    runFirst_ = static_cast<std::uint32_t>(runPoints_.size());
    runLines_ = 0;
    runBox_ = {current_.x, current_.y, current_.x, current_.y};
  }
  runPoints_.push_back(p);
  ++runLines_;
  Grow(runBox_, p);
  current_ = p;
}

void PaintList::EndRun() {
  if (!runOpen_) return;
  runOpen_ = false;
  if (runLines_ == 0) {  // a move alone
    Keep(Kind::kMoveTo, 0, runPoints_[runFirst_]);
    return;
  }
  KeepDrawing(Kind::kLineRun, runBox_, true, runFirst_, {}, runMoves_ ? 1 : 0, runLines_);
  drawCount_ += runLines_ - 1u;
}

void PaintList::Polyline(const std::vector<CanvasPoint>& points) {
  const std::uint32_t index = polylines_.push_back(points);
  KeepDrawing(Kind::kPolyline, BoxOf(points), true, index);
}

void PaintList::Arc(const CanvasRect& rect, double start_deg, double sweep_deg) {
  const std::uint32_t index = rects_.push_back(rect);
  const CanvasRect box{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                       std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  KeepDrawing(Kind::kArc, box, true, index, {start_deg, sweep_deg});
}

void PaintList::Polygon(const std::vector<CanvasPoint>& points, platform::FillRule rule) {
  const std::uint32_t index = polylines_.push_back(points);
  KeepDrawing(Kind::kPolygon, BoxOf(points), true, index, {}, static_cast<std::uint8_t>(rule));
}

void PaintList::PolyPolygon(const std::vector<std::vector<CanvasPoint>>& rings, platform::FillRule rule) {
  CanvasRect box = BoxOf({});
  for (const auto& ring : rings)
    for (const CanvasPoint& p : ring) Grow(box, p);
  const std::uint32_t index = ringSets_.push_back(rings);
  KeepDrawing(Kind::kPolyPolygon, box, true, index, {}, static_cast<std::uint8_t>(rule));
}

void PaintList::Rectangle(const CanvasRect& rect) {
  const std::uint32_t index = rects_.push_back(rect);
  const CanvasRect box{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                       std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  KeepDrawing(Kind::kRectangle, box, true, index);
}

void PaintList::Ellipse(const CanvasRect& rect) {
  const std::uint32_t index = rects_.push_back(rect);
  const CanvasRect box{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                       std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  KeepDrawing(Kind::kEllipse, box, true, index);
}

void PaintList::BeginPath() {
  pathStarted_ = false;
  Keep(Kind::kBeginPath);
}

void PaintList::PathMoveTo(CanvasPoint p) {
  if (!pathStarted_) pathBox_ = BoxOf({});
  pathStarted_ = true;
  Grow(pathBox_, p);
  Keep(Kind::kPathMoveTo, 0, p);
}

void PaintList::PathLineTo(CanvasPoint p) {
  if (!pathStarted_) pathBox_ = BoxOf({});
  pathStarted_ = true;
  Grow(pathBox_, p);
  Keep(Kind::kPathLineTo, 0, p);
}

void PaintList::PathCubicTo(CanvasPoint c1, CanvasPoint c2, CanvasPoint end) {
  if (!pathStarted_) pathBox_ = BoxOf({});
  pathStarted_ = true;
  // A Bezier curve stays inside the hull of its control points.
  Grow(pathBox_, c1);
  Grow(pathBox_, c2);
  Grow(pathBox_, end);
  const std::uint32_t index = cubics_.push_back({c1, c2});
  Keep(Kind::kPathCubicTo, index, end);
}

void PaintList::PathClose() { Keep(Kind::kPathClose); }

void PaintList::EndPath(Kind kind, bool stroked, platform::FillRule rule) {
  // Every end leaves the path empty, so the next point starts a new box with or without BeginPath.
  const CanvasRect box = pathStarted_ ? pathBox_ : CanvasRect{0, 0, 0, 0};
  KeepDrawing(kind, box, stroked, 0, {}, static_cast<std::uint8_t>(rule));
  pathStarted_ = false;
}

void PaintList::FillPath(platform::FillRule rule) { EndPath(Kind::kFillPath, false, rule); }
void PaintList::StrokePath() { EndPath(Kind::kStrokePath, true, platform::FillRule::Winding); }
void PaintList::StrokeAndFillPath(platform::FillRule rule) { EndPath(Kind::kStrokeAndFillPath, true, rule); }

void PaintList::DrawText(CanvasPoint at, const std::string& text, platform::TextAlign align) {
  const std::uint32_t index = texts_.push_back(text);
  // Texts reach every band: glyphs, slant and rotation make their box costly to know here.
  Keep(Kind::kText, index, at, static_cast<std::uint8_t>(static_cast<int>(align.h) * 4 + static_cast<int>(align.v)));
  ++drawCount_;
}

platform::CanvasSize PaintList::TextExtent(const std::string& text) {
  return MeasureText(fonts_.empty() ? platform::Font{} : fonts_.back(), text, device_);
}

void PaintList::SetClipRect(const CanvasRect& rect) {
  const std::uint32_t index = rects_.push_back(rect);
  Keep(Kind::kClipRect, index);
}

void PaintList::SetClipPolygon(const std::vector<CanvasPoint>& points) {
  const std::uint32_t index = polylines_.push_back(points);
  Keep(Kind::kClipPolygon, index);
}

void PaintList::ResetClip() { Keep(Kind::kResetClip); }

void PaintList::SetWorldTransform(const platform::CanvasTransform& transform) {
  EndRun();  // a run's rows are those of its own transform
  transform_ = transform;
  const std::uint32_t index = transforms_.push_back(transform);
  Keep(Kind::kTransform, index);
  penReach_ = pens_.empty() ? 1 : PenReach(pens_.back(), transform_);
}

void PaintList::DrawImage(const platform::Image& image, const CanvasRect& dest, double opacity) {
  // Converted once here rather than once per band; an empty picture draws nothing anyway.
  const std::uint32_t index = pictures_.push_back({image.empty() ? QImage() : ToQImage(image), dest, opacity});
  const CanvasRect box{std::min(dest.left, dest.right), std::min(dest.top, dest.bottom),
                       std::max(dest.left, dest.right), std::max(dest.top, dest.bottom)};
  KeepDrawing(Kind::kImage, box, false, index);
}

void PaintList::BeginLineBatch() { Keep(Kind::kBeginBatch); }
void PaintList::EndLineBatch() { Keep(Kind::kEndBatch); }

void PaintList::PaintWith(const CanvasRect& box, std::function<void(QtCanvas&)> draw) {
  const std::uint32_t index = paintings_.push_back({box, std::move(draw)});
  const CanvasRect normal{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                          std::max(box.top, box.bottom)};
  KeepDrawing(Kind::kPainting, normal, false, index);
}

// long function: one case per kind of recorded call; without a default a new kind fails to build.
void PaintList::PlayOp(QtCanvas& canvas, const Op& op) const {
  switch (op.kind) {
    case Kind::kPen:
      canvas.SetPen(pens_[op.index]);
      break;
    case Kind::kBrush:
      canvas.SetBrush(brushes_[op.index]);
      break;
    case Kind::kFont:
      canvas.SetFont(fonts_[op.index]);
      break;
    case Kind::kTextColour:
      canvas.SetTextColor({std::uint8_t(op.index >> 24), std::uint8_t(op.index >> 16), std::uint8_t(op.index >> 8),
                           std::uint8_t(op.index)});
      break;
    case Kind::kRasterOp:
      canvas.SetRasterOp(static_cast<platform::RasterOp>(op.mode));
      break;
    case Kind::kMoveTo:
      canvas.MoveTo(op.p);
      break;
    case Kind::kLineRun: {
      std::uint32_t i = op.index;
      if (op.mode != 0) canvas.MoveTo(runPoints_[i++]);
      for (const std::uint32_t end = i + op.lines; i < end; ++i) canvas.LineTo(runPoints_[i]);
      break;
    }
    case Kind::kPolyline:
      canvas.Polyline(polylines_[op.index]);
      break;
    case Kind::kArc:
      canvas.Arc(rects_[op.index], op.p.x, op.p.y);
      break;
    case Kind::kPolygon:
      canvas.Polygon(polylines_[op.index], static_cast<platform::FillRule>(op.mode));
      break;
    case Kind::kPolyPolygon:
      canvas.PolyPolygon(ringSets_[op.index], static_cast<platform::FillRule>(op.mode));
      break;
    case Kind::kRectangle:
      canvas.Rectangle(rects_[op.index]);
      break;
    case Kind::kEllipse:
      canvas.Ellipse(rects_[op.index]);
      break;
    case Kind::kBeginPath:
      canvas.BeginPath();
      break;
    case Kind::kPathMoveTo:
      canvas.PathMoveTo(op.p);
      break;
    case Kind::kPathLineTo:
      canvas.PathLineTo(op.p);
      break;
    case Kind::kPathCubicTo:
      canvas.PathCubicTo(cubics_[op.index].c1, cubics_[op.index].c2, op.p);
      break;
    case Kind::kPathClose:
      canvas.PathClose();
      break;
    case Kind::kFillPath:
      canvas.FillPath(static_cast<platform::FillRule>(op.mode));
      break;
    case Kind::kStrokePath:
      canvas.StrokePath();
      break;
    case Kind::kStrokeAndFillPath:
      canvas.StrokeAndFillPath(static_cast<platform::FillRule>(op.mode));
      break;
    case Kind::kText:
      canvas.DrawText(op.p, texts_[op.index],
                      {static_cast<platform::HAlign>(op.mode / 4), static_cast<platform::VAlign>(op.mode % 4)});
      break;
    case Kind::kClipRect:
      canvas.SetClipRect(rects_[op.index]);
      break;
    case Kind::kClipPolygon:
      canvas.SetClipPolygon(polylines_[op.index]);
      break;
    case Kind::kResetClip:
      canvas.ResetClip();
      break;
    case Kind::kTransform:
      canvas.SetWorldTransform(transforms_[op.index]);
      break;
    case Kind::kImage: {
      const Picture& picture = pictures_[op.index];
      canvas.DrawQImage(picture.image, picture.dest, picture.opacity);
      break;
    }
    case Kind::kBeginBatch:
      canvas.BeginLineBatch();
      break;
    case Kind::kEndBatch:
      canvas.EndLineBatch();
      break;
    case Kind::kPainting:
      paintings_[op.index].draw(canvas);
      break;
  }
}

// Hands each published call to each in order, waiting for more until the list is finished.
template <class Each>
void PaintList::PlayKept(Each&& each) const {
  std::size_t done = 0;
  for (;;) {
    const std::size_t state = published_.load(std::memory_order_acquire);
    for (const std::size_t kept = state >> 1; done < kept; ++done) each(ops_[done]);
    if ((state & 1) != 0) return;
    published_.wait(state, std::memory_order_acquire);
  }
}

void PaintList::Play(QtCanvas& canvas) const {
  PlayKept([&](const Op& op) { PlayOp(canvas, op); });
}

void PaintList::Play(QtCanvas& canvas, double top, double bottom) const {
  PlayKept([&](const Op& op) {
    if (op.bottom >= top && op.top < bottom) {
      PlayOp(canvas, op);
      return;
    }
    // Out of the band: what the call would have left behind, without drawing.
    switch (op.kind) {
      case Kind::kLineRun:
        canvas.MoveTo(runPoints_[op.index + op.mode + op.lines - 1u]);
        break;
      case Kind::kFillPath:
      case Kind::kStrokePath:
      case Kind::kStrokeAndFillPath:
        canvas.BeginPath();
        break;
      default:
        break;
    }
  });
}

std::vector<std::size_t> PaintList::StartsPerSlice(double top, double bottom, int count) const {
  std::vector<std::size_t> starts(static_cast<std::size_t>(std::max(count, 1)), 0);
  const double height = bottom - top;
  if (!(height > 0)) return starts;
  const double last = static_cast<double>(starts.size() - 1);
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    const Op& op = ops_[i];
    if (op.top == kAbove && op.bottom == kBelow) continue;  // changes of state and texts
    const double slice = std::floor((double(op.top) - top) / height * double(starts.size()));
    // A run counts as the lines it draws.
    starts[static_cast<std::size_t>(std::clamp(std::isnan(slice) ? 0.0 : slice, 0.0, last))] +=
        op.kind == Kind::kLineRun ? op.lines : 1u;
  }
  return starts;
}

}  // namespace render
