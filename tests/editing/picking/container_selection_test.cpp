// Bulk selection over a small drawing: window and crossing rectangles giving the expected id sets,
// select all, invert, by layer, the grip limit, and grip selection by rectangle.
#include <gtest/gtest.h>

#include <set>

#include "../GripTestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/picking/ContainerPicking.h"

namespace {

using Ids = std::set<std::int32_t>;

// 1 a short line and 3 a small polyline inside the square (0, 0)-(16, 16), 2 a circle of radius
// 30 about (50, 50), 4 a line across the square's left side, 5 a line inside the square on a
// locked layer, 6 a circle inside the square.
class SelectionTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    locked = static_cast<std::int16_t>(c.GetLayerTable()->Add(CLayer("Locked"), false));
    c.GetLayerTable()->GetAt(locked)->SetSelectable(0);
    Add(MakeLine({1, 1}, {4, 1}));
    Add(MakeCircle({50, 50}, 30));
    Add(MakePolyline({{10, 10}, {15, 15}, {12, 15}}));
    Add(MakeLine({-5, 5}, {5, 5}));
    Add(MakeLine({2, 8}, {6, 8})).SetLayer(locked);
    Add(MakeCircle({8, 12}, 2));
  }
  void TearDown() override {
    c.RemoveAll();
    EditingTest::TearDown();
  }
  CCadElement& Add(std::unique_ptr<CCadElement> e) {
    return *c.GetAt(c.AddCopy(*e, nullptr, CVessaCurves::kKeepLayer));
  }
  Ids Selected() const {
    Ids out;
    for (int i = 0; i < c.GetSize(); ++i)
      if (c.GetAt(i)->IsSelected()) out.insert(c.GetAt(i)->GetId());
    return out;
  }
  Ids WithGrips() const {
    Ids out;
    for (int i = 0; i < c.GetSize(); ++i)
      if (c.GetAt(i)->IsSelectedActive()) out.insert(c.GetAt(i)->GetId());
    return out;
  }
  static editing::RectangleSelection Request(double x1, double y1, double x2, double y2, bool window) {
    editing::RectangleSelection r;
    r.rectangle.Set(x1, y1, x2, y2);
    r.window = window;
    return r;
  }

  CVessaCurves c;
  std::int16_t locked = 0;
};

TEST_F(SelectionTest, WindowAndCrossingRectanglesSelectTheExpectedElements) {
  struct Case {
    const char* name;
    editing::RectangleSelection request;
    Ids expected;
  };
  const Case cases[] = {
      {"window", Request(0, 0, 16, 16, true), {1, 3, 6}},
      {"crossing also takes what crosses the border", Request(0, 0, 16, 16, false), {1, 3, 4, 6}},
      {"window drawn from the other corner", Request(16, 16, 0, 0, true), {1, 3, 6}},
      {"crossing inside a large circle touches nothing", Request(40, 40, 60, 60, false), {}},
      {"window around the circle's extents", Request(19, 19, 81, 81, true), {2}},
      {"crossing through the circle's outline", Request(75, 45, 85, 55, false), {2}},
      {"a crossing window of no width crosses what its one side crosses", Request(0, 0, 0, 16, false), {4}},
  };
  for (const Case& k : cases) {
    SelectAll(c, false, kSelectPlain);
    SelectInRectangle(c, k.request);
    EXPECT_EQ(Selected(), k.expected) << k.name;
    EXPECT_EQ(WithGrips(), k.expected) << k.name << ": selected in the requested mode";
  }
}

TEST_F(SelectionTest, AToggleRequestInvertsEachHitElement) {
  c.GetAt(0)->Select(true, kSelectWithGrips);
  editing::RectangleSelection r = Request(0, 0, 16, 16, true);
  r.toggle = true;
  SelectInRectangle(c, r);
  EXPECT_EQ(Selected(), (Ids{3, 6}));
}

TEST_F(SelectionTest, MoreThanTenElementsWithGripsTurnTheirGripsOff) {
  for (int i = 0; i < 4; ++i) Add(MakeLine({1, 2.0 + i}, {3, 2.0 + i}));
  SelectInRectangle(c, Request(0, 0, 16, 16, true));
  EXPECT_EQ(WithGrips().size(), 7u) << "seven elements keep their grips";
  for (int i = 0; i < 4; ++i) Add(MakeLine({1, 14.0 - i * 0.5}, {3, 14.0 - i * 0.5}));
  SelectInRectangle(c, Request(0, 0, 16, 16, true));
  EXPECT_EQ(Selected().size(), 11u);
  EXPECT_TRUE(WithGrips().empty()) << "eleven: all stay selected, grips off";
}

TEST_F(SelectionTest, SelectAllInvertAndLayerSelection) {
  CCadElement& area = *c.NewElement();  // 7
  area.SetDefaultPrintArea(&c);
  area.SetLayer(0);
  c.GetAt(1)->SetErased(2);
  EXPECT_EQ(SelectAll(c, true, kSelectPlain), 7);
  EXPECT_EQ(Selected(), (Ids{1, 3, 4, 6})) << "not erased, locked or print areas";

  // Invert flips the locked and the erased ones too, never the print area.
  InvertSelection(c);
  EXPECT_EQ(c.GetAt(4)->IsSelectedActive(), true);
  EXPECT_NE(c.GetAt(1)->GetFlags() & kElemSelected, 0);
  EXPECT_EQ(area.GetFlags() & kElemSelected, 0);
  c.GetAt(1)->SetErased(0);
  EXPECT_EQ(Selected(), (Ids{2, 5}));

  SelectLayer(c, locked, true, kSelectWithGrips);
  EXPECT_EQ(Selected(), (Ids{2, 5}));
  SelectLayer(c, 0, false, kSelectPlain);
  EXPECT_TRUE(Selected().empty()) << "deselecting ignores the layer";
  SelectLayer(c, locked, true, kSelectPlain);
  EXPECT_EQ(Selected(), (Ids{5})) << "a layer is selected whether or not it is selectable";
}

TEST_F(SelectionTest, GripsInARectangleComeFromUnselectedElementsWithVertexGrips) {
  c.GetAt(2)->Select(true, kSelectWithGrips);  // the polyline: left out
  CIndicePunti grips;
  CRettangolo r;
  r.Set(0, 0, 16, 16);
  SelectGripsInRectangle(c, r, false, grips);
  // The short line's two ends and the crossing line's end inside; the circle has no vertex grips
  // and the locked line is not selectable.
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_EQ(grips.GetAt(0)->elementId, 1);
  EXPECT_EQ(grips.GetAt(1)->vertex, 1);
  EXPECT_EQ(grips.GetAt(2)->elementId, 4);
  EXPECT_EQ(grips.GetAt(2)->vertex, 1);
  EXPECT_EQ(grips.GetAt(2)->point.x, 5.0);

  // Toggling takes the same grips out again.
  r.Set(0, 0, 3, 3);
  SelectGripsInRectangle(c, r, true, grips);
  ASSERT_EQ(grips.GetSize(), 2);
  EXPECT_EQ(grips.GetAt(0)->vertex, 1);

  // Records of elements that went away or became selected are dropped.
  c.GetAt(0)->Select(true, kSelectPlain);
  RemoveSelectedIds(c, grips);
  ASSERT_EQ(grips.GetSize(), 1);
  EXPECT_EQ(grips.GetAt(0)->elementId, 4);
}

}  // namespace
