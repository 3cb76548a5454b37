// Breaking a container's elements at their mutual and self intersections: piece counts of
// crossing figures, what happens to erased, unbreakable and uncrossed elements, layers kept, and
// the container after a cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../ContainerTestSupport.h"
#include "../GeometryTestSupport.h"
#include "drawing/container/ContainerBreak.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/SortedArray.h"
#include "kernel/construction/Construct.h"

namespace {

using ctest::AddLine;

// The two modes are separate bits, so a caller can ask for both with kMutual | kSelf.
constexpr int kMutual = 1;
constexpr int kSelf = 2;

// The pool counts taken in SetUp are compared again in TearDown. A container must therefore be a
// local of its test body, so that it has released its curves by then; one that outlived the body
// would be reported as a leak.
class ContainerBreakTest : public ElementGeometryTest {};

// Gives 1 when the run completes, even if nothing was cut, and 0 for an empty container or a
// cancelled run. Tests must therefore check the pieces as well as the result.
int BreakAll(CVessaCurves& c, int modes, bool inPlace = false) {
  return c.BreakAtIntersections(modes, false, false, 0, inPlace, false);
}

// Breaking only divides curves, so this sum must be the same before and after a run that replaces
// the originals. Erased elements and those without a curve are left out.
double LiveLength(CVessaCurves& c) {
  double total = 0;
  for (int i = 0; i < c.GetSize(); ++i)
    if (!c.GetAt(i)->IsErased() && c.GetAt(i)->GetCurve()) total += VessaCurveLength(c.GetAt(i)->GetCurve());
  return total;
}

// The path is closed only if the caller repeats the first point at the end of pts.
CCadElement* AddPolyline(CVessaCurves& c, std::vector<VessaPoint> pts) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypePolyline, VessaCurvePtr(VessaCurveNewPathFromVertices(pts.data(), static_cast<int>(pts.size()))),
                 std::monostate{});
  return e;
}

CCadElement* AddCircle(CVessaCurves& c, double x, double y, double r) {
  CCadElement* e = c.NewElement();
  e->SetCircleCurve(VessaPoint{x, y}, r);
  return e;
}

// Each of the 6 lines has length 4 and is crossed at 1, 2 and 3, which gives 4 pieces of length 1,
// so 6 * 4 = 24. The loop covers the whole array, so an original left behind with its length of 4
// would fail it.
TEST_F(ContainerBreakTest, GridOfThreeByThreeLinesGivesTwentyFourPieces) {
  CVessaCurves c;
  for (double v : {1.0, 2.0, 3.0}) {
    AddLine(c, 0, v, 4, v);
    AddLine(c, v, 0, v, 4);
  }
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  ASSERT_EQ(c.CountLive(), 24);
  for (int i = 0; i < c.GetSize(); ++i) {
    EXPECT_EQ(c.GetAt(i)->GetType(), kTypeLine);
    EXPECT_NEAR(VessaCurveLength(c.GetAt(i)->GetCurve()), 1.0, 1e-9);
  }
  EXPECT_NEAR(LiveLength(c), 24.0, 1e-9);
}

// A crossing at a circle's start point is one of its ends: with the diameter through it the circle
// has one cut only and stays whole.
TEST_F(ContainerBreakTest, CircleCutOnlyAtItsStartStaysWhole) {
  CVessaCurves c;
  AddCircle(c, 0, 0, 2);
  AddLine(c, -3, 0, 3, 0);
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  EXPECT_EQ(c.CountOfType(kTypeCircle), 1);
  // The line is still cut at both crossings, x = -2 and x = 2, into lengths 1, 4 and 1.
  EXPECT_EQ(c.CountOfType(kTypeLine), 3);
}

