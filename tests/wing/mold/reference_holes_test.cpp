// The reference-hole list without a window: typed settings raised to their limits, the symmetric
// add, the check that deletes holes outside the mold or overlapping and mends coincident ones,
// and the drill depths of each hole's cylinder.
#include <gtest/gtest.h>

#include <vector>

#include "wing/mold/ReferenceHoles.h"

namespace {

// The tables below are built around this value: centres 0.01 apart count as coincident, and depths
// of 0.01 and 0.015 give no cylinder while 0.05 does. A different tolerance can move those rows to
// another rule.
constexpr double kTol = 0.02;  // the wing options' default tolerance, mm

// The tables fill this by position, so the field order must stay x, y, diameter, depth into A,
// depth into B, the order in which Fill passes them on.
struct Hole {
  double x, y, d, a, b;
};

void Fill(CArrayReferenceHoles& holes, const std::vector<Hole>& list) {
  for (const Hole& h : list) holes.Add(CReferenceHole(h.x, h.y, h.d, h.a, h.b));
}

// Compares by index, so the order of the holes counts as well as their values. The ASSERT on the
// size leaves only this helper, before an index could run past either list; the calling test goes
// on with its next case.
void ExpectHoles(const CArrayReferenceHoles& holes, const std::vector<Hole>& want, const char* label) {
  ASSERT_EQ(holes.GetSize(), static_cast<int>(want.size())) << label;
  for (int i = 0; i < holes.GetSize(); ++i) {
    const CReferenceHole& h = *holes.GetAt(i);
    const Hole& w = want[static_cast<std::size_t>(i)];
    EXPECT_DOUBLE_EQ(h.x, w.x) << label << " hole " << i;
    EXPECT_DOUBLE_EQ(h.y, w.y) << label << " hole " << i;
    EXPECT_DOUBLE_EQ(h.diameter, w.d) << label << " hole " << i;
    EXPECT_DOUBLE_EQ(h.depthA, w.a) << label << " hole " << i;
    EXPECT_DOUBLE_EQ(h.depthB, w.b) << label << " hole " << i;
  }
}

// The least distance is (diameter + 1) / 2. For 0.5 and 0.0 the diameter becomes 1 and the
// distance (1 + 1) / 2 = 1; working from the typed diameter would give 0.75 instead.
TEST(ReferenceHoleSettings, DiameterAndDistanceAreRaisedToTheirLimits) {
  struct Case {
    double diameter, distance, wantDiameter, wantDistance;
  } cases[] = {
      {6.0, 2.0, 6.0, 3.5},  // (6 + 1) / 2
      {6.0, 3.5, 6.0, 3.5},  // at the limit it stays
      {0.5, 0.0, 1.0, 1.0},  // diameter first, then the distance from the raised diameter
      {1.0, 9.0, 1.0, 9.0}, {8.0, 10.0, 8.0, 10.0},
  };
  for (const Case& c : cases) {
    wing::HoleSettings typed;
    typed.diameter = c.diameter;
    typed.distance = c.distance;
    const wing::HoleSettings s = LimitHoleSettings(typed);
    EXPECT_DOUBLE_EQ(s.diameter, c.wantDiameter) << c.diameter << " " << c.distance;
    EXPECT_DOUBLE_EQ(s.distance, c.wantDistance) << c.diameter << " " << c.distance;
  }
}

// The twin needs |x| strictly above the diameter. At x = 50 the pair is 100 apart, while at x = 5
// a twin would be 10 away, less than the two diameters' sum of 12, and CheckHoles would delete it.
TEST(ReferenceHoleAdd, SymmetricTwinOnlyBeyondTheDiameter) {
  struct Case {
    double x;
    bool symmetric;
    std::vector<double> wantX;
  } cases[] = {
      {5.0, true, {5.0}},  // |x| not above the diameter 6: one hole
      {6.0, true, {6.0}},           {-6.0, true, {-6.0}},  {50.0, true, {-50.0, 50.0}},  // the pair at -x then x
      {-50.0, true, {50.0, -50.0}}, {50.0, false, {50.0}},
  };
  for (const Case& c : cases) {
    CArrayReferenceHoles holes;
    Fill(holes, {{1.0, 1.0, 4.0, 3.0, 3.0}});  // an earlier hole stays first
    wing::HoleSettings s;
    s.x = c.x;
    s.y = 12.0;
    s.diameter = 6.0;
    s.depthA = 7.0;
    s.depthB = 9.0;
    // The return value counts the new holes only, not the one already in the list.
    EXPECT_EQ(AddHole(holes, s, c.symmetric), static_cast<int>(c.wantX.size())) << c.x;
    std::vector<Hole> want = {{1.0, 1.0, 4.0, 3.0, 3.0}};
    for (double x : c.wantX) want.push_back({x, 12.0, 6.0, 7.0, 9.0});
    ExpectHoles(holes, want, "symmetric add");
  }
}

// Two holes are coincident when their centres agree within the tolerance, and that rule replaces
// the overlap rule: the row with both depths different keeps holes 0.01 apart. A merge counts as
// overlapping since one hole goes; a mend keeps both holes and counts as corrected.
TEST(ReferenceHoleCheck, DeletesMergesAndMendsAsDocumented) {
  struct Case {
    const char* label;
    std::vector<Hole> input;
    // A merged hole stays at the earlier one's place and takes the larger value of each depth
    // separately: 6/6 with 8/5 gives 8/6 at x = 10.
    std::vector<Hole> want;
    int outside, overlapping, corrected;
  } cases[] = {
      {"coincident, same diameter: larger depths kept",
       {{10, 10, 6, 6, 6}, {10.01, 10, 6, 8, 5}},
       {{10, 10, 6, 8, 6}},
       0,
       1,
       0},
      {"coincident, diameters differ, depths equal: larger diameter kept",
       {{10, 10, 6, 6, 6}, {10.01, 10, 8, 6, 6}},
       {{10, 10, 8, 6, 6}},
       0,
       1,
       0},
      {"coincident, depths into A equal: the smaller stops drilling A",
       {{10, 10, 6, 6, 6}, {10.01, 10, 8, 6, 10}},
       {{10, 10, 6, 0, 6}, {10.01, 10, 8, 6, 10}},
       0,
       0,
       1},
      {"coincident, depths into B equal: the smaller (later) stops drilling B",
       {{10, 10, 8, 4, 6}, {10.01, 10, 6, 9, 6}},
       {{10, 10, 8, 4, 6}, {10.01, 10, 6, 9, 0}},
       0,
       0,
       1},
      {"coincident, both depths differ: unchanged",
       {{10, 10, 6, 4, 6}, {10.01, 10, 8, 9, 7}},
       {{10, 10, 6, 4, 6}, {10.01, 10, 8, 9, 7}},
       0,
       0,
       0},
      // The rule compares the centre distance with the SUM of the diameters.
      {"10 apart, 6 mm each: later deleted", {{0, 0, 6, 6, 6}, {10, 0, 6, 6, 6}}, {{0, 0, 6, 6, 6}}, 0, 1, 0},
      {"12 apart, 6 mm each: both kept",
       {{0, 0, 6, 6, 6}, {0, 12, 6, 6, 6}},
       {{0, 0, 6, 6, 6}, {0, 12, 6, 6, 6}},
       0,
       0,
       0},
      {"the hole moving into a deleted place is compared next",
       {{0, 0, 6, 6, 6}, {5, 0, 6, 6, 6}, {8, 0, 6, 6, 6}},
       {{0, 0, 6, 6, 6}},
       0,
       2,
       0},
      {"outside first, then overlaps among the rest",
       {{200, 0, 6, 6, 6}, {0, 0, 6, 6, 6}, {150, 0, 6, 6, 6}, {0, 7, 6, 6, 6}, {40, 0, 6, 6, 6}},
       {{0, 0, 6, 6, 6}, {40, 0, 6, 6, 6}},
       2,
       1,
       0},
  };
  // Only x decides here, so the holes at 200 and 150 are outside and every other row lies within
  // the mold.
  const auto insideMold = [](double x, double) { return x < 100.0; };
  for (const Case& c : cases) {
    CArrayReferenceHoles holes;
    Fill(holes, c.input);
    // The list is changed in place, which is why each case fills a new one. When the hole at 5 is
    // deleted, the one at 8 takes its index and must be tested there: 8 is below 12, so the count
    // reaches 2.
    const wing::HoleCheckCounts n = CheckHoles(holes, insideMold, kTol);
    EXPECT_EQ(n.outside, c.outside) << c.label;
    EXPECT_EQ(n.overlapping, c.overlapping) << c.label;
    EXPECT_EQ(n.corrected, c.corrected) << c.label;
    EXPECT_EQ(n.Total(), c.outside + c.overlapping + c.corrected) << c.label;
    ExpectHoles(holes, c.want, c.label);
  }
}

TEST(ReferenceHoleDrill, CylinderAlwaysCrossesThePartingFace) {
  // Mold A from z = -20 up to the parting face, mold B from it up to 20 (z = 0 unless given).
  struct Case {
    const char* label;
    // Depths a and b are measured from the parting face z, whereas bottomA and topB are heights.
    // With z = 5, a depth of 20 ends at -15, exactly A's bottom, and the extra 10 takes the
    // cylinder to -25.
    double a, b, z, bottomA, topB;
    bool drill;
    double bottom, top;
    bool intoA, intoB;
  } cases[] = {
      {"both halves", 6, 6, 0, -20, 20, true, -6, 6, true, true},
      {"depth 0 on B still crosses by 10", 6, 0, 0, -20, 20, true, -6, 10, true, false},
      {"depth 0 on A still crosses by 10", 0, 6, 0, -20, 20, true, -10, 6, false, true},
      {"no depth: nothing drilled", 0, 0, 0, -20, 20, false, 0, 0, false, false},
      {"depths below the tolerance", 0.01, 0.015, 0, -20, 20, false, 0, 0, false, false},
      {"a tiny depth crosses but drills nothing", 0.05, 0, 0, -20, 20, true, -10.05, 10, false, false},
      {"ending on A's bottom goes through", 20, 6, 0, -20, 20, true, -30, 6, true, true},
      {"ending on B's top goes through", 6, 19.95, 0, -20, 20, true, -6, 29.95, true, true},
      {"parting face above zero", 20, 15, 5, -15, 20, true, -25, 30, true, true},
      {"short of the bottom stays blind", 19.8, 6, 0, -20, 20, true, -19.8, 6, true, true},
  };
  for (const Case& c : cases) {
    const CReferenceHole hole(0, 0, 6, c.a, c.b);
    const wing::DrillPlan p = wing::PlanDrill(hole, c.z, c.bottomA, c.topB, kTol);
    EXPECT_EQ(p.drill, c.drill) << c.label;
    // Without drilling the ends and the into flags are not compared, so the zeros in those rows
    // say nothing about the plan.
    if (!c.drill) continue;
    EXPECT_NEAR(p.bottom, c.bottom, 1e-12) << c.label;
    EXPECT_NEAR(p.top, c.top, 1e-12) << c.label;
    EXPECT_EQ(p.intoA, c.intoA) << c.label;
    EXPECT_EQ(p.intoB, c.intoB) << c.label;
  }
}

}  // namespace
