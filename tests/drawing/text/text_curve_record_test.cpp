// Texts along a curve (characters at their distances and tangent angles on an arc, a circle's two
// half circles), the text record in a container stream byte for byte, and text hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../ContainerTestSupport.h"
#include "drawing/element/CadElement.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/fonts/Fonts.h"
#include "platform/messages/Message.h"

namespace {

CStileTesto Liberation(float height) {
  CStileTesto s;
  s.name = "Curves";
  s.faceName = "Liberation Sans";
  s.height = height;
  return s;
}

double CharWidth(const std::string& c, double height) {
  auto m = platform::MeasureText(platform::FontKey{"Liberation Sans"}, c, height);
  return m ? m->width : 0;
}

// Upper half circle of radius 50 about the origin, counter-clockwise from (50, 0).
void MakeArc(CCadElement& arc) {
  arc.AddArc3P(VessaPoint{50, 0}, VessaPoint{0, 50}, VessaPoint{-50, 0});
  arc.SetCurve(arc.DetachCurve(), kTypeArc);
}

}  // namespace

TEST(CurveText, CharactersSitOnTheArcAtTheirDistancesAndAngles) {
  CCadElement arc(1);
  MakeArc(arc);
  CCadElement text(2);
  const std::string s = "ABCD";
  text.SetCurveText("%%u" + s, 4.0, 2, Liberation(4.0f), arc);
  ASSERT_EQ(text.GetType(), kTypeCurveText);
  EXPECT_EQ(text.GetTextString(), s);  // curve texts drop the underline toggles
  text.BuildCurveTextGlyphs();
  const auto* list = dynamic_cast<const CurveTextGlyphList*>(text.GetDisplayList());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->glyphs.size(), s.size());
  const double R = 50;
  double sum = 0;
  for (char c : s) sum += CharWidth(std::string(1, c), 4.0);
  const double W = text.GetTextData()->width;
  EXPECT_NEAR(W, sum, 1e-9);  // natural width, shorter than the arc
  const double spacing = (W - sum) / 4;
  double t = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double w = CharWidth(std::string(1, s[i]), 4.0);
    const double distance = t + w / 2;
    const double phi = distance / R;  // angle from the start (50, 0)
    const auto& g = list->glyphs[i];
    EXPECT_EQ(g.character, std::string(1, s[i]));
    EXPECT_NEAR(g.x, R * std::cos(phi), 1e-6) << i;
    EXPECT_NEAR(g.y, R * std::sin(phi), 1e-6) << i;
    EXPECT_NEAR(g.angle, phi + std::numbers::pi / 2, 1e-6) << i;
    t = distance + w / 2 + spacing;
  }
}

TEST(CurveText, MiddleAlignmentMovesTheGlyphsOffTheCurve) {
  CCadElement arc(1);
  MakeArc(arc);
  CCadElement text(2);
  text.SetCurveText("Mid", 4.0, 11, Liberation(4.0f), arc);
  double a = 0, d = 0;
  ASSERT_TRUE(GetFontAscentDescent("Liberation Sans", a, d));
  const double g = -4.0 * 0.5 * a;
  EXPECT_NEAR(text.GetTextData()->basePoint.y, g, 1e-9);
  text.BuildCurveTextGlyphs();
  const auto* list = dynamic_cast<const CurveTextGlyphList*>(text.GetDisplayList());
  ASSERT_NE(list, nullptr);
  // Glyph "up" points along the left normal of travel, towards the centre of this counter-
  // clockwise arc, so lowering the baseline by g moves the glyphs outwards.
  for (const auto& glyph : list->glyphs) EXPECT_NEAR(std::hypot(glyph.x, glyph.y), 50 - g, 1e-6);
  // Centred: the text starts half the spare length along the arc.
  const double W = text.GetTextData()->width;
  const double first = (std::numbers::pi * 50 - W) / 2 + CharWidth("M", 4.0) / 2;
  EXPECT_NEAR(std::atan2(list->glyphs.front().y, list->glyphs.front().x), first / 50, 1e-6);
}

TEST(CurveText, CircleBecomesTwoHalfCirclesFromAngleZero) {
  CCadElement circle(1);
  circle.SetCircleCurve(VessaPoint{5, 5}, 10);
  CCadElement text(2);
  text.SetCurveText("O", 3.0, 2, Liberation(3.0f), circle);
  const VessaCurve* c = text.GetCurve();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->kind, 2);
  EXPECT_EQ(VessaCurvePath(c)->main.count, 3);
  VessaPoint start{}, mid{};
  ASSERT_TRUE(VessaCurveStartPoint(c, start));
  EXPECT_NEAR(start.x, 15, 1e-9);
  EXPECT_NEAR(start.y, 5, 1e-9);
  mid = {VessaCurvePath(c)->main.vertices[3], VessaCurvePath(c)->main.vertices[4]};
  EXPECT_NEAR(mid.x, -5, 1e-9);
  EXPECT_NEAR(mid.y, 5, 1e-9);
  EXPECT_NEAR(VessaCurveLength(c), 2 * std::numbers::pi * 10, 1e-6);
}

