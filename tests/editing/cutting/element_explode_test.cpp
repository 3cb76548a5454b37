// Exploding elements: solid and patterned lines, polyline segments (zero-length ones dropped, arcs
// kept as arcs), region loops, curved elements turned into polylines in place, and texts turned
// into glyph regions of the pinned test font ("O" one region with a hole, "i" two regions).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/text/TextData.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ElementExplode.h"
#include "editing/polylines/PathSegments.h"
#include "editing/queries/ElementMeasures.h"
#include "platform/fonts/Fonts.h"

namespace {

class ExplodeTest : public EditingTest {};

// Stands for a linetype's display list: each dash a line of the exploded element's fields.
class DashList : public ElementDisplayList {
 public:
  std::vector<std::pair<CPunto2D, CPunto2D>> dashes;
  std::unique_ptr<ElementDisplayList> Clone() const override { return std::make_unique<DashList>(*this); }
  int Explode(CVessaCurves& target, std::int16_t colour, std::int16_t layer, std::int16_t lineweight) const override {
    for (const auto& [a, b] : dashes) {
      CCadElement* e = target.NewElement();
      SetLine(*e, a, b, kTypeLine);
      e->SetColor(colour);
      e->SetLayer(layer);
      e->SetLineweight(lineweight);
    }
    return static_cast<int>(dashes.size());
  }
};

TEST_F(ExplodeTest, SolidLinesStayAndDashedOnesBecomeTheirDashes) {
  auto line = MakeLine({0, 0}, {10, 0});
  line->SetColor(4);
  CVessaCurves out;
  EXPECT_EQ(Explode(*line, out, nullptr, 0), 0);
  EXPECT_EQ(out.GetSize(), 0);

  auto dashes = std::make_unique<DashList>();
  dashes->dashes = {{{0, 0}, {2, 0}}, {{4, 0}, {6, 0}}, {{8, 0}, {10, 0}}};
  line->SetDisplayList(std::move(dashes));
  EXPECT_EQ(Explode(*line, out, nullptr, 0), 1);
  ASSERT_EQ(out.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out.GetAt(i)->GetType(), kTypeLine);
    EXPECT_EQ(out.GetAt(i)->GetColor(), 4);
    EXPECT_NEAR(GetLength(*out.GetAt(i)), 2.0, 1e-12);
  }
}

// A list that draws nothing must not make a polyline vanish: its segments are taken instead.
TEST_F(ExplodeTest, PolylineSegmentsBecomeLinesAndArcsWithoutTheZeroLengthOne) {
  for (bool emptyList : {false, true}) {
    SCOPED_TRACE(emptyList ? "display list without pieces" : "no display list");
    auto polyline = MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}, {10, 10}, {0, 10}});
    polyline->SetColor(6);
    polyline->SetLayer(0);
    if (emptyList) polyline->SetDisplayList(std::make_unique<DashList>());
    CVessaCurves out;
    ASSERT_EQ(Explode(*polyline, out, nullptr, 0), 1);
    ASSERT_EQ(out.GetSize(), 3);  // four segments, one of them of zero length
    const std::int16_t types[] = {kTypeLine, kTypeArc, kTypeLine};
    const double lengths[] = {10.0, 5.0 * std::numbers::pi, 10.0};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(out.GetAt(i)->GetType(), types[i]) << i;
      EXPECT_NEAR(GetLength(*out.GetAt(i)), lengths[i], 1e-9) << i;
      EXPECT_EQ(out.GetAt(i)->GetColor(), 6) << i;
    }
    // The half circle bulges to the right of its chord (10,0)-(10,10): it passes (15, 5).
    EXPECT_NEAR(out.GetAt(1)->GetExtents().right, 15.0, 1e-9);
  }
}

TEST_F(ExplodeTest, CurvedElementsBecomePolylinesInPlaceRecordedForUndo) {
  CVessaCurves drawing;
  CCadElement* circle = drawing.NewElement();
  circle->SetCircleCurve({3, 4}, 5);
  const std::int32_t id = circle->GetId();
  CUndoDisegno step;
  step.SetKind(kUndoChange);
  CVessaCurves out;
  EXPECT_EQ(Explode(*circle, out, &step, 1), 0);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_EQ(circle->GetId(), id);
  ASSERT_EQ(circle->GetType(), kTypePolyline);
  ASSERT_EQ(step.GetIds().size(), 1u);
  EXPECT_EQ(step.GetIds().front(), id);
  // Straight segments whose vertices lie on the circle, within the drawing tolerance of it.
  std::vector<editing::PathPiece> pieces;
  ASSERT_TRUE(editing::ReadPathPieces(circle->GetCurve(1), pieces));
  ASSERT_GT(pieces.size(), 8u);
  for (const editing::PathPiece& p : pieces) {
    EXPECT_EQ(p.bulge, 0.0);
    EXPECT_NEAR(std::hypot(p.start.x - 3, p.start.y - 4), 5.0, 1e-9);
    const double mid = std::hypot((p.start.x + p.end.x) / 2 - 3, (p.start.y + p.end.y) / 2 - 4);
    EXPECT_LT(5.0 - mid, 0.02 + 1e-9);
  }
  EXPECT_TRUE(circle->IsClosed());
}

