// Drawing every element of a container into a render context: the whole drawing, rotated, placed,
// one CAM operation's toolpaths, the highlighted element, and the object-snap markers drawn from
// the marker drawing. Erased elements (mark above 0) are never drawn.
#include <cmath>
#include <numbers>
#include <string>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/RenderContext.h"

namespace {
// Snap modes whose markers carry guide lines: extended intersection, extended
// self-intersection, extension.
constexpr int kGuideModes[] = {256, 512, 8192};
constexpr std::uint32_t kGuideColour = 0x7FBFFF;
// Angular step of a guide arc, radians.
constexpr double kGuideArcStep = 0.01;

// Zero and negative erase marks both count as live here.
bool Drawable(const CCadElement& e) { return e.GetErased() <= 0; }

// Gives the context this container's layer table for one pass and puts its own back afterwards
// (when it had none, it keeps this one).
class LayerTableScope {
 public:
  // The initializer list reads the context's table into saved_ before the body installs the new
  // one; setting it any earlier would save the wrong table.
  LayerTableScope(RenderContext& context, CLayerTable* table) : context_(context), saved_(context.GetLayerTable()) {
    context_.SetLayerTable(table);
  }
  ~LayerTableScope() {
    if (saved_) context_.SetLayerTable(saved_);
  }

 private:
  RenderContext& context_;
  CLayerTable* saved_;
};

// A centre of (100, 50) with half size 8 gives the square 92, 42, 108, 58.
PixelRect MarkerSquare(int sx, int sy, int halfSize) {
  return PixelRect{sx - halfSize, sy - halfSize, sx + halfSize, sy + halfSize};
}
}  // namespace

void CVessaCurves::DrawAll(RenderContext& context) {
  // The request is remembered here because the flag must be false while the ordinary elements are
  // drawn. DrawHighlightedElement raises it again and draws its element last, over the others.
  const bool highlight = context.highlightPass;
  {
    // The inner block ends this scope before the highlight is drawn, so that last draw uses the
    // table the context came with, if it had one.
    LayerTableScope scope(context, GetLayerTable());
    context.highlightPass = false;
    for (auto& e : elements_)
      if (Drawable(*e)) context.DrawElement(*e);
  }
  if (highlight) DrawHighlightedElement(context);
}

void CVessaCurves::DrawAllRotated(RenderContext& context, double angle) {
  const bool highlight = context.highlightPass;
  // The angle is in radians; its cosine and sine are worked out once and shared by the whole pass.
  const double c = std::cos(angle), s = std::sin(angle);
  {
    LayerTableScope scope(context, GetLayerTable());
    context.highlightPass = false;
    for (auto& e : elements_)
      if (Drawable(*e)) context.DrawElementRotated(*e, c, s);
  }
  if (highlight) DrawHighlightedElement(context);
}

// Toolpath elements carry their operation as a negated layer number: operation 3 draws the
// elements whose layer is -3. toolpathMode is left false afterwards, whatever it was before the
// call.
void CVessaCurves::DrawOperation(RenderContext& context, int operation) {
  {
    LayerTableScope scope(context, GetLayerTable());
    context.toolpathMode = true;
    for (auto& e : elements_)
      if (Drawable(*e) && e->GetLayer() == -operation) context.DrawElement(*e);
  }
  context.toolpathMode = false;
}

// Unlike the passes above, this one installs no layer table and leaves highlightPass alone: the
// context's own settings apply to every element drawn.
void CVessaCurves::DrawAllWithPlacement(RenderContext& context, const double placement[6], int a, int b) {
  for (auto& e : elements_)
    if (Drawable(*e)) context.DrawElementPlaced(*e, placement, a, b);
}

// An id of 0 means nothing is highlighted. A missing or erased element ends the call before
// highlightPass is touched; otherwise the flag is still set on return.
void CVessaCurves::DrawHighlightedElement(RenderContext& context) {
  if (context.highlightId == 0) return;
  CCadElement* e = FindById(context.highlightId);
  if (!e || !Drawable(*e)) return;
  if (e->GetType() == kTypePrintArea) context.RefreshPrintAreaFrame(*e);
  context.highlightPass = true;
  context.DrawElement(*e);
}

