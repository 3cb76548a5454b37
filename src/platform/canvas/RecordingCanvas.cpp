// The recording canvas: each call becomes a record stamped with the state in force.
#include "platform/canvas/RecordingCanvas.h"

#include <algorithm>

namespace platform {

// Turns canvas calls into a list of records that can be inspected afterwards. Setters update the
// current state and also leave a record; drawing calls go through Add, which stamps that state on
// a new record, and then fill in their own geometry. Path calls only gather elements until a fill
// or stroke turns them into one record. The ink test here relies on the order of the enumerators,
// so a new state kind must be declared before LineTo and a new drawing kind after it.
bool IsInk(RecordKind kind) { return kind >= RecordKind::LineTo; }

// There is no default case, so compilers that check enum switches can point out a kind added
// without a name. A value outside the enum yields "?".
const char* RecordKindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::SetPen:
      return "SetPen";
    case RecordKind::SetBrush:
      return "SetBrush";
    case RecordKind::SetFont:
      return "SetFont";
    case RecordKind::SetTextColor:
      return "SetTextColor";
    case RecordKind::SetRasterOp:
      return "SetRasterOp";
    case RecordKind::MoveTo:
      return "MoveTo";
    case RecordKind::SetClipRect:
      return "SetClipRect";
    case RecordKind::SetClipPolygon:
      return "SetClipPolygon";
    case RecordKind::ResetClip:
      return "ResetClip";
    case RecordKind::SetWorldTransform:
      return "SetWorldTransform";
    case RecordKind::LineTo:
      return "LineTo";
    case RecordKind::Polyline:
      return "Polyline";
    case RecordKind::Arc:
      return "Arc";
    case RecordKind::Polygon:
      return "Polygon";
    case RecordKind::PolyPolygon:
      return "PolyPolygon";
    case RecordKind::Rectangle:
      return "Rectangle";
    case RecordKind::Ellipse:
      return "Ellipse";
    case RecordKind::FillPath:
      return "FillPath";
    case RecordKind::StrokePath:
      return "StrokePath";
    case RecordKind::StrokeAndFillPath:
      return "StrokeAndFillPath";
    case RecordKind::Text:
      return "Text";
    case RecordKind::Image:
      return "Image";
  }
  return "?";
}

// Returns copies, so the result stays valid after Clear or further drawing, unlike the reference
// Records hands out.
std::vector<CanvasRecord> RecordingCanvas::Drawn() const {
  std::vector<CanvasRecord> out;
  std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
               [](const CanvasRecord& r) { return IsInk(r.kind); });
  return out;
}

std::size_t RecordingCanvas::Count(RecordKind kind) const {
  return std::size_t(
      std::count_if(records_.begin(), records_.end(), [kind](const CanvasRecord& r) { return r.kind == kind; }));
}

// The returned reference points into records_ and holds only until the next record is added, which
// may move the storage. Callers therefore fill in their fields at once and do not keep it.
CanvasRecord& RecordingCanvas::Add(RecordKind kind) {
  CanvasRecord& r = records_.emplace_back();
  r.kind = kind;
  r.pen = pen_;
  r.brush = brush_;
  r.font = font_;
  r.text_color = text_color_;
  r.rop = rop_;
  r.clipped = clipped_;
  r.transform = transform_;
  return r;
}

// State setters record after the change, so the record shows the new value in its state.
void RecordingCanvas::SetPen(const Pen& pen) {
  pen_ = pen;
  Add(RecordKind::SetPen);
}
void RecordingCanvas::SetBrush(const Brush& brush) {
  brush_ = brush;
  Add(RecordKind::SetBrush);
}
void RecordingCanvas::SetFont(const Font& font) {
  font_ = font;
  Add(RecordKind::SetFont);
}
void RecordingCanvas::SetTextColor(Rgba color) {
  text_color_ = color;
  Add(RecordKind::SetTextColor);
}
void RecordingCanvas::SetRasterOp(RasterOp op) {
  rop_ = op;
  Add(RecordKind::SetRasterOp);
}

void RecordingCanvas::MoveTo(CanvasPoint p) {
  current_ = p;
  Add(RecordKind::MoveTo).points = {p};
}

void RecordingCanvas::LineTo(CanvasPoint p) {
  // The segment is recorded before the position moves, since it needs the old one as its start.
  // After MoveTo (1,1), LineTo (5,1) and LineTo (5,4) record (1,1)-(5,1) and (5,1)-(5,4).
  Add(RecordKind::LineTo).points = {current_, p};
  current_ = p;
}

void RecordingCanvas::Polyline(const std::vector<CanvasPoint>& points) { Add(RecordKind::Polyline).points = points; }