// Closed: the two loops; open: the middle loop and the two tails.
TEST_F(ContainerBreakTest, FigureEightBreaksAtItsSelfCrossing) {
  struct Case {
    bool closed;
    int pieces;
  };
  for (const Case& k : {Case{true, 2}, Case{false, 3}}) {
    CVessaCurves c;
    std::vector<VessaPoint> pts{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    if (k.closed) pts.push_back({0, 0});
    AddPolyline(c, pts);
    const double before = LiveLength(c);
    ASSERT_EQ(BreakAll(c, kSelf), 1);
    ASSERT_EQ(c.CountLive(), k.pieces) << "closed " << k.closed;
    // The crossing is at (1, 1). Closed, both loops start and end there, which makes 4 ends. Open,
    // the middle loop has 2 ends there and each tail has 1, again 4. A closed figure split at its
    // original start (0, 0) as well would give a third piece.
    int endsAtCrossing = 0;
    for (int i = 0; i < c.GetSize(); ++i) {
      CCadElement& e = *c.GetAt(i);
      EXPECT_EQ(e.GetType(), kTypePolyline);
      VessaPoint p0, p1;
      ASSERT_TRUE(e.GetEndPoint(0, p0));
      ASSERT_TRUE(e.GetEndPoint(1, p1));
      endsAtCrossing += (std::fabs(p0.x - 1) < 1e-9 && std::fabs(p0.y - 1) < 1e-9);
      endsAtCrossing += (std::fabs(p1.x - 1) < 1e-9 && std::fabs(p1.y - 1) < 1e-9);
    }
    EXPECT_EQ(endsAtCrossing, k.closed ? 4 : 4);
    EXPECT_NEAR(LiveLength(c), before, 1e-9);
  }
}

// The diagonals cross at (1, 1), but neither crosses itself, so the run completes with both lines
// whole.
TEST_F(ContainerBreakTest, SelfModeAloneLeavesMutualCrossingsUncut) {
  CVessaCurves c;
  AddLine(c, 0, 0, 2, 2);
  AddLine(c, 0, 2, 2, 0);
  ASSERT_EQ(BreakAll(c, kSelf), 1);
  EXPECT_EQ(c.CountLive(), 2);
}

// The chord y = 1 meets the circle at x = -sqrt(3) and x = sqrt(3), about 1.732 either side. The
// arc that passes through the circle's start must come out as one piece, otherwise there would be
// 3 arcs. The total length stays the circumference 4 * pi plus the line's 6.
TEST_F(ContainerBreakTest, CircleCrossedByAChordGivesTwoArcsOnTheCircle) {
  CVessaCurves c;
  AddCircle(c, 0, 0, 2);
  AddLine(c, -3, 1, 3, 1);
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  int arcs = 0, lines = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    if (e.GetType() == kTypeArc) {
      ++arcs;
      VessaPoint centre;
      double radius = 0;
      ASSERT_TRUE(VessaCurveGetArcCentre(e.GetCurve(), centre));
      ASSERT_TRUE(VessaCurveGetArcRadius(e.GetCurve(), radius));
      EXPECT_NEAR(centre.x, 0, 1e-9);
      EXPECT_NEAR(centre.y, 0, 1e-9);
      EXPECT_NEAR(radius, 2, 1e-9);
    } else if (e.GetType() == kTypeLine) {
      ++lines;
    }
  }
  EXPECT_EQ(arcs, 2);
  EXPECT_EQ(lines, 3);
  EXPECT_NEAR(LiveLength(c), 4 * M_PI + 6, 1e-6);
}

// Only the first line is cut, at (1, 0), so 2 + 1 + 1 = 4 elements. The corner (2, 0) is an end of
// both lines that meet there and cuts neither.
TEST_F(ContainerBreakTest, LinesMeetingOnlyAtAnEndAreNotCut) {
  CVessaCurves c;
  AddLine(c, 0, 0, 2, 0);
  AddLine(c, 2, 0, 2, 2);
  AddLine(c, 1, 0, 1, 2);  // ends on the first line: cuts it, is not cut itself
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  EXPECT_EQ(c.CountLive(), 4);
}

TEST_F(ContainerBreakTest, ErasedElementsAreLeftUntouched) {
  CVessaCurves c;
  AddLine(c, 0, 0, 2, 2);
  AddLine(c, 0, 2, 2, 0);
  CCadElement* erased = AddLine(c, 1, -1, 1, 3);  // would cut both through their crossing's neighbourhood
  erased->SetErased(3);
  // The id is taken before the break, and the element is looked up by it afterwards, so the check
  // does not rely on the old pointer surviving the run.
  const std::int32_t erasedId = erased->GetId();
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  EXPECT_EQ(c.CountLive(), 4);
  CCadElement* kept = c.FindById(erasedId);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetErased(), 3);
  EXPECT_NEAR(VessaCurveLength(kept->GetCurve()), 4.0, 1e-12);
}

// Layers are stored in elements as indexes, so the pieces are right only if the index returned by
// Add still leads to the name "Cut" after the run.
TEST_F(ContainerBreakTest, PiecesKeepTheirLayerAndTheTablesStay) {
  CVessaCurves c;
  const int cut = c.GetLayerTable()->Add(CLayer("Cut"), false);
  AddLine(c, 0, 0, 2, 2)->SetLayer(static_cast<std::int16_t>(cut));
  AddLine(c, 0, 2, 2, 0)->SetLayer(static_cast<std::int16_t>(cut));
  ASSERT_EQ(BreakAll(c, kMutual), 1);
  ASSERT_EQ(c.CountLive(), 4);
  ASSERT_GT(c.GetLayerTable()->GetSize(), cut);
  EXPECT_EQ(c.GetLayerName(cut), "Cut");
  for (int i = 0; i < c.GetSize(); ++i) EXPECT_EQ(c.GetAt(i)->GetLayer(), cut);
}

