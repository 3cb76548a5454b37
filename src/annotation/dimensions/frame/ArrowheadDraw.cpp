// Puts an arrowhead on the device of a render context: its pieces in drawing units mapped to
// pixels by the pass's mapping, closed pieces filled through the context's brush caches (so the
// caches stay true to what the canvas holds), arcs in the device's counter-clockwise direction.
#include <cmath>
#include <numbers>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/values/Rettangolo.h"

using namespace annotation;

namespace {

constexpr double kFullTurnDegrees = 360.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

platform::CanvasPoint ToPixel(const CScalaVideo& m, VessaPoint p) {
  return {double(m.WorldToScreenX(p.x)), double(m.WorldToScreenY(p.y))};
}

std::vector<platform::CanvasPoint> ToPixels(const CScalaVideo& m, const std::vector<VessaPoint>& points) {
  std::vector<platform::CanvasPoint> out;
  out.reserve(points.size());
  for (const VessaPoint& p : points) out.push_back(ToPixel(m, p));
  return out;
}

platform::CanvasRect SquareAround(const CScalaVideo& m, VessaPoint centre, double half) {
  CRettangolo r;
  r.Set(centre.x - half, centre.y - half, centre.x + half, centre.y + half);
  const PixelRect p = m.WorldToScreenRect(r);
  return {double(p.left), double(p.top), double(p.right), double(p.bottom)};
}

// The angle of a pixel as seen from the centre of rect, in degrees counter-clockwise on the screen
// (rows grow downwards).
double ScreenDegrees(const platform::CanvasRect& rect, platform::CanvasPoint p) {
  const double cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  return std::atan2(cy - p.y, p.x - cx) * kDegreesPerRadian;
}

void SelectFill(CCadDC& dc, ArrowFill fill, std::uint32_t fillColour) {
  if (fill == ArrowFill::Colour) dc.SelectBrush(fillColour);
  // Paper is white whatever the screen's background is.
  if (fill == ArrowFill::Blank) dc.SelectSecondBrush(dc.IsPrinting() ? kWhite : dc.m_crSfondo);
}

}  // namespace

int DrawArrowhead(CCadDC& dc, int kind, double size, VessaPoint tip, double direction, std::uint32_t fillColour) {
  platform::Canvas* canvas = dc.GetCanvas();
  if (!canvas) return 0;
  const CScalaVideo& m = dc.GetMapping();
  int drawn = 0;
  for (const ArrowheadPiece& piece : ArrowheadGeometry(kind, size, tip, direction)) {
    using Shape = ArrowheadPiece::Shape;
    SelectFill(dc, piece.fill, fillColour);
    switch (piece.shape) {
      case Shape::Polygon:
        canvas->Polygon(ToPixels(m, piece.points));
        break;
      case Shape::Polyline:
        canvas->Polyline(ToPixels(m, piece.points));
        break;
      case Shape::Ellipse:
        canvas->Ellipse(SquareAround(m, piece.centre, piece.half));
        break;
      case Shape::Circle:
        canvas->Arc(SquareAround(m, piece.centre, piece.half), 0.0, kFullTurnDegrees);
        break;
      case Shape::Arc: {
        const platform::CanvasRect rect = SquareAround(m, piece.centre, piece.half);
        const double start = ScreenDegrees(rect, ToPixel(m, piece.points[0]));
        double sweep = ScreenDegrees(rect, ToPixel(m, piece.points[1])) - start;
        while (sweep <= 0) sweep += kFullTurnDegrees;
        canvas->Arc(rect, start, sweep);
        break;
      }
    }
    drawn = 1;
  }
  return drawn;
}
