// Rib sections: built from an airfoil at a chord, the project's point count made even and tripled
// (a count beyond the limit makes none), interpolation between two sections (and its refusals),
// thickness changes, the outline region and the placement and thinning in 3-D.
#include <gtest/gtest.h>

#include <cmath>

#include "../WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/queries/ElementMeasures.h"
#include "wing/project/ProjectSettings.h"

namespace {

// One panel of 100 mm owning the sections under test.
struct SectionFixture : ::testing::Test {
  CProgetto project;
  CPannello* panel = nullptr;
  void SetUp() override {
    // The panel must belong to the project, because the sections read the point count and the
    // interpolation settings of the project that owns their panel.
    panel = project.Pannelli.NuovoPannello();
    // With 100 mm of panel a fraction of 1.0 along it becomes a spanPosition of 100, which the
    // airfoil test checks.
    panel->LunghezzaMM = 100.0;
    // No tripling and an even 60 mean a built section has exactly 60 points per surface, as the
    // tiny-chord test expects.
    project.PuntiProfiloTriplicati = 0;
    project.NumPuntiProfilo = 60;
  }
  // A section of n points per surface: x = chord * i / (n - 1), upper y = h, lower y = -h.
  void Flat(CSezioneCentina& s, int n, double chord, double h, double position) {
    // Needs n of at least 2, since n - 1 divides. With n = 11 and a chord of 100, point 7 lies at
    // x 70 and point 10 at the trailing edge.
    s.owner = panel;
    s.chord = chord;
    s.spanPosition = position;
    // Emptying both surfaces first lets a test refill the same section, as the thickness tests do.
    s.upper.RemoveAll();
    s.lower.RemoveAll();
    for (int i = 0; i < n; ++i) {
      s.upper.AddXY(chord * i / (n - 1), h, 1);
      s.lower.AddXY(chord * i / (n - 1), -h, 1);
    }
    s.valid = 1;
  }
};

TEST_F(SectionFixture, PointCountIsMadeEvenAndTripled) {
  struct Case {
    // The even count is written back to the project but the tripled one is not: 101 becomes 102 in
    // the project and 3 * 102 = 306 points on each surface.
    int asked, tripled, written, perSurface;
  } cases[] = {{101, 0, 102, 102}, {101, 1, 102, 306}, {100, 1, 100, 300}};
  for (const Case& c : cases) {
    project.NumPuntiProfilo = c.asked;
    project.PuntiProfiloTriplicati = c.tripled;
    CProfilo airfoil = wingtest::Naca0012();
    CSezioneCentina s;
    s.owner = panel;
    ASSERT_TRUE(s.CreaDaProfilo(airfoil, 200.0, 0.0)) << c.asked;
    EXPECT_EQ(project.NumPuntiProfilo, c.written);
    EXPECT_EQ(s.upper.GetSize(), c.perSurface);
    EXPECT_EQ(s.lower.GetSize(), c.perSurface);
  }
}

// A count beyond the limit (2147483647 overflowed when made even and tripled; 50,000,000 asked
// for gigabytes) makes no section instead of computing one.
TEST_F(SectionFixture, APointCountBeyondTheLimitMakesNoSection) {
  // Besides the two huge counts, the list holds the first value past the limit and a negative one
  // that is already even, so rounding cannot turn it into a usable count.
  for (const int asked : {2147483647, 50000000, wing::kMaxSectionPoints + 1, -2}) {
    project.NumPuntiProfilo = asked;
    project.PuntiProfiloTriplicati = 1;
    CProfilo airfoil = wingtest::Naca0012();
    CSezioneCentina s;
    s.owner = panel;
    EXPECT_FALSE(s.CreaDaProfilo(airfoil, 200.0, 0.0)) << asked;
    EXPECT_EQ(s.upper.GetSize(), 0) << asked;
  }
}

TEST_F(SectionFixture, AirfoilSectionSpansTheChordWithItsThickness) {
  // Both interpolation types have to reach the same chord ends and the same thickness.
  for (int interpolationType : {0, 1}) {
    project.RibsInterpolationType = interpolationType;
    CProfilo airfoil = wingtest::Naca0012();
    CSezioneCentina s;
    s.owner = panel;
    ASSERT_TRUE(s.CreaDaProfilo(airfoil, 200.0, 1.0));
    EXPECT_TRUE(s.valid);
    EXPECT_DOUBLE_EQ(s.spanPosition, 100.0);
    EXPECT_NEAR(s.upper[0]->x, 0.0, 0.5);
    EXPECT_NEAR(s.upper[s.upper.GetSize() - 1]->x, 200.0, 0.5);
    EXPECT_NEAR(s.GetSpessoreMax(), 24.0, 0.5) << "12 % of a 200 mm chord";
  }
}

TEST_F(SectionFixture, UnnamedAirfoilAndTinyChord) {
  CProfilo unnamed = wingtest::Naca0012();
  // An airfoil without a name counts as undefined, not as an error: the call succeeds but leaves
  // an empty section with valid off, so callers have to test valid as well as the result.
  unnamed.name_.clear();
  CSezioneCentina empty;
  empty.owner = panel;
  EXPECT_TRUE(empty.CreaDaProfilo(unnamed, 200.0, 0.0));
  EXPECT_FALSE(empty.valid);
  EXPECT_EQ(empty.upper.GetSize(), 0);

  CProfilo airfoil = wingtest::Naca0012();
  CSezioneCentina flat;
  flat.owner = panel;
  // A 0.05 mm chord collapses the upper points to zero but keeps all 60 of them. Interpola refuses
  // sections of different counts, so a closed tip still has to match its neighbour.
  ASSERT_TRUE(flat.CreaDaProfilo(airfoil, 0.05, 0.0));
  ASSERT_EQ(flat.upper.GetSize(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(flat.upper[i]->x + flat.upper[i]->y, 0.0);

  // Without an owning panel the build fails outright, unlike the unnamed airfoil above.
  CSezioneCentina orphan;
  EXPECT_FALSE(orphan.CreaDaProfilo(airfoil, 200.0, 0.0));
}

TEST_F(SectionFixture, InterpolationScalesToTheSectionChord) {
  CSezioneCentina a, b, mid;
  // The end sections are 20 and 8 mm thick. The middle one sits halfway in span, but its chord of
  // 180 is not the mean of 150, so interpolating by span and by chord gives different results, 14
  // and 17.6.
  Flat(a, 11, 200.0, 10.0, 0.0);
  Flat(b, 11, 100.0, 4.0, 100.0);
  struct Case {
    int transition;
    double thickness;
  } cases[] = {
      {1, 14.0},                 // points only: 2 * (10 + 4) / 2
      {2, 14.0},                 // by span: (20 + 8) / 2
      {0, 20.0 - (12.0 * 0.2)},  // by chord: u = (180 - 200) / (100 - 200) = 0.2
  };
  for (const Case& c : cases) {
    panel->PanelThicknessTransition = c.transition;
    // Owner, chord and span position are inputs of Interpola and have to be set before the call;
    // only the points and the valid flag come out of it.
    mid.owner = panel;
    mid.chord = 180.0;
    mid.spanPosition = 50.0;
    ASSERT_TRUE(mid.Interpola(a, b)) << c.transition;
    // Averaging the end points would give x 150; the result is stretched to the section's own
    // chord in every transition mode.
    EXPECT_NEAR(mid.upper[10]->x, 180.0, 1e-9);
    EXPECT_NEAR(mid.GetSpessoreMax(), c.thickness, 1e-9) << c.transition;
  }
}

TEST_F(SectionFixture, InterpolationRefusals) {
  CSezioneCentina a, b, c, mid;
  Flat(a, 11, 200.0, 10.0, 0.0);
  Flat(b, 12, 100.0, 4.0, 100.0);
  // Same count as the first section and same span position, so this pair passes the count check
  // and is refused for the missing distance alone.
  Flat(c, 11, 100.0, 4.0, 0.0);
  mid.owner = panel;
  mid.chord = 150.0;
  mid.spanPosition = 0.0;
  EXPECT_FALSE(mid.Interpola(a, b)) << "different counts";
  EXPECT_FALSE(mid.valid);
  // Same station: t = 0 / 0 would fill the section with NaN.
  EXPECT_FALSE(mid.Interpola(a, c));
  EXPECT_FALSE(mid.valid);
  for (int i = 0; i < mid.upper.GetSize(); ++i) EXPECT_TRUE(std::isfinite(mid.upper[i]->x));
}

TEST_F(SectionFixture, TrailingEdgeThickness) {
  CSezioneCentina s;
  Flat(s, 11, 100.0, 0.0, 0.0);
  // The flat plate is opened only over its rear part: from k = 7 there are 11 - 7 - 1 = 3 steps to
  // the end, and since the first adds nothing, no step appears in the surface.
  EXPECT_TRUE(s.SetSpessoreBordoUscita(1.0));
  EXPECT_NEAR(s.upper[10]->y - s.lower[10]->y, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(s.upper[7]->y, 0.0) << "k = 7 starts the blend at 0";

  Flat(s, 11, 100.0, 0.5, 0.0);
  // The gap is already 0.5 + 0.5 = 1, so the request differs by half a tolerance. The call reports
  // success without moving a point.
  EXPECT_TRUE(s.SetSpessoreBordoUscita(1.0 + GetModelTolerance() / 2.0));
  EXPECT_DOUBLE_EQ(s.upper[10]->y, 0.5) << "within the tolerance: unchanged";

  Flat(s, 11, 100.0, 0.0, 0.0);
  s.upper[10]->y = -0.01;
  EXPECT_FALSE(s.SetSpessoreBordoUscita(1.0)) << "crossed trailing edge";

  // Two points: n - k - 1 = 0 leaves the blend without a length (a division by zero before).
  Flat(s, 2, 100.0, 0.0, 0.0);
  EXPECT_FALSE(s.SetSpessoreBordoUscita(1.0));
  EXPECT_DOUBLE_EQ(s.upper[1]->y, 0.0);
}

TEST_F(SectionFixture, MaxThicknessScalesBothSurfaces) {
  CSezioneCentina s;
  Flat(s, 11, 100.0, 5.0, 0.0);
  // The section is 10 mm thick, so a request for 20 multiplies every y by 2, on the upper and
  // lower surface alike.
  EXPECT_TRUE(s.SetSpessoreMax(20.0));
  EXPECT_DOUBLE_EQ(s.upper[3]->y, 10.0);
  EXPECT_DOUBLE_EQ(s.lower[3]->y, -10.0);
  Flat(s, 11, 100.0, 0.0, 0.0);
  EXPECT_FALSE(s.SetSpessoreMax(20.0)) << "nothing to scale";
}

TEST_F(SectionFixture, RegionIsACounterClockwiseSimpleLoop) {
  CProfilo airfoil = wingtest::Naca(0.02, 0.4, 0.12);
  CSezioneCentina s;
  s.owner = panel;
  ASSERT_TRUE(s.CreaDaProfilo(airfoil, 150.0, 0.0));
  // The outlines are made before the region, here and in the other region tests; keep that order.
  ASSERT_TRUE(s.CreaContorni());
  ASSERT_TRUE(s.CreaRegione());
  EXPECT_EQ(s.region.GetType(), kTypeRegion);
  EXPECT_FALSE(IsPathClockwise(s.region.GetCurve(1)));
  EXPECT_TRUE(wingtest::BoundaryIsSimpleLoop(s.region));
  EXPECT_GT(s.highestUpper.y, 0.0);
  EXPECT_LT(s.lowestLower.y, 0.0);
  // Thickness changes very little near its maximum, so small differences between samples shift its
  // x by millimetres; hence the wide margin around 0.3 * 150 = 45.
  EXPECT_NEAR(s.maxThicknessX, 45.0, 8.0) << "about 30 % of the chord";
}

// A section whose trailing-edge gap is narrower than the drawing tolerance, about as wide, wider, or
// closed, still gives one simple region: the lower surface's end is not a second point on the
// upper one's.
TEST_F(SectionFixture, RegionOfATrailingEdgeGapUnderTheToleranceIsStillALoop) {
  const double tolerance = GetModelTolerance();
  // Gaps are multiples of the tolerance, so the cases stay on either side of it if its value
  // changes.
  for (const double gap :
       {0.0, 0.3 * tolerance, 0.999 * tolerance, 1.002 * tolerance, 1.5 * tolerance, 2.5 * tolerance, 10 * tolerance}) {
    SCOPED_TRACE(gap);
    CSezioneCentina s;
    s.owner = panel;
    constexpr int kPoints = 40;
    for (int i = 0; i < kPoints; ++i) {
      const double x = 150.0 * i / (kPoints - 1);
      // This term is zero at both ends and peaks at 8 where x = 37.5, so at the trailing edge the
      // surfaces are apart by gap / 2 + gap / 2 alone.
      const double thickness = 8.0 * std::sin(M_PI * std::sqrt(x / 150.0));
      s.upper.AddXY(x, thickness + gap / 2.0 * x / 150.0, 1);
      s.lower.AddXY(x, -0.4 * thickness - gap / 2.0 * x / 150.0, 1);
    }
    s.chord = 150.0;
    ASSERT_TRUE(s.CreaContorni());
    ASSERT_TRUE(s.CreaRegione());
    EXPECT_TRUE(wingtest::BoundaryIsSimpleLoop(s.region));
  }
}

TEST(RibSectionThinning, KeepsEveryFourthThirdAndSecondTowardsTheNose) {
  CArrayPunti3D points;
  // Each x equals its index, so the kept list reads as indices: steps of four from 19 to 11, of
  // three down to 5, then closer up to the nose. Both end points survive.
  for (int i = 0; i < 20; ++i) points.AggiungiXYZ(i, 0, 0);
  CSezioneCentina::DiradaPunti(points);
  const std::vector<double> kept = {0, 1, 2, 4, 5, 8, 11, 15, 19};
  ASSERT_EQ(points.GetSize(), static_cast<int>(kept.size()));
  for (int i = 0; i < points.GetSize(); ++i) EXPECT_EQ(points.GetAt(i)->x, kept[static_cast<std::size_t>(i)]);
}

TEST_F(SectionFixture, PlacementTurnsAboutThePivotAndMovesToTheRib) {
  CSezioneCentina& s = panel->SezioneInizio;
  Flat(s, 5, 100.0, 0.0, 0.0);
  panel->xStartMM = 40.0;
  CCentina rib;
  CArrayCentine list(panel);
  // The rib is not added to the list; this pointer alone links it to the panel.
  rib.owner = &list;
  rib.abscissa = 10.0;
  s.washoutPivot = CPunto2D{25.0, 0.0};
  s.washoutAngle = 0.1;
  s.xOffset = 7.0;
  s.zOffset = 3.0;
  ASSERT_TRUE(s.PosizionaIn3D(rib, 250.0, 0.0, 0.0));
  ASSERT_EQ(s.upper3D.GetSize(), 6) << "five points and the chord-line closing point";
  ASSERT_EQ(s.mean3D.GetSize(), 6);
  const CPunto3D& le = *s.upper3D.GetAt(0);
  const CPunto3D& te = *s.upper3D.GetAt(4);
  EXPECT_DOUBLE_EQ(le.y, 50.0) << "panel start + rib abscissa";
  EXPECT_NEAR(std::hypot(te.x - le.x, te.z - le.z), 100.0, 1e-9);
  EXPECT_NEAR(std::fabs(std::atan2(te.z - le.z, te.x - le.x)), 0.1, 1e-12);
  // The pivot stays where it was, shifted by the offsets.
  const double pivotX = le.x + 25.0 * std::cos(0.1);
  // The pivot lands at 268, which puts the turned leading edge at 268 - 25 * cos(0.1), about
  // 243.12.
  EXPECT_NEAR(pivotX, 250.0 - 7.0 + 25.0, 1e-9);
  // On the symmetry plane y is forced to exactly 0 instead of 40 + 10 = 50, hence the exact
  // comparison.
  s.onSymmetryPlane = 1;
  ASSERT_TRUE(s.PosizionaIn3D(rib, 250.0, 0.0, 0.0));
  EXPECT_EQ(s.upper3D.GetAt(2)->y, 0.0);
}

TEST_F(SectionFixture, WashoutPreviewTurnsAboutThePivotAndRaises) {
  CSezioneCentina s;
  Flat(s, 11, 100.0, 4.0, 0.0);
  ASSERT_TRUE(s.CreaContorni());
  ASSERT_TRUE(s.CreaRegione());
  s.washoutPivot = CPunto2D{25.0, 0.0};
  s.washoutAngle = 0.1;
  s.zOffset = 5.0;
  // Set only to show that this preview ignores it.
  s.xOffset = 7.0;
  CVessaCurves container;
  s.DisegnaAnteprimaSvergolamento(container);
  // Chord, pivot disc, turned chord, turned mean line, the pivot's rise and the raised chord.
  ASSERT_EQ(container.GetSize(), 6);
  EXPECT_EQ(container.GetAt(1)->GetType(), kTypeRegion);
  VessaPoint end{0, 0};
  ASSERT_TRUE(container.GetAt(2)->GetEndPoint(1, end));
  // The chord's free end is 75 mm behind the pivot, so it turns to about (99.63, 12.49).
  EXPECT_NEAR(end.x, 25.0 + 75.0 * std::cos(0.1), 1e-9);
  EXPECT_NEAR(end.y, 5.0 + 75.0 * std::sin(0.1), 1e-9) << "raised by the z offset, not moved by x";
  CVessaCurves plain;
  s.zOffset = 0.0;
  s.DisegnaAnteprima(plain);
  ASSERT_EQ(plain.GetSize(), 3);
  VessaPoint top{0, 0};
  ASSERT_TRUE(plain.GetAt(2)->GetEndPoint(0, top));
  EXPECT_NEAR(top.y, 4.8, 1e-9) << "1.2 times the section's top";
  CSezioneCentina none;
  CVessaCurves empty;
  none.DisegnaAnteprima(empty);
  EXPECT_EQ(empty.GetSize(), 0) << "no chord yet";
}

}  // namespace
