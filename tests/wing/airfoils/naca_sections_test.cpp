// The NACA sections computed from their formulas: they agree with reference sections made by
// another program from the same formulas, measure the thickness and camber their digits say,
// refuse digits that name no section, and the seeded list names only sections that exist.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "AirfoilTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "wing/airfoils/NacaSections.h"

namespace {

// y of a surface (leading edge to trailing edge) at x, between its two neighbouring points.
double YAt(const CPointList& s, double x) {
  for (int i = 1; i < s.GetSize(); ++i) {
    const CPunto2D &a = *s.GetAt(i - 1), &b = *s.GetAt(i);
    if (b.x >= x && b.x > a.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return s.GetAt(s.GetSize() - 1)->y;
}

// The reference files lay the thickness straight up and down from the mean line (a common
// simplification; the published sections lay it across the mean line), so their mean of the two
// surfaces at an x is the mean line there and half their distance the thickness: both parts of
// the formulas are checked against them, and the whole contour where the two forms are one.
TEST(NacaSections, AgreeWithTheReferenceSections) {
  HALVANE_REQUIRE_SHARED_DATA("naca-xfoil");
  for (const char* digits : {"0012", "2412", "4415", "23012"}) {
    const auto file = testsupport::SharedDataDir() / "naca-xfoil" / ("naca" + std::string(digits) + ".dat");
    platform::ScopedRecordingSink sink;
    CProfilo reference;
    ASSERT_TRUE(reference.ImportaDat(file, false, false, false)) << file;
    const double t = std::stoi(std::string(digits).substr(std::string(digits).size() - 2)) / 100.0;
    for (double x = 0.05; x < 0.96; x += 0.05) {
      const double upper = YAt(reference.upper_, 100 * x) / 100, lower = YAt(reference.lower_, 100 * x) / 100;
      const std::optional<naca::MeanLinePoint> line = naca::MeanLine(digits, x);
      ASSERT_TRUE(line) << digits;
      EXPECT_NEAR(line->y, (upper + lower) / 2, 1e-4) << digits << " mean line at " << x;
      EXPECT_NEAR(naca::HalfThickness(x, t), (upper - lower) / 2, 1e-4) << digits << " thickness at " << x;
    }
    if (std::string(digits) == "0012") {  // percent of chord, both ways
      const std::optional<CProfilo> ours = naca::Section(digits, 201);
      ASSERT_TRUE(ours);
      EXPECT_LT(airfoiltest::MaxDistance(reference, *ours), 0.02);
      EXPECT_LT(airfoiltest::MaxDistance(*ours, reference), 0.02);
    }
  }
}

TEST(NacaSections, MeasureWhatTheirDigitsSay) {
  struct Case {
    const char* digits;
    double thickness, camber, camberAt;  // percent of chord
  };
  // The 5-digit 230 line peaks at 1.84 % at 15 %; thickness peaks near 30 % in every series.
  for (const Case c : {Case{"0012", 12, 0, -1}, Case{"2412", 12, 2, 40}, Case{"6409", 9, 6, 40},
                       Case{"4515", 15, 4, 50}, Case{"23015", 15, 1.84, 15}, Case{"25018", 18, 2.3, 25}}) {
    const std::optional<CProfilo> p = naca::Section(c.digits);
    ASSERT_TRUE(p) << c.digits;
    EXPECT_EQ(p->name_, "NACA " + std::string(c.digits));
    EXPECT_EQ(p->upper_.GetSize(), naca::kPointsPerSurface);
    EXPECT_NEAR(p->maxThickness_, c.thickness, 0.1) << c.digits;
    EXPECT_NEAR(p->maxCamber_, c.camber, 0.1) << c.digits;
    if (c.camberAt >= 0) {
      EXPECT_NEAR(p->maxCamberAt_, c.camberAt, 2.0) << c.digits;
    }
    // From the leading edge at the origin to the open trailing edge at 100, where the thickness
    // laid across the sloping mean line moves each end a few hundredths along x.
    for (const CPointList* s : {&p->upper_, &p->lower_}) {
      EXPECT_DOUBLE_EQ(s->GetAt(0)->x, 0.0) << c.digits;
      EXPECT_DOUBLE_EQ(s->GetAt(0)->y, 0.0) << c.digits;
      EXPECT_NEAR(s->GetAt(s->GetSize() - 1)->x, 100.0, 0.03) << c.digits;
    }
    const CPunto2D &upperEnd = *p->upper_[p->upper_.GetSize() - 1], &lowerEnd = *p->lower_[p->lower_.GetSize() - 1];
    EXPECT_NEAR(std::hypot(upperEnd.x - lowerEnd.x, upperEnd.y - lowerEnd.y),
                2 * naca::HalfThickness(1.0, c.thickness / 100) * 100, 1e-9)
        << c.digits << ": the trailing edge gap";
  }
}

TEST(NacaSections, DigitsThatNameNoSectionAreRefused) {
  for (const char* digits : {"", "012", "123456", "00a2", "0000", "2012", "0412", "23112", "26012", "03012", "20012"})
    EXPECT_FALSE(naca::Section(digits)) << '"' << digits << '"';
  EXPECT_FALSE(naca::Section("0012", 2));
}

TEST(NacaSections, TheSeededListNamesDistinctRealSections) {
  const std::vector<std::string> list = naca::SeededDesignations();
  const std::set<std::string> distinct(list.begin(), list.end());
  EXPECT_EQ(distinct.size(), list.size());
  for (const char* common : {"0006", "0012", "0024", "2412", "4415", "6412", "23012", "21012", "25021"})
    EXPECT_TRUE(distinct.count(common)) << common;
  for (const std::string& digits : list) EXPECT_TRUE(naca::Section(digits)) << digits;
}

}  // namespace