// The vertical line meets the construction line at (0, 0), inside its own length, yet must stay in
// one piece. The point has nothing to break and must not be lost.
TEST_F(ContainerBreakTest, PointsAndConstructionLinesComeBack) {
  CVessaCurves c;
  AddLine(c, -5, 0, 5, 0, kTypeConstructionLine);
  AddLine(c, 0, -1, 0, 1);
  PointArgs point;
  point.position = {0.5, 0.5};
  c.NewElement()->SetPoint(point);
  ASSERT_EQ(BreakAll(c, kMutual | kSelf), 1);
  EXPECT_EQ(c.CountOfType(kTypeConstructionLine), 1);
  EXPECT_EQ(c.CountOfType(kTypePoint), 1);
  EXPECT_EQ(c.CountOfType(kTypeLine), 1);  // an infinite line cuts nothing
}

// In place, the originals stay live beside their pieces: 3 originals + 4 pieces = 7. The selection
// made beforehand on the uncrossed line is replaced by that of the two broken ones.
TEST_F(ContainerBreakTest, InPlaceAppendsPiecesAndSelectsTheBrokenOnes) {
  CVessaCurves c;
  const std::int32_t a = AddLine(c, 0, 0, 2, 2)->GetId();
  const std::int32_t b = AddLine(c, 0, 2, 2, 0)->GetId();
  CCadElement* apart = AddLine(c, 5, 5, 6, 6);
  apart->Select(true, 0);
  ASSERT_EQ(BreakAll(c, kMutual, true), 1);
  EXPECT_EQ(c.CountLive(), 7);
  EXPECT_TRUE(c.FindById(a)->IsSelected());
  EXPECT_TRUE(c.FindById(b)->IsSelected());
  EXPECT_FALSE(apart->IsSelected());
}

TEST_F(ContainerBreakTest, EmptyContainerGivesZero) {
  CVessaCurves c;
  EXPECT_EQ(BreakAll(c, kMutual), 0);
}

// Cancels when asked for the second element's step.
class CancelAtSecond : public platform::IProgress {
 public:
  bool Step(std::uint64_t done, std::uint64_t) override { return done < 1; }
};

TEST_F(ContainerBreakTest, CancelKeepsTheElementsNotReachedYet) {
  SetProgressDialogHook([](int captionId, const std::string&) -> std::unique_ptr<platform::IProgress> {
    EXPECT_EQ(captionId, kBreakProgressCaption);
    return std::make_unique<CancelAtSecond>();
  });
  CVessaCurves c;
  AddLine(c, 0, 0, 2, 2);
  AddLine(c, 0, 2, 2, 0);
  AddLine(c, 10, 0, 10, 3);
  const int result = BreakAll(c, kMutual);
  // The hook is global, so it is removed before any check on the result; otherwise later tests
  // would also be cancelled.
  SetProgressDialogHook(nullptr);
  EXPECT_EQ(result, 0);
  // The first line was broken in two; the other two are back unchanged.
  EXPECT_EQ(c.CountLive(), 4);
  // No length is lost: the two halves of the first diagonal add up to sqrt(8), the whole second
  // diagonal is another sqrt(8), and the third line is 3.
  EXPECT_NEAR(LiveLength(c), 2 * std::sqrt(8.0) + 3, 1e-9);
}

// A single cut on a closed curve separates nothing, so the result is 0 and the container is
// unchanged. The array keeps 0.5 when 1.5 is added, and the two cuts then give 2 pieces.
// BreakAtPoints leaves the circle itself in place, hence 1 + 2 = 3 elements.
TEST_F(ContainerBreakTest, BreakAtPointsNeedsTwoCutsOnAClosedElement) {
  CVessaCurves c;
  CCadElement* circle = AddCircle(c, 0, 0, 1);
  CParamArrayOrdinato one;
  one.InsertUnique(0, 0.5, 0);
  EXPECT_EQ(circle->BreakAtPoints(c, one, 0), 0);
  EXPECT_EQ(c.GetSize(), 1);
  one.InsertUnique(0, 1.5, 0);
  EXPECT_EQ(circle->BreakAtPoints(c, one, 0), 2);
  EXPECT_EQ(c.GetSize(), 3);
}

}  // namespace
