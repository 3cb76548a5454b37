// The marks drawn over an element after its geometry: grips of elements selected with grips (with
// the arc direction arrows and numbered grips), and the CAM marks (vertex squares, direction
// triangles, start points). Mark shapes are in pixels, y growing downwards.
#include <atomic>
#include <cmath>
#include <numbers>
#include <string>

#include "annotation/render/CadDC.h"
#include "annotation/render/ElementMarks.h"
#include "drawing/element/CadElement.h"
#include "kernel/evaluation/Evaluate.h"

using namespace annotation;

namespace {

// Null until a hook is set, and null again if it is cleared; ElementGrips then falls back on the
// element's own key points. Atomic, so that it can be set on one thread while another draws.
std::atomic<ElementGripsHook> gripsHook{nullptr};

constexpr ColourRef kRed = MakeColourRef(255, 0, 0);
constexpr ColourRef kTangentHandle = MakeColourRef(0, 255, 0);
// The element that stands for the whole sheet in CAM documents has this id: it gets no marks.
constexpr std::int32_t kSheetRegionId = 1;
// Grip numbers sit this many pixels below (and the first one left of) their grip.
constexpr double kGripLabelOffset = 10.0;
// The arrows of an arc's direction grips: apex 2G + 3 pixels out, base 3 pixels out.
constexpr double kArrowGap = 3.0;

// Angles run counter-clockwise as in the drawing, while canvas y grows downwards, so the sine is
// subtracted: from (100, 100), an angle of pi/2 and a distance of 10 give (100, 90).
platform::CanvasPoint Along(platform::CanvasPoint p, double angle, double distance) {
  return {p.x + distance * std::cos(angle), p.y - distance * std::sin(angle)};
}

}  // namespace

void annotation::SetElementGripsHook(ElementGripsHook hook) { gripsHook = hook; }
ElementGripsHook annotation::GetElementGripsHook() { return gripsHook.load(); }

void CCadDC::ElementGrips(CCadElement& element, CPointList& grips) {
  // The hook is read once into a local, so clearing it between the test and the call cannot lead
  // to a null call. When set, it replaces the key points entirely, for the grips and for the CAM
  // vertex squares alike.
  if (const ElementGripsHook hook = gripsHook.load())
    hook(element, grips);
  else
    (void)element.GetKeyPoints(grips);
}

void CCadDC::DrawGripSquare(platform::CanvasPoint p, ColourRef fill) {
  // The option is half the side: 4 gives a square 8 pixels wide, centred on the point.
  const double g = options.gripSizePixels;
  SelectBrush(fill);
  canvas_->Rectangle({p.x - g, p.y - g, p.x + g, p.y + g});
}

void CCadDC::DrawMarkSquare(platform::CanvasPoint p, double size, ColourRef fill) {
  SelectBrush(fill);
  canvas_->Rectangle({p.x - size, p.y - size, p.x + size, p.y + size});
}

// Two triangles pointing away from each other along the angle, the second turned by pi. With a
// grip size of 4, each has its apex 11 pixels out, its base 3 pixels out and a base 8 pixels wide.
void CCadDC::DrawDoubleArrow(platform::CanvasPoint p, double angle, ColourRef fill) {
  const double g = options.gripSizePixels;
  SelectBrush(fill);
  for (const double side : {1.0, -1.0}) {
    const double a = angle + (side > 0 ? 0.0 : std::numbers::pi);
    const platform::CanvasPoint apex = Along(p, a, 2 * g + kArrowGap);
    const platform::CanvasPoint base = Along(p, a, kArrowGap);
    const platform::CanvasPoint left = Along(base, a + std::numbers::pi / 2, g);
    const platform::CanvasPoint right = Along(base, a - std::numbers::pi / 2, g);
    canvas_->Polygon({{std::round(apex.x), std::round(apex.y)},
                      {std::round(left.x), std::round(left.y)},
                      {std::round(right.x), std::round(right.y)}});
  }
}

// The point is the middle of the triangle's length, not its tip: with size 3 the apex is 6 pixels
// ahead, the base 6 pixels behind, and the base is 6 pixels wide.
void CCadDC::DrawDirectionTriangle(platform::CanvasPoint p, double angle, double size, ColourRef fill) {
  SelectBrush(fill);
  const platform::CanvasPoint apex = Along(p, angle, 2 * size);
  const platform::CanvasPoint back = Along(p, angle, -2 * size);
  canvas_->Polygon(
      {apex, Along(back, angle + std::numbers::pi / 2, size), Along(back, angle - std::numbers::pi / 2, size)});
}

void CCadDC::DrawOverlays(CCadElement& element, const ElementMarks& marks) {
  // Grips are left out when printing, CAM marks are not. Grips go first, so CAM marks at the same
  // place cover them.
  if ((element.GetFlags() & kElemGrips) && !IsPrinting()) DrawGrips(element);
  if (m_bMostraVertici || m_bMostraPuntiInizio) DrawCamMarks(element, marks);
}

