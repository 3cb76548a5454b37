// Engraving-font outlines back into strokes: a stroke traced forth and back, a fold between two
// cusps, two coincident outlines, a "T" whose bar is split where the stem meets it, a circle of
// two arcs that is no fold; and the opening of outlines by the sign of their area.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "ConstructionTestSupport.h"
#include "PolylineTestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/textoutlines/OutlineStrokes.h"

namespace {

using Vertices = std::vector<VessaPoint>;

// Each test fills the outlines container, runs one conversion and reads the output container.
// SetUp goes through Clear, so a test starts with the output's current layer already at 1.
class OutlineStrokes : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Clear();
  }
  void TearDown() override {
    outlines.RemoveAll(), output.RemoveAll();
    EditingTest::TearDown();
  }
  // Both containers emptied (which resets their tables); the output's current layer is then 1.
  void Clear() {
    // Emptying first is what lets the added layer get index 1 on every call. A failed ASSERT in
    // here leaves only this function, not the test that called it.
    outlines.RemoveAll(), output.RemoveAll();
    ASSERT_EQ(output.GetLayerTable()->Add(CLayer("text"), false), 1);
    ASSERT_TRUE(output.GetLayerTable()->SetCurrent(1));
  }
  // The polyline is a temporary that dies at the end of the statement; the container keeps its own
  // copy.
  void AddOutline(const std::vector<TestVertex>& vertices) {
    outlines.AddCopy(*MakePolyline(vertices), nullptr, CVessaCurves::kKeepLayer);
  }
  // The vertices of every output element, in order.
  std::vector<Vertices> Output() {
    // Only the points are kept, so a comparison through this list does not see bulges.
    std::vector<Vertices> out;
    for (int i = 0; i < output.GetSize(); ++i) out.push_back(MainVertices(output.GetAt(i)->GetCurve()));
    return out;
  }
  CVessaCurves outlines, output;
};

// Order matters throughout: the same square started at another corner or run the other way does
// not match. The sizes are compared before any indexing, and the first difference ends the check
// with its position.
testing::AssertionResult SameVertices(const std::vector<Vertices>& got, const std::vector<Vertices>& expected) {
  if (got.size() != expected.size())
    return testing::AssertionFailure() << got.size() << " elements instead of " << expected.size();
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].size() != expected[i].size())
      return testing::AssertionFailure() << "element " << i << ": " << got[i].size() << " vertices instead of "
                                         << expected[i].size();
    for (std::size_t k = 0; k < got[i].size(); ++k)
      if (!Near(got[i][k], expected[i][k].x, expected[i][k].y, 1e-9))
        return testing::AssertionFailure() << "element " << i << ", vertex " << k << ": "
                                           << Near(got[i][k], expected[i][k].x, expected[i][k].y, 1e-9).message();
  }
  return testing::AssertionSuccess();
}

