// Display lists laid with linetypes: the dashes of a line primitive by primitive, a dash carried
// across a polyline vertex, a pattern fitted to whole repeats, zigzag and single-entry patterns,
// hatch-line phases, and the patterns that cannot advance or are too fine, which draw plain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoundedRun.h"
#include "annotation/render/LinePattern.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/values/ModelTolerances.h"

namespace line_pattern_test {

constexpr double kTol = 1e-5;  // primitives are floats
constexpr double kPi = 3.141592653589793;

struct Entry {
  double length;
  double offset;
  bool penDown;
};

CTipoLinea LinetypeOf(std::vector<Entry> entries, bool fit = false) {
  CTipoLinea l("test");
  l.solid = 0;
  l.adjustPatternLength = fit ? 1 : 0;
  for (const Entry& e : entries) l.dashes.push_back({e.length, e.offset, static_cast<std::uint8_t>(e.penDown)});
  l.UpdatePatternLength();
  return l;
}

// The pattern of the dash table: lead 0 up, 5 down, 2 up, 0.5 down, 2 up (9.5 mm a repeat).
CTipoLinea DashDot(bool fit = false) {
  return LinetypeOf({{0, 0, false}, {5, 0, true}, {2, 0, false}, {0.5, 0, true}, {2, 0, false}}, fit);
}

struct Piece {
  int kind;
  double x0, y0, x1, y1;
};

// Lines and line-tos in world coordinates (a line-to starts where the previous primitive ended).
std::vector<Piece> StraightPieces(const CLinePattern& list) {
  std::vector<Piece> out;
  double lastX = list.m_dOrigX, lastY = list.m_dOrigY;
  for (const CLinePatternItem& item : list.Items()) {
    const double ex = list.m_dOrigX + item.a, ey = list.m_dOrigY + item.b;
    if (item.kind == annotation::kPrimLine || item.kind == annotation::kPrimBoundaryLine)
      out.push_back({item.kind, list.m_dOrigX + item.x1, list.m_dOrigY + item.y1, ex, ey});
    else if (item.kind == annotation::kPrimLineTo)
      out.push_back({item.kind, lastX, lastY, ex, ey});
    lastX = ex;
    lastY = ey;
  }
  return out;
}

void ExpectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    EXPECT_EQ(actual[i].kind, expected[i].kind);
    EXPECT_NEAR(actual[i].x0, expected[i].x0, kTol);
    EXPECT_NEAR(actual[i].y0, expected[i].y0, kTol);
    EXPECT_NEAR(actual[i].x1, expected[i].x1, kTol);
    EXPECT_NEAR(actual[i].y1, expected[i].y1, kTol);
  }
}

TEST(LinePattern, DashTableAlongALine) {
  const CTipoLinea linetype = DashDot();
  CLinePattern list;
  list.AddLineWithLinetype({0, 0}, {20, 0}, &linetype, 1.0, 3);
  ExpectPieces(StraightPieces(list), {{annotation::kPrimLine, 0, 0, 5, 0},
                                      {annotation::kPrimLine, 7, 0, 7.5, 0},
                                      {annotation::kPrimLine, 9.5, 0, 14.5, 0},
                                      {annotation::kPrimLine, 16.5, 0, 17, 0},
                                      {annotation::kPrimLine, 19, 0, 20, 0}});
  for (const CLinePatternItem& item : list.Items()) EXPECT_EQ(item.colour, 3);
}

TEST(LinePattern, DashContinuesAcrossAVertexWithALineTo) {
  const CTipoLinea linetype = DashDot();
  CLinePattern list;
  list.BuildDashes(linetype, -1.0, 1.0);
  list.MoveTo({0, 0}, 1);
  list.WalkSegment({3, 0}, false, false);
  list.WalkSegment({3, 17}, false, true);
  // The first dash is 3 mm along x and 2 mm up y, joined at the vertex without a break; the
  // rest of the pattern goes on where it was.
  ExpectPieces(StraightPieces(list), {{annotation::kPrimLine, 0, 0, 3, 0},
                                      {annotation::kPrimLineTo, 3, 0, 3, 2},
                                      {annotation::kPrimLine, 3, 4, 3, 4.5},
                                      {annotation::kPrimLine, 3, 6.5, 3, 11.5},
                                      {annotation::kPrimLine, 3, 13.5, 3, 14},
                                      {annotation::kPrimLine, 3, 16, 3, 17}});
}