void CCadDC::DrawGrips(CCadElement& element) {
  SetPen(kPenSolid, 0, m_crContrasto);
  if (element.GetType() == kTypeArc) {
    VessaPoint c{};
    double r = 0, a0 = 0, sweep = 0;
    int orientation = 1;
    // When the arc data cannot be read only the arrows are skipped; the grips below are still
    // drawn.
    if (VessaCurveGetArcData(element.GetCurve(), &c, &r, &a0, &sweep, &orientation)) {
      for (const double share : {0.25, 0.75}) {
        // This is the angle of the radius at a quarter and at three quarters of the sweep, so each
        // pair of arrows lies across the arc, one pointing outwards and one to the centre. A start
        // of 0 and a sweep of pi give pi/4 and 3pi/4.
        const double a = a0 + sweep * share;
        DrawDoubleArrow(ToDevice(c.x + r * std::cos(a), c.y + r * std::sin(a)), a, options.arcArrowFill);
      }
    }
  }
  CPointList grips;
  ElementGrips(element, grips);
  const int n = grips.GetSize();
  for (int i = 0; i < n; ++i) {
    ColourRef fill = options.gripFill;
    if (element.GetType() == kTypeSpline && (i == 0 || i == n - 1)) fill = kRed;
    if (element.GetType() == kTypePoint) fill = element.View().gripColour;
    if (element.GetType() == kTypeText) fill = m_crGripTesto;
    const CPunto2D* g = grips.GetAt(i);
    const platform::CanvasPoint p = ToDevice(g->x, g->y);
    DrawGripSquare(p, fill);
    if (options.numberGrips) {
      canvas_->SetTextColor(ColourRefToRgba(GetPenColour()));
      // Numbers start at 1. A first grip at (50, 80) has its label at (40, 90); a later grip there
      // would have it at (50, 90).
      canvas_->DrawText({p.x - (i == 0 ? kGripLabelOffset : 0), p.y + kGripLabelOffset}, std::to_string(i + 1),
                        platform::TextAlign{platform::HAlign::Left, platform::VAlign::Top});
    }
  }
  const CPointList& own = static_cast<const CCadElement&>(element).WorkPoints();  // never makes a list
  for (int i = 0; i < own.GetSize(); ++i)
    DrawGripSquare(ToDevice(own.GetAt(i)->x, own.GetAt(i)->y), options.ownGripFill);
  // The ties below index the first and last entries of both lists, so neither may be empty.
  if (n == 0 || own.IsEmpty()) return;
  const auto tie = [&](const CPunto2D* from, const CPunto2D* to) {
    canvas_->MoveTo(ToDevice(from->x, from->y));
    canvas_->LineTo(ToDevice(to->x, to->y));
  };
  if (element.GetType() == kTypeSpline && own.GetSize() == 2) {
    // The end tangent handles, dotted so they do not read as geometry.
    SetPen(kPenDot, 0, kTangentHandle);
    // The first work point belongs to the start of the spline and the second to its end, hence the
    // test for exactly two.
    tie(grips.GetAt(0), own.GetAt(0));
    tie(grips.GetAt(n - 1), own.GetAt(1));
  } else if (element.GetType() == kTypePoint && element.GetPointData()) {
    // Drawn with the solid contrast pen set at the top, as only the spline branch changes it.
    tie(grips.GetAt(0), own.GetAt(0));
  }
}

void CCadDC::DrawCamMarks(CCadElement& element, const ElementMarks& marks) {
  if (element.GetType() == kTypeRegion && element.GetId() == kSheetRegionId) return;
  // Both settings are put aside before the pen is chosen and restored at the end. A return added
  // in between would have to restore them too, or they would carry over to what is drawn next.
  const std::int32_t savedWidth = m_nSpessoreForzato, savedHighlight = m_bEvidenzia;
  m_nSpessoreForzato = -1;
  m_bEvidenzia = 0;
  SetPen(kPenSolid, 0, m_crContrasto);
  // On paper the size is in millimetres: half the screen option, truncated.
  const double mmPerUnit = m_dMmPerUnita > 0 ? m_dMmPerUnita : 1.0;
  // For example, an option of 6 prints as 3 mm; at 10 mm per unit that is 0.3 units, which the
  // mapping turns into device pixels.
  const double size =
      IsPrinting() ? mapping_.WorldToScreenLength((options.camMarkSize / 2) / mmPerUnit) : options.camMarkSize;
  if (m_bMostraVertici && element.GetType() != kTypePoint) {
    CPointList grips;
    ElementGrips(element, grips);
    for (int i = 0; i < grips.GetSize(); ++i)
      DrawMarkSquare(ToDevice(grips.GetAt(i)->x, grips.GetAt(i)->y), size, options.camVertex);
  }
  if (m_bMostraPuntiInizio) {
    // Triangles come before the start squares, so a start point stays visible where both fall on
    // the same spot.
    for (const DirectionMark& d : marks.directions)
      DrawDirectionTriangle(ToDevice(d.x, d.y), d.angle, size, options.camDirection);
    for (const ElementMarks::Point& s : marks.starts) DrawMarkSquare(ToDevice(s.x, s.y), size, options.camStartPoint);
  }
  m_nSpessoreForzato = savedWidth;
  m_bEvidenzia = savedHighlight;
}
