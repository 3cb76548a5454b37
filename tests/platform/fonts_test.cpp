// The font service against the fonts the setup installs (Liberation, DejaVu): face matching and
// its stand-ins, widths checked against FreeType read directly, outlines, flattening accuracy.
// Layouts pin "Liberation Sans" so they repeat on every machine.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/fonts/Fonts.h"

namespace platform {
namespace {

const FontKey kSans{"Liberation Sans", false, false};

// An independent reading of a font file: FreeType's own advances and kerning in font units.
class FreeTypeOracle {
 public:
  // The chain stops at the first failure, leaving ok_ false and any handle not yet made null.
  // Callers must check ok() before using the other methods, which dereference the face. The
  // Unicode charmap is selected so that glyphs can be looked up by code point.
  explicit FreeTypeOracle(const std::string& file) {
    ok_ = FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, file.c_str(), 0, &face_) == 0 &&
          FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0;
  }
  ~FreeTypeOracle() {
    // The face goes first, because closing the library also destroys the faces it still owns and
    // the handle would then dangle.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  bool ok() const { return ok_; }
  double upem() const { return face_->units_per_EM; }
  FT_UInt Index(char32_t c) const { return FT_Get_Char_Index(face_, c); }
  double Advance(char32_t c) const {
    FT_Fixed a = 0;
    // FT_LOAD_NO_SCALE returns the advance in font units, so no size has to be set on the face and
    // no pixel rounding enters the reference value.
    FT_Get_Advance(face_, Index(c), FT_LOAD_NO_SCALE, &a);
    return static_cast<double>(a);
  }
  double Kerning(char32_t l, char32_t r) const {
    FT_Vector k{0, 0};
    // The unscaled mode gives font units, matching Advance. A negative x draws the pair closer
    // together.
    FT_Get_Kerning(face_, Index(l), Index(r), FT_KERNING_UNSCALED, &k);
    return static_cast<double>(k.x);
  }
  // Width in font units of a text of code points: advances plus pair kerning.
  double Width(const std::u32string& text) const {
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      w += Advance(text[i]);
      // Kerning belongs to a pair, so a text of n characters adds n - 1 kerning values and the
      // first character adds none.
      if (i > 0) w += Kerning(text[i - 1], text[i]);
    }
    return w;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// With no slash in the path, find_last_of gives npos, and adding 1 wraps it to 0, so the whole
// string is returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// --- matching ---------------------------------------------------------------------------------

TEST(FontMatch, FacesResolveToTheExpectedFiles) {
  struct Case {
    FontKey key;
    const char* family;
    const char* file;
    // True when the family found is not the one asked for. Names are matched without regard to
    // case, so "liberation sans" finds its own family and is not a substitution.
    bool substituted;
  };
  const Case cases[] = {
      {{"Arial", false, false}, "Liberation Sans", "LiberationSans-Regular.ttf", true},
      {{"Arial", true, false}, "Liberation Sans", "LiberationSans-Bold.ttf", true},
      {{"Arial", false, true}, "Liberation Sans", "LiberationSans-Italic.ttf", true},
      {{"Arial", true, true}, "Liberation Sans", "LiberationSans-BoldItalic.ttf", true},
      {{"arial", false, false}, "Liberation Sans", "LiberationSans-Regular.ttf", true},
      {{"Times New Roman", false, false}, "Liberation Serif", "LiberationSerif-Regular.ttf", true},
      {{"Courier New", true, false}, "Liberation Mono", "LiberationMono-Bold.ttf", true},
      {{"Liberation Sans", false, false}, "Liberation Sans", "LiberationSans-Regular.ttf", false},
      {{"liberation sans", true, false}, "Liberation Sans", "LiberationSans-Bold.ttf", false},
      {{"DejaVu Sans", false, false}, "DejaVu Sans", "DejaVuSans.ttf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.face + (c.key.bold ? " bold" : "") + (c.key.italic ? " italic" : ""));
    FontResult<ResolvedFont> r = MatchFont(c.key);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r->family, c.family);
    EXPECT_EQ(FileName(r->file), c.file);
    EXPECT_EQ(r->substituted, c.substituted);
    // Each family in the table has real files for the styles asked of it, so neither style may be
    // faked here.
    EXPECT_FALSE(r->syntheticBold);
    EXPECT_FALSE(r->syntheticItalic);
  }
}

TEST(FontMatch, UnknownFaceFallsBackAndSaysToWhat) {
  const FontKey unknown{"Halvane No Such Face 42", false, false};
  FontResult<ResolvedFont> match = MatchFont(unknown);
  ASSERT_TRUE(match) << match.error;
  EXPECT_TRUE(match->substituted);
  EXPECT_FALSE(match->family.empty());
  EXPECT_NE(match->family, unknown.face);

  // The layout functions work with the stand-in and report the same family.
  FontResult<TextMeasure> measure = MeasureText(unknown, "Hello", 100);
  ASSERT_TRUE(measure) << measure.error;
  EXPECT_EQ(measure->family, match->family);
  EXPECT_GT(measure->width, 0);
  FontResult<FontMetrics> metrics = GetFontMetrics(unknown, 100);
  ASSERT_TRUE(metrics) << metrics.error;
  EXPECT_EQ(metrics->family, match->family);
}

TEST(FontMatch, MissingBoldOrItalicIsSynthesised) {
  // A family with a regular member only; fonts-dejavu-extra ships one. Skip without it.
  const FontKey bold{"DejaVu Math TeX Gyre", true, false};
  FontResult<ResolvedFont> match = MatchFont(bold);
  if (!match || match->substituted || !match->syntheticBold)
    GTEST_SKIP() << "no installed family without a bold member";

  const FontKey regular{bold.face, false, false};
  const FontKey italic{bold.face, false, true};
  EXPECT_TRUE(MatchFont(italic)->syntheticItalic);
  EXPECT_GT(MeasureText(bold, "Hello", 100)->width, MeasureText(regular, "Hello", 100)->width);

  // The slanted "I" leans right: its ink box is wider than the upright one by about
  // height x tan 12 degrees.
  const OutlineBox upright = OutlineBounds(*OutlineText(regular, "I", 100));
  const OutlineBox slanted = OutlineBounds(*OutlineText(italic, "I", 100));
  // A letter 70 units tall, for example, gains 70 x 0.2126, about 14.9 units of width. The allowed
  // difference of 0.5 is half a percent of the font size.
  const double lean = (upright.top - upright.bottom) * std::tan(12 * M_PI / 180);
  EXPECT_NEAR((slanted.right - slanted.left) - (upright.right - upright.left), lean, 0.5);
}

// --- metrics and widths -----------------------------------------------------------------------

TEST(FontMetrics, WidthIsTheSumOfAdvancesPlusKerning) {
  FontResult<ResolvedFont> match = MatchFont(kSans);
  ASSERT_TRUE(match) << match.error;
  // The oracle opens the very file the service chose, so both sides read the same advance and
  // kerning tables.
  FreeTypeOracle oracle(match->file);
  ASSERT_TRUE(oracle.ok());

  // The same texts appear as code points for the oracle and as UTF-8 for the service. The two
  // arrays are paired by index and must stay in step.
  const std::u32string texts[] = {U"Hello", U"AVATAR", U"To Yo", U"LT"};
  const std::string utf8[] = {"Hello", "AVATAR", "To Yo", "LT"};
  for (std::size_t t = 0; t < std::size(texts); ++t) {
    SCOPED_TRACE(utf8[t]);
    FontResult<TextMeasure> m = MeasureText(kSans, utf8[t], 100);
    ASSERT_TRUE(m) << m.error;
    // Turns font units into lengths at size 100. In a face of 2048 units per em, an advance of
    // 1366 becomes 1366 x 100 / 2048, about 66.7.
    const double scale = 100 / oracle.upem();
    EXPECT_NEAR(m->width, oracle.Width(texts[t]) * scale, 1e-9);
    ASSERT_EQ(m->glyphs.size(), texts[t].size());
    double pen = 0;
    for (std::size_t i = 0; i < texts[t].size(); ++i) {
      // Kerning moves the pen before the right-hand glyph of a pair is placed, so it shows in that
      // glyph's x. The reported advance stays the plain one, without kerning.
      if (i > 0) pen += oracle.Kerning(texts[t][i - 1], texts[t][i]);
      EXPECT_EQ(m->glyphs[i].codePoint, texts[t][i]);
      EXPECT_NEAR(m->glyphs[i].x, pen * scale, 1e-9);
      EXPECT_NEAR(m->glyphs[i].advance, oracle.Advance(texts[t][i]) * scale, 1e-9);
      pen += oracle.Advance(texts[t][i]);
    }
  }
  // Kerning really applies: "AV" is narrower than its two advances.
  FontResult<TextMeasure> av = MeasureText(kSans, "AV", 100);
  ASSERT_TRUE(av);
  // The margin of 1.0 is one percent of the font size, far more than rounding could produce.
  EXPECT_LT(av->width, av->glyphs[0].advance + av->glyphs[1].advance - 1.0);
}

TEST(FontMetrics, WidthScalesLinearlyWithSize) {
  const double reference = MeasureText(kSans, "Hello, World 0123", 100)->width;
  for (double size : {0.01, 1.0, 7.5, 12.0, 333.3, 10000.0}) {
    FontResult<TextMeasure> m = MeasureText(kSans, "Hello, World 0123", size);
    ASSERT_TRUE(m) << m.error;
    // Width divided by size must be the same at every size tried. Rounding advances to whole
    // pixels would break this, most visibly at 0.01.
    EXPECT_NEAR(m->width / size, reference / 100, 1e-12 * reference) << "size " << size;
  }
}

TEST(FontMetrics, BoldIsWiderThanRegular) {
  for (const char* face : {"Liberation Sans", "Arial", "DejaVu Sans"}) {
    const double regular = MeasureText({face, false, false}, "Hello", 100)->width;
    const double bold = MeasureText({face, true, false}, "Hello", 100)->width;
    // Asks for a clear two percent: a regular width of 200 needs a bold width above 204. A bold
    // request quietly served by the regular face would give equal widths and fail.
    EXPECT_GT(bold, regular * 1.02) << face;
  }
}

TEST(FontMetrics, ArialMeasuresAsLiberationSans) {
  EXPECT_DOUBLE_EQ(MeasureText({"Arial"}, "Halvane Mold", 100)->width, MeasureText(kSans, "Halvane Mold", 100)->width);
  EXPECT_DOUBLE_EQ(GetFontMetrics({"Arial"}, 100)->ascent, GetFontMetrics(kSans, 100)->ascent);
}

TEST(FontMetrics, AscentAndDescentBoundTheInk) {
  FontResult<FontMetrics> m = GetFontMetrics(kSans, 100);
  ASSERT_TRUE(m) << m.error;
  EXPECT_GT(m->ascent, 70);  // a Latin face: ascent around 0.9 em, descent around 0.2 em
  EXPECT_LT(m->ascent, 110);
  EXPECT_GT(m->descent, 10);
  EXPECT_LT(m->descent, 40);
  // Descent is a positive distance below the baseline, so it is added here and negated below when
  // compared with the bottom of the ink.
  EXPECT_DOUBLE_EQ(m->height, m->ascent + m->descent);
  const OutlineBox tall = OutlineBounds(*OutlineText(kSans, "\xC3\x89\xC3\x85|", 100));  // É Å |
  const OutlineBox deep = OutlineBounds(*OutlineText(kSans, "gjpqy", 100));
  EXPECT_LE(tall.top, m->ascent);
  EXPECT_GE(deep.bottom, -m->descent);
  // Metrics must scale with size without rounding to whole units, or doubling the value for size
  // 50 would miss the one for size 100.
  EXPECT_DOUBLE_EQ(GetFontMetrics(kSans, 50)->ascent * 2, m->ascent);
}

TEST(FontMetrics, EmptyTextHasNoWidthAndNoContours) {
  FontResult<TextMeasure> m = MeasureText(kSans, "", 100);
  ASSERT_TRUE(m) << m.error;
  EXPECT_EQ(m->width, 0);
  EXPECT_TRUE(m->glyphs.empty());
  FontResult<TextOutline> o = OutlineText(kSans, "", 100);
  ASSERT_TRUE(o) << o.error;
  EXPECT_EQ(o->width, 0);
  EXPECT_EQ(o->ContourCount(), 0u);
  // With no contours there is no extent to report, which the box signals through its empty flag.
  EXPECT_TRUE(OutlineBounds(*o).empty);
}

TEST(FontMetrics, NonAsciiTextIsMeasuredByCodePoint) {
  FontResult<ResolvedFont> match = MatchFont(kSans);
  ASSERT_TRUE(match);
  FreeTypeOracle oracle(match->file);
  ASSERT_TRUE(oracle.ok());
  // Index 0 is FreeType's missing glyph. Without these two checks, both sides could agree on the
  // width of that placeholder and the test would prove nothing.
  ASSERT_NE(oracle.Index(U'\u00E9'), 0u);  // the face has both characters
  ASSERT_NE(oracle.Index(U'\u00B0'), 0u);

  FontResult<TextMeasure> m = MeasureText(kSans, "\xC3\xA9\xC2\xB0", 100);  // "é°", 4 bytes
  ASSERT_TRUE(m) << m.error;
  ASSERT_EQ(m->glyphs.size(), 2u);
  EXPECT_EQ(m->glyphs[0].codePoint, U'\u00E9');
  EXPECT_EQ(m->glyphs[1].codePoint, U'\u00B0');
  EXPECT_NEAR(m->width, oracle.Width(U"\u00E9\u00B0") * 100 / oracle.upem(), 1e-9);
  // "é" has real ink (an accented composite), not the missing-glyph box.
  const OutlineBox e = OutlineBounds(*OutlineText(kSans, "\xC3\xA9", 100));
  const OutlineBox plain = OutlineBounds(*OutlineText(kSans, "e", 100));
  // The acute accent must lift the top by more than a tenth of the font size over a plain "e".
  EXPECT_GT(e.top, plain.top + 10);
}

TEST(FontMetrics, MalformedUtf8CountsAsReplacementCharacters) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // Each byte that cannot be decoded becomes one U+FFFD, and reading resumes at the next byte. So
  // ED A0 80 gives three, while C3 followed by "(" gives one and keeps the bracket. F0 9F 98 80 is
  // valid: its payload bits 0, 1F, 18 and 0 join to 1F600.
  const Case cases[] = {
      {"\xFF", U"\uFFFD"},
      {"a\xC3", U"a\uFFFD"},                    // cut short at the end
      {"\xC3(", U"\uFFFD("},                    // a continuation byte missing
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a UTF-16 surrogate
      {"\xF0\x9F\x98\x80x", U"\U0001F600x"},    // four bytes, one character
  };
  for (const Case& c : cases) {
    FontResult<TextMeasure> m = MeasureText(kSans, c.text, 10);
    ASSERT_TRUE(m) << m.error;
    std::u32string got;
    // Comparing the reported code points, not widths, keeps the check independent of what glyph
    // the face has for U+FFFD.
    for (const GlyphAdvance& g : m->glyphs) got += g.codePoint;
    EXPECT_EQ(got, c.expected);
  }
}

TEST(FontMetrics, UnusableSizesAreRefused) {
  // NaN compares false with everything, so a plain "size <= 0" test would let it through, and
  // infinity is greater than zero. Both need to be refused as well as zero and negative sizes.
  for (double size : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    FontResult<TextMeasure> m = MeasureText(kSans, "Hello", size);
    EXPECT_FALSE(m);
    EXPECT_NE(m.error.find("font size"), std::string::npos) << m.error;
    EXPECT_FALSE(GetFontMetrics(kSans, size));
    EXPECT_FALSE(OutlineText(kSans, "Hello", size));
  }
}

TEST(FontCache, AFaceIsLoadedOncePerKey) {
  // A key no other test uses: its first use loads one face, later uses none.
  const FontKey fresh{"Liberation Serif", true, true};
  // The counter also includes faces loaded by earlier tests, so only its growth from here can be
  // checked.
  const std::size_t before = FontFaceLoadCount();
  ASSERT_TRUE(MeasureText(fresh, "warm", 100));
  EXPECT_EQ(FontFaceLoadCount(), before + 1);
  for (int i = 0; i < 5; ++i) {
    // The sizes run from 10 to 50. The load count must not move, which shows that size is not part
    // of what identifies a cached face.
    ASSERT_TRUE(MeasureText(fresh, "Hello", 10.0 * (i + 1)));
    ASSERT_TRUE(OutlineText(fresh, "Hello", 100));
    ASSERT_TRUE(GetFontMetrics(fresh, 100));
  }
  EXPECT_EQ(FontFaceLoadCount(), before + 1);
}

TEST(FontCache, ConcurrentCallersGetTheSameAnswers) {
  const double expected = MeasureText(kSans, "Concurrency 123", 100)->width;
  const std::size_t contours = OutlineText(kSans, "Concurrency 123", 100)->ContourCount();
  // Each thread writes only its own element, so no lock is needed. This would not hold for a
  // vector of bool, whose elements share bytes.
  std::vector<int> failures(6, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    // The thread number is copied because the loop changes it. The rest is captured by reference,
    // so the threads must be joined before these locals go away.
    threads.emplace_back([&, t] {
      // Threads 0 to 3 use the regular face under its two names, and threads 4 and 5 use bold, so
      // callers compete for the same face and for different ones.
      const FontKey key{t % 2 ? "Arial" : "Liberation Sans", t >= 4, false};
      for (int i = 0; i < 50; ++i) {
        auto m = MeasureText(key, "Concurrency 123", 100);
        auto o = OutlineText(key, "Concurrency 123", 100);
        // The expected values were taken from the regular face, so bold threads are checked only
        // for success. The widths are compared exactly, since the same input must give the same
        // result on every thread.
        if (!m || !o || (!key.bold && (m->width != expected || o->ContourCount() != contours))) ++failures[t];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

// --- outlines ---------------------------------------------------------------------------------

TEST(FontOutline, ContourCountsAndDirections) {
  struct Case {
    const char* text;
    std::size_t contours;
    std::size_t holes;  // contours running against the outer direction
  };
  const Case cases[] = {{"O", 2, 1}, {"I", 1, 0}, {"B", 3, 2}, {"i", 2, 0}, {"8", 3, 2}, {" ", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FontResult<TextOutline> o = OutlineText(kSans, c.text, 100);
    ASSERT_TRUE(o) << o.error;
    // Even a space yields a glyph entry. It only has no contours.
    ASSERT_EQ(o->glyphs.size(), 1u);
    const GlyphOutline& g = o->glyphs[0];
    ASSERT_EQ(g.contours.size(), c.contours);
    std::size_t holes = 0;
    for (const Contour& contour : g.contours) {
      ASSERT_FALSE(contour.segments.empty());
      // The last segment must end exactly on the start point, so area and flattening need no extra
      // closing edge.
      EXPECT_EQ(contour.segments.back().end(), contour.start);  // closed exactly
      const double area = SignedArea(contour);
      EXPECT_NE(area, 0);
      // For "O" the outer ring has negative area and outerClockwise is true, so the two agree and
      // it is not counted. The inner ring has positive area, they differ, and it counts as a hole.
      if ((area < 0) != g.outerClockwise) ++holes;
    }
    EXPECT_EQ(holes, c.holes);
    // A glyph without contours, such as the space, has no direction to check.
    if (c.contours > 0) {
      EXPECT_TRUE(g.outerClockwise);  // TrueType draws outer contours clockwise
    }
  }
}

TEST(FontOutline, GlyphsSitAtTheirPenPositionsAndScaleWithSize) {
  FontResult<TextMeasure> m = MeasureText(kSans, "AVI", 100);
  FontResult<TextOutline> big = OutlineText(kSans, "AVI", 100);
  FontResult<TextOutline> em = OutlineText(kSans, "AVI", 1);
  ASSERT_TRUE(m && big && em);
  EXPECT_DOUBLE_EQ(big->width, m->width);
  ASSERT_EQ(big->glyphs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(big->glyphs[i].originX, m->glyphs[i].x);
    EXPECT_DOUBLE_EQ(big->glyphs[i].advance, m->glyphs[i].advance);
    ASSERT_EQ(big->glyphs[i].contours.size(), em->glyphs[i].contours.size());
    const Contour& a = big->glyphs[i].contours[0];
    const Contour& b = em->glyphs[i].contours[0];
    ASSERT_EQ(a.segments.size(), b.segments.size());
    // Contour points already include the pen position, so this checks the scaling of the glyph's
    // place in the line together with its shape.
    EXPECT_NEAR(a.start.x, b.start.x * 100, 1e-9);
    EXPECT_NEAR(a.start.y, b.start.y * 100, 1e-9);
  }
  // The "I" lies within its own advance cell, right of the "V".
  const OutlineBox bar = OutlineBounds(TextOutline{{big->glyphs[2]}, 0, {}});
  EXPECT_GE(bar.left, big->glyphs[2].originX);
  EXPECT_LE(bar.right, big->glyphs[2].originX + big->glyphs[2].advance);
  EXPECT_NEAR(bar.bottom, 0, 1e-9);  // sits on the baseline, y up
  EXPECT_GT(bar.top, 60);
}

// --- geometry ---------------------------------------------------------------------------------

double DistanceToSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // The position of the nearest point along the line, 0 at a and 1 at b. A segment of zero length
  // uses 0, which avoids dividing by zero and measures to a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Past either end, the nearest point is the end itself. For p (5, 3) and a segment from (0, 0)
  // to (4, 0), t is 20 / 16 = 1.25 and becomes 1, giving hypot(1, 3), about 3.16.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToPolyline(const OutlinePoint& p, const std::vector<OutlinePoint>& line) {
  // Starts at infinity, so a line of fewer than two points counts as infinitely far away and
  // cannot pass as a good fit.
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
  return best;
}

// Every curve point within `tolerance` of the flattened polyline, sampled densely per segment.
void ExpectFlatteningWithin(const Contour& contour, double tolerance) {
  const std::vector<OutlinePoint> line = FlattenContour(contour, tolerance);
  // A failed ASSERT leaves only this helper, and the calling test goes on with the next contour.
  // The macro also requires the function to return void.
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(line.front(), contour.start);
  EXPECT_EQ(line.back(), contour.start);
  // A segment stores its control points and end but not its start, which is the end of the one
  // before, so it has to be carried along.
  OutlinePoint from = contour.start;
  double worst = 0;
  for (const OutlineSegment& s : contour.segments) {
    for (int k = 0; k <= 400; ++k)
      worst = std::max(worst, DistanceToPolyline(EvaluateSegment(from, s, k / 400.0), line));
    from = s.end();
  }
  // The tiny factor only absorbs rounding in the distance calculation for points lying right at
  // the limit.
  EXPECT_LE(worst, tolerance * (1 + 1e-9)) << "tolerance " << tolerance;
}

TEST(FontGeometry, FlatteningStaysWithinTheTolerance) {
  Contour arch;  // one sharp quadratic, one gentle one, closed by a line
  // Each segment has three point slots, control points first and then the end. A quadratic fills
  // two, a line one and a cubic three, and unused slots stay empty.
  arch.start = {0, 0};
  arch.segments.push_back({SegmentKind::Quadratic, {{{50, 300}, {100, 0}, {}}}});
  arch.segments.push_back({SegmentKind::Quadratic, {{{50, -5}, {0, -1}, {}}}});
  arch.segments.push_back({SegmentKind::Line, {{{0, 0}, {}, {}}}});
  Contour loop;  // a cubic with an inflection
  loop.start = {0, 0};
  // Where a curve bends both ways, its midpoint can lie close to the chord while the rest strays
  // from it. Judging flatness by the midpoint alone could stop too early on such a shape.
  loop.segments.push_back({SegmentKind::Cubic, {{{100, 200}, {-100, 200}, {30, -20}}}});
  loop.segments.push_back({SegmentKind::Line, {{{0, 0}, {}, {}}}});

  FontResult<TextOutline> glyphs = OutlineText(kSans, "OS", 1000);
  ASSERT_TRUE(glyphs);
  std::size_t quadratics = 0;
  for (const GlyphOutline& g : glyphs->glyphs)
    for (const Contour& c : g.contours)
      for (const OutlineSegment& s : c.segments) quadratics += s.kind == SegmentKind::Quadratic;
  // Guards the glyph loops below: if the outlines held only straight lines, they would meet any
  // tolerance and test nothing.
  ASSERT_GT(quadratics, 10u);  // the font's curves are quadratics

  for (double tolerance : {2.0, 0.25, 0.01}) {
    ExpectFlatteningWithin(arch, tolerance);
    ExpectFlatteningWithin(loop, tolerance);
    for (const GlyphOutline& g : glyphs->glyphs)
      for (const Contour& c : g.contours) ExpectFlatteningWithin(c, tolerance);
  }
  // A finer tolerance needs more points, a coarse one few.
  EXPECT_LT(FlattenContour(arch, 2.0).size(), FlattenContour(arch, 0.01).size());
  // The upper limit catches a flattener that meets the tolerance simply by using far too many
  // points.
  EXPECT_LT(FlattenContour(arch, 2.0).size(), 40u);
}

double PolygonArea(const std::vector<OutlinePoint>& p) {
  // Sums the cross products of neighbouring points, which gives twice the area, positive when
  // counter-clockwise. The first point must be repeated at the end, because no closing edge is
  // added. The unit square gives 0 + 1 + 1 + 0 = 2, so its area is 1.
  double twice = 0;
  for (std::size_t i = 1; i < p.size(); ++i) twice += p[i - 1].x * p[i].y - p[i].x * p[i - 1].y;
  return twice / 2;
}

TEST(FontGeometry, ExactAreaMatchesTheFinelyFlattenedArea) {
  Contour square;  // counter-clockwise unit square: +1
  square.start = {0, 0};
  for (OutlinePoint p : {OutlinePoint{1, 0}, OutlinePoint{1, 1}, OutlinePoint{0, 1}, OutlinePoint{0, 0}})
    square.segments.push_back({SegmentKind::Line, {{p, {}, {}}}});
  EXPECT_DOUBLE_EQ(SignedArea(square), 1.0);

  Contour lens;  // parabola y = 4h t(1-t) over a chord of 100: area 2/3 * 100 * 100
  // The arch runs from right to left and the base line back to the right, which is
  // counter-clockwise and so positive. Drawn the other way, the area would be about -6666.7.
  lens.start = {100, 0};
  lens.segments.push_back({SegmentKind::Quadratic, {{{50, 200}, {0, 0}, {}}}});
  lens.segments.push_back({SegmentKind::Line, {{{100, 0}, {}, {}}}});
  EXPECT_NEAR(SignedArea(lens), 2.0 / 3.0 * 100 * 100, 1e-9);

  Contour curl;
  curl.start = {0, 0};
  curl.segments.push_back({SegmentKind::Cubic, {{{100, 200}, {-100, 200}, {30, -20}}}});
  curl.segments.push_back({SegmentKind::Line, {{{0, 0}, {}, {}}}});
  // This cubic has no simple area to quote, so a very fine polygon serves as the reference. Both
  // sides are signed sums, so they agree even for a contour that crosses itself.
  EXPECT_NEAR(SignedArea(curl), PolygonArea(FlattenContour(curl, 1e-4)), 0.05);

  // An inscribed polygon loses at most tolerance x perimeter of area.
  FontResult<TextOutline> o = OutlineText(kSans, "g", 1000);
  ASSERT_TRUE(o);
  const double tolerance = 1e-3;
  for (const Contour& c : o->glyphs[0].contours) {
    const std::vector<OutlinePoint> line = FlattenContour(c, tolerance);
    double perimeter = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
      perimeter += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    // Between a chord and its arc the gap is at most the tolerance, so the area lost is at most
    // about tolerance times chord length. A perimeter of 2000 allows a difference of 2.
    EXPECT_NEAR(SignedArea(c), PolygonArea(line), tolerance * perimeter);
  }
}

TEST(FontGeometry, BoundsFollowTheCurveNotItsControlPoints) {
  Contour lens;
  lens.start = {100, 0};
  lens.segments.push_back({SegmentKind::Quadratic, {{{50, 200}, {0, 0}, {}}}});
  lens.segments.push_back({SegmentKind::Line, {{{100, 0}, {}, {}}}});
  // The height along the curve is 400t(1 - t), which peaks at t = 0.5 with 100. The bounds must
  // find that turning point: the end points alone would give a top of 0 and the control point 200.
  const OutlineBox box = OutlineBounds(lens);
  EXPECT_FALSE(box.empty);
  EXPECT_DOUBLE_EQ(box.left, 0);
  EXPECT_DOUBLE_EQ(box.right, 100);
  EXPECT_DOUBLE_EQ(box.bottom, 0);
  EXPECT_NEAR(box.top, 100, 1e-12);  // the control point is at 200, the curve peaks at 100
}

}  // namespace
}  // namespace platform
