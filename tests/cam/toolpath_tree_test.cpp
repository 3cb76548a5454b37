// The toolpath tree without its window: the rows and their numbers and icons, the drop rules,
// and drops as undo steps of the toolpath list.
#include "CamTestSupport.h"
#include "cam/toolpaths/ToolpathList.h"
#include "cam/tree/ToolpathTreeRows.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/undo/UndoDisegno.h"

namespace toolpath_tree_test {

using cam::TreeNode;
using camtest::AddSquareRegion;

// Squares 1, 2 and 3; toolpath 0 "Outline" (profiling) on [1, 2, 3], toolpath 1 "Holes"
// (drilling) on [3].
class ToolpathTree : public camtest::CamTest {
 protected:
  void SetUp() override {
    camtest::CamTest::SetUp();
    drawing_ = std::make_unique<CDisegnoCam>();
    Drawing().Initialize(std::string(), nullptr);
    for (int i = 0; i < 3; ++i) AddSquareRegion(*Drawing().GetContainer(), i * 20.0, 0, 10);
    CToolpathParam& a = *List().AddNew();
    a.name = "Outline";
    a.kind = kToolpathProfiling;
    a.elementIds = {1, 2, 3};
    CToolpathParam& b = *List().AddNew();
    b.name = "Holes";
    b.kind = kToolpathDrilling;
    b.elementIds = {3};
  }
  CToolpathList& List() { return *cam::ToolpathListOf(Drawing()); }
  CDisegnoCam& Drawing() { return *drawing_; }
  // Made once CAM's services are in, so that its toolpath list is CAM's.
  std::unique_ptr<CDisegnoCam> drawing_;
};

TEST_F(ToolpathTree, RowsNumberItemsByTheirPositionAndSkipErasedOnes) {
  Drawing().EraseElementAt(1);  // element 2
  List().GetAt(1)->enabled = 0;
  const std::vector<cam::ToolpathRow> rows = cam::ToolpathTreeRows(Drawing());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Outline");
  EXPECT_EQ(rows[0].image, 3);
  ASSERT_EQ(rows[0].items.size(), 2u);
  EXPECT_EQ(rows[0].items[0].text, "#1 - Region Id=1");
  EXPECT_EQ(rows[0].items[1].text, "#3 - Region Id=3");
  EXPECT_EQ(rows[0].items[1].image, 1);
  EXPECT_EQ(rows[1].image, 8);  // a disabled drilling toolpath
  EXPECT_EQ(rows[1].items[0].image, 0);
}

TEST_F(ToolpathTree, EmptyListShowsOneRow) {
  List().RemoveAll();
  const std::vector<cam::ToolpathRow> rows = cam::ToolpathTreeRows(Drawing());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, "Empty Toolpath list...");
  EXPECT_EQ(rows[0].index, -1);
  EXPECT_EQ(rows[0].image, -1);
}

TEST_F(ToolpathTree, KindImagesFollowKindAndEnabledFlag) {
  CToolpathParam t;
  const struct {
    int kind, enabled, image;
  } cases[] = {{1, 0, 2}, {1, 1, 3}, {2, 0, 4}, {2, 1, 5}, {3, 0, 6}, {3, 1, 7}, {4, 0, 8}, {4, 1, 9}, {5, 1, -1}};
  for (const auto& c : cases) {
    t.kind = c.kind;
    t.enabled = c.enabled;
    EXPECT_EQ(cam::ToolpathKindImage(t), c.image) << c.kind << "/" << c.enabled;
  }
}

TEST_F(ToolpathTree, DropRules) {
  const struct {
    TreeNode source, target;
    bool accepted;
  } cases[] = {
      {{0, 1}, {0, 3}, true},    // item onto an item of its own toolpath
      {{0, 1}, {0, -1}, true},   // item onto its own toolpath
      {{0, 3}, {1, 3}, false},   // item onto an item of another toolpath
      {{0, 3}, {1, -1}, false},  // item onto another toolpath
      {{0, -1}, {1, -1}, true},  // toolpath onto toolpath
      {{0, -1}, {1, 3}, false},  // toolpath onto an item
      {{0, 1}, {0, 1}, false},   // onto itself
      {{-1, -1}, {0, -1}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cam::CanDrop(c.source, c.target), c.accepted)
        << c.source.toolpath << ":" << c.source.item << " -> " << c.target.toolpath << ":" << c.target.item;
}

TEST_F(ToolpathTree, DroppedItemsLandWhereTheTargetWas) {
  const struct {
    TreeNode source, target;
    std::vector<std::int32_t> after;
  } cases[] = {
      {{0, 1}, {0, 3}, {2, 3, 1}},   // downwards: after the target
      {{0, 3}, {0, 1}, {3, 1, 2}},   // upwards: before it
      {{0, 2}, {0, -1}, {1, 3, 2}},  // onto its toolpath: to the end
  };
  for (const auto& c : cases) {
    List().GetAt(0)->elementIds = {1, 2, 3};
    const int before = Drawing().GetUndoStack().GetUndoCount();
    const cam::ToolpathCommandOutcome out = cam::DropTreeNode(Drawing(), c.source, c.target);
    EXPECT_TRUE(out.stepRecorded);
    EXPECT_EQ(out.message, "Modified Toolpath order");
    EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Modifying Toolpath order");
    EXPECT_EQ(Drawing().GetUndoStack().GetUndoCount(), before + 1);
    EXPECT_EQ(List().GetAt(0)->elementIds, c.after);
  }
}

TEST_F(ToolpathTree, DroppedToolpathMovesAndUndoPutsItBack) {
  const cam::ToolpathCommandOutcome out = cam::DropTreeNode(Drawing(), TreeNode{0, -1}, TreeNode{1, -1});
  EXPECT_TRUE(out.stepRecorded);
  EXPECT_EQ(List().GetAt(0)->name, "Holes");
  EXPECT_EQ(List().GetAt(1)->name, "Outline");
  ASSERT_EQ(Drawing().Undo(), UndoOutcome::kDone);
  EXPECT_EQ(List().GetAt(0)->name, "Outline");
}

TEST_F(ToolpathTree, RefusedOrUnplaceableDropsChangeNothingAndLeaveNoStep) {
  const int before = Drawing().GetUndoStack().GetUndoCount();
  EXPECT_FALSE(cam::DropTreeNode(Drawing(), TreeNode{0, 3}, TreeNode{1, 3}).stepRecorded);
  EXPECT_FALSE(cam::DropTreeNode(Drawing(), TreeNode{0, 42}, TreeNode{0, 1}).stepRecorded);   // no such item
  EXPECT_FALSE(cam::DropTreeNode(Drawing(), TreeNode{0, -1}, TreeNode{7, -1}).stepRecorded);  // no such toolpath
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoCount(), before);
  EXPECT_EQ(List().GetAt(0)->elementIds, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(List().GetAt(0)->name, "Outline");
}

}  // namespace toolpath_tree_test
