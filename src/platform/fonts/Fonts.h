// The font service: which font file a face name and kind stand for (fontconfig), its metrics,
// text widths and glyph outlines (FreeType). Texts are laid out unhinted, so every length scales
// exactly with the size: callers measure once at a fixed size and scale. Headless, thread-safe.
#pragma once
#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A font as the text styles name it: face name and kind. The service keeps one loaded face per
// distinct key, so a layout costs one face load however many times it is measured.
struct FontKey {
  std::string face;  // e.g. "Arial"; empty asks for the system's default sans-serif face
  bool bold = false;
  bool italic = false;
  friend auto operator<=>(const FontKey&, const FontKey&) = default;
};

// Either a value or the reason there is none.
template <class T>
struct FontResult {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  const T* operator->() const { return &*value; }
};

// The font file a key resolved to.
struct ResolvedFont {
  std::string family;  // the family actually used, e.g. "Liberation Sans" for "Arial"
  std::string style;   // e.g. "Bold Italic"
  std::string file;    // path of the font file
  int index = 0;       // face index inside a collection file
  // The requested face is not installed under that name: the family is a stand-in.
  bool substituted = false;
  // The family has no bold (italic) face of its own; the service emboldens (slants) the
  // regular outlines and widens the advances, as the other platform's font mapper did.
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

// Which file stands for a face. Order of choice:
//  1. the face itself when a font of that family is installed (any case);
//  2. for a well-known face that is not installed, its metric-compatible stand-in when that is
//     installed ("Arial" and "Helvetica" -> "Liberation Sans", "Times New Roman" ->
//     "Liberation Serif", "Courier New" -> "Liberation Mono", "Arial Narrow" -> "Liberation
//     Sans Narrow"), so layouts keep their widths;
//  3. otherwise whatever fontconfig substitutes (its aliases, then its default sans-serif).
// Fails only when fontconfig finds no font file at all.
FontResult<ResolvedFont> MatchFont(const FontKey& key);

// Vertical metrics at an em size (pixels, or any unit: everything scales with `size`).
// Ascent and descent are the font's Windows ascent and descent (both positive), which is how the
// drawings' text frames were measured; height = ascent + descent.
struct FontMetrics {
  double ascent = 0;
  double descent = 0;
  double height = 0;
  double lineGap = 0;  // extra space the font recommends between lines
  std::string family;  // the resolved family
};

// size: em height, finite and > 0.
FontResult<FontMetrics> GetFontMetrics(const FontKey& key, double size);

// One character of a measured text.
struct GlyphAdvance {
  char32_t codePoint = 0;
  double x = 0;        // pen position where the glyph is drawn, kerning with the previous applied
  double advance = 0;  // the glyph's own advance, without kerning
};

struct TextMeasure {
  double width = 0;                  // sum of the advances plus the pair kerning: the "text extent" width
  std::vector<GlyphAdvance> glyphs;  // one per code point of the text
  std::string family;
};

// Lays out UTF-8 text on one line at an em size. Malformed UTF-8 counts as U+FFFD; a character
// the face lacks takes the face's missing-glyph advance. Line breaks are not interpreted.
FontResult<TextMeasure> MeasureText(const FontKey& key, std::string_view utf8, double size);

// --- outlines --------------------------------------------------------------------------------
// Coordinates: x along the baseline, y up, origin at the text's start on the baseline.

struct OutlinePoint {
  double x = 0, y = 0;
  friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

enum class SegmentKind { Line, Quadratic, Cubic };

// One piece of a contour from the previous segment's end (the contour's start for the first).
// Line: p[0] is the end. Quadratic: p[0] control, p[1] end. Cubic: p[0], p[1] controls, p[2] end.
struct OutlineSegment {
  SegmentKind kind = SegmentKind::Line;
  std::array<OutlinePoint, 3> p{};
  const OutlinePoint& end() const { return p[kind == SegmentKind::Line ? 0 : kind == SegmentKind::Quadratic ? 1 : 2]; }
};

// A closed contour: the last segment ends exactly at `start`. Zero-length lines are dropped.
struct Contour {
  OutlinePoint start;
  std::vector<OutlineSegment> segments;
};

struct GlyphOutline {
  char32_t codePoint = 0;
  double originX = 0;  // pen position of the glyph (as GlyphAdvance::x)
  double advance = 0;
  // Placed at originX. Direction as the font draws it: TrueType fonts run outer contours
  // clockwise and holes counter-clockwise, PostScript-flavoured fonts the other way round.
  std::vector<Contour> contours;
  // True when the outer contours run clockwise (taken from the largest contour).
  bool outerClockwise = true;
};

struct TextOutline {
  std::vector<GlyphOutline> glyphs;  // one per code point, blanks with no contours
  double width = 0;                  // as TextMeasure::width
  std::string family;
  std::size_t ContourCount() const;
};

// Glyph outlines of a UTF-8 text at an em size; size 1 gives em units.
FontResult<TextOutline> OutlineText(const FontKey& key, std::string_view utf8, double size);

// Exact signed area enclosed by a contour (curves included): positive counter-clockwise.
double SignedArea(const Contour& contour);

// Tight box of the ink (curve extrema, not control points). empty when there are no contours.
struct OutlineBox {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;
};
OutlineBox OutlineBounds(const TextOutline& outline);
OutlineBox OutlineBounds(const Contour& contour);

// Flattening. Every point of the curve lies within `tolerance` of the polyline and every vertex
// lies on the curve. A tolerance below kMinFlattenTolerance (or not a number) is raised to it;
// no curve gives more than kMaxFlattenPieces chords.
inline constexpr double kMinFlattenTolerance = 1e-9;
inline constexpr int kMaxFlattenPieces = 4096;

// The contour as a closed polyline: starts at `start` and repeats it as the last point.
std::vector<OutlinePoint> FlattenContour(const Contour& contour, double tolerance);

// Bernstein evaluation of one segment at t in [0, 1], from `from` (the segment's start).
OutlinePoint EvaluateSegment(const OutlinePoint& from, const OutlineSegment& segment, double t);

// Diagnostics: how many faces the service has loaded since start (a face is loaded once per key).
std::size_t FontFaceLoadCount();

}  // namespace platform
