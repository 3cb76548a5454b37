// Leaving the reference-holes page drills the holes into copies of the real box halves: four
// corner holes cut four cylinders from each half with the progress counted to holes + 1; the
// halves are drilled again only after the list changed or after the built halves were discarded.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "MoldHolesTestSupport.h"
#include "platform/messages/Message.h"
#include "wing/mesh/MeshCheck.h"
#include "wingui/mold/MoldHolesLogic.h"

namespace mold_holes_drilling_test {

using namespace wingui;

double Volume(const CStlFile& mold) {
  const CStlParte* part = mold.parts_.GetAt(0);
  return part ? wing::CheckMesh(*part).signedVolume : 0.0;
}

class MoldHolesDrilling : public ::testing::Test {
 protected:
  void SetUp() override {
    moldholestest::PrepareStatus(state_);
    logic_ = std::make_unique<MoldHolesLogic>(state_);
    logic_->Activate();
    logic_->onHoledCleared = [this] { ++cleared_; };
  }
  bool Apply() {
    steps_.clear();
    return logic_->ApplyHoles([this](int done, int total) { steps_.emplace_back(done, total); });
  }

  platform::ScopedRecordingSink sink_;
  MoldWizardStatus state_;
  std::unique_ptr<MoldHolesLogic> logic_;
  std::vector<std::pair<int, int>> steps_;
  int cleared_ = 0;
};

TEST_F(MoldHolesDrilling, FourCornerHolesAreDrilledOnceUntilTheListChanges) {
  wing::HoleSettings typed;
  typed.count = 4;
  typed.diameter = 6.0;
  typed.depthA = 6.0;
  typed.depthB = 8.0;
  logic_->ReadValues(typed);
  ASSERT_TRUE(logic_->AutomaticHoles());
  ASSERT_EQ(logic_->Holes().GetSize(), 4);
  const double volumeA = Volume(state_.moldA), volumeB = Volume(state_.moldB);

  ASSERT_TRUE(Apply());
  EXPECT_TRUE(sink_->Messages().empty());  // the corners lie on the flange: nothing to check away
  EXPECT_EQ(cleared_, 1);
  EXPECT_EQ(logic_->holesChanged, 0);
  ASSERT_EQ(steps_.size(), 6u);
  EXPECT_EQ(steps_.front(), std::make_pair(0, 5));
  EXPECT_EQ(steps_.back(), std::make_pair(5, 5));
  ASSERT_EQ(state_.holedA.parts_.GetSize(), 1);
  ASSERT_EQ(state_.holedB.parts_.GetSize(), 1);
  EXPECT_TRUE(wing::CheckMesh(*state_.holedA.parts_.GetAt(0)).IsClosedOutward());
  EXPECT_TRUE(wing::CheckMesh(*state_.holedB.parts_.GetAt(0)).IsClosedOutward());
  const double section = std::numbers::pi * 9.0;  // a 6 mm hole, within its facets' tolerance
  EXPECT_NEAR(volumeA - Volume(state_.holedA), 4 * section * 6.0, 4 * section * 6.0 * 0.02);
  EXPECT_NEAR(volumeB - Volume(state_.holedB), 4 * section * 8.0, 4 * section * 8.0 * 0.02);
  EXPECT_NEAR(Volume(state_.moldA), volumeA, 1e-9);  // the built halves stay whole
  const CReferenceHole& corner = *logic_->Holes().GetAt(0);
  double z = 0.0;
  ASSERT_TRUE(logic_->GetPartingZ(corner.x, corner.y, z));
  EXPECT_FALSE(state_.holedA.parts_.GetAt(0)->PuntoInterno(CPunto3D(corner.x, corner.y, z - 3.0)));
  EXPECT_TRUE(state_.moldA.parts_.GetAt(0)->PuntoInterno(CPunto3D(corner.x, corner.y, z - 3.0)));

  // Unchanged: the holed halves are current and nothing is drilled again.
  const std::size_t triangles = state_.holedA.parts_.GetTriangleCount();
  ASSERT_TRUE(Apply());
  EXPECT_TRUE(steps_.empty());
  EXPECT_EQ(cleared_, 1);
  EXPECT_EQ(state_.holedA.parts_.GetTriangleCount(), triangles);

  // One hole fewer: drilled anew from the built halves.
  ASSERT_TRUE(logic_->RemoveSelected({3}));
  ASSERT_TRUE(Apply());
  EXPECT_EQ(cleared_, 2);
  EXPECT_EQ(steps_.back(), std::make_pair(4, 4));
  EXPECT_NEAR(volumeA - Volume(state_.holedA), 3 * section * 6.0, 3 * section * 6.0 * 0.02);
}

TEST_F(MoldHolesDrilling, DiscardedHalvesAreRebuiltAndAnEmptyListCopies) {
  ASSERT_TRUE(Apply());  // no holes: the holed halves are plain copies
  EXPECT_TRUE(steps_.empty());
  ASSERT_EQ(state_.holedA.parts_.GetSize(), 1);
  EXPECT_NEAR(Volume(state_.holedA), Volume(state_.moldA), 1e-9);

  // The mold-shape page discards its halves and the holed ones with them.
  state_.holedA.parts_.RemoveAll();
  state_.holedB.parts_.RemoveAll();
  ASSERT_TRUE(Apply());
  EXPECT_EQ(state_.holedA.parts_.GetSize(), 1);
  EXPECT_EQ(state_.holedB.parts_.GetSize(), 1);
  EXPECT_EQ(cleared_, 0);

  // A hole placed in the cavity by "apply to selected" is checked away before drilling.
  const wing::PointMM cavity = moldholestest::CavityPoint();
  logic_->Holes().Add(CReferenceHole(cavity.x, cavity.y, 6.0, 6.0, 6.0));
  logic_->holesChanged = 1;
  ASSERT_TRUE(Apply());
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, "1 Hole(s) deleted, cause placement outside the Mold");
  EXPECT_EQ(logic_->Holes().GetSize(), 0);
  EXPECT_NEAR(Volume(state_.holedA), Volume(state_.moldA), 1e-9);
}

}  // namespace mold_holes_drilling_test
