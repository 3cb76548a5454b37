// A canvas that draws nothing and remembers every call as a plain record, so tests of the code
// above it can check what was drawn, in which order, with which pen, brush and font.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace platform {

enum class RecordKind {
  // state changes
  SetPen,
  SetBrush,
  SetFont,
  SetTextColor,
  SetRasterOp,
  MoveTo,
  SetClipRect,
  SetClipPolygon,
  ResetClip,
  SetWorldTransform,
  // ink
  LineTo,
  Polyline,
  Arc,
  Polygon,
  PolyPolygon,
  Rectangle,
  Ellipse,
  FillPath,
  StrokePath,
  StrokeAndFillPath,
  Text,
  Image,
};

// True for the kinds that put something on the surface (LineTo onwards).
bool IsInk(RecordKind kind);
// "Polygon", "SetPen"...: for test failure messages.
const char* RecordKindName(RecordKind kind);

// One call. Every record carries the state in force when it was made; the other fields are
// filled only by the kinds that have them:
//   points  MoveTo (the target), LineTo (from, to), Polyline, Polygon, SetClipPolygon
//   rings   PolyPolygon
//   rect    Arc, Rectangle, Ellipse, SetClipRect, Image (the destination)
//   path    FillPath, StrokePath, StrokeAndFillPath (the elements gathered since BeginPath)
//   text    Text (with at = points[0] and align)
struct CanvasRecord {
  RecordKind kind = RecordKind::SetPen;
  std::vector<CanvasPoint> points;
  std::vector<std::vector<CanvasPoint>> rings;
  CanvasRect rect;
  double start_deg = 0, sweep_deg = 0;
  FillRule rule = FillRule::OddEven;
  CanvasPath path;
  std::string text;
  TextAlign align;
  double opacity = 1.0;
  int image_width = 0, image_height = 0;

  // state at the time of the call
  Pen pen;
  Brush brush;
  Font font;
  Rgba text_color = kOpaqueBlack;
  RasterOp rop = RasterOp::Copy;
  bool clipped = false;       // a clip rect or polygon was in force
  CanvasTransform transform;  // the world transform in force (coordinates are recorded untransformed)
};

class RecordingCanvas : public Canvas {
 public:
  // Default arguments repeat the interface's: they bind to the static type of the call.
  const std::vector<CanvasRecord>& Records() const { return records_; }
  // Only the records that put ink on the surface, in order.
  std::vector<CanvasRecord> Drawn() const;
  std::size_t Count(RecordKind kind) const;
  void Clear() { records_.clear(); }

  void SetPen(const Pen& pen) override;
  void SetBrush(const Brush& brush) override;
  void SetFont(const Font& font) override;
  void SetTextColor(Rgba color) override;
  void SetRasterOp(RasterOp op) override;

  void MoveTo(CanvasPoint p) override;
  void LineTo(CanvasPoint p) override;
  void Polyline(const std::vector<CanvasPoint>& points) override;
  void Arc(const CanvasRect& rect, double start_deg, double sweep_deg) override;
  void Polygon(const std::vector<CanvasPoint>& points, FillRule rule = FillRule::OddEven) override;
  void PolyPolygon(const std::vector<std::vector<CanvasPoint>>& rings, FillRule rule = FillRule::OddEven) override;
  void Rectangle(const CanvasRect& rect) override;
  void Ellipse(const CanvasRect& rect) override;

  // Path building is not recorded call by call: the elements end up in the record of the
  // call that ends the path. An empty path ends without a record.
  void BeginPath() override;
  void PathMoveTo(CanvasPoint p) override;
  void PathLineTo(CanvasPoint p) override;
  void PathCubicTo(CanvasPoint c1, CanvasPoint c2, CanvasPoint end) override;
  void PathClose() override;
  void FillPath(FillRule rule = FillRule::Winding) override;
  void StrokePath() override;
  void StrokeAndFillPath(FillRule rule = FillRule::Winding) override;

  void DrawText(CanvasPoint at, const std::string& text, TextAlign align = {}) override;
  // No fonts here: a fixed estimate of 0.6 em per character (UTF-8 code points) by 1 em, so
  // layout code gets stable, plausible numbers in tests.
  CanvasSize TextExtent(const std::string& text) override;

  void SetClipRect(const CanvasRect& rect) override;
  void SetClipPolygon(const std::vector<CanvasPoint>& points) override;
  void ResetClip() override;

  void SetWorldTransform(const CanvasTransform& transform) override;

  void DrawImage(const Image& image, const CanvasRect& dest, double opacity = 1.0) override;

 private:
  CanvasRecord& Add(RecordKind kind);
  void EndPath(RecordKind kind, FillRule rule);

  std::vector<CanvasRecord> records_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Rgba text_color_ = kOpaqueBlack;
  RasterOp rop_ = RasterOp::Copy;
  bool clipped_ = false;
  CanvasTransform transform_;
  CanvasPoint current_;
  CanvasPath path_;
};

}  // namespace platform