TEST(LinePattern, FitFlagStretchesToWholeRepeats) {
  const CTipoLinea linetype = DashDot(true);
  CLinePattern list;
  list.AddLineWithLinetype({0, 0}, {21, 0}, &linetype, 1.0, 1);
  // n = trunc(21 / 9.5 + 0.5) = 2: each repeat 10.5 mm, every entry times 21 / 19.
  const double k = 21.0 / 19.0;
  EXPECT_DOUBLE_EQ(list.m_dLunghezzaPattern, 10.5);
  ASSERT_EQ(list.m_tratti.size(), 5u);
  EXPECT_DOUBLE_EQ(list.m_tratti[1].length, 5 * k);
  EXPECT_DOUBLE_EQ(list.m_tratti[3].length, 0.5 * k);
  ExpectPieces(StraightPieces(list), {{annotation::kPrimLine, 0, 0, 5 * k, 0},
                                      {annotation::kPrimLine, 7 * k, 0, 7.5 * k, 0},
                                      {annotation::kPrimLine, 10.5, 0, 10.5 + 5 * k, 0},
                                      {annotation::kPrimLine, 10.5 + 7 * k, 0, 10.5 + 7.5 * k, 0}});
  // The scale does not change the count of repeats once fitted.
  CLinePattern scaled;
  scaled.BuildDashes(linetype, 21.0, 1.9);
  EXPECT_DOUBLE_EQ(scaled.m_dLunghezzaPattern, 21.0) << "21 / (1.9 * 9.5) + 0.5 truncates to 1";
}

// The work runs in a child with a time limit: a pattern that cannot advance would loop forever.
template <typename Work>
void ExpectEnds(Work work) {
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        work();
        return 0;
      },
      10.0);
  EXPECT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
}

TEST(LinePattern, SingleEntryArcPatternEnds) {
  // A plain single entry never advances the whole-arc walk, which skips the lead entry: the arc
  // is drawn plain instead of looping.
  const CTipoLinea plain = LinetypeOf({{5, 0, true}});
  ExpectEnds([&] {
    CLinePattern list;
    list.AddArcWithLinetype({0, 0}, 10, 0, kPi, &plain, 1.0, 2);
  });
  CLinePattern list;
  list.AddArcWithLinetype({0, 0}, 10, 0, kPi, &plain, 1.0, 2);
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].kind, annotation::kPrimArc);
  EXPECT_NEAR(list.Items()[0].b, kPi, kTol);

  // A single zigzag entry is laid by the zigzag walk: every 5 mm a point 1 mm outside the arc.
  const CTipoLinea zigzag = LinetypeOf({{5, 1, true}});
  CLinePattern zig;
  zig.AddArcWithLinetype({0, 0}, 10, 0, kPi, &zigzag, 1.0, 2);
  const std::vector<Piece> pieces = StraightPieces(zig);
  ASSERT_EQ(pieces.size(), 6u) << "points at 5, 10, ... 30 mm and the clamped end at 31.4 mm";
  for (const Piece& p : pieces) EXPECT_NEAR(std::hypot(p.x1, p.y1), 11.0, kTol);
  EXPECT_NEAR(pieces.back().x1, -11.0, kTol);

  // Lines and circles lay nothing for a single entry.
  CLinePattern line, circle;
  line.AddLineWithLinetype({0, 0}, {20, 0}, &plain, 1.0, 1);
  circle.AddCircleWithLinetype({0, 0}, 5, &plain, 1.0, 1);
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_TRUE(circle.IsEmpty());
}

TEST(LinePattern, PatternThatCannotAdvanceDrawsPlain) {
  // The lead entry has all the length; the entries after it none.
  const CTipoLinea stuck = LinetypeOf({{5, 0, false}, {0, 0, true}, {0, 0, false}});
  ExpectEnds([&] {
    CLinePattern list;
    list.AddCircleWithLinetype({0, 0}, 10, &stuck, 1.0, 1);
  });
  CLinePattern circle, line, arc;
  circle.AddCircleWithLinetype({0, 0}, 10, &stuck, 1.0, 1);
  line.AddLineWithLinetype({0, 0}, {20, 0}, &stuck, 1.0, 1);
  arc.AddArcWithLinetype({0, 0}, 10, 0, 1.0, &stuck, 1.0, 1);
  ASSERT_EQ(circle.Items().size(), 1u);
  EXPECT_EQ(circle.Items()[0].kind, annotation::kPrimCircle);
  ExpectPieces(StraightPieces(line), {{annotation::kPrimLine, 0, 0, 20, 0}});
  ASSERT_EQ(arc.Items().size(), 1u);
  EXPECT_EQ(arc.Items()[0].kind, annotation::kPrimArc);
}

