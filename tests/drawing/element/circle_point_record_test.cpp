// Circle and point records hold the values their elements were built from, so a drawing read and
// written again keeps its bytes whatever the kernel tolerances are; a moved element's record holds
// where its curve now is.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>
#include <vector>

#include "../ContainerTestSupport.h"
#include "drawing/element/ElementTransforms.h"
#include "kernel/Tolerance.h"

using namespace ctest;

namespace {

std::vector<std::uint8_t> WriteStream(CVessaCurves& c) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false, nullptr);
  return Bytes(f);
}

int ReadStream(CVessaCurves& c, const std::vector<std::uint8_t>& bytes) {
  auto f = FileWith(bytes, 1);
  return c.ReadFile(*f, nullptr, true, false, false);
}

// An arc stored as a circle element (type 3 with a start angle and a sweep).
void AddCircleArc(CVessaCurves& c, const VessaPoint& centre, double radius, double start, double sweep) {
  CCadElement* e = c.NewElement();
  e->SetCircleCurve(centre, radius);  // gives the element its type
  e->SetCircleArc(centre, radius, start, sweep, 1);
}

}  // namespace

// Circles, arcs and points write the values they were built from, whatever the kernel tolerances
// are when the drawing is read and when it is written: derived back from the arc record they
// drift in the last digits on every save (7.0 became 7.0000000000000018), and a point's position
// comes from a proxy radius that the tolerances of the moment set.
TEST(CirclePointRecords, CirclesArcsAndPointsKeepTheirBytesWhateverTheTolerances) {
  VessaToleranceScope tolerances;
  VessaSetStartupTolerances();
  CVessaCurves original;
  original.NewElement()->SetCircleCurve(VessaPoint{7.0, -3.1}, 7.0);
  AddCircleArc(original, VessaPoint{0.7, 2.9}, 3.3, 0.3, 1.7);
  PointArgs point;
  point.position = {7.0, 0.1};
  original.NewElement()->SetPoint(point);
  const auto first = WriteStream(original);

  struct Built {
    double x, y, radius, start, sweep;
  };
  const Built built[] = {{7.0, -3.1, 7.0, 0.0, 2 * std::numbers::pi}, {0.7, 2.9, 3.3, 0.3, 1.7}, {7.0, 0.1, 0, 0, 0}};
  // Tolerance factors in force while reading, then while writing (1 is the start-up value).
  const std::pair<double, double> factors[] = {{1, 1}, {1, 1000}, {1000, 1}, {1e6, 37}};
  for (const auto& [readFactor, writeFactor] : factors) {
    SCOPED_TRACE(::testing::Message() << "read at " << readFactor << ", written at " << writeFactor);
    SetToleranceFactor(readFactor);
    CVessaCurves copy;
    ASSERT_EQ(ReadStream(copy, first), 1);
    ASSERT_EQ(copy.GetSize(), 3);
    SetToleranceFactor(writeFactor);
    EXPECT_EQ(WriteStream(copy), first);
    for (int i = 0; i < 3; ++i) {
      VessaPoint centre;
      double radius, start, sweep;
      ASSERT_TRUE(copy.GetAt(i)->GetCircleDefinition(centre, radius, start, sweep)) << i;
      EXPECT_EQ(centre.x, built[i].x) << i;
      EXPECT_EQ(centre.y, built[i].y) << i;
      if (i == 2) continue;  // a point has no radius or angles of its own
      EXPECT_EQ(radius, built[i].radius) << i;
      EXPECT_EQ(start, built[i].start) << i;
      EXPECT_EQ(sweep, built[i].sweep) << i;
    }
  }
}

// Once a circle's or a point's curve has moved, its record holds where the curve now is.
TEST(CirclePointRecords, AMovedCircleOrPointWritesWhereItNowIs) {
  CVessaCurves c;
  AddCircleArc(c, VessaPoint{0.7, 2.9}, 3.3, 0.3, 1.7);
  PointArgs point;
  point.position = {7.0, 0.1};
  c.NewElement()->SetPoint(point);
  for (int i = 0; i < 2; ++i) MoveElement(*c.GetAt(i), 10, -1);
  CVessaCurves copy;
  ASSERT_EQ(ReadStream(copy, WriteStream(c)), 1);
  const VessaPoint expected[] = {{10.7, 1.9}, {17.0, -0.9}};
  for (int i = 0; i < 2; ++i) {
    VessaPoint centre;
    double radius, start, sweep;
    ASSERT_TRUE(copy.GetAt(i)->GetCircleDefinition(centre, radius, start, sweep)) << i;
    EXPECT_NEAR(centre.x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(centre.y, expected[i].y, 1e-9) << i;
  }
  VessaPoint centre;
  double radius, start, sweep;
  ASSERT_TRUE(copy.GetAt(0)->GetCircleDefinition(centre, radius, start, sweep));
  EXPECT_NEAR(radius, 3.3, 1e-9);
  EXPECT_NEAR(start, 0.3, 1e-9);
  EXPECT_NEAR(sweep, 1.7, 1e-9);
}
