// Joining touching elements into polylines: chains of lines and arcs in any direction, loops that
// close exactly, the touching-ends search, and the elements a join must leave alone.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "../TransformTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/cutting/ContainerJoin.h"
#include "editing/queries/ElementMeasures.h"

namespace container_join_test {

constexpr double kJoinTolerance = 0.01;

class JoinTest : public EditingTest {
 protected:
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }
  CCadElement& Line(double x0, double y0, double x1, double y1) {
    return *c.GetAt(c.AddCopy(*MakeLine({x0, y0}, {x1, y1}), nullptr, CVessaCurves::kKeepLayer));
  }
  CCadElement& Poly(const std::vector<TestVertex>& v) {
    return *c.GetAt(c.AddCopy(*MakePolyline(v), nullptr, CVessaCurves::kKeepLayer));
  }
  // The live elements left.
  std::vector<CCadElement*> Live() {
    std::vector<CCadElement*> out;
    for (int i = 0; i < c.GetSize(); ++i)
      if (!c.GetAt(i)->IsErased()) out.push_back(c.GetAt(i));
    return out;
  }
  CVessaCurves c;
};

void ExpectVertices(const VessaCurve* path, const std::vector<VessaPoint>& expected) {
  const std::vector<VessaPoint> got = MainVertices(path);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(Near(got[i], expected[i].x, expected[i].y, 1e-12)) << "vertex " << i;
}

