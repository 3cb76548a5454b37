// PaintList: a canvas that keeps what it is asked to draw, in order, to draw it onto QPainter
// canvases: whole, or one horizontal band of the device at a time, each band drawing only what
// reaches it. A list played onto a QtCanvas makes the same calls on it, in the same order, as the
// drawing made on the list, so the picture is the one the canvas would have drawn directly. Other
// threads may play the list while it is being filled: they follow what has been kept so far.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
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
  // texts for. No thread may be playing it.
  void Clear(const QPaintDevice* device);
  // The drawing is complete: players end once they have played it all.
  void Finish();
  // Kept calls that draw something (read once the list is finished).
  std::size_t DrawCount() const { return drawCount_; }

  // Draws every kept call onto canvas, waiting for more until the list is finished.
  void Play(QtCanvas& canvas) const;
  // Draws onto canvas only what may reach the rows top <= y < bottom (device units after the
  // world transforms the list was given); every change of state is played. The rows' pixels come
  // out as Play draws them.
  void Play(QtCanvas& canvas, double top, double bottom) const;
  // Of the kept drawing calls, how many start (their highest row) in each of count equal slices of
  // the rows top <= y < bottom; calls above go to the first slice, calls below to the last. Read
  // once the list is finished.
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
    std::uint8_t mode = 0;    // fill rule, text alignment; a run: whether it starts with a move
    std::uint16_t lines = 0;  // a run: its lines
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
                   platform::CanvasPoint p = {}, std::uint8_t mode = 0, std::uint16_t lines = 0);
  // Items that stay where they were put while the table grows, so players on other threads can
  // read what has been published while more is kept. Only the filling thread calls the changes.
  template <class T, std::size_t kChunk>
  class Table {
   public:
    Table() { chunks_.reserve(kMostChunks); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    const T& back() const { return (*this)[size_ - 1]; }
    // The index the item got.
    std::uint32_t push_back(T item) {
      const std::size_t chunk = size_ / kChunk;
      if (chunk == chunks_.size()) [[unlikely]]
        AddChunk();
      chunks_[chunk][size_ % kChunk] = std::move(item);
      return static_cast<std::uint32_t>(size_++);
    }
    // Forgets the items, letting go of what they hold; the chunks stay for the next drawing.
    void clear() {
      if constexpr (!std::is_trivially_destructible_v<T>)
        for (std::size_t i = 0; i < size_; ++i) chunks_[i / kChunk][i % kChunk] = T{};
      size_ = 0;
    }

   private:
    // Kept apart so that the common push stays small enough to be inlined where it is called.
    [[gnu::noinline]] void AddChunk() {
      if (chunks_.size() == kMostChunks || size_ >= 0xFFFFFFFFu)
        throw std::length_error("paint list: too many calls kept");
      chunks_.push_back(std::make_unique<T[]>(kChunk));
    }
    static constexpr std::size_t kMostChunks = std::size_t{1} << 16;
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
  };

  void EndPath(Kind kind, bool stroked, platform::FillRule rule);
  // Keeps the run of lines (and the move it began with) made so far as one call; every call
  // but LineTo ends the run first.
  void EndRun();
  void PlayOp(QtCanvas& canvas, const Op& op) const;
  // Makes the calls kept so far visible to players, at every few thousand.
  void Publish();
  template <class Each>
  void PlayKept(Each&& each) const;

  const QPaintDevice* device_ = nullptr;
  Table<Op, 4096> ops_;
  // Calls kept and visible to players, times two, plus one once the list is finished.
  std::atomic<std::size_t> published_{0};
  std::size_t drawCount_ = 0;
  Table<platform::Pen, 1024> pens_;
  Table<platform::Brush, 256> brushes_;
  Table<platform::Font, 256> fonts_;
  Table<std::string, 256> texts_;
  Table<platform::CanvasRect, 256> rects_;
  // The points of runs: a move and line after line, as an arc's chords or a path's pieces come,
  // kept as one call that a band plays or skips whole.
  Table<platform::CanvasPoint, 4096> runPoints_;
  Table<std::vector<platform::CanvasPoint>, 256> polylines_;
  Table<std::vector<std::vector<platform::CanvasPoint>>, 64> ringSets_;
  Table<Cubic, 256> cubics_;
  Table<platform::CanvasTransform, 256> transforms_;
  Table<Picture, 64> pictures_;
  Table<Painting, 64> paintings_;

  // What the cull ranges are worked out with, as the drawing goes.
  platform::CanvasTransform transform_;
  double penReach_ = 1;  // device units a stroke may spread past its geometry
  platform::CanvasPoint current_;
  // The run being made: its first point, whether that is a move, its lines and its box.
  bool runOpen_ = false;
  bool runMoves_ = false;
  std::uint32_t runFirst_ = 0;
  std::uint16_t runLines_ = 0;
  platform::CanvasRect runBox_;
  bool pathStarted_ = false;
  platform::CanvasRect pathBox_;
};

}  // namespace render
