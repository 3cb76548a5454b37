// Picking over a container: what a click at a pixel lands on (a grip before an element, the
// selected before the unselected, list order last), the unique pick, all hits under a point, and
// the grips under a point with their precedence between kinds.
#include <gtest/gtest.h>

#include "../GripTestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "editing/picking/ContainerPicking.h"

namespace {

class ContainerPickingTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // 10 pixels per unit, world (0, 0) at pixel (50, 50), rows growing downwards.
    mapping.scaleX = 10, mapping.scaleY = -10;
    mapping.originX = -5, mapping.originY = 5;
    locked = static_cast<std::int16_t>(c.GetLayerTable()->Add(CLayer("Locked"), false));
    c.GetLayerTable()->GetAt(locked)->SetSelectable(0);
  }
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }
  // Appended drawn (as after a paint), with ids 1, 2, ...
  CCadElement& Add(std::unique_ptr<CCadElement> e, int mode = -1) {
    CCadElement& added = *c.GetAt(c.AddCopy(*e, nullptr, CVessaCurves::kKeepLayer));
    added.SetDrawn(true);
    if (mode >= 0) added.Select(true, mode);
    return added;
  }
  // The pixel of a world point.
  double Column(double x) const { return (x - mapping.originX) * mapping.scaleX; }
  double Row(double y) const { return (y - mapping.originY) * mapping.scaleY; }
  editing::CursorPick Click(double x, double y) {
    return editing::PickUnderCursor(c, mapping, Column(x), Row(y), 4, editing::GripView{});
  }

  CVessaCurves c;
  CScalaVideo mapping;
  std::int16_t locked = 0;
};

TEST_F(ContainerPickingTest, AClickTakesAGripFirstThenASelectedElementThenTheFirstInOrder) {
  Add(MakeLine({0, 0}, {10, 0}));                                     // 1
  Add(MakeLine({0, 0.1}, {10, 0.1}), kSelectPlain);                   // 2
  Add(MakeLine({20, -5}, {20, 5}));                                   // 3, passes the next one's start
  Add(MakePolyline({{20, 0}, {30, 0}, {30, 10}}), kSelectWithGrips);  // 4
  struct Case {
    const char* name;
    VessaPoint world;
    std::int32_t id;
    bool onGrip;
    int pointGrip, handleGrip;
  };
  const Case cases[] = {
      {"two lines: the selected one", {5, 0.05}, 2, false, -1, -1},
      {"a grip before the line listed earlier", {20.1, 0.1}, 4, true, 0, -1},
      {"a segment's handle", {25, 0.2}, 4, true, -1, 0},
      {"the grips' element away from its grips", {27.5, 0}, 4, false, -1, -1},
      {"an unselected element's end is no grip", {20, 4.9}, 3, false, -1, -1},
      {"nothing", {15, 15}, 0, false, -1, -1},
  };
  for (const Case& k : cases) {
    const editing::CursorPick pick = Click(k.world.x, k.world.y);
    EXPECT_EQ(pick.element ? pick.element->GetId() : 0, k.id) << k.name;
    EXPECT_EQ(pick.onGrip, k.onGrip) << k.name;
    EXPECT_EQ(pick.grip.pointGrip, k.pointGrip) << k.name;
    EXPECT_EQ(pick.grip.handleGrip, k.handleGrip) << k.name;
  }
  // With nothing selected the first element in the list wins.
  c.GetAt(1)->Select(false, kSelectPlain);
  EXPECT_EQ(Click(5, 0.05).element->GetId(), 1);
}

