// PaintList: a canvas that keeps what it is asked to draw, in order, to draw it afterwards onto
// QPainter canvases: whole, or one horizontal band of the device at a time, each band drawing only
// what reaches it. A list played onto a QtCanvas makes the same calls on it, in the same order, as
// the drawing made on the list, so the picture is the one the canvas would have drawn directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/canvas/Canvas.h"

class QPaintDevice;

namespace render {

class QtCanvas;

class PaintList : public platform::Canvas {
 public:
  // Texts are measured as the canvas of device (the one the list will be played onto) measures
  // them; none measures as an inactive QtCanvas does.
  explicit PaintList(const QPaintDevice* device = nullptr) : device_(device) {}

  // Empties the list (its storage is kept for the next drawing) and takes the device to measure
  // texts for.
  void Clear(const QPaintDevice* device);
  // Kept calls that draw something.
  std::size_t DrawCount() const { return drawCount_; }

  // Draws every kept call onto canvas.
  void Play(QtCanvas& canvas) const;
  // Draws onto canvas only what may reach the rows top <= y < bottom (device units after the
  // world transforms the list was given); every change of state is played. The rows' pixels come
  // out as Play draws them.
  void Play(QtCanvas& canvas, double top, double bottom) const;
  // Of the kept drawing calls, how many start (their highest row) in each of count equal slices of
  // the rows top <= y < bottom; calls above go to the first slice, calls below to the last.
  std::vector<std::size_t> StartsPerSlice(double top, double bottom, int count) const;

  // Lets code that paints through the QPainter itself take part: draw is called, in its turn, with
  // the canvas the list is played onto (from any thread, once per band that box reaches; box in
  // device units under the current world transform).
  void PaintWith(const platform::CanvasRect& box, std::function<void(QtCanvas&)> draw);

  // ---- platform::Canvas
  void SetPen(const platform::Pen& pen) override;
  void SetBrush(const platform::Brush& brush) override;
  void SetFont(const platform::Font& font) override;
  void SetTextColor(platform::Rgba color) override;
  void SetRasterOp(platform::RasterOp op) override;
  void MoveTo(platform::CanvasPoint p) override;
  void LineTo(platform::CanvasPoint p) override;
  void Polyline(const std::vector<platform::CanvasPoint>& points) override;
  void Arc(const platform::CanvasRect& rect, double start_deg, double sweep_deg) override;
  void Polygon(const std::vector<platform::CanvasPoint>& points,
               platform::FillRule rule = platform::FillRule::OddEven) override;
  void PolyPolygon(const std::vector<std::vector<platform::CanvasPoint>>& rings,
                   platform::FillRule rule = platform::FillRule::OddEven) override;
  void Rectangle(const platform::CanvasRect& rect) override;
  void Ellipse(const platform::CanvasRect& rect) override;
  void BeginPath() override;
  void PathMoveTo(platform::CanvasPoint p) override;
  void PathLineTo(platform::CanvasPoint p) override;
  void PathCubicTo(platform::CanvasPoint c1, platform::CanvasPoint c2, platform::CanvasPoint end) override;
  void PathClose() override;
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
  void BeginLineBatch() override;
  void EndLineBatch() override;

 private:
  enum class Kind : std::uint8_t;
  // One kept call: its argument point, or an index into the table of its kind, and the rows it
  // may reach (drawing calls only; the whole height for texts and changes of state).
  struct Op {
    Kind kind;
    std::uint8_t mode = 0;  // fill rule, text alignment
    std::uint32_t index = 0;
    platform::CanvasPoint p;
    float top = 0, bottom = 0;
  };
  struct Picture {
    QImage image;
    platform::CanvasRect dest;
    double opacity = 1;
  };
  struct Cubic {
    platform::CanvasPoint c1, c2;
  };
  struct Painting {
    platform::CanvasRect box;
    std::function<void(QtCanvas&)> draw;
  };

  void Keep(Kind kind, std::uint32_t index = 0, platform::CanvasPoint p = {}, std::uint8_t mode = 0);
  // Keeps a drawing call reaching the device rows of the box (before the world transform), widened
  // by the pen's reach when the call strokes.
  void KeepDrawing(Kind kind, const platform::CanvasRect& box, bool stroked, std::uint32_t index = 0,
                   platform::CanvasPoint p = {}, std::uint8_t mode = 0);
  void EndPath(Kind kind, bool stroked, platform::FillRule rule);
  void PlayOp(QtCanvas& canvas, const Op& op) const;
  static std::uint32_t IndexOf(std::size_t size);

  const QPaintDevice* device_ = nullptr;
  std::vector<Op> ops_;
  std::size_t drawCount_ = 0;
  std::vector<platform::Pen> pens_;
  std::vector<platform::Brush> brushes_;
  std::vector<platform::Font> fonts_;
  std::vector<std::string> texts_;
  std::vector<platform::CanvasRect> rects_;
  std::vector<std::vector<platform::CanvasPoint>> polylines_;
  std::vector<std::vector<std::vector<platform::CanvasPoint>>> ringSets_;
  std::vector<Cubic> cubics_;
  std::vector<platform::CanvasTransform> transforms_;
  std::vector<Picture> pictures_;
  std::vector<Painting> paintings_;

  // What the cull ranges are worked out with, as the drawing goes.
  platform::CanvasTransform transform_;
  double penReach_ = 1;  // device units a stroke may spread past its geometry
  platform::CanvasPoint current_;
  bool pathStarted_ = false;
  platform::CanvasRect pathBox_;
};

}  // namespace render