TEST_F(ExplodeTest, RegionsBecomeOneLoopPerBoundaryAndHole) {
  auto boundary = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  auto hole = MakePolyline({{4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}});
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  region.SetColor(2);
  CVessaCurves out;
  ASSERT_EQ(Explode(region, out, nullptr, 0), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_EQ(out.GetAt(0)->GetType(), kTypePolyline);
  EXPECT_NEAR(GetArea(*out.GetAt(0)), 100.0, 1e-9);
  EXPECT_NEAR(GetArea(*out.GetAt(1)), 4.0, 1e-9);
  EXPECT_EQ(out.GetAt(1)->GetColor(), 2);
}

// ---- Texts, with the pinned test font.

bool HaveTestFont() {
  const auto f = platform::MatchFont({"Liberation Sans", false, false});
  return f && f->family == "Liberation Sans";
}

std::unique_ptr<CCadElement> MakeText(const std::string& s, double height = 10.0) {
  CTextProperties p;
  p.text = s;
  p.height = height;
  p.alignment = 2;  // left, on the baseline
  p.style.faceName = "Liberation Sans";
  p.style.height = static_cast<float>(height);
  auto text = std::make_unique<CCadElement>(1);
  text->SetText(p);
  text->SetColor(3);
  return text;
}

struct Outlines {
  int regions = 0, holes = 0;
  CRettangolo box;
};

Outlines ExplodedText(CCadElement& text) {
  CVessaCurves out;
  Outlines o;
  EXPECT_EQ(Explode(text, out, nullptr, 0), 1);
  for (int i = 0; i < out.GetSize(); ++i) {
    CCadElement& e = *out.GetAt(i);
    EXPECT_EQ(e.GetType(), kTypeRegion);
    EXPECT_EQ(e.GetColor(), 3);
    EXPECT_EQ(e.GetFillColor(), 3);
    ++o.regions;
    o.holes += e.GetHoleCount();
    const CRettangolo b = e.GetExtents();
    o.box = i == 0 ? b
                   : CRettangolo().Set(std::min(o.box.left, b.left), std::min(o.box.bottom, b.bottom),
                                       std::max(o.box.right, b.right), std::max(o.box.top, b.top));
  }
  return o;
}

TEST_F(ExplodeTest, TextCharactersBecomeRegionsWithTheirHoles) {
  if (!HaveTestFont()) GTEST_SKIP() << "the pinned test font Liberation Sans is not installed";
  struct Case {
    const char* text;
    int regions, holes;
  };
  for (const Case& c : {Case{"O", 1, 1}, Case{"i", 2, 0}, Case{"B", 1, 2}, Case{"Oi", 3, 1}}) {
    SCOPED_TRACE(c.text);
    auto text = MakeText(c.text);
    const Outlines o = ExplodedText(*text);
    EXPECT_EQ(o.regions, c.regions);
    EXPECT_EQ(o.holes, c.holes);
  }
}

// The extent of "P" and "p" together is the text height; backwards mirrors across the baseline
// and a width factor stretches each character about its own middle.
TEST_F(ExplodeTest, TextOutlinesTakeTheHeightAndTheStyle) {
  if (!HaveTestFont()) GTEST_SKIP() << "the pinned test font Liberation Sans is not installed";
  auto plain = MakeText("Pp");
  const Outlines normal = ExplodedText(*plain);
  EXPECT_NEAR(normal.box.top - normal.box.bottom, 10.0, 0.02);

  auto backwards = MakeText("Pp");
  CStileTesto style = *backwards->GetTextStyle();
  style.backwards = 1;
  backwards->SetTextStyle(style);
  const Outlines mirrored = ExplodedText(*backwards);
  EXPECT_NEAR(mirrored.box.top, -normal.box.bottom, 0.02);
  EXPECT_NEAR(mirrored.box.bottom, -normal.box.top, 0.02);

  auto o = MakeText("O");
  const Outlines narrow = ExplodedText(*o);
  style = *o->GetTextStyle();
  style.widthFactor = 2.0f;
  o->SetTextStyle(style);
  const Outlines wide = ExplodedText(*o);
  EXPECT_NEAR(wide.box.Width(), 2.0 * narrow.box.Width(), 0.05);
  EXPECT_NEAR(wide.box.Height(), narrow.box.Height(), 0.02);
}

// An engraving face's glyphs are outlines of strokes traced forth and back: the second kind of
// engraving face opens those that turn the way the placed outer contours turn, so a mirrored text
// is opened the same as a plain one; the first kind reads them back into strokes
// and keeps an outline that is no traced stroke (the solid "l" of the test font) as it is.
TEST_F(ExplodeTest, EngravingFaceOutlinesComeOutAsStrokes) {
  if (!HaveTestFont()) GTEST_SKIP() << "the pinned test font Liberation Sans is not installed";
  struct Case {
    int kind;
    bool backwards;
    bool open;
  };
  for (const Case c : {Case{2, false, true}, Case{2, true, true}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " backwards " << c.backwards);
    static int kind = 0;
    kind = c.kind;
    SetEngravingFontClassifier([](const std::string& face) { return face == "Liberation Sans" ? kind : 0; });
    auto text = MakeText("l");
    CStileTesto style = *text->GetTextStyle();
    style.backwards = c.backwards ? 1 : 0;
    text->SetTextStyle(style);
    CVessaCurves out;
    EXPECT_EQ(Explode(*text, out, nullptr, 0), 1);
    SetEngravingFontClassifier(nullptr);
    ASSERT_GE(out.GetSize(), 1);
    for (int i = 0; i < out.GetSize(); ++i) {
      CCadElement& e = *out.GetAt(i);
      EXPECT_NE(e.GetType(), kTypeRegion);
      EXPECT_EQ(e.IsClosed(), !c.open);
    }
  }
}

}  // namespace