TEST(CurveText, EmptyTextWithFittedAlignmentStaysFinite) {
  CCadElement arc(1);
  MakeArc(arc);
  for (int alignment : {0, 1}) {
    CCadElement text(2);
    text.SetCurveText("", 4.0, alignment, Liberation(4.0f), arc);
    EXPECT_FLOAT_EQ(text.GetTextStyle()->height, 4.0f) << alignment;
    EXPECT_FLOAT_EQ(text.GetTextStyle()->widthFactor, 1.0f) << alignment;
  }
}

TEST(TextRecord, WrittenAndReadBackByteForByteInAContainerStream) {
  CVessaCurves c;
  CTextProperties p;
  p.text = "%%c8 H7 %%uM%%u";
  p.insertion.x = 3;
  p.insertion.y = -4;
  p.angle = 0.3;
  p.height = 2.5;
  p.alignment = 11;
  p.style = Liberation(2.5f);
  p.style.kind = 3;
  p.style.obliqueAngle = 0.2f;
  c.NewElement()->SetText(p);
  CCadElement arc(0);
  MakeArc(arc);
  c.NewElement()->SetCurveText("On the arc", 3.0, 4, Liberation(3.0f), arc);

  CMioMemFile first;
  first.m_bDocumento = 1;
  ASSERT_EQ(c.WriteFile(first, false), 1);
  const auto bytes = ctest::Bytes(first);
  CVessaCurves back;
  auto in = ctest::FileWith(bytes);
  ASSERT_EQ(back.ReadFile(*in, nullptr, true, false, false), 1);
  CMioMemFile second;
  second.m_bDocumento = 1;
  ASSERT_EQ(back.WriteFile(second, false), 1);
  EXPECT_EQ(ctest::Bytes(second), bytes);
}

TEST(TextRecord, CutShortRecordBreaksTheStream) {
  CCadElement e(1);
  CTextProperties p;
  p.text = "cut";
  p.height = 2;
  p.style = Liberation(2.0f);
  e.SetText(p);
  CMioMemFile f;
  f.m_bDocumento = 1;
  ASSERT_EQ(e.Write(f), 1);
  auto bytes = ctest::Bytes(f);
  bytes.resize(bytes.size() - 3);
  auto in = ctest::FileWith(bytes);
  CVessaCurves c;
  CCadElement back(0);
  EXPECT_EQ(back.Read(*in, c, false), CCadElement::kRecordBroken);
}

TEST(TextStyleRecord, NewerVersionIsRefused) {
  CStileTesto s = Liberation(1.0f);
  CMioMemFile f;
  s.Write(f, true);
  auto bytes = ctest::Bytes(f);
  bytes[4 + 4] = '2';  // "v1.00" -> "v1.02"
  platform::ScopedRecordingSink sink;
  CStileTesto read;
  auto in = ctest::FileWith(bytes);
  EXPECT_EQ(read.Read(*in, true), 0);
  EXPECT_EQ(read, CStileTesto{});
}

TEST(TextHitTest, InkFrameAndMisses) {
  CCadElement e(1);
  CTextProperties p;
  p.text = "I";
  p.height = 10;
  p.alignment = 2;
  p.style = Liberation(10.0f);
  e.SetText(p);
  // The stem of "I" lies a little right of the origin, from the baseline up to the cap height.
  auto o = platform::OutlineText(platform::FontKey{"Liberation Sans"}, "I", 10);
  ASSERT_TRUE(o);
  const auto box = platform::OutlineBounds(*o);
  const double stemX = (box.left + box.right) / 2;
  struct Case {
    double x, y, tolerance;
    bool hit;
  } cases[] = {
      {stemX, 3, 0.01, true},             // on the ink
      {box.right + 0.5, 3, 0.01, false},  // in the frame, beside the stem
      {box.right + 0.5, 3, 0.6, true},    // the tolerance reaches the stem
      {stemX, 20, 0.1, false},            // above the text
  };
  for (const Case& c : cases) EXPECT_EQ(e.HitTestText(c.x, c.y, c.tolerance), c.hit) << c.x << "," << c.y;
  // A long text tested at a fine tolerance is too small in the 400-pixel test image to read:
  // only its frame counts, so the inside of the frame misses and its edge hits.
  CCadElement lineOfText(2);
  p.text = std::string(200, 'I');
  p.height = 1;
  p.style = Liberation(1.0f);
  lineOfText.SetText(p);
  const CRettangolo frame = lineOfText.GetExtents();
  const double midX = (frame.left + frame.right) / 2, midY = (frame.top + frame.bottom) / 2;
  EXPECT_FALSE(lineOfText.HitTestText(midX, midY, 0.01));
  EXPECT_TRUE(lineOfText.HitTestText(midX, frame.bottom, 0.01));
}
