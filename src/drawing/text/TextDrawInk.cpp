// The ink of texts as polygons in drawing units: glyph outlines from the font service placed with
// the text's own transform (width factor, oblique angle, mirroring, rotation). Drawing uses it
// where a plain text call cannot (distorted texts, engraving fonts, curve texts), hit tests always.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "platform/fonts/Fonts.h"

namespace {

// Underline bar below the baseline, in em (the position and thickness the common sans faces use).
constexpr double kUnderlineTop = -0.069;
constexpr double kUnderlineBottom = -0.142;

// Text-local (x along the text, y up) to drawing units.
struct Placement {
  double f = 1, shear = 0, sx = 1, sy = 1, c = 1, s = 0, ox = 0, oy = 0;
  VessaPoint Map(double x, double y) const {
    const double x1 = (x * f + y * shear) * sx, y1 = y * sy;
    return {ox + x1 * c - y1 * s, oy + x1 * s + y1 * c};
  }
};

Placement PlacementOf(const CStileTesto& style, double angle, double x, double y) {
  Placement p;
  p.f = style.widthFactor;
  p.shear = std::tan(style.obliqueAngle);
  p.sx = style.upsideDown ? -1 : 1;
  p.sy = style.backwards ? -1 : 1;
  p.c = std::cos(angle);
  p.s = std::sin(angle);
  p.ox = x;
  p.oy = y;
  return p;
}

platform::FontKey KeyOf(const CStileTesto& style) { return {style.faceName, style.IsBold(), style.IsItalic()}; }

// Appends the contours of one glyph outline shifted by (dx, dy) in text-local units.
void AppendGlyph(const platform::GlyphOutline& glyph, double dx, double dy, const Placement& p, double tolerance,
                 TextRings& rings) {
  for (const platform::Contour& contour : glyph.contours) {
    std::vector<VessaPoint> ring;
    for (const platform::OutlinePoint& q : platform::FlattenContour(contour, tolerance))
      ring.push_back(p.Map(q.x + dx, q.y + dy));
    if (ring.size() >= 3) rings.push_back(std::move(ring));
  }
}

void AppendBar(double x0, double x1, double em, double dy, const Placement& p, TextRings& rings) {
  const double top = kUnderlineTop * em + dy, bottom = kUnderlineBottom * em + dy;
  rings.push_back({p.Map(x0, bottom), p.Map(x1, bottom), p.Map(x1, top), p.Map(x0, top), p.Map(x0, bottom)});
}

void SingleLineInk(const CTextData& t, double tolerance, TextRings& rings) {
  const CStileTesto& style = t.style;
  const double em = style.height * GetFontHeightRatio(style.faceName);
  if (!(em > 0)) return;
  const platform::FontKey key = KeyOf(style);
  // The pieces between underline toggles, drawn one after another.
  std::vector<std::string> pieces;
  for (std::size_t pos = 0;;) {
    const std::size_t hit = t.text.find(kUnderlineCode, pos);
    pieces.push_back(t.text.substr(pos, hit == std::string::npos ? std::string::npos : hit - pos));
    if (hit == std::string::npos) break;
    pos = hit + 3;
  }
  std::vector<platform::TextOutline> outlines;
  double total = 0;
  std::size_t count = 0;
  for (const std::string& piece : pieces) {
    auto o = platform::OutlineText(key, piece, em);
    outlines.push_back(o ? *o : platform::TextOutline{});
    total += outlines.back().width;
    count += outlines.back().glyphs.size();
  }
  // Alignment 6 widens the spacing so the text fills its width.
  double extra = 0;
  if (t.alignment == 6 && count >= 2 && std::fabs(style.widthFactor) > kTextZero)
    extra = (t.width / style.widthFactor - total) / static_cast<double>(count - 1);
  total += extra * static_cast<double>(count > 0 ? count - 1 : 0);

  // The layout puts a whole text's base point at its left end already; a text with underline
  // toggles keeps the insertion point as its base, so its pieces start half or all of the run
  // before it. Shifting a whole text again would draw it beside its own frame.
  double dx = 0, dy = 0;
  const bool piecewise = pieces.size() > 1;
  switch (t.alignment) {
    case 3:
    case 4:
    case 11:
    case 8:
    case 14:
      if (piecewise) dx = -total / 2;
      break;
    case 5:
    case 12:
    case 9:
    case 15:
      if (piecewise) dx = -total;
      break;
    default:
      break;
  }
  const auto metrics = platform::GetFontMetrics(key, em);
  if (metrics) {
    if (t.alignment >= 7 && t.alignment <= 9) dy = -metrics->ascent;
    if (t.alignment >= 13 && t.alignment <= 15) dy = metrics->descent;
  }
  const Placement p = PlacementOf(style, t.angle, t.basePoint.x, t.basePoint.y);
  double pen = dx;
  std::size_t index = 0;
  bool underline = false;
  for (const platform::TextOutline& o : outlines) {
    const double start = pen;
    for (const platform::GlyphOutline& g : o.glyphs) {
      AppendGlyph(g, start + extra * static_cast<double>(index), dy, p, tolerance, rings);
      ++index;
    }
    pen = start + o.width + extra * static_cast<double>(o.glyphs.size());
    if (underline && pen > start) AppendBar(start, pen, em, dy, p, rings);
    underline = !underline;
  }
}

void CurveInk(CCadElement& e, const CTextData& t, double tolerance, TextRings& rings) {
  if (!e.GetDisplayList()) e.BuildCurveTextGlyphs();
  const auto* list = dynamic_cast<const CurveTextGlyphList*>(e.GetDisplayList());
  if (!list) return;
  const CStileTesto& style = t.style;
  const double em = style.height * GetFontHeightRatio(style.faceName);
  if (!(em > 0)) return;
  const platform::FontKey key = KeyOf(style);
  double dy = 0;
  if (t.alignment >= 7 && t.alignment <= 9) {
    if (const auto m = platform::GetFontMetrics(key, em)) dy = -m->ascent;
  }
  for (const CurveTextGlyph& g : list->glyphs) {
    const auto o = platform::OutlineText(key, g.character, em);
    if (!o) continue;
    const Placement p = PlacementOf(style, g.angle, g.x, g.y);
    for (const platform::GlyphOutline& glyph : o->glyphs) AppendGlyph(glyph, -o->width / 2, dy, p, tolerance, rings);
  }
}

}  // namespace

TextRings TextInkRings(CCadElement& element, double tolerance) {
  TextRings rings;
  const CTextData* t = element.GetTextData();
  if (!t) return rings;
  if (element.GetType() == kTypeCurveText) {
    CurveInk(element, *t, tolerance, rings);
  } else {
    SingleLineInk(*t, tolerance, rings);
  }
  return rings;
}
