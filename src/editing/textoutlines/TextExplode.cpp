// Texts exploded into the outlines of their characters. A curve text's placed characters (its
// display list) are the glyph runs; a single-line text is first laid along a baseline as a
// temporary curve text. Each character's contours come from the platform font service at a fixed
// em size and are placed as the text draws them (width factor, oblique angle, mirroring, angle).
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/textoutlines/OutlineStrokes.h"
#include "platform/fonts/Fonts.h"

using namespace editing;

namespace {

// Outlines are taken at this em size (font units) and scaled down: the same size for every text,
// so the flattening tolerance is set once per text.
constexpr double kOutlineEm = 1000.0;
// Character codes up to this one are control codes of the layout and draw nothing.
constexpr char32_t kLastControlCode = 7;
// Alignments 7 to 9 hang the characters from their top: the pivot is the cap height.
constexpr int kFirstTopAlignment = 7;
constexpr int kLastTopAlignment = 9;

struct Contoured {
  std::vector<platform::OutlinePoint> points;  // closed: the last repeats the first
  double area = 0;                             // absolute, font units
};

// Text-local em coordinates of one character to drawing units.
struct GlyphPlacement {
  double scale = 1, pivotX = 0, pivotY = 0;  // font units -> mm, then about the pivot
  double widthFactor = 1, shear = 0, sx = 1, sy = 1, c = 1, s = 0, ox = 0, oy = 0;
  VessaPoint Map(const platform::OutlinePoint& q) const {
    const double x = q.x * scale - pivotX, y = q.y * scale - pivotY;
    const double x1 = (x * widthFactor + y * shear) * sx, y1 = y * sy;
    return {ox + x1 * c - y1 * s, oy + x1 * s + y1 * c};
  }
};

// The scale from font units to mm (the extent of "P" and "p" together is the text height) and the
// cap height in mm. False when the face gives no outlines.
bool MeasureScale(const platform::FontKey& key, double height, double& scale, double& capHeight) {
  const auto p = platform::OutlineText(key, "P", kOutlineEm);
  const auto both = platform::OutlineText(key, "Pp", kOutlineEm);
  if (!p || !both) return false;
  const platform::OutlineBox capBox = platform::OutlineBounds(*p);
  const platform::OutlineBox fullBox = platform::OutlineBounds(*both);
  if (capBox.empty || fullBox.empty || !(fullBox.top - fullBox.bottom > 0)) return false;
  scale = height / (fullBox.top - fullBox.bottom);
  capHeight = scale * (capBox.top - capBox.bottom);
  return true;
}

// A closed polyline element through the mapped points; false when fewer than three remain.
bool MakeLoop(const Contoured& contour, const GlyphPlacement& placement, CCadElement& out) {
  PathVertexList vertices;
  vertices.Reserve(static_cast<int>(contour.points.size()));
  for (const platform::OutlinePoint& q : contour.points) vertices.AddPoint(placement.Map(q));
  return vertices.GetCount() >= 4 && SetPolylineCurve(out, vertices.ToCurve());
}

void TakeTextFields(CCadElement& piece, const CCadElement& text, bool filled) {
  piece.SetColor(text.GetColor());
  piece.SetLayer(text.GetLayer());
  if (filled) piece.SetFillColor(text.GetColor());
}

// Regular faces: each outer contour a region (smallest first) taking every hole it accepts.
int AddGlyphRegions(std::vector<Contoured>& outers, std::vector<Contoured>& holes, const GlyphPlacement& placement,
                    const CCadElement& text, CVessaCurves& container) {
  auto bySize = [](const Contoured& a, const Contoured& b) { return a.area < b.area; };
  std::sort(outers.begin(), outers.end(), bySize);
  std::sort(holes.begin(), holes.end(), bySize);
  int added = 0;
  for (const Contoured& outer : outers) {
    CCadElement boundary(0);
    if (!MakeLoop(outer, placement, boundary)) continue;
    CCadElement* region = container.NewElement();
    if (!region->SetRegion(boundary, true, false, 0)) {
      container.RemoveById(region->GetId());
      continue;
    }
    for (auto h = holes.begin(); h != holes.end();) {
      CCadElement loop(0);
      if (MakeLoop(*h, placement, loop) && region->AddHole(loop, true, false, 0)) {
        h = holes.erase(h);
      } else {
        ++h;
      }
    }
    TakeTextFields(*region, text, true);
    ++added;
  }
  return added;
}

// Engraving faces draw their contours as strokes: each one a polyline.
int AddGlyphStrokes(const std::vector<Contoured>& contours, const GlyphPlacement& placement, const CCadElement& text,
                    CVessaCurves& container) {
  int added = 0;
  for (const Contoured& contour : contours) {
    CCadElement* stroke = container.NewElement();
    if (!MakeLoop(contour, placement, *stroke)) {
      container.RemoveById(stroke->GetId());
      continue;
    }
    TakeTextFields(*stroke, text, false);
    ++added;
  }
  return added;
}

// Engraving faces of the first kind: a run's outlines are read back into strokes.
constexpr int kStrokeEngraving = 1;

// An engraving face's contours are outlines of strokes traced forth and back: made into a
// temporary container, then read back into strokes (first kind) or opened, those turning as the
// outer contours turn (second kind), on their way into the container. Outlines the stroke passes
// cannot read go in as they are, so nothing of the text is lost. Returns the elements added.
int AddEngravedStrokes(const std::vector<Contoured>& contours, const GlyphPlacement& placement, const CCadElement& text,
                       int engravingKind, bool openNonNegative, CVessaCurves& container) {
  CVessaCurves outlines(CVessaCurves::ShareTables{}, container);
  if (AddGlyphStrokes(contours, placement, text, outlines) == 0) return 0;
  const int before = container.GetSize();
  if (engravingKind == kStrokeEngraving) {
    StrokesFromOutlines(outlines, container);
    for (int i = 0; i < outlines.GetSize(); ++i)
      if (!outlines.GetAt(i)->IsErased()) container.AddCopy(*outlines.GetAt(i), nullptr, CVessaCurves::kKeepLayer);
  } else {
    OpenOutlines(outlines, container, openNonNegative);
  }
  return container.GetSize() - before;
}

// Whether the outer contours of an engraving face, once placed, have a signed area of 0 or more as
// GetPathSignedArea counts it (clockwise positive): the largest contour (an outer one by the
// font's own direction) mapped and measured. The style's mirroring turns it round, and so does a
// font of the other handedness; opening the outlines of this sense opens the traced strokes and
// keeps the counters inside them closed.
bool OuterContoursPlacedNonNegative(const std::vector<Contoured>& outers, const GlyphPlacement& placement) {
  const auto largest = std::max_element(outers.begin(), outers.end(),
                                        [](const Contoured& a, const Contoured& b) { return a.area < b.area; });
  if (largest == outers.end()) return true;
  double twiceArea = 0;
  for (std::size_t i = 0; i + 1 < largest->points.size(); ++i) {
    const VessaPoint a = placement.Map(largest->points[i]), b = placement.Map(largest->points[i + 1]);
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea <= 0;  // the shoelace sum counts counter-clockwise positive
}

struct TextFont {
  platform::FontKey key;
  double scale = 1, capHeight = 0, flatness = 0;  // flatness in font units
  int engravingKind = 0;                          // 0 for a face that is no engraving font
  bool engraving = false;
};

int ExplodeGlyph(const CurveTextGlyph& run, const TextFont& font, const CTextData& t, const CCadElement& text,
                 CVessaCurves& container) {
  const auto outline = platform::OutlineText(font.key, run.character, kOutlineEm);
  if (!outline || outline->glyphs.empty() || outline->glyphs.front().codePoint <= kLastControlCode) return 0;
  const platform::OutlineBox box = platform::OutlineBounds(*outline);
  if (box.empty) return 0;
  GlyphPlacement p;
  p.scale = font.scale;
  p.pivotX = font.scale * box.right / 2;  // half the advance: the run's point is the glyph's middle
  p.pivotY = t.alignment >= kFirstTopAlignment && t.alignment <= kLastTopAlignment ? font.capHeight : 0;
  p.widthFactor = t.style.widthFactor;
  p.shear = std::tan(t.style.obliqueAngle);
  // As the text is drawn: upside-down mirrors along the text, backwards across it.
  p.sx = t.style.upsideDown ? -1 : 1;
  p.sy = t.style.backwards ? -1 : 1;
  p.c = std::cos(run.angle);
  p.s = std::sin(run.angle);
  p.ox = run.x;
  p.oy = run.y;

  std::vector<Contoured> outers, holes;
  for (const platform::GlyphOutline& glyph : outline->glyphs) {
    for (const platform::Contour& contour : glyph.contours) {
      const double area = platform::SignedArea(contour);
      // The font's own direction tells holes from outer contours (counter-clockwise is positive).
      const bool hole = (area > 0) == glyph.outerClockwise;
      Contoured c{platform::FlattenContour(contour, font.flatness), std::fabs(area)};
      (hole && !font.engraving ? holes : outers).push_back(std::move(c));
    }
  }
  if (font.engraving) {
    const bool openNonNegative = OuterContoursPlacedNonNegative(outers, p);
    outers.insert(outers.end(), holes.begin(), holes.end());
    return AddEngravedStrokes(outers, p, text, font.engravingKind, openNonNegative, container);
  }
  return AddGlyphRegions(outers, holes, p, text, container);
}

int ExplodeCurveText(CCadElement& text, CVessaCurves& container) {
  const CTextData* t = text.GetTextData();
  if (!t) return 0;
  // A text not drawn yet has no placed characters: they are placed now.
  if (!text.GetDisplayList()) text.BuildCurveTextGlyphs();
  const auto* list = dynamic_cast<const CurveTextGlyphList*>(text.GetDisplayList());
  if (!list) return 0;
  TextFont font;
  font.key = {t->style.faceName, t->style.IsBold(), t->style.IsItalic()};
  if (!MeasureScale(font.key, t->style.height, font.scale, font.capHeight)) return 0;
  const double stretch = std::max(1.0, std::fabs(static_cast<double>(t->style.widthFactor)));
  font.flatness = GetModelTolerance() / (font.scale * stretch);
  font.engravingKind = t->style.IsEngravingFont();
  font.engraving = font.engravingKind != 0;
  int added = 0;
  for (const CurveTextGlyph& run : list->glyphs) added += ExplodeGlyph(run, font, *t, text, container);
  return added;
}

// The baseline and the curve-text alignment a single-line text is laid out with instead.
struct Baseline {
  double from = 0, to = 1;  // multiples of the text's width along its direction from the insertion
  std::int32_t alignment = 0;
};

Baseline BaselineFor(std::int32_t alignment) {
  switch (alignment) {
    case 0:
      return {0, 1, 0};
    case 1:
      return {0, 1, 1};
    case 2:
      return {0, 1, 3};
    case 3:
      return {-1, 1, 3};
    case 4:
      return {-1, 1, 4};
    case 5:
      return {-1, 0, 3};
    case 8:
    case 11:
    case 14:
      return {-1, 1, alignment};
    case 9:
    case 12:
    case 15:
      return {-1, 0, alignment};
    default:
      return {0, 1, alignment};
  }
}

int ExplodeSingleLineText(CCadElement& text, CVessaCurves& container) {
  const CTextData* t = text.GetTextData();
  if (!t) return 0;
  const Baseline b = BaselineFor(t->alignment);
  const double ux = std::cos(t->angle) * t->width, uy = std::sin(t->angle) * t->width;
  const CPunto2D& p = t->insertion;
  CCadElement baseline(0);
  // A text of no width would get a point (SetLine's rule for coincident ends): nothing to lay along.
  if (!SetLine(baseline, {p.x + b.from * ux, p.y + b.from * uy}, {p.x + b.to * ux, p.y + b.to * uy}, kTypeLine) ||
      baseline.GetType() != kTypeLine)
    return 0;
  CCadElement along(0);
  along.SetCurveText(t->text, t->style.height, b.alignment, t->style, baseline);
  along.SetColor(text.GetColor());
  along.SetLayer(text.GetLayer());
  return ExplodeCurveText(along, container);
}

}  // namespace

int editing::ExplodeTextToOutlines(CCadElement& text, CVessaCurves& container) {
  if (text.GetType() == kTypeText) return ExplodeSingleLineText(text, container);
  if (text.GetType() == kTypeCurveText) return ExplodeCurveText(text, container);
  return 0;
}