TEST_F(OutlineStrokes, OutlinesBecomeTheirStrokes) {
  struct Case {
    const char* name;
    std::vector<std::vector<TestVertex>> outlines;
    std::vector<Vertices> strokes;
  };
  // In the T, the outline runs along the bar to (10, 10), back to (5, 10), down the stem to (5, 0)
  // and home again. Each segment is thus covered twice, and what remains is the bar with an added
  // vertex at (5, 10), plus the stem.
  const Case cases[] = {
      {"a stroke drawn forth and back is one two-vertex polyline", {{{0, 0}, {10, 0}, {0, 0}}}, {{{0, 0}, {10, 0}}}},
      {"a fold is read between its two cusps",
       {{{0, 0}, {5, 10}, {10, 0}, {5, 10}, {0, 0}}},
       {{{0, 0}, {5, 10}, {10, 0}}}},
      {"two coincident outlines are one",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}},
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}},
      {"a T: the bar is split where the stem meets it, each retraced segment dropped",
       {{{0, 10}, {10, 10}, {5, 10}, {5, 0}, {5, 10}, {0, 10}}},
       {{{0, 10}, {5, 10}, {10, 10}}, {{5, 10}, {5, 0}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Also sets up the output's layer again, since emptying the container resets its layer table.
    Clear();
    for (const auto& outline : k.outlines) AddOutline(outline);
    StrokesFromOutlines(outlines, output);
    // The conversion uses up its input: the outlines container is left empty.
    EXPECT_EQ(outlines.GetSize(), 0);
    EXPECT_TRUE(SameVertices(Output(), k.strokes));
  }
}

// Two half circles close a circle: neither a fold nor a retrace, so the circle stays whole.
TEST_F(OutlineStrokes, TwoArcsClosingACircleStayACircle) {
  // A bulge of 1 is a half circle, so the two arcs join the same two points by different ways
  // round, although their chords retrace each other.
  AddOutline({{10, 0, 1}, {-10, 0, 1}, {10, 0}});
  StrokesFromOutlines(outlines, output);
  ASSERT_EQ(output.GetSize(), 1);
  // The full circumference, about 62.83, shows that both arcs survive with their bulges; a single
  // half would measure about 31.42.
  EXPECT_NEAR(GetLength(*output.GetAt(0)), 2 * std::numbers::pi * 10, 1e-6);
  EXPECT_TRUE(output.GetAt(0)->IsClosed());
}

// The T outline is used because it yields two strokes, and both have to be on layer 1.
TEST_F(OutlineStrokes, StrokesOfTheLastPassGoOnTheCurrentLayer) {
  AddOutline({{0, 10}, {10, 10}, {5, 10}, {5, 0}, {5, 10}, {0, 10}});
  StrokesFromOutlines(outlines, output);
  ASSERT_EQ(output.GetSize(), 2);
  for (int i = 0; i < output.GetSize(); ++i) EXPECT_EQ(output.GetAt(i)->GetLayer(), 1);
}

// Squares run counter-clockwise (signed area negative) and clockwise (positive).
const std::vector<TestVertex> kCounterClockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
// Placed 10 units to the right of the other square, so the two share no point at which they could
// be joined.
const std::vector<TestVertex> kClockwise = {{20, 0}, {20, 10}, {30, 10}, {30, 0}, {20, 0}};

// Opening removes the repeated closing vertex: a square of five vertices comes out with four, and
// its last side is gone.
TEST_F(OutlineStrokes, OpeningDropsTheLastVertexOfTheOutlinesOfTheSignAsked) {
  struct Case {
    const char* name;
    bool openNonNegative;
    std::vector<std::vector<TestVertex>> outlines;
    std::vector<Vertices> result;
  };
  // In the last case each outline goes out and straight back. Without their last vertices they are
  // (0, 0)-(10, 0) and (10, 0)-(10, 5), which meet at (10, 0) and become one path of three
  // vertices.
  const Case cases[] = {
      {"clockwise ones with the flag set",
       true,
       {kCounterClockwise, kClockwise},
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{20, 0}, {20, 10}, {30, 10}, {30, 0}}}},
      {"counter-clockwise ones with it clear",
       false,
       {kCounterClockwise, kClockwise},
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 0}, {20, 10}, {30, 10}, {30, 0}, {20, 0}}}},
      {"two-segment outlines always, then joined where they touch",
       true,
       {{{0, 0}, {10, 0}, {0, 0}}, {{10, 0}, {10, 5}, {10, 0}}},
       {{{0, 0}, {10, 0}, {10, 5}}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Clear();
    for (const auto& outline : k.outlines) AddOutline(outline);
    // The squares that are not opened still have to reach the output, closed and in their original
    // order.
    OpenOutlines(outlines, output, k.openNonNegative);
    EXPECT_EQ(outlines.GetSize(), 0);
    std::vector<Vertices> live;
    for (int i = 0; i < output.GetSize(); ++i) {
      // Checked for every element, so an outline that is passed through closed must also land on
      // the current layer.
      EXPECT_EQ(output.GetAt(i)->GetLayer(), 1);
      live.push_back(MainVertices(output.GetAt(i)->GetCurve()));
    }
    EXPECT_TRUE(SameVertices(live, k.result));
  }
}

}  // namespace