TEST(LinePattern, WhenAPatternIsLaid) {
  struct Case {
    const char* name;
    double scale;
    double tolerance;
    std::size_t primitives;
  };
  const Case cases[] = {
      {"ordinary", 1.0, 0.02, 5},
      {"shorter than ten tolerances", 1.0, 1.0, 1},
      {"negative scale", -1.0, 0.02, 1},
      {"finer than the repeat cap", 1e-6, 0.0, 1},
  };
  const CTipoLinea linetype = DashDot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModelToleranceScope keep;
    SetModelTolerance(c.tolerance);
    CLinePattern list;
    list.AddLineWithLinetype({0, 0}, {20, 0}, &linetype, c.scale, 1);
    EXPECT_EQ(list.Items().size(), c.primitives);
  }
  CTipoLinea continuous = DashDot();
  continuous.solid = 1;
  CLinePattern plain;
  plain.AddLineWithLinetype({0, 0}, {20, 0}, &continuous, 1.0, 1);
  EXPECT_EQ(plain.Items().size(), 1u);
}

TEST(LinePattern, CircleNeverLaysTheLeadEntry) {
  // A lead entry with length: it takes no angle on a whole circle.
  const CTipoLinea linetype = LinetypeOf({{4, 0, true}, {5, 0, true}, {2, 0, false}});
  CLinePattern list;
  const double r = 10.0;
  list.AddCircleWithLinetype({0, 0}, r, &linetype, 1.0, 1);
  ASSERT_FALSE(list.IsEmpty());
  double drawn = 0;
  for (std::size_t i = 0; i < list.Items().size(); ++i) {
    const CLinePatternItem& item = list.Items()[i];
    ASSERT_EQ(item.kind, annotation::kPrimArc);
    EXPECT_NEAR(item.a, static_cast<double>(i) * 7.0 / r, 1e-4) << "each repeat is 5 + 2 mm";
    drawn += item.b;
    if (i + 1 < list.Items().size()) {
      EXPECT_NEAR(item.b, 5.0 / r, 1e-5);
    }
  }
  EXPECT_LT(drawn, 2 * kPi);
}

TEST(LinePattern, PhaseKeepsParallelLinesInStep) {
  const CTipoLinea linetype = DashDot();
  // Phase 2.5 of 9.5: the line begins 7 mm into the pattern, at the start of the 0.5 mm dot.
  CLinePattern list;
  list.AddLineWithLinetypePhase({0, 0}, {12, 0}, &linetype, 1.0, 1, 2.5);
  ExpectPieces(StraightPieces(list), {{annotation::kPrimLine, 0, 0, 0, 0},
                                      {annotation::kPrimLine, 0, 0, 0.5, 0},
                                      {annotation::kPrimLine, 2.5, 0, 7.5, 0},
                                      {annotation::kPrimLine, 9.5, 0, 10, 0}});
  // A phase one repeat further, or a negative one a repeat back, lays the same dashes.
  for (double phase : {2.5 + 9.5, 2.5 - 9.5}) {
    CLinePattern again;
    again.AddLineWithLinetypePhase({0, 0}, {12, 0}, &linetype, 1.0, 1, phase);
    ExpectPieces(StraightPieces(again), StraightPieces(list));
  }
  // Phase 6.5 lands 3 mm into the first dash: the zero-length start, then a line-to finishes it.
  CLinePattern inside;
  inside.AddLineWithLinetypePhase({0, 0}, {3, 0}, &linetype, 1.0, 1, 6.5);
  ExpectPieces(StraightPieces(inside), {{annotation::kPrimLine, 0, 0, 0, 0}, {annotation::kPrimLineTo, 0, 0, 2, 0}});
}

TEST(LinePattern, ZigzagAlongASegment) {
  // Teeth: up 1 mm after 2 mm, back down after 2 more, every entry pen down.
  const CTipoLinea linetype = LinetypeOf({{0, 0, false}, {2, 1, true}, {2, 0, true}});
  CLinePattern list;
  list.AddLineWithLinetype({0, 0}, {9, 0}, &linetype, 1.0, 1);
  // A tooth after the pen-up lead entry starts with a separate line; within a repeat the pieces
  // join with line-tos; the last piece runs to the end point itself.
  ExpectPieces(StraightPieces(list), {{annotation::kPrimLine, 0, 0, 2, 1},
                                      {annotation::kPrimLineTo, 2, 1, 4, 0},
                                      {annotation::kPrimLine, 4, 0, 6, 1},
                                      {annotation::kPrimLineTo, 6, 1, 8, 0},
                                      {annotation::kPrimLine, 8, 0, 9, 0}});
}

}  // namespace line_pattern_test
