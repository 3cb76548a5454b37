// Drawing single-line and curve texts into a render context: too small a text as its frame or
// curve; plain texts as canvas text from the base point, piecewise at underline toggles; distorted
// texts, engraving fonts and curve texts as their glyph outlines; selected texts hatched.
#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "kernel/Records.h"
#include "platform/fonts/Fonts.h"

namespace {

// A selected text is covered with half its pixels in the highlight: the checker pattern's density.
constexpr platform::Rgba kSelectionHatch{255, 255, 255, 128};

void DrawOutlineCurve(RenderContext& ctx, const VessaCurve* curve, platform::Rgba colour) {
  platform::Canvas* canvas = ctx.GetCanvas();
  if (!canvas || !curve) return;
  const std::vector<platform::CanvasPoint> points = ctx.TessellateToDevice(curve);
  if (points.empty()) return;
  canvas->SetPen(platform::Pen::Solid(colour));
  canvas->Polyline(points);
}

std::vector<std::vector<platform::CanvasPoint>> ToDevice(RenderContext& ctx, const TextRings& rings) {
  std::vector<std::vector<platform::CanvasPoint>> out;
  out.reserve(rings.size());
  for (const auto& ring : rings) {
    std::vector<platform::CanvasPoint> r;
    r.reserve(ring.size());
    for (const VessaPoint& q : ring) r.push_back(ctx.ToDevice(q.x, q.y));
    out.push_back(std::move(r));
  }
  return out;
}

// Fills glyph outlines so that their holes stay holes whichever way a mirrored text runs them:
// holes always run against their outer contour, which the non-zero rule keeps open.
void FillTextPath(platform::Canvas& canvas, const std::vector<std::vector<platform::CanvasPoint>>& rings,
                  platform::Rgba colour) {
  canvas.SetPen(platform::Pen::None());
  canvas.SetBrush(platform::Brush::Solid(colour));
  canvas.PolyPolygon(rings, platform::FillRule::Winding);
}

// Engraving fonts: 2 fills the outlines, 1 strokes them (wider when selected).
void DrawEngraving(platform::Canvas& canvas, const std::vector<std::vector<platform::CanvasPoint>>& rings,
                   int engraving, bool selected, platform::Rgba colour) {
  if (engraving == 2) {
    FillTextPath(canvas, rings, colour);
    return;
  }
  canvas.SetBrush(platform::Brush::None());
  canvas.SetPen(platform::Pen::Solid(colour, selected ? 2.0 : 0.0));
  for (const auto& ring : rings) canvas.Polyline(ring);
}

void HatchSelection(platform::Canvas& canvas, const std::vector<std::vector<platform::CanvasPoint>>& rings) {
  canvas.SetPen(platform::Pen::None());
  canvas.SetBrush(platform::Brush::Solid(kSelectionHatch));
  canvas.PolyPolygon(rings, platform::FillRule::Winding);
}

// The vertical reference of the canvas text call. Horizontally every run is drawn left-aligned:
// the layout puts a whole text's base point at its left end, and a piecewise text starts its
// first piece at the left end too (see RunStartShift); centring again at the base point would
// draw the text half its width (or all of it) beside its own frame.
platform::TextAlign GdiAlignment(int alignment) {
  using platform::HAlign;
  using platform::VAlign;
  switch (alignment) {
    case 7:
    case 8:
    case 9:
      return {HAlign::Left, VAlign::Top};
    case 13:
    case 14:
    case 15:
      return {HAlign::Left, VAlign::Bottom};
    default:
      return {HAlign::Left, VAlign::Baseline};
  }
}

// How far before its base point a text's run starts, as a fraction of the run: a piecewise
// (underlined) text keeps the insertion point as its base, so centred and right-aligned ones
// start half or all of the run before it; a whole text's base point is its left end already.
double RunStartShift(int alignment, bool piecewise) {
  if (!piecewise) return 0.0;
  switch (alignment) {
    case 3:
    case 4:
    case 8:
    case 11:
    case 14:
      return 0.5;
    case 5:
    case 9:
    case 12:
    case 15:
      return 1.0;
    default:
      return 0.0;
  }
}

// The text cut at each "%%u", pieces drawn from the base point on, underline toggled at each cut;
// alignment 6 draws character by character with the widened spacing.
void TextOutWithUnderline(RenderContext& ctx, const CTextData& t, double emPixels, platform::Font font) {
  platform::Canvas& canvas = *ctx.GetCanvas();
  const CScalaVideo& m = ctx.GetMapping();
  const bool piecewise = t.text.find(kUnderlineCode) != std::string::npos;
  const platform::TextAlign align = GdiAlignment(t.alignment);
  const platform::FontKey key{t.style.faceName, t.style.IsBold(), t.style.IsItalic()};
  const double worldEm = emPixels / std::max(std::fabs(m.scaleY), 1e-12);
  const double direction = m.scaleX < 0 ? -1.0 : 1.0;
  platform::CanvasPoint at = ctx.ToDevice(t.basePoint.x, t.basePoint.y);

  const std::string plain = RemoveUnderlineCodes(t.text);
  const auto whole = platform::MeasureText(key, plain, worldEm);
  double extra = 0;  // drawing units per character gap
  if (t.alignment == 6 && whole && whole->glyphs.size() >= 2)
    extra = (t.width - whole->width) / static_cast<double>(whole->glyphs.size() - 1);
  if (whole) at.x -= direction * RunStartShift(t.alignment, piecewise) * whole->width * std::fabs(m.scaleX);

  bool underline = false;
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = t.text.find(kUnderlineCode, pos);
    const std::string piece = t.text.substr(pos, hit == std::string::npos ? std::string::npos : hit - pos);
    font.underline = underline;
    canvas.SetFont(font);
    const auto measured = platform::MeasureText(key, piece, worldEm);
    if (extra != 0 && measured) {
      std::size_t byte = 0;
      for (std::size_t i = 0; i < measured->glyphs.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(piece[byte]);
        const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        const double x = (measured->glyphs[i].x + extra * static_cast<double>(i)) * std::fabs(m.scaleX);
        canvas.DrawText({at.x + direction * x, at.y}, piece.substr(byte, n), align);
        byte = std::min(piece.size(), byte + n);
      }
      at.x +=
          direction * (measured->width + extra * static_cast<double>(measured->glyphs.size())) * std::fabs(m.scaleX);
    } else if (!piece.empty()) {
      canvas.DrawText(at, piece, align);
      if (measured) at.x += direction * measured->width * std::fabs(m.scaleX);
    }
    if (hit == std::string::npos) break;
    pos = hit + 3;
    underline = !underline;
  }
}

