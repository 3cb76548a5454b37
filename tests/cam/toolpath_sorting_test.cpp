// The three orders of a toolpath's items and the commands around them: the order each gives, the
// ids it drops, its result, and the undo step the command leaves (none when nothing changed).
#include "CamTestSupport.h"
#include "GenerationTestSupport.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/undo/UndoDisegno.h"

namespace toolpath_sorting_test {

using camtest::AddSquareRegion;

// A CAM drawing whose squares (ids 1..) have the given sides, side by side from x = 0 in steps of
// 100, and one toolpath of the kind on the listed ids.
class ToolpathSorting : public camtest::CamTest {
 protected:
  void Make(std::initializer_list<double> sides, int kind, std::vector<std::int32_t> ids) {
    drawing_ = std::make_unique<CDisegnoCam>();
    Drawing().Initialize(std::string(), nullptr);
    double x = 0;
    for (double side : sides) {
      AddSquareRegion(C(), x, 0, side);
      x += 100;
    }
    CToolpathParam& t = *cam::ToolpathListOf(Drawing())->AddNew();
    t.name = "Pocket";
    t.kind = kind;
    t.elementIds = std::move(ids);
  }
  // A generated working path of toolpath 1 in the element's first list, from a to b.
  void AddPath(std::int32_t element, CPunto2D a, CPunto2D b) {
    CCadElement& path = *cam::Machining(*C().FindById(element))->Paths(1).NewElement();
    StartPolyline(path, a.x, a.y);
    path.AddVertexXY(b.x, b.y);
    path.SetLayer(-1);
  }
  CVessaCurves& C() { return *Drawing().GetContainer(); }
  CToolpathParam& T() { return *cam::ToolpathListOf(Drawing())->GetAt(0); }
  int Steps() { return Drawing().GetUndoStack().GetUndoCount(); }
  CDisegnoCam& Drawing() { return *drawing_; }
  // Made once CAM's services are in, so that its toolpath list is CAM's.
  std::unique_ptr<CDisegnoCam> drawing_;
};

TEST_F(ToolpathSorting, ByIdOrdersAndReportsWhetherAnythingMoved) {
  const struct {
    std::vector<std::int32_t> ids, sorted;
    int result;
  } cases[] = {
      {{7, 3, 5}, {3, 5, 7}, 0}, {{3, 5, 7}, {3, 5, 7}, 2}, {{5}, {5}, 1}, {{}, {}, 1}, {{9, 2, 2}, {2, 2, 9}, 0}};
  Make({10}, kToolpathDrilling, {});
  for (const auto& c : cases) {
    T().elementIds = c.ids;
    EXPECT_EQ(T().SortById(C()), c.result);
    EXPECT_EQ(T().elementIds, c.sorted);
  }
}

TEST_F(ToolpathSorting, InnerFirstTakesSmallestBoxesFirstKeepsTiesAndDropsMissingIds) {
  Make({50, 10, 30, 10}, kToolpathProfiling, {1, 4, 99, 2, 3});
  EXPECT_EQ(T().SortInnerFirst(C()), 0);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{4, 2, 3, 1}));  // 4 and 2 tie: 4 came first
  EXPECT_EQ(T().SortInnerFirst(C()), 2);
}

TEST_F(ToolpathSorting, RapidMovesGoToTheNearestStartFromWhereTheLastPathEnded) {
  Make({10, 10, 10, 10}, kToolpathProfiling, {1, 2, 3, 4});
  T().homeX = 0;
  T().homeY = 0;
  AddPath(1, {300, 0}, {300, 5});
  AddPath(2, {0, 1}, {200, 1});    // nearest to home; ends near element 3's start
  AddPath(3, {210, 1}, {310, 5});  // ends nearest to element 1's start
  // Element 4 has no path of the toolpath: it is dropped.
  EXPECT_EQ(T().SortRapidMoves(C()), 0);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(T().SortRapidMoves(C()), 2);
}

TEST_F(ToolpathSorting, CommandRecordsOneStepOnlyWhenTheOrderChanged) {
  Make({10, 10, 10}, kToolpathDrilling, {3, 1, 2});
  const int before = Steps();
  cam::ToolpathCommandOutcome sorted = cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::ById);
  EXPECT_TRUE(sorted.stepRecorded);
  EXPECT_EQ(sorted.message, "Sorted Toolpath 'Pocket'");
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Sorting Toolpath 'Pocket'");
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_TRUE(sorted.refillTree);

  cam::ToolpathCommandOutcome again = cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::ById);
  EXPECT_FALSE(again.stepRecorded);
  EXPECT_EQ(again.message, "The Toolpath was already sorted....");
  EXPECT_EQ(Steps(), before + 1);

  // Undo puts the old order back.
  ASSERT_EQ(Drawing().Undo(), UndoOutcome::kDone);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(ToolpathSorting, CommandWithOneItemSaysThereIsNothingToSort) {
  Make({10}, kToolpathDrilling, {1});
  const int before = Steps();
  for (cam::ToolpathSort sort : {cam::ToolpathSort::ById, cam::ToolpathSort::RapidMoves}) {
    const cam::ToolpathCommandOutcome out = cam::SortToolpath(Drawing(), 0, sort);
    EXPECT_TRUE(out.ran);
    EXPECT_EQ(out.message, "Nothing to sort, the selected Toolpath includes less than 2 items...");
    EXPECT_EQ(Steps(), before);
  }
}