TEST_F(ContainerPickingTest, PickingSkipsErasedLockedFilteredAndPrintAreaElements) {
  CCadElement& erased = Add(MakeLine({0, 0}, {10, 0}));
  erased.SetErased(3);
  Add(MakeLine({0, 0}, {10, 0})).SetLayer(locked);
  CCadElement& area = *c.NewElement();
  area.SetDefaultPrintArea(&c);
  area.SetLayer(0);
  area.SetDrawn(true);
  Add(MakeCircle({5, 0}, 5));  // 4: the one that can be picked, through (0, 0) and (10, 0)
  EXPECT_EQ(PickAt(c, 10, 0, 0.5, false, nullptr, nullptr)->GetId(), 4);
  c.SetTypeFilter(TypeFilterBits(kTypeLine));
  EXPECT_EQ(PickAt(c, 10, 0, 0.5, false, nullptr, nullptr), nullptr) << "circles are filtered out";
  c.SetTypeFilter(0xFFFFFFFFu);
  EXPECT_EQ(PickAt(c, 10, 0, 0.5, true, nullptr, nullptr), nullptr) << "nothing is selected";
  editing::HitsAt hits;
  EXPECT_EQ(CollectHitsAt(c, 10, 0, 0.5, hits, false), 1);
}

TEST_F(ContainerPickingTest, TheUniquePickRefusesTwoElementsAndTheSheet) {
  Add(MakeLine({0, 0}, {10, 0}));  // 1: the sheet element's id
  EXPECT_EQ(PickUniqueAt(c, 5, 0, 0.5), nullptr);
  Add(MakeLine({0, 0}, {10, 0}));
  EXPECT_EQ(PickUniqueAt(c, 5, 0, 0.5)->GetId(), 2);
  EXPECT_EQ(PickAt(c, 5, 0, 0.5, false, nullptr, nullptr)->GetId(), 1);
  Add(MakeLine({5, -5}, {5, 5}));
  EXPECT_EQ(PickUniqueAt(c, 5, 0, 0.5), nullptr) << "two elements under the point";
  c.GetAt(2)->SetDrawn(false);
  EXPECT_EQ(PickUniqueAt(c, 5, 0, 0.5)->GetId(), 2) << "an element not drawn is not under the cursor";
}

TEST_F(ContainerPickingTest, AllHitsUnderAPointComeWithSegmentParameterAndType) {
  Add(MakeLine({0, 0}, {10, 0}));
  Add(MakePolyline({{0, 5}, {5, 5}, {5, -5}}), kSelectPlain);
  Add(MakeCircle({50, 50}, 1));
  editing::HitsAt hits;
  ASSERT_EQ(CollectHitsAt(c, 5, 0, 0.5, hits, false), 2);
  EXPECT_EQ(hits.ids, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(hits.segments[1], 1);
  EXPECT_EQ(hits.types, (std::vector<std::int32_t>{kTypeLine, kTypePolyline}));
  EXPECT_EQ(hits.parameters.size(), 2u);
  ASSERT_EQ(CollectHitsAt(c, 5, 0, 0.5, hits, true), 1);
  EXPECT_EQ(hits.ids, (std::vector<std::int32_t>{2}));
}

TEST_F(ContainerPickingTest, AHitHandleGripOutranksPointGripsAcrossElements) {
  Add(MakeLine({5, 0}, {5, 10}), kSelectWithGrips);  // its start at the click
  Add(MakeLine({0, 0}, {10, 0}), kSelectWithGrips);  // its middle at the click
  Add(MakeLine({5, 0}, {5, -10}));                   // not selected: no grips
  editing::GripHitLists lists;
  double x = 0, y = 0;
  ASSERT_TRUE(FindGripsAt(c, 5, 0, 0.5, lists, x, y, editing::GripView{}));
  EXPECT_TRUE(lists.pointIds.empty());
  EXPECT_EQ(lists.handleIds, (std::vector<std::int32_t>{2}));

  c.GetAt(1)->Select(true, kSelectPlain);  // grips off
  ASSERT_TRUE(FindGripsAt(c, 5, 0, 0.5, lists, x, y, editing::GripView{}));
  EXPECT_EQ(lists.pointIds, (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(lists.handleIds.empty());

  editing::GripHit hit;
  ASSERT_NE(FindGripAt(c, 5, 0, 0.5, hit, editing::GripView{}), nullptr);
  EXPECT_EQ(hit.pointGrip, 0);
  EXPECT_EQ(FindGripAt(c, 5, -10, 0.5, hit, editing::GripView{}), nullptr);
}

}  // namespace
