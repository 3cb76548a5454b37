// Reference holes drilled into copies of two round mold halves: each half loses exactly the
// cylinders its depths ask for, stays a closed outward solid, and holes without a parting height
// are skipped; the halves the copies were made from stay whole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "wing/cutting/TaglioMesh.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mold/HoleDrilling.h"
#include "wing/mold/ReferenceHoles.h"
#include "wing/stl/StlFile.h"

namespace {

constexpr double kTol = 0.02;
constexpr double kMoldRadius = 40.0;
constexpr double kHeight = 20.0;  // A from -20 to the parting face at 0, B from 0 to 20

double Volume(const CStlFile& mold) {
  const CStlParte* part = mold.parts_.GetAt(0);
  return part ? wing::CheckMesh(*part).signedVolume : 0.0;
}

bool Inside(const CStlFile& mold, double x, double y, double z) {
  return mold.parts_.GetAt(0)->PuntoInterno(CPunto3D(x, y, z));
}

TEST(HoleDrilling, EachHalfLosesOnlyTheDepthsItIsGiven) {
  CStlFile moldA, moldB, holedA, holedB;
  ASSERT_TRUE(CreaPrismaCerchio(moldA.parts_, 0, 0, kMoldRadius, -kHeight, 0, 0.1));
  ASSERT_TRUE(CreaPrismaCerchio(moldB.parts_, 0, 0, kMoldRadius, 0, kHeight, 0.1));
  const double volumeA = Volume(moldA), volumeB = Volume(moldB);

  CArrayReferenceHoles holes;
  holes.Add(CReferenceHole(15, 5, 6, 6, 0));   // A only: its cylinder still reaches 10 into B
  holes.Add(CReferenceHole(-15, 5, 6, 0, 8));  // B only
  holes.Add(CReferenceHole(100, 0, 6, 6, 6));  // no parting height there: skipped
  const wing::PartingHeightAt onMold = [](double x, double y, double& z) {
    z = 0.0;
    return std::hypot(x, y) < kMoldRadius - 5.0;
  };
  int reported = 0;
  EXPECT_EQ(wing::DrillHoles(holes, moldA, moldB, holedA, holedB, onMold, kTol, [&](int) { ++reported; }), 2);
  EXPECT_EQ(reported, 3);

  ASSERT_EQ(holedA.parts_.GetSize(), 1);
  ASSERT_EQ(holedB.parts_.GetSize(), 1);
  EXPECT_TRUE(wing::CheckMesh(*holedA.parts_.GetAt(0)).IsClosedOutward());
  EXPECT_TRUE(wing::CheckMesh(*holedB.parts_.GetAt(0)).IsClosedOutward());
  // A 6 mm cylinder's cross-section, within the chord tolerance of its facets.
  const double section = std::numbers::pi * 9.0;
  EXPECT_NEAR(volumeA - Volume(holedA), section * 6.0, section * 6.0 * 0.02);
  EXPECT_NEAR(volumeB - Volume(holedB), section * 8.0, section * 8.0 * 0.02);

  EXPECT_FALSE(Inside(holedA, 15, 5, -3));
  EXPECT_TRUE(Inside(holedA, 15, 5, -9));
  EXPECT_TRUE(Inside(holedA, -15, 5, -3));
  EXPECT_FALSE(Inside(holedB, -15, 5, 4));
  EXPECT_TRUE(Inside(holedB, -15, 5, 10));
  EXPECT_TRUE(Inside(holedB, 15, 5, 3));
  EXPECT_NEAR(Volume(moldA), volumeA, 1e-9);
  EXPECT_NEAR(Volume(moldB), volumeB, 1e-9);
}

TEST(HoleDrilling, NoDepthDrillsNothing) {
  CStlFile moldA, moldB;
  ASSERT_TRUE(CreaPrismaCerchio(moldA.parts_, 0, 0, kMoldRadius, -kHeight, 0, 0.1));
  ASSERT_TRUE(CreaPrismaCerchio(moldB.parts_, 0, 0, kMoldRadius, 0, kHeight, 0.1));
  const std::size_t trianglesA = moldA.parts_.GetTriangleCount();
  const std::size_t trianglesB = moldB.parts_.GetTriangleCount();
  EXPECT_TRUE(wing::ApplyToMolds(CReferenceHole(10, 0, 6, 0, 0), moldA, moldB, 0.0, kTol));
  EXPECT_EQ(moldA.parts_.GetTriangleCount(), trianglesA);
  EXPECT_EQ(moldB.parts_.GetTriangleCount(), trianglesB);
}

}  // namespace
