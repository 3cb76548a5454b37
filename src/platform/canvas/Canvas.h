// The drawing surface every piece of model and annotation code paints on: pens, brushes, shapes,
// paths, text, clipping and XOR rubber bands, in device units. Back ends: the QPainter canvas in
// render (screen, QImage, PDF) and the recording canvas that tests inspect. No Qt here.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/images/Image.h"  // platform::Image and platform::Rgba (straight alpha, 0..255)

namespace platform {

// Device coordinates: x to the right, y down (rows), in device units (pixels on screen,
// dots on paper). Fractional values are kept; back ends decide how to rasterise them.
struct CanvasPoint {
  double x = 0, y = 0;
  friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

// An axis-aligned box by its edges. Shapes drawn "in" a rect use it as given; a rect whose
// right < left or bottom < top is normalised by the back end, never rejected.
struct CanvasRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

struct CanvasSize {
  double width = 0, height = 0;
};

inline constexpr Rgba kOpaqueBlack{0, 0, 0, 255};

enum class LineCap { Flat, Square, Round };
enum class LineJoin { Miter, Bevel, Round };

// How lines are stroked. width 0 is the cosmetic hairline: one device pixel whatever the
// resolution. dashes alternates dash, gap, dash, gap... lengths in device units (not in pen
// widths); empty = solid; an odd count is repeated once so dashes and gaps alternate.
struct Pen {
  bool visible = true;  // false = no outline at all (the "null pen")
  double width = 0;
  Rgba color = kOpaqueBlack;
  std::vector<double> dashes;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  // The dotted hairline of selection marks: one device pixel on, one off, whatever the width,
  // dashes and world transform say (width and dashes are ignored while it is set).
  bool dotted = false;

  static Pen None() {
    Pen p;
    p.visible = false;
    return p;
  }
  static Pen Solid(Rgba c, double width = 0) {
    Pen p;
    p.color = c;
    p.width = width;
    return p;
  }
  static Pen Dotted(Rgba c) {
    Pen p;
    p.color = c;
    p.dotted = true;
    return p;
  }
  friend bool operator==(const Pen&, const Pen&) = default;
};

// How closed shapes are filled. The default brush fills nothing.
struct Brush {
  bool visible = false;
  Rgba color = kOpaqueBlack;