TEST_F(JoinTest, LinesJoinIntoOnePolylineWhateverTheirDirection) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> lines;  // x0, y0, x1, y1
    std::vector<VessaPoint> vertices;        // of the one polyline left
  };
  const Case cases[] = {
      {"open triangle", {{0, 0, 10, 0}, {10, 0, 5, 8}, {5, 8, 1, 1}}, {{1, 1}, {5, 8}, {10, 0}, {0, 0}}},
      {"closed triangle", {{0, 0, 10, 0}, {10, 0, 5, 8}, {5, 8, 0, 0}}, {{5, 8}, {10, 0}, {0, 0}, {5, 8}}},
      {"second pointing away", {{0, 0, 10, 0}, {20, 0, 10, 0}}, {{0, 0}, {10, 0}, {20, 0}}},
      {"first pointing away", {{10, 0, 0, 0}, {10, 0, 20, 0}}, {{0, 0}, {10, 0}, {20, 0}}},
      {"found in any order", {{10, 0, 20, 0}, {30, 0, 40, 0}, {20, 0, 30, 0}}, {{40, 0}, {30, 0}, {20, 0}, {10, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    for (const auto& l : k.lines) Line(l[0], l[1], l[2], l[3]);
    EXPECT_EQ(JoinTouching(c, kJoinTolerance), static_cast<int>(k.lines.size()) - 1);
    ASSERT_EQ(c.GetSize(), 1);
    EXPECT_EQ(c.GetAt(0)->GetType(), kTypePolyline);
    ExpectVertices(c.GetAt(0)->GetCurve(), k.vertices);
  }
}

TEST_F(JoinTest, OneElementTouchingBothEndsClosesTheLoopExactly) {
  // The polyline's ends miss the line's by less than the tolerance, so the loop closes with one
  // more vertex on the exact start; with exact ends the closing vertex is the start itself.
  struct Case {
    const char* name;
    std::vector<TestVertex> other;
    std::vector<VessaPoint> vertices;
  };
  const Case cases[] = {
      {"nearly touching", {{10, 0.003}, {5, 8}, {0, 0.004}}, {{10, 0}, {0, 0}, {5, 8}, {10, 0.003}, {10, 0}}},
      {"touching exactly", {{10, 0}, {5, 8}, {0, 0}}, {{10, 0}, {0, 0}, {5, 8}, {10, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    Line(0, 0, 10, 0);
    Poly(k.other);
    EXPECT_EQ(JoinTouching(c, kJoinTolerance), 1);
    ASSERT_EQ(c.GetSize(), 1);
    ExpectVertices(c.GetAt(0)->GetCurve(), k.vertices);
    EXPECT_TRUE(c.GetAt(0)->IsClosed());
  }
}

TEST_F(JoinTest, ArcsKeepTheirBulgeAndSideWhenTakenEitherWay) {
  // A quarter arc from (10, 0) about (10, 10) to (20, 10), once as drawn and once met from its end.
  for (bool arcFirst : {false, true}) {
    SCOPED_TRACE(arcFirst ? "arc first" : "line first");
    c.RemoveAll();
    if (arcFirst) SetArcCentreSweep(*c.NewElement(), At(10, 0), At(10, 10), kPi / 2);
    Line(0, 0, 10, 0);
    if (!arcFirst) SetArcCentreSweep(*c.NewElement(), At(10, 0), At(10, 10), kPi / 2);
    ASSERT_EQ(JoinTouching(c, kJoinTolerance), 1);
    ASSERT_EQ(c.GetSize(), 1);
    CCadElement& p = *c.GetAt(0);
    EXPECT_NEAR(GetLength(p), 10 + 5 * kPi, 1e-9);
    // The arc still bulges away from its centre: its middle point lies below the chord.
    int segment = 0;
    double t = 0;
    VessaPoint foot{0, 0};
    p.ProjectPoint(segment, t, {10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4)}, &foot);
    EXPECT_TRUE(Near(foot, 10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 1e-9));
  }
}

TEST_F(JoinTest, APolylineInPlaceGrowsAndKeepsItsIdWhileOtherTypesAreReplaced) {
  CCadElement& poly = Poly({{0, 0}, {10, 0}});
  const std::int32_t polyId = poly.GetId();
  Line(10, 0, 10, 10);
  CCadElement& line = Line(50, 0, 60, 0);
  line.SetLayer(0), line.SetColor(3);
  Line(60, 0, 60, 10);
  EXPECT_EQ(JoinTouching(c, kJoinTolerance), 2);
  ASSERT_EQ(c.GetSize(), 2);
  EXPECT_EQ(c.GetAt(0)->GetId(), polyId);
  ExpectVertices(c.GetAt(0)->GetCurve(), {{0, 0}, {10, 0}, {10, 10}});
  // The replacement polyline has a new id and the replaced line's attributes.
  EXPECT_GT(c.GetAt(1)->GetId(), polyId + 3);
  EXPECT_EQ(c.GetAt(1)->GetColor(), 3);
  ExpectVertices(c.GetAt(1)->GetCurve(), {{50, 0}, {60, 0}, {60, 10}});
}

TEST_F(JoinTest, EndsTouchWithinTheToleranceEvenAcrossFlatExtents) {
  struct Case {
    const char* name;
    double gapX, gapY;
    bool joined;
  };
  // Two horizontal lines have extents of no height: grown by a percentage only, a second line
  // lifted by less than the tolerance would never be compared at all.
  const Case cases[] = {
      {"exact", 0, 0, true},
      {"along, inside", 0.006, 0, true},
      {"across, inside", 0, 0.006, true},
      {"along, outside", 0.012, 0, false},
      {"across, outside", 0, 0.012, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    Line(0, 0, 10, 0);
    Line(10 + k.gapX, k.gapY, 20, k.gapY);
    EXPECT_EQ(JoinTouching(c, kJoinTolerance), k.joined ? 1 : 0);
    EXPECT_EQ(c.GetSize(), k.joined ? 1 : 2);
  }
}

TEST_F(JoinTest, SplinesAndEllipticalArcsAreTakenInWholeNeverDropped) {
  Line(0, 0, 10, 0);
  CPointList fit;
  fit.AddXY(10, 0, 1), fit.AddXY(15, 4, 1), fit.AddXY(20, 0, 1);
  CCadElement& spline = *c.NewElement();
  ASSERT_EQ(spline.SetSplineFitPoints(&fit), 1);
  EllipticalArcArgs arc;
  arc.centre = {25, 0}, arc.a = 5, arc.b = 2, arc.start = kPi, arc.end = 2 * kPi;
  arc.startIsParameter = arc.endIsParameter = true;
  c.NewElement()->SetEllipticalArc(arc);
  const double total = 10 + GetLength(spline) + GetLength(*c.GetAt(2));
  EXPECT_EQ(JoinTouching(c, kJoinTolerance), 2);
  const auto live = Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0]->GetType(), kTypePolyline);
  // Every piece is in the polyline: had one been removed without being appended, its length would
  // be missing here.
  EXPECT_NEAR(GetLength(*live[0]), total, 0.05);
}

TEST_F(JoinTest, ElementsThatCannotJoinStayUntouched) {
  Line(0, 0, 10, 0);
  CCadElement& closed = Poly({{10, 0}, {20, 0}, {20, 10}, {10, 0}});
  CCadElement& point = *c.NewElement();
  PointArgs at;
  at.position = {0, 0};
  point.SetPoint(at);
  CCadElement& erased = Line(10, 0, 10, -10);
  erased.SetErased(1);
  const double closedLength = GetLength(closed);
  EXPECT_EQ(JoinTouching(c, kJoinTolerance), 0);
  ASSERT_EQ(c.GetSize(), 4);
  EXPECT_EQ(c.GetAt(0)->GetType(), kTypeLine);
  EXPECT_EQ(c.GetAt(1)->GetType(), kTypePolyline);
  EXPECT_NEAR(GetLength(*c.GetAt(1)), closedLength, 1e-12);
  EXPECT_EQ(c.GetAt(2)->GetType(), kTypePoint);
  EXPECT_TRUE(c.GetAt(3)->IsErased());
}

TEST_F(JoinTest, TouchingEndsNameTheNearestCandidateAndWhichEndTouched) {
  Line(0, 0, 10, 0);
  Line(10.004, 0, 20, 0);      // start touches i's end
  Line(30, 0, 10.002, 0.001);  // its end touches i's end, nearer
  Line(-5, 5, 0.001, 0);       // its end touches i's start
  CCadElement& first = *c.GetAt(0);
  CRettangolo grown = first.GetExtents();
  grown.Inflate(1, 1);
  editing::TouchingEnd atStart, atEnd;
  FindTouchingEnds(c, kJoinTolerance, grown, 0, atStart, atEnd, true);
  EXPECT_EQ(atStart.index, 3);
  EXPECT_EQ(atStart.end, 1);
  EXPECT_EQ(atEnd.index, 2);
  EXPECT_EQ(atEnd.end, 1);
  // From the next element only: nothing before i is a candidate.
  FindTouchingEnds(c, kJoinTolerance, c.GetAt(3)->GetExtents(), 3, atStart, atEnd, true);
  EXPECT_EQ(atStart.index, -1);
  EXPECT_EQ(atEnd.index, -1);
  FindTouchingEnds(c, kJoinTolerance, grown, 3, atStart, atEnd, false);
  EXPECT_EQ(atEnd.index, 0);
  EXPECT_EQ(atEnd.end, 0);
}

TEST_F(JoinTest, AppendRefusesWhatItCannotReadAndLeavesThePolylineAsItWas) {
  auto p = MakePolyline({{0, 0}, {10, 0}});
  auto circle = MakeCircle({20, 0}, 5);
  CPointList fit;
  fit.AddXY(10, 0, 1), fit.AddXY(15, 4, 1), fit.AddXY(20, 0, 1);
  CCadElement spline(1);
  ASSERT_EQ(spline.SetSplineFitPoints(&fit), 1);
  EXPECT_FALSE(AppendTouchingElement(*p, *circle, true, false));
  EXPECT_FALSE(AppendTouchingElement(*p, spline, true, false));
  ExpectVertices(p->GetCurve(), {{0, 0}, {10, 0}});
  auto line = MakeLine({10, 0}, {10, 5});
  EXPECT_FALSE(AppendTouchingElement(*line, *p, false, false)) << "only a polyline takes pieces";
  auto q = MakePolyline({{20, 0}, {15, 0, 1}, {10, 0}});
  ASSERT_TRUE(AppendTouchingElement(*p, *q, false, true));
  ExpectVertices(p->GetCurve(), {{0, 0}, {10, 0}, {15, 0}, {20, 0}});
  // Taken backwards, the half circle bulges the other way.
  EXPECT_DOUBLE_EQ(MainBulge(p->GetCurve(), 1), -1.0);
}

// The join finds touching ends through a grid of cells as large as the tolerance: ends that miss
// each other by nearly the tolerance, on either side of a cell line, far from the origin or at a
// tolerance of a ten-millionth, still join, and of two candidates the nearer wins even when it is
// listed later.
TEST_F(JoinTest, EndsJoinWhereverTheyFallAgainstTheSearchGrid) {
  for (const double t : {kJoinTolerance, 1e-7}) {
    for (const double shift : {0.0, 12345.678, -3.5e4}) {
      SCOPED_TRACE(testing::Message() << "tolerance " << t << " shifted by " << shift);
      c.RemoveAll();
      // A zigzag of six lines listed out of order, each start missing the end before it by 0.9 t
      // to alternate sides, so the gaps straddle cell lines.
      const auto corner = [&](int k) { return VessaPoint{shift + 10.0 * k, shift + 5.0 * (k % 2)}; };
      for (const int k : {3, 0, 5, 1, 4, 2}) {
        const double miss = k == 0 ? 0.0 : (k % 2 ? 0.9 : -0.9) * t;
        Line(corner(k).x + miss, corner(k).y, corner(k + 1).x, corner(k + 1).y);
      }
      EXPECT_EQ(JoinTouching(c, t), 5);
      ASSERT_EQ(Live().size(), 1u);
      EXPECT_EQ(MainVertices(Live()[0]->GetCurve()).size(), 7u);
    }
  }
  c.RemoveAll();
  Line(0, 0, 10, 0);
  Line(10 + 0.8 * kJoinTolerance, 0, 10, 10);   // within the tolerance, listed first
  Line(10 + 0.2 * kJoinTolerance, 0, 20, -10);  // nearer, listed later
  EXPECT_EQ(JoinTouching(c, kJoinTolerance), 1);
  ExpectVertices(c.GetAt(c.GetSize() - 1)->GetCurve(), {{0, 0}, {10, 0}, {20, -10}});
}

// Many pieces shuffled over the container, each line given either way round: 60 squares of four
// lines close into 60 square outlines and 12 zigzags of eight lines become 12 polylines, whichever
// order the lines come in. Without undo the lines taken in are gone from the container, which
// holds only the outlines, in the order they were made.
TEST_F(JoinTest, ShuffledPiecesJoinIntoOneOutlineEach) {
  std::vector<std::pair<VessaPoint, VessaPoint>> lines;
  for (int k = 0; k < 60; ++k) {
    const double x = 5.0 * (k % 10), y = 5.0 * (k / 10);
    lines.push_back({{x, y}, {x + 2, y}});
    lines.push_back({{x + 2, y}, {x + 2, y + 2}});
    lines.push_back({{x + 2, y + 2}, {x, y + 2}});
    lines.push_back({{x, y + 2}, {x, y}});
  }
  for (int k = 0; k < 12; ++k) {
    const double y = 100.0 + 5.0 * k;
    for (int s = 0; s < 8; ++s) lines.push_back({{1.0 * s, y + s % 2}, {1.0 * s + 1, y + (s + 1) % 2}});
  }
  std::uint32_t seed = 7;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (std::size_t i = lines.size() - 1; i > 0; --i) std::swap(lines[i], lines[next() % (i + 1)]);
  for (const auto& [a, b] : lines) {
    if (next() % 2) {
      Line(a.x, a.y, b.x, b.y);
    } else {
      Line(b.x, b.y, a.x, a.y);
    }
  }
  EXPECT_EQ(JoinTouching(c, kJoinTolerance), 60 * 3 + 12 * 7);
  ASSERT_EQ(c.GetSize(), 72);
  int squares = 0, zigzags = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& p = *c.GetAt(i);
    ASSERT_EQ(p.GetType(), kTypePolyline);
    const std::size_t vertices = MainVertices(p.GetCurve()).size();
    if (p.IsClosed() && vertices == 5) ++squares;
    if (!p.IsClosed() && vertices == 9) ++zigzags;
    if (i > 0) {
      EXPECT_LT(c.GetAt(i - 1)->GetId(), p.GetId());
    }
  }
  EXPECT_EQ(squares, 60);
  EXPECT_EQ(zigzags, 12);
}

}  // namespace container_join_test