void RecordingCanvas::Arc(const CanvasRect& rect, double start_deg, double sweep_deg) {
  CanvasRecord& r = Add(RecordKind::Arc);
  r.rect = rect;
  r.start_deg = start_deg;
  r.sweep_deg = sweep_deg;
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points, FillRule rule) {
  CanvasRecord& r = Add(RecordKind::Polygon);
  r.points = points;
  r.rule = rule;
}

void RecordingCanvas::PolyPolygon(const std::vector<std::vector<CanvasPoint>>& rings, FillRule rule) {
  CanvasRecord& r = Add(RecordKind::PolyPolygon);
  r.rings = rings;
  r.rule = rule;
}

void RecordingCanvas::Rectangle(const CanvasRect& rect) { Add(RecordKind::Rectangle).rect = rect; }
void RecordingCanvas::Ellipse(const CanvasRect& rect) { Add(RecordKind::Ellipse).rect = rect; }

// Drops whatever elements an unfinished path had gathered.
void RecordingCanvas::BeginPath() { path_ = {}; }

void RecordingCanvas::PathMoveTo(CanvasPoint p) { path_.elements.push_back({CanvasPath::Op::Move, {p, {}, {}}}); }

void RecordingCanvas::PathLineTo(CanvasPoint p) { path_.elements.push_back({CanvasPath::Op::Line, {p, {}, {}}}); }

void RecordingCanvas::PathCubicTo(CanvasPoint c1, CanvasPoint c2, CanvasPoint end) {
  path_.elements.push_back({CanvasPath::Op::Cubic, {c1, c2, end}});
}

void RecordingCanvas::PathClose() { path_.elements.push_back({CanvasPath::Op::Close, {}}); }

// Shared end of the three path calls. The state stamped is the one in force now, not at BeginPath,
// so a pen set while the path was being built applies to all of it. A triangle built from one
// move, two lines and a close gives a single record with four elements.
void RecordingCanvas::EndPath(RecordKind kind, FillRule rule) {
  if (!path_.empty()) {
    CanvasRecord& r = Add(kind);
    r.path = std::move(path_);
    r.rule = rule;
  }
  // Needed even after the move above, because a moved-from path has no guaranteed content and the
  // next path must start empty.
  path_ = {};
}

void RecordingCanvas::FillPath(FillRule rule) { EndPath(RecordKind::FillPath, rule); }
// A stroke fills nothing, so the rule here has no bearing on the outline; it is only what the
// record will show.
void RecordingCanvas::StrokePath() { EndPath(RecordKind::StrokePath, FillRule::Winding); }
void RecordingCanvas::StrokeAndFillPath(FillRule rule) { EndPath(RecordKind::StrokeAndFillPath, rule); }

void RecordingCanvas::DrawText(CanvasPoint at, const std::string& text, TextAlign align) {
  CanvasRecord& r = Add(RecordKind::Text);
  r.points = {at};
  r.text = text;
  r.align = align;
}

CanvasSize RecordingCanvas::TextExtent(const std::string& text) {
  // Count code points, not bytes: continuation bytes are 10xxxxxx.
  std::size_t chars =
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // The width depends on the current font's height alone, not on family, weight or italics. At
  // height 10, "né" is three bytes but two code points, giving 12 by 10.
  return {0.6 * font_.height * double(chars), font_.height};
}

void RecordingCanvas::SetClipRect(const CanvasRect& rect) {
  // Only the fact of clipping becomes state. Later ink records show that a clip was in force but
  // not its shape, which has to be looked up in the latest clip record before them.
  clipped_ = true;
  Add(RecordKind::SetClipRect).rect = rect;
}

void RecordingCanvas::SetClipPolygon(const std::vector<CanvasPoint>& points) {
  clipped_ = true;
  Add(RecordKind::SetClipPolygon).points = points;
}

void RecordingCanvas::ResetClip() {
  // Cleared before Add, so the reset's own record already counts as unclipped.
  clipped_ = false;
  Add(RecordKind::ResetClip);
}

void RecordingCanvas::SetWorldTransform(const CanvasTransform& transform) {
  transform_ = transform;
  Add(RecordKind::SetWorldTransform);
}

void RecordingCanvas::DrawImage(const Image& image, const CanvasRect& dest, double opacity) {
  CanvasRecord& r = Add(RecordKind::Image);
  r.rect = dest;
  r.opacity = opacity;
  // Only the picture's size is kept, not its pixels, so records stay small and do not depend on
  // the image living on.
  r.image_width = image.width();
  r.image_height = image.height();
}

}  // namespace platform