  static Brush None() { return {}; }
  static Brush Solid(Rgba c) { return {true, c}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

// Which points of self-overlapping or nested outlines are inside.
enum class FillRule {
  OddEven,  // inside when a ray crosses the outline an odd number of times: nested rings are holes
  Winding,  // inside when the winding number is non-zero: holes need the opposite direction
};

// Copy paints normally. Xor combines the pen colour bitwise with the pixels below, so drawing
// the same thing twice restores them (rubber bands). Back ends that cannot (PDF, printers)
// draw normally instead. Xor shapes are never antialiased: rubber bands stay one pixel crisp.
enum class RasterOp { Copy, Xor };

// A font by its family and em height. height is in device units; weight 1..1000
// (400 normal, 700 bold); angle is the baseline direction in degrees, counter-clockwise as
// seen on the screen.
struct Font {
  std::string family = "Sans";
  double height = 12;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  double angle = 0;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class HAlign { Left, Center, Right };
// Top: the reference point is on the line of the font's ascent; Middle: halfway between ascent
// and descent; Baseline: on the baseline; Bottom: on the line of the descent.
enum class VAlign { Top, Middle, Baseline, Bottom };

struct TextAlign {
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Baseline;
  friend bool operator==(const TextAlign&, const TextAlign&) = default;
};

// A path under construction: sub-paths of lines and cubic Bezier curves. Each Move starts a
// new sub-path; Close joins a sub-path back to its start. Cubic carries two control points
// and the end point, in that order.
struct CanvasPath {
  enum class Op { Move, Line, Cubic, Close };
  struct Element {
    Op op = Op::Move;
    CanvasPoint p[3];  // Move/Line: p[0]; Cubic: p[0], p[1] control, p[2] end; Close: unused
    friend bool operator==(const Element&, const Element&) = default;
  };
  std::vector<Element> elements;
  bool empty() const { return elements.empty(); }
};

// An affine map applied to device coordinates before drawing, as a row-vector matrix:
// x' = m11*x + m21*y + dx, y' = m12*x + m22*y + dy. Texts and pictures are placed, turned,
// slanted and mirrored with it; pen widths follow it, hairlines and dotted pens stay one pixel.
struct CanvasTransform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  CanvasPoint Map(CanvasPoint p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
  friend bool operator==(const CanvasTransform&, const CanvasTransform&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // --- state; each call replaces the previous value and holds until changed ---
  virtual void SetPen(const Pen& pen) = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  virtual void SetFont(const Font& font) = 0;
  virtual void SetTextColor(Rgba color) = 0;  // text is always drawn on a transparent background
  virtual void SetRasterOp(RasterOp op) = 0;

  // --- lines (pen) ---
  // The current position starts at (0, 0). LineTo draws from it to p and moves it to p.
  virtual void MoveTo(CanvasPoint p) = 0;
  virtual void LineTo(CanvasPoint p) = 0;
  // Open chain through the points; fewer than two points draw nothing.
  virtual void Polyline(const std::vector<CanvasPoint>& points) = 0;
  // Elliptic arc of the ellipse inscribed in rect, from start_deg over sweep_deg (degrees,
  // counter-clockwise on screen, 0 = towards +x). Negative sweep runs clockwise.
  virtual void Arc(const CanvasRect& rect, double start_deg, double sweep_deg) = 0;

  // --- closed shapes: filled with the brush, then outlined with the pen ---
  // Fewer than three points draw nothing. The outline closes back to the first point.
  virtual void Polygon(const std::vector<CanvasPoint>& points, FillRule rule = FillRule::OddEven) = 0;
  // Several rings filled as one shape, so the rule decides which nested rings are holes.
  virtual void PolyPolygon(const std::vector<std::vector<CanvasPoint>>& rings, FillRule rule = FillRule::OddEven) = 0;
  virtual void Rectangle(const CanvasRect& rect) = 0;
  virtual void Ellipse(const CanvasRect& rect) = 0;

  // --- paths: build, then fill and/or stroke; either ends the path (a new one starts empty) ---
  virtual void BeginPath() = 0;
  virtual void PathMoveTo(CanvasPoint p) = 0;
  virtual void PathLineTo(CanvasPoint p) = 0;
  virtual void PathCubicTo(CanvasPoint c1, CanvasPoint c2, CanvasPoint end) = 0;
  virtual void PathClose() = 0;
  virtual void FillPath(FillRule rule = FillRule::Winding) = 0;  // brush only
  virtual void StrokePath() = 0;                                 // pen only
  virtual void StrokeAndFillPath(FillRule rule = FillRule::Winding) = 0;

  // --- text with the current font and text colour ---
  // at is the reference point; align says where it lies on the text's box. Text is UTF-8.
  virtual void DrawText(CanvasPoint at, const std::string& text, TextAlign align = {}) = 0;
  // Size of the unrotated text in device units: advance width and ascent + descent.
  virtual CanvasSize TextExtent(const std::string& text) = 0;

  // --- clipping: later drawing is limited to the region; each call replaces the last ---
  virtual void SetClipRect(const CanvasRect& rect) = 0;
  virtual void SetClipPolygon(const std::vector<CanvasPoint>& points) = 0;  // odd-even
  virtual void ResetClip() = 0;

  // --- world transform: later drawing (clip shapes included) goes through it; each call
  // replaces the last; the default-built transform is the identity ---
  virtual void SetWorldTransform(const CanvasTransform& transform) = 0;

  // --- pictures ---
  // Scales image to fill dest; opacity 0..1 multiplies the picture's own alpha.
  virtual void DrawImage(const Image& image, const CanvasRect& dest, double opacity = 1.0) = 0;

  // --- line batches: between these calls a back end may keep the lines of LineTo and draw them
  // together, before any other drawing or change of pen, raster op, clip or transform and at the
  // last EndLineBatch, so what ends up drawn is the same. Pairs nest. A back end that gains
  // nothing by it draws each line at once and needs neither.
  virtual void BeginLineBatch() {}
  virtual void EndLineBatch() {}
};

// The dash pattern a back end should use: the pen's own with negative lengths taken as 0 and an
// odd count doubled so that dash and gap keep alternating. Empty (solid) when the pattern has
// no length at all, which would otherwise loop forever or draw nothing.
std::vector<double> NormalisedDashes(const std::vector<double>& dashes);

}  // namespace platform
