// The start-point and vertex markers of the curves to machine (see PathMarkers.h).
#include "cam/drawing/PathMarkers.h"

#include <cmath>
#include <vector>

#include "cam/machining/EntityMachining.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/values/PointList.h"
#include "platform/canvas/Canvas.h"

namespace cam {

namespace {

// COLORREF (0x00BBGGRR): vertices in dark blue, the starting point and its arrow in magenta.
constexpr std::uint32_t kVertexColour = 0x800000;
constexpr std::uint32_t kStartColour = 0xFF00FF;
// The arrow's length and its head's, in marker half sides.
constexpr double kArrowLengthFactor = 5.0;
constexpr double kArrowHeadFactor = 2.0;

platform::CanvasRect Square(platform::CanvasPoint c, double half) {
  return platform::CanvasRect{c.x - half, c.y - half, c.x + half, c.y + half};
}

void Vertices(RenderContext& rc, CCadElement& e, double half) {
  CPointList vertices;
  if (!e.GetVertices(vertices)) return;
  platform::Canvas& canvas = *rc.GetCanvas();
  canvas.SetPen(platform::Pen::Solid(ColourRefToRgba(kVertexColour), 1.0));
  canvas.SetBrush(platform::Brush::None());
  for (int i = 0; i < vertices.GetSize(); ++i)
    canvas.Rectangle(Square(rc.ToDevice(vertices[i]->x, vertices[i]->y), half));
}

// A filled square on the starting point and an arrow from it along the start tangent (on screen
// y grows downwards: the tangent's y is turned over).
void StartPoint(RenderContext& rc, CCadElement& e, double half) {
  double x = 0, y = 0, tx = 0, ty = 0;
  if (!e.GetEndPointXY(0, x, y)) return;
  platform::Canvas& canvas = *rc.GetCanvas();
  const platform::Rgba colour = ColourRefToRgba(kStartColour);
  canvas.SetPen(platform::Pen::Solid(colour, 1.0));
  canvas.SetBrush(platform::Brush::Solid(colour));
  const platform::CanvasPoint at = rc.ToDevice(x, y);
  canvas.Rectangle(Square(at, half));
  canvas.SetBrush(platform::Brush::None());
  if (!e.GetEndTangent(0, tx, ty)) return;
  const double length = std::hypot(tx, ty);
  if (length <= 0.0) return;
  const double dx = tx / length, dy = -ty / length;
  const double reach = kArrowLengthFactor * half, head = kArrowHeadFactor * half;
  const platform::CanvasPoint tip{at.x + dx * reach, at.y + dy * reach};
  canvas.MoveTo(at);
  canvas.LineTo(tip);
  // The head's two barbs, turned back from the tip by 30 degrees either side.
  const double c = std::cos(M_PI / 6.0), s = std::sin(M_PI / 6.0);
  for (const double side : {1.0, -1.0}) {
    const double bx = -(dx * c - side * dy * s), by = -(side * dx * s + dy * c);
    canvas.MoveTo(tip);
    canvas.LineTo(platform::CanvasPoint{tip.x + bx * head, tip.y + by * head});
  }
}

}  // namespace

void DrawCurveMarkers(RenderContext& context, CCadElement& curve, const PathMarkerSwitches& switches) {
  if (!switches.Any() || context.GetCanvas() == nullptr) return;
  const double half = switches.gripSizePixel > 0 ? switches.gripSizePixel : 1;
  if (switches.vertices) Vertices(context, curve, half);
  if (switches.startPoints) StartPoint(context, curve, half);
}

void DrawPathMarkers(RenderContext& context, CVessaCurves& container, const PathMarkerSwitches& switches) {
  if (!switches.Any() || context.GetCanvas() == nullptr) return;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e == nullptr || e->IsErased() || Machining(*e) == nullptr || !context.LayerShows(*e)) continue;
    DrawCurveMarkers(context, *e, switches);
  }
}

}  // namespace cam