platform::Font FontOf(const CStileTesto& style, double emPixels) {
  platform::Font font;
  font.family = style.faceName;
  font.height = emPixels;
  font.weight = style.IsBold() ? 900 : 400;
  font.italic = style.IsItalic();
  return font;
}

}  // namespace

void CCadElement::DrawText(RenderContext& ctx) {
  if (type == kTypeCurveText) {
    DrawCurveText(ctx);
    return;
  }
  CTextData* t = GetTextData();
  platform::Canvas* canvas = ctx.GetCanvas();
  if (!t || !canvas) return;
  const platform::Rgba colour = ColourRefToRgba(ctx.GetElementColour(*this));
  const double pixelsPerUnit = std::fabs(ctx.GetMapping().scaleY);
  const double heightPixels = t->style.height * pixelsPerUnit;
  if (heightPixels < ctx.smallestTextHeight || !ctx.drawTexts) {
    DrawOutlineCurve(ctx, curve.get(), colour);
    return;
  }
  const CStileTesto& style = t->style;
  const int engraving = style.IsEngravingFont();
  const bool hatch = ctx.ShowsSelected(*this) && ctx.showSelectionHatch;
  const bool distorted = std::fabs(style.obliqueAngle) > kTextZero || std::fabs(t->angle) > kTextZero ||
                         std::fabs(style.widthFactor - 1.0) > kTextZero || style.upsideDown || style.backwards;
  std::vector<std::vector<platform::CanvasPoint>> rings;
  // A quarter pixel keeps flattened glyph curves smooth at this zoom.
  if (engraving || distorted || hatch)
    rings = ToDevice(ctx, TextInkRings(*this, 0.25 / std::max(pixelsPerUnit, 1e-12)));
  canvas->SetTextColor(colour);
  if (engraving) {
    DrawEngraving(*canvas, rings, engraving, ctx.ShowsSelected(*this), colour);
  } else if (distorted) {
    FillTextPath(*canvas, rings, colour);
  } else {
    // The font is asked for at the em size the text is laid out with: a font of height 0 draws
    // nothing (or the canvas default) whatever the text's height.
    const double emPixels = heightPixels * GetFontHeightRatio(style.faceName);
    TextOutWithUnderline(ctx, *t, emPixels, FontOf(style, emPixels));
  }
  if (hatch && !engraving) HatchSelection(*canvas, rings);
}

void CCadElement::DrawCurveText(RenderContext& ctx) {
  CTextData* t = GetTextData();
  platform::Canvas* canvas = ctx.GetCanvas();
  if (type != kTypeCurveText || !t || !canvas) return;
  const platform::Rgba colour = ColourRefToRgba(ctx.GetElementColour(*this));
  const double pixelsPerUnit = std::fabs(ctx.GetMapping().scaleY);
  // Curve texts read only from 8 pixels up, whatever the context's own limit.
  if (t->style.height * pixelsPerUnit < 8.0 || !ctx.drawTexts) {
    DrawOutlineCurve(ctx, curve.get(), colour);
    return;
  }
  if (!GetDisplayList()) BuildCurveTextGlyphs();
  if (ctx.ShowsSelected(*this)) DrawOutlineCurve(ctx, curve.get(), colour);
  const auto rings = ToDevice(ctx, TextInkRings(*this, 0.25 / std::max(pixelsPerUnit, 1e-12)));
  const int engraving = t->style.IsEngravingFont();
  if (engraving) {
    DrawEngraving(*canvas, rings, engraving, ctx.ShowsSelected(*this), colour);
  } else {
    FillTextPath(*canvas, rings, colour);
    if (ctx.ShowsSelected(*this) && ctx.showSelectionHatch) HatchSelection(*canvas, rings);
  }
}
