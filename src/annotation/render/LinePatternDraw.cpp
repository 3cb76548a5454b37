// Replay of a display list through the render context: each primitive gets its pen (the override,
// its own palette colour or the element's), lines and arcs go to the canvas in device pixels,
// pieces under two pixels become one pixel, and fill seeds fill the boundary drawn before them as
// a path (so fills work on PDF and printers, where pixels cannot be read back).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "annotation/render/CadDC.h"
#include "annotation/render/ElementPatterns.h"
#include "annotation/render/LinePattern.h"
#include "drawing/element/CadElement.h"
#include "kernel/Tolerance.h"
#include "platform/strings/Text.h"

using namespace annotation;

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Arcs on screen: the chord of a step stays within half a pixel, no step is wider than 0.785
// radians (so even a tiny circle is a polygon), none narrower than a thousandth of the sweep.
constexpr double kChordPixels = 0.5;
constexpr double kMaxArcStep = 0.785;
constexpr double kMinArcStepOfSweep = 0.001;
// Pieces shorter than this (pixels, Manhattan) with a pen narrower than it become one pixel.
constexpr double kSmallestPiecePixels = 2.0;
// A fill seed fills only regions wider and higher than this on the device (pixels).
constexpr int kSmallestFillPixels = 3;
// Pen-change lineweights are hundredths of a millimetre.
constexpr double kLineweightUnit = 0.01;

// The replay of one list: the pen colour last drawn with for boundaries, the fill flag and the
// boundary path the next fill seed fills.
class Replay {
 public:
  Replay(CCadDC& dc, const CCadElement* owner, double ox, double oy)
      : dc_(dc), canvas_(*dc.GetCanvas()), owner_(owner), ox_(ox), oy_(oy) {}

  // Returns the primitive's result (0 disables later fill seeds).
  int Primitive(const CLinePatternItem& item);
  ColourRef PaletteColour(int index) const;

 private:
  platform::CanvasPoint Device(double x, double y) const { return dc_.ToDevice(ox_ + x, oy_ + y); }
  void Pixel(platform::CanvasPoint p);
  int Line(const CLinePatternItem& item);
  int Arc(const CLinePatternItem& item, double start, double sweep);
  int Fill(const CLinePatternItem& item);
  int Pen(const CLinePatternItem& item);
  int Glyph(const CLinePatternItem& item);
  void BoundaryPoint(platform::CanvasPoint p, bool startsPiece);

  CCadDC& dc_;
  platform::Canvas& canvas_;
  const CCadElement* owner_;
  double ox_, oy_;
  platform::CanvasPoint current_{};
  ColourRef boundaryColour_ = 0;
  std::vector<std::vector<platform::CanvasPoint>> boundary_;
  bool inBoundary_ = false;
};

ColourRef Replay::PaletteColour(int index) const {
  if (dc_.m_pPalette) return dc_.m_pPalette->GetColour(index);
  return ResolvePaletteColour(GetCurrentPalette(), index, dc_.m_bSfondoScuro != 0);
}

// The canvas has no pixel call: a one-pixel stroke in the current pen stands for it.
void Replay::Pixel(platform::CanvasPoint p) {
  canvas_.MoveTo(p);
  canvas_.LineTo({p.x + 1.0, p.y});
  canvas_.MoveTo(p);
  current_ = p;
}

void Replay::BoundaryPoint(platform::CanvasPoint p, bool startsPiece) {
  if (startsPiece || boundary_.empty()) boundary_.emplace_back();
  boundary_.back().push_back(p);
}

int Replay::Line(const CLinePatternItem& item) {
  const bool lineTo = item.kind == kPrimLineTo;
  const platform::CanvasPoint a = lineTo ? current_ : Device(item.x1, item.y1), b = Device(item.a, item.b);
  if (!lineTo) boundaryColour_ = dc_.GetPenColour();
  const bool boundary = item.kind == kPrimBoundaryLine || (lineTo && inBoundary_);
  if (boundary) {
    if (!lineTo) BoundaryPoint(a, true);
    BoundaryPoint(b, false);
  }
  inBoundary_ = boundary;
  if (!lineTo && dc_.GetPenWidth() < kSmallestPiecePixels &&
      std::fabs(b.x - a.x) + std::fabs(b.y - a.y) < kSmallestPiecePixels) {
    Pixel(a);
    return item.kind == kPrimBoundaryLine ? 0 : 1;
  }
  if (!lineTo) canvas_.MoveTo(a);
  canvas_.LineTo(b);
  current_ = b;
  return 1;
}

int Replay::Arc(const CLinePatternItem& item, double start, double sweep) {
  if (item.kind == kPrimBoundaryArc) boundaryColour_ = dc_.GetPenColour();
  const double radius = item.c;
  auto at = [&](double angle) {
    return Device(item.x1 + radius * std::cos(angle), item.y1 + radius * std::sin(angle));
  };
  const int pixels = dc_.GetMapping().WorldToScreenLength(radius);
  const bool boundary = item.kind == kPrimBoundaryArc;
  inBoundary_ = boundary;
  if ((dc_.GetPenWidth() < kSmallestPiecePixels && std::fabs(sweep) < tolerance::kZeroLength) || std::abs(pixels) < 2) {
    Pixel(at(start));
    return 0;
  }
  const double r = std::max(1, std::abs(pixels));
  double step = std::min(2.0 * std::acos(1.0 - kChordPixels / r), kMaxArcStep);
  step = std::max(step, std::fabs(sweep) * kMinArcStepOfSweep);
  if (sweep < 0.0) step = -step;
  const double end = start + sweep;
  canvas_.MoveTo(at(start));
  if (boundary) BoundaryPoint(at(start), true);
  for (double a = start + step; sweep > 0.0 ? a < end : a > end; a += step) {
    canvas_.LineTo(at(a));
    if (boundary) BoundaryPoint(at(a), false);
  }
  current_ = at(end);
  canvas_.LineTo(current_);
  if (boundary) BoundaryPoint(current_, false);
  return 1;
}