// Runs on the marker drawing itself: each marker is the set of elements on one layer, drawn around
// the origin in a window from -5 to 5. That window is fitted to a pixel square centred on the
// point, so a marker's size depends on halfSize and not on the zoom of mapping.
void CVessaCurves::DrawMarkerByName(platform::Canvas& canvas, const CScalaVideo& mapping, double x, double y,
                                    const std::string& layerName, int halfSize, std::uint32_t colour) {
  CScalaVideo local;
  CRettangolo world;
  world.Set(-5, -5, 5, 5);
  local.ZoomToRect(MarkerSquare(mapping.WorldToScreenX(x), mapping.WorldToScreenY(y), halfSize), world, 1, 0);
  RenderContext context;
  context.Begin(canvas, local, static_cast<std::int32_t>(colour));
  context.SetLayerTable(GetLayerTable());
  // This comparison respects case, unlike the layer table's own lookups by name.
  for (auto& e : elements_)
    if (Drawable(*e) && GetLayerName(e->GetLayer()) == layerName) context.DrawElement(*e);
  context.End();
}

// The marker's layer is named by the mode number in decimal, so mode 512 draws layer "512".
void CVessaCurves::DrawSnapMarker(platform::Canvas& canvas, const CScalaVideo& mapping, const SnapMarkerRecord& snap,
                                  int halfSize, std::uint32_t colour) {
  DrawMarkerByName(canvas, mapping, snap.point.x, snap.point.y, std::to_string(snap.mode), halfSize, colour);
  bool guided = false;
  // Modes are compared for equality, not tested as bits: a combined value such as 768 gets no
  // guides.
  for (int mode : kGuideModes) guided = guided || snap.mode == mode;
  if (!guided) return;
  platform::Pen dotted = platform::Pen::Solid(ColourRefToRgba(kGuideColour));
  dotted.dashes = {1, 2};
  canvas.SetPen(dotted);
  for (const SnapMarkerRecord::Guide& g : snap.guides) {
    if (!g.present) continue;
    if (g.isArc) {
      DrawGuideArc(canvas, mapping, snap.point, g.other, g.centre);
    } else {
      canvas.Polyline({{static_cast<double>(mapping.WorldToScreenX(snap.point.x)),
                        static_cast<double>(mapping.WorldToScreenY(snap.point.y))},
                       {static_cast<double>(mapping.WorldToScreenX(g.other.x)),
                        static_cast<double>(mapping.WorldToScreenY(g.other.y))}});
    }
  }
}

// Draws the shorter of the two arcs between the angles of start and end, as a polyline. The radius
// comes from start alone; end gives only its angle.
void DrawGuideArc(platform::Canvas& canvas, const CScalaVideo& mapping, const CPunto2D& start, const CPunto2D& end,
                  const CPunto2D& centre) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  double a1 = std::atan2(start.y - centre.y, start.x - centre.x);
  double a2 = std::atan2(end.y - centre.y, end.x - centre.x);
  // atan2 gives a number in -pi..pi; anything else is a NaN from a broken point.
  if (!(a1 >= -100 && a1 <= 100 && a2 >= -100 && a2 <= 100)) return;
  while (a1 < 0) a1 += kTwoPi;
  while (a2 < 0) a2 += kTwoPi;
  if (a1 > a2) std::swap(a1, a2);
  double from = a1, to = a2;
  // More than half a turn apart means the shorter way crosses angle zero. With 10 and 350 degrees
  // the gap is 340, so the arc runs from 350 to 370 instead.
  if (a2 - a1 > std::numbers::pi) {
    from = a2;
    to = a1 + kTwoPi;
  }
  const double r = std::hypot(start.x - centre.x, start.y - centre.y);
  auto at = [&](double a) {
    return platform::CanvasPoint{static_cast<double>(mapping.WorldToScreenX(centre.x + r * std::cos(a))),
                                 static_cast<double>(mapping.WorldToScreenY(centre.y + r * std::sin(a)))};
  };
  std::vector<platform::CanvasPoint> points{at(from)};
  // The loop stops short of the end angle, which is added exactly below; an arc of half a turn
  // takes a little over 300 points.
  for (double a = from + kGuideArcStep; a < to; a += kGuideArcStep) points.push_back(at(a));
  points.push_back(at(to));
  canvas.Polyline(points);
}
