// Glyph outlines of a text as closed contours of line, quadratic and cubic segments, y up, in
// the direction the font draws them (callers tell holes from outer contours by that direction),
// and the exact signed area of a contour.
#include <ft2build.h>
#include FT_OUTLINE_H

#include <cmath>

#include "platform/fonts/FontDetail.h"
#include "platform/strings/Text.h"

namespace platform {

using namespace font_detail;

namespace {

// State that FT_Outline_Decompose hands to the four callbacks below as their void* user argument.
// They append to the borrowed contours vector, and current holds the last end point, already
// scaled and shifted.
struct Collector {
  std::vector<Contour>* contours = nullptr;
  double scale = 1;
  double dx = 0;
  OutlinePoint current;

  // The pen offset goes to x only, as the baseline stays at y = 0: with scale 0.01 and dx 5, the
  // font point (300, 700) becomes (8, 7).
  OutlinePoint Map(const FT_Vector* v) const {
    return {static_cast<double>(v->x) * scale + dx, static_cast<double>(v->y) * scale};
  }
  void Add(SegmentKind kind, OutlinePoint a, OutlinePoint b = {}, OutlinePoint c = {}) {
    if (contours->empty()) contours->push_back({current, {}});  // a font without a move: be safe
    OutlineSegment s;
    s.kind = kind;
    s.p = {a, b, c};
    contours->back().segments.push_back(s);
    current = s.end();
  }
};

// Opens a contour even if no segment follows; ExtractGlyph drops the empty ones afterwards.
// Returning 0 lets FreeType carry on, while another value would stop the decomposition.
int MoveTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->current = c->Map(to);
  c->contours->push_back({c->current, {}});
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  const OutlinePoint p = c->Map(to);
  // Exact comparison works because equal font coordinates go through the same Map and give
  // identical doubles.
  if (p != c->current) c->Add(SegmentKind::Line, p);  // fonts often repeat the start point
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->Add(SegmentKind::Quadratic, c->Map(control), c->Map(to));
  return 0;
}

int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  auto* c = static_cast<Collector*>(user);
  c->Add(SegmentKind::Cubic, c->Map(control1), c->Map(control2), c->Map(to));
  return 0;
}

double Cross(const OutlinePoint& a, const OutlinePoint& b) { return a.x * b.y - a.y * b.x; }

// Loads one glyph's outline (font units, synthetic bold and slant applied) into `glyph`.
bool ExtractGlyph(const LoadedFace& face, const PlacedGlyph& placed, double scale, GlyphOutline& glyph,
                  std::string& error) {
  // Filled before the load, so that a blank such as a space, which returns early without contours,
  // still has its position and advance.
  glyph.codePoint = placed.codePoint;
  glyph.originX = placed.x * scale;
  glyph.advance = placed.advance * scale;
  // Font units, unhinted: the outline the designer drew, exact at every size.
  if (FT_Error e = FT_Load_Glyph(face.face, placed.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
    error = "Cannot read the outline of character U+" + FormatPrintf("%x", {static_cast<long long>(placed.codePoint)}) +
            " from \"" + face.resolved.file + "\" (FreeType error " + FormatInt(e) + ")";
    return false;
  }
  FT_GlyphSlot slot = face.face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours <= 0) return true;
  FT_Outline* outline = &slot->outline;
  // The strength is in font units, the same amount LayoutLine adds to the advance. This changes
  // the outline inside the slot, which the next load overwrites, so it is repeated for each glyph.
  if (face.boldStrength != 0) FT_Outline_EmboldenXY(outline, face.boldStrength, face.boldStrength);
  if (face.resolved.syntheticItalic) {
    // The matrix is 16.16 fixed point, with 0x10000 as 1: x grows by the slant times y and y
    // stays, so points on the baseline do not move.
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(kSyntheticSlant * 0x10000)), 0, 0x10000};
    FT_Outline_Transform(outline, &shear);
  }

  Collector collector{&glyph.contours, scale, glyph.originX, {}};
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Error e = FT_Outline_Decompose(outline, &funcs, &collector)) {
    error = "The outline of character U+" + FormatPrintf("%x", {static_cast<long long>(placed.codePoint)}) + " in \"" +
            face.resolved.file + "\" is damaged (FreeType error " + FormatInt(e) + ")";
    glyph.contours.clear();
    return false;
  }

  // Must come before the loop, which calls back() on each segment list.
  std::erase_if(glyph.contours, [](const Contour& c) { return c.segments.empty(); });
  double largest = 0;
  for (Contour& contour : glyph.contours) {
    // A contour has to end exactly on its start. A default OutlineSegment is a Line, so only its
    // end point needs setting.
    if (contour.segments.back().end() != contour.start) {
      OutlineSegment close;
      close.p[0] = contour.start;
      contour.segments.push_back(close);
    }
    const double area = SignedArea(contour);
    // A hole is smaller than the outline around it, so the largest area decides: an outer contour
    // of -5000 with a hole of 2000 gives clockwise.
    if (std::abs(area) > largest) {
      largest = std::abs(area);
      glyph.outerClockwise = area < 0;
    }
  }
  return true;
}

}  // namespace