int Replay::Fill(const CLinePatternItem& item) {
  std::vector<std::vector<platform::CanvasPoint>> rings;
  rings.swap(boundary_);
  if (!dc_.m_bRiempimenti) return 1;
  const CScalaVideo& m = dc_.GetMapping();
  if (std::abs(m.WorldToScreenLength(item.a)) <= kSmallestFillPixels ||
      std::abs(m.WorldToScreenLength(item.b)) <= kSmallestFillPixels || rings.empty())
    return 1;
  const ColourRef colour = item.colour >= 0 ? PaletteColour(item.colour) : boundaryColour_;
  dc_.SelectBrush(colour);
  canvas_.BeginPath();
  for (const auto& ring : rings) {
    if (ring.size() < 2) continue;
    canvas_.PathMoveTo(ring.front());
    for (std::size_t i = 1; i < ring.size(); ++i) canvas_.PathLineTo(ring[i]);
  }
  canvas_.FillPath(platform::FillRule::OddEven);
  return 1;
}

int Replay::Pen(const CLinePatternItem& item) {
  const ColourRef colour = item.colour >= 0 ? PaletteColour(item.colour) : dc_.m_crColoreFisso;
  int width = dc_.GetPenWidth();
  if (item.c >= 0.0f)
    width = dc_.GetMapping().WorldToScreenLength(item.c * kLineweightUnit);  // no cap, as on paper
  else if (owner_)
    width = dc_.GetElementLineweightPixels(*owner_);
  dc_.SetPen(dc_.GetPenStyle(), width, colour);
  return 1;
}

int Replay::Glyph(const CLinePatternItem& item) {
  const std::string text = platform::Cp1252ToUtf8(std::string(1, static_cast<char>(item.kind)));
  if (dc_.m_pStileTesto) {
    dc_.ApplyTextTransform(ox_ + item.x1, oy_ + item.y1, item.c);
    canvas_.SetTextColor(ColourRefToRgba(dc_.GetPenColour()));
    canvas_.DrawText({0.0, 0.0}, text);
    dc_.ApplyWorldTransform();
  } else {
    canvas_.SetTextColor(ColourRefToRgba(dc_.GetPenColour()));
    canvas_.DrawText(Device(item.x1, item.y1), text);
  }
  return 1;
}

int Replay::Primitive(const CLinePatternItem& item) {
  switch (item.kind) {
    case kPrimLine:
    case kPrimLineTo:
    case kPrimBoundaryLine:
      return Line(item);
    case kPrimArc:
    case kPrimBoundaryArc:
      return Arc(item, item.a, item.b);
    case kPrimCircle:
      return Arc(item, 0.0, kTwoPi);
    case kPrimFillSeed:
      return Fill(item);
    case kPrimPen:
      return Pen(item);
    default:
      return Glyph(item);
  }
}

}  // namespace

void CLinePattern::Draw(CCadDC& dc, const CCadElement* owner) const {
  if (!dc.GetCanvas()) return;
  m_nStileSalvato = dc.GetPenStyle();
  Replay replay(dc, owner, m_dOrigX, m_dOrigY);
  bool fill = true;
  for (const CLinePatternItem& item : items_) {
    if (item.kind != kPrimLineTo && item.kind != kPrimFillSeed) {
      const bool boundary = item.kind == kPrimBoundaryLine || item.kind == kPrimBoundaryArc;
      bool select = true;
      ColourRef colour = 0;
      if (dc.overrideColour != RenderContext::kNoColour)
        colour = static_cast<ColourRef>(dc.overrideColour);
      else if (item.colour == kPrimColourKeepPen)
        select = false;
      else
        colour = item.colour < 0 ? dc.m_crColoreFisso : replay.PaletteColour(item.colour);
      if (select) {
        if (boundary) colour = FillBoundaryColour(colour);
        dc.SetPen(boundary ? kPenSolid : m_nStileSalvato, dc.GetPenWidth(), colour);
      }
    }
    if (item.kind == kPrimFillSeed && !fill) continue;
    if (!replay.Primitive(item)) fill = false;
  }
}

int DrawWithLinetype(CCadElement& element, CCadDC& dc, const CTipoLinea& linetype) {
  if (auto* kept = dynamic_cast<CLinePattern*>(element.GetDisplayList())) {
    kept->Draw(dc, &element);
    return 1;
  }
  auto list = std::make_unique<CLinePattern>();
  const double scale = ElementPatternScale(element, dc.m_dScalaTipiLinea, dc.m_dMmPerUnita, dc.m_dScalaSpessori);
  const int built = BuildLinetypeDashes(element, linetype, scale, *list);
  if (!AddLinetypeShapes(element, linetype, *list)) return 0;
  list->Draw(dc, &element);
  element.SetDisplayList(std::move(list));
  return built;
}
