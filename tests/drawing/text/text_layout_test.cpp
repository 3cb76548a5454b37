// Single-line texts: control codes, fitting by alignment, the frame and base point of all 16
// alignment codes on a pinned font, and the text style shared with other element kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/element/CadElement.h"
#include "kernel/Records.h"
#include "platform/fonts/Fonts.h"

namespace text_layout_test {

// The style repeats the height that Props gives the text; TextStyle passes 0 instead, to see an
// existing height survive a style change.
CStileTesto Liberation(float height = 5.0f) {
  CStileTesto s;
  s.name = "Standard";
  s.faceName = "Liberation Sans";
  s.height = height;
  return s;
}

// A width of 0 leaves the text at its natural width. The tests on alignments 0, 1 and 6 pass a
// width, because those codes fit the text to it or keep it. The insertion point (10, 20) is what
// later expectations subtract.
CTextProperties Props(const std::string& text, int alignment, double width = 0, double angle = 0) {
  CTextProperties p;
  p.text = text;
  p.insertion.x = 10;
  p.insertion.y = 20;
  p.angle = angle;
  p.width = width;
  p.height = 5;
  p.alignment = alignment;
  p.style = Liberation();
  return p;
}

// A failed measurement is reported here and yields 0, so the caller carries on without reading an
// empty result.
double NaturalWidth(const std::string& text, double size) {
  auto m = platform::MeasureText(platform::FontKey{"Liberation Sans"}, text, size);
  EXPECT_TRUE(m);
  return m ? m->width : 0;
}

// Vertices are stored as x, y, z triples, hence the stride of 3. For an unturned text, point 0 is
// the lower left corner, 1 lies a width further along the baseline direction and 2 is diagonally
// opposite 0. Without a curve of kind 2 the list is empty, so check its size before indexing.
std::vector<VessaPoint> Corners(const CCadElement& e) {
  const VessaCurve* c = e.GetCurve();
  std::vector<VessaPoint> out;
  if (!c || c->kind != 2) return out;
  const VessaVertexArray& main = VessaCurvePath(c)->main;
  for (int i = 0; i < main.count; ++i) out.push_back({main.vertices[3 * i], main.vertices[3 * i + 1]});
  return out;
}

// Either letter case of a code works. The underline toggle is not expanded but stays in the text,
// in lower case.
TEST(TextControlCodes, ExpandInTheirOrder) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"%%c20", "\u00F820"}, {"%%C20", "\u00F820"},    {"45%%d", "45\u00B0"},
      {"45%%D", "45\u00B0"}, {"%%p0.1", "\u00B10.1"},  {"%%P0.1", "\u00B10.1"},
      {"50%%%", "50%"},      {"a%%Ub%%u", "a%%ub%%u"}, {"%%c10 %%p0.02 45%%d 5%%%", "\u00F810 \u00B10.02 45\u00B0 5%"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    ExpandTextControlCodes(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(TextControlCodes, SetTextStoresTheExpandedText) {
  CCadElement e(1);
  e.SetText(Props("%%c12%%d", 2));
  EXPECT_EQ(e.GetTextString(), "\u00F812\u00B0");
  EXPECT_EQ(e.GetType(), kTypeText);
}

TEST(TextLayout, FittingAlignmentsZeroAndOne) {
  // The natural width at height 5 is w; a width of 2w doubles the height (0) or the factor (1).
  const double w = NaturalWidth("Halvane", 5.0);
  CCadElement fitHeight(1);
  fitHeight.SetText(Props("Halvane", 0, 2 * w));
  // The tolerances are wider than for positions because the style holds its height and factor as
  // floats.
  EXPECT_NEAR(fitHeight.GetTextStyle()->height, 10.0, 1e-4);
  CCadElement fitFactor(2);
  fitFactor.SetText(Props("Halvane", 1, 2 * w));
  EXPECT_NEAR(fitFactor.GetTextStyle()->widthFactor, 2.0, 1e-5);
  EXPECT_NEAR(fitFactor.GetTextStyle()->height, 5.0, 1e-6);
}

// An empty text measures 0 wide, so fitting it to 50 would divide by zero; height and factor must
// stay at 5 and 1.
TEST(TextLayout, EmptyTextWithFittedAlignmentKeepsItsSize) {
  for (int alignment : {0, 1}) {
    CCadElement e(1);
    e.SetText(Props("", alignment, 50));
    const CStileTesto* s = e.GetTextStyle();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(std::isfinite(s->height) && std::isfinite(s->widthFactor)) << alignment;
    EXPECT_FLOAT_EQ(s->height, 5.0f) << alignment;
    EXPECT_FLOAT_EQ(s->widthFactor, 1.0f) << alignment;
    for (const VessaPoint& p : Corners(e)) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << alignment;
  }
}

TEST(TextLayout, FrameAndBasePointOfEveryAlignment) {
  const double h = 5;
  // Measured at size 100 and scaled by 5/100; the layout has to agree with this to 1e-9.
  const double w = h / 100 * NaturalWidth("Frame", 100);
  double a = 0, d = 0;
  ASSERT_TRUE(GetFontAscentDescent("Liberation Sans", a, d));
  EXPECT_NEAR(a, 0.905, 0.01);  // the pinned face's ascent and descent per unit of height
  EXPECT_NEAR(d, 0.212, 0.01);
  // x of the frame's first corner in widths; base y and frame bottom in heights.
  struct Case {
    // Example for code 11: base y is 20 - 0.5 * 0.905 * 5, about 17.74, and the frame bottom is 20
    // - (0.212 + 0.4525) * 5, about 16.68. Codes 7 to 9 and 13 to 15 shift only the frame and
    // leave base y at the insertion point.
    int alignment;
    double xWidths, baseY, bottom;
  } cases[] = {
      {2, 0, 0, -d},
      {3, -0.5, 0, -d},
      {4, -0.5, -0.4 * a, -(d + 0.4 * a)},
      {5, -1, 0, -d},
      {7, 0, 0, -(d + a)},
      {8, -0.5, 0, -(d + a)},
      {9, -1, 0, -(d + a)},
      {10, 0, -0.5 * a, -(d + 0.5 * a)},
      {11, -0.5, -0.5 * a, -(d + 0.5 * a)},
      {12, -1, -0.5 * a, -(d + 0.5 * a)},
      {13, 0, 0, 0},
      {14, -0.5, 0, 0},
      {15, -1, 0, 0},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    e.SetText(Props("Frame", c.alignment));
    const CTextData* t = e.GetTextData();
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->width, w, 1e-9) << c.alignment;
    EXPECT_NEAR(t->basePoint.x - 10, c.xWidths * w, 1e-9) << c.alignment;
    EXPECT_NEAR(t->basePoint.y - 20, c.baseY * h, 1e-9) << c.alignment;
    const auto k = Corners(e);
    ASSERT_EQ(k.size(), 5u) << c.alignment;
    EXPECT_NEAR(k[0].x - 10, c.xWidths * w, 1e-9) << c.alignment;
    EXPECT_NEAR(k[0].y - 20, c.bottom * h, 1e-9) << c.alignment;
    EXPECT_NEAR(k[2].x - k[0].x, w, 1e-9) << c.alignment;
    // The frame runs from the descent to one full height above the baseline, not to the ascent:
    // about 1.212 * 5 = 6.06 for each code in the table.
    EXPECT_NEAR(k[2].y - k[0].y, (1 + d) * h, 1e-9) << c.alignment;
  }
  // 0, 1 and 6 keep the width they are given and lie left on the baseline.
  for (int alignment : {0, 1, 6}) {
    CCadElement e(1);
    e.SetText(Props("Frame", alignment, 40));
    EXPECT_NEAR(e.GetTextData()->width, 40, 1e-9);
    EXPECT_NEAR(Corners(e)[2].x - 10, 40, 1e-4) << alignment;
    EXPECT_NEAR(e.GetTextData()->basePoint.x, 10, 1e-12);
  }
}

// Plain text with code 3 has its base point half a width left of the insertion point. With toggles
// the base point stays at x = 10 and only the frame moves left, so the two must be checked
// separately.
TEST(TextLayout, UnderlinedCentredTextKeepsItsBasePoint) {
  CCadElement e(1);
  e.SetText(Props("%%uab%%u cd", 3));
  const CTextData* t = e.GetTextData();
  EXPECT_NEAR(t->basePoint.x, 10, 1e-12);
  // The measured width ignores the toggles; the frame still centres on the insertion point.
  EXPECT_NEAR(t->width, 5.0 / 100 * NaturalWidth("ab cd", 100), 1e-9);
  EXPECT_NEAR(Corners(e)[0].x, 10 - t->width / 2, 1e-9);
}

TEST(TextLayout, RotationAndMirroringTurnTheFrame) {
  CCadElement e(1);
  // A quarter turn sends the bottom edge, normally along x, straight up y with its length
  // unchanged.
  e.SetText(Props("Frame", 2, 0, std::numbers::pi / 2));
  const auto k = Corners(e);
  const double w = e.GetTextData()->width;
  EXPECT_NEAR(k[1].x - k[0].x, 0, 1e-9);
  EXPECT_NEAR(k[1].y - k[0].y, w, 1e-9);

  // Backwards reverses the bottom edge, and upside down puts the corner that was about 1.06 below
  // y = 20 the same distance above it.
  CTextProperties p = Props("Frame", 2);
  p.style.upsideDown = 1;
  p.style.backwards = 1;
  CCadElement m(2);
  m.SetText(p);
  const auto mk = Corners(m);
  EXPECT_NEAR(mk[1].x - mk[0].x, -w, 1e-9);
  EXPECT_GT(mk[0].y, 20);  // the descent now lies above the insertion point
}

TEST(TextStyle, SetTextStyleKeepsAHeightAndRelaysOut) {
  CCadElement e(1);
  e.SetText(Props("Frame", 2));
  CStileTesto s = Liberation(0.0f);
  s.name = "Notes";
  s.widthFactor = 2.0f;
  // Saved as a number first, since setting the style lays the text out again and changes the
  // stored width.
  const double before = e.GetTextData()->width;
  e.SetTextStyle(s);
  EXPECT_EQ(e.GetTextStyleName(), "Notes");
  EXPECT_FLOAT_EQ(e.GetTextStyle()->height, 5.0f);
  EXPECT_NEAR(e.GetTextData()->width, 2 * before, 1e-9);

  // With no text height the default applies, even though the style passed in carries a height of
  // 5.
  CTextProperties p = Props("x", 2);
  p.height = 0;
  CCadElement d(2);
  d.SetText(p);
  EXPECT_FLOAT_EQ(d.GetTextStyle()->height, static_cast<float>(GetDefaultTextHeight()));
}

// An element without a text style answers with null or empty strings, and setting a text on it has
// no effect, so callers can query any type but must check the style pointer.
TEST(TextStyle, WhichTypesHaveOne) {
  CCadElement line(1);
  line.SetLineCurve(VessaPoint{0, 0}, VessaPoint{1, 0});
  line.SetCurve(line.DetachCurve(), kTypeLine);
  EXPECT_FALSE(line.HasTextStyle());
  EXPECT_EQ(line.GetTextStyle(), nullptr);
  EXPECT_EQ(line.GetTextString(), "");
  EXPECT_EQ(line.GetTextStyleName(), "");
  line.SetTextString("ignored");
  EXPECT_EQ(line.GetTextString(), "");
}

}  // namespace text_layout_test