TEST_F(ToolpathSorting, InnerFirstSortsAreaClearanceToo) {
  Make({30, 10}, kToolpathAreaClearance, {1, 2});
  const cam::ToolpathCommandOutcome out = cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::InnerFirst);
  EXPECT_TRUE(out.stepRecorded);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{2, 1}));
}

TEST_F(ToolpathSorting, InnerFirstLeavesOtherKindsAndMissingSelectionsAlone) {
  Make({30, 10}, kToolpathAlongVector, {1, 2});
  const int before = Steps();
  EXPECT_FALSE(cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::InnerFirst).ran);
  EXPECT_FALSE(cam::SortToolpath(Drawing(), -1, cam::ToolpathSort::ById).ran);
  EXPECT_FALSE(cam::SortToolpath(Drawing(), 5, cam::ToolpathSort::ById).ran);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Steps(), before);
}

TEST_F(ToolpathSorting, ByIdAfterNearestOrderOnProfilingCountsAsChangedAndRegeneratesItsPaths) {
  Make({10, 10}, kToolpathProfiling, {1, 2});
  T().nearestContourOrder = 1;
  AddPath(1, {0, 0}, {5, 5});
  const int before = Steps();
  const cam::ToolpathCommandOutcome out = cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::ById);
  EXPECT_TRUE(out.stepRecorded);
  EXPECT_EQ(out.message, "Sorted Toolpath 'Pocket'");
  EXPECT_EQ(Steps(), before + 1);
  EXPECT_EQ(T().nearestContourOrder, 0);
  // Without a tool the toolpath cannot be made again: the hand-made path is gone, and the toolpath
  // is named in the warning.
  EXPECT_EQ(cam::Machining(*C().FindById(1))->HasPathsOf(1, 1), 0);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages().back().find("'Pocket' was not generated"), std::string::npos) << Messages().back();

  // With a tool both squares get their profile again, in the new order.
  const std::int32_t id = T().id;
  gentest::MakeToolpath(T(), kToolpathProfiling, {2, 1});
  T().id = id;
  T().name = "Pocket";
  ASSERT_TRUE(cam::SortToolpath(Drawing(), 0, cam::ToolpathSort::ById).stepRecorded);
  EXPECT_EQ(T().elementIds, (std::vector<std::int32_t>{1, 2}));
  for (std::int32_t element : {1, 2}) EXPECT_EQ(cam::Machining(*C().FindById(element))->HasPathsOf(1, id), 1);
}

TEST_F(ToolpathSorting, DeleteAndToggleAreUndoSteps) {
  Make({10}, kToolpathProfiling, {1});
  cam::ToolpathListOf(Drawing())->AddNew()->name = "Second";
  AddPath(1, {0, 0}, {5, 5});
  const cam::ToolpathCommandOutcome toggled = cam::ToggleToolpath(Drawing(), 0);
  EXPECT_EQ(T().enabled, 0);
  EXPECT_EQ(toggled.message, "Toggle Enable/Disable Toolpath 'Pocket'");
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Toggle Enable/Disable Toolpath 'Pocket'");

  const cam::ToolpathCommandOutcome deleted = cam::DeleteToolpath(Drawing(), 0);
  EXPECT_EQ(deleted.message, "Deleted Toolpath 'Pocket'");
  EXPECT_EQ(deleted.selectAfter, 0);
  ASSERT_EQ(cam::ToolpathListOf(Drawing())->GetSize(), 1);
  EXPECT_EQ(T().name, "Second");
  EXPECT_EQ(cam::Machining(*C().FindById(1))->HasPathsOf(1, 1), 0);
  EXPECT_FALSE(cam::DeleteToolpath(Drawing(), -1).ran);

  ASSERT_EQ(Drawing().Undo(), UndoOutcome::kDone);
  ASSERT_EQ(cam::ToolpathListOf(Drawing())->GetSize(), 2);
  EXPECT_EQ(T().name, "Pocket");
  EXPECT_EQ(T().enabled, 0);
}

}  // namespace toolpath_sorting_test