std::size_t TextOutline::ContourCount() const {
  std::size_t n = 0;
  for (const GlyphOutline& g : glyphs) n += g.contours.size();
  return n;
}

FontResult<TextOutline> OutlineText(const FontKey& key, std::string_view utf8, double size) {
  if (std::string bad = CheckSize(size); !bad.empty()) return {std::nullopt, bad};
  FontCache& cache = FontCache::Instance();
  // Held until return, because the cached face has a single glyph slot that ExtractGlyph refills
  // for each character.
  auto lock = cache.Lock();
  std::string error;
  const LoadedFace* loaded = cache.Face(key, error);
  if (!loaded) return {std::nullopt, error};

  std::vector<PlacedGlyph> placed;
  double width = 0;
  if (!LayoutLine(*loaded, DecodeUtf8(utf8), placed, width, error)) return {std::nullopt, error};

  const double scale = size / loaded->unitsPerEm;
  TextOutline text;
  text.width = width * scale;
  text.family = loaded->resolved.family;
  text.glyphs.resize(placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!ExtractGlyph(*loaded, placed[i], scale, text.glyphs[i], error)) return {std::nullopt, error};
  return {std::move(text), {}};
}

// Green's theorem, A = 1/2 * closed integral of (x dy - y dx), in closed form per Bezier
// segment: weighted cross products of its control points.
double SignedArea(const Contour& contour) {
  // Sums doubled areas seen from the origin: a counter-clockwise unit square starting at (0, 0)
  // adds 0 + 1 + 1 + 0 = 2, halved at the end to 1.
  double twice = 0;
  OutlinePoint a = contour.start;
  for (const OutlineSegment& s : contour.segments) {
    switch (s.kind) {
      case SegmentKind::Line:
        twice += Cross(a, s.p[0]);
        break;
      case SegmentKind::Quadratic: {
        const OutlinePoint &b = s.p[0], &c = s.p[1];
        twice += (2 * Cross(a, b) + 2 * Cross(b, c) + Cross(a, c)) / 3;
        break;
      }
      case SegmentKind::Cubic: {
        const OutlinePoint &b = s.p[0], &c = s.p[1], &d = s.p[2];
        // The weights reduce to the line case: with b and c at the thirds of the straight chord,
        // the sum is 10 * Cross(a, d).
        twice +=
            (6 * Cross(a, b) + 3 * Cross(a, c) + Cross(a, d) + 3 * Cross(b, c) + 3 * Cross(b, d) + 6 * Cross(c, d)) /
            10;
        break;
      }
    }
    a = s.end();
  }
  return twice / 2;
}

}  // namespace platform
