// The properties dialog's groups and row protocol without its window: grouping by kind with "All
// selected objects", mixed values shown as varies and left alone, edits applied to every element
// of the group (circles keep their centres), the rows' limits, and locked layers left unchanged.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/AnnotationServices.h"
#include "docwindows/properties/PropertyGroups.h"
#include "docwindows/properties/PropertyRows.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/ElementShapeArgs.h"

namespace property_groups_test {

using namespace docwindows::properties;

// Tests the grouping and the row values behind the properties dialog on a bare container. The
// makers below select what they create, because BuildGroups works from the selection. ShownValues
// turns a group into one value per row, a test replaces some of them, and ApplyChanges writes the
// changed rows to the group's elements, passing over those on locked layers. Its result tells
// whether there was something to apply. Rows that still say varies count as unchanged.
CCadElement* Line(CVessaCurves& c, double y, int colour = 1) {
  CCadElement* e = c.NewElement();
  e->SetLineCurve({0, y}, {10, y});
  e->SetCurve(e->DetachCurve(), kTypeLine);
  e->SetColor(static_cast<std::int16_t>(colour));
  e->Select(true, 0);
  return e;
}

// The colour equals the default one in Line, so the colour row of a circle group is uniform even
// when the radii are mixed.
CCadElement* Circle(CVessaCurves& c, double x, double radius) {
  CCadElement* e = c.NewElement();
  e->SetCircleCurve({x, 5}, radius);
  e->SetColor(1);
  e->Select(true, 0);
  return e;
}

CCadElement* Point(CVessaCurves& c, double x) {
  CCadElement* e = c.NewElement();
  PointArgs args;
  args.position = {x, 0};
  e->SetPoint(args);
  e->Select(true, 0);
  return e;
}

class PropertyGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    // Created here and not as a direct member, so that the annotation services are installed
    // before the container exists.
    drawing_ = std::make_unique<CVessaCurves>();
  }
  CVessaCurves& D() { return *drawing_; }
  std::unique_ptr<CVessaCurves> drawing_;
};

TEST_F(PropertyGroupsTest, ThreeLinesAndTwoCirclesMakeThreeGroups) {
  for (int i = 0; i < 3; ++i) Line(D(), i);
  Circle(D(), 0, 10);
  Circle(D(), 50, 10);
  const std::vector<Group> groups = BuildGroups(D());
  ASSERT_EQ(groups.size(), 3u);
  // The result holds indexes into groups in the order of the combo, so a group is reached as
  // groups[order[i]].
  const std::vector<int> order = ComboOrder(groups);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(groups[order[0]].key, kAllSelectedKey);
  EXPECT_EQ(groups[order[0]].count, 5);
  EXPECT_EQ(groups[order[1]].key, kTypeLine);
  EXPECT_EQ(groups[order[1]].count, 3);
  EXPECT_EQ(groups[order[2]].key, kTypeCircle);
  EXPECT_EQ(groups[order[2]].count, 2);
  const Group& all = groups[order[0]];
  // Relies on the numbering of the rows: the general ones come first and end with
  // kRowLinetypeScale. A row inserted among them shows up for all selected objects as well.
  for (int row = 0; row < kRowCount; ++row) EXPECT_EQ(all.shown[row], row <= kRowLinetypeScale) << row;
  EXPECT_EQ(GroupName(kAllSelectedKey), "All selected objects");
  // Three lines, each 10 long.
  EXPECT_NEAR(groups[order[1]].lengthSum, 30, 1e-9);
}

TEST_F(PropertyGroupsTest, GroupKeysByType) {
  // Kinds edited through the same rows share a key: curve text goes with text, radial and leader
  // dimensions go with linear ones, while a tolerance keeps its own.
  const struct {
    int type;
    int key;
  } cases[] = {{kTypeText, kTypeText},           {kTypeCurveText, kTypeText},
               {kTypeDimLinear, kTypeDimLinear}, {kTypeDimRadial, kTypeDimLinear},
               {kTypeDimLeader, kTypeDimLinear}, {kTypeDimTolerance, kTypeDimTolerance},
               {kTypeRegion, kTypeRegion},       {kTypeLine, kTypeLine}};
  for (const auto& c : cases) {
    CCadElement e(1);
    e.SetLineCurve({0, 0}, {1, 1});
    // The line is a mere carrier for the type under test; the key depends on the type and not on
    // the shape of the curve.
    e.SetCurve(e.DetachCurve(), static_cast<std::int16_t>(c.type));
    EXPECT_EQ(GroupKeyOf(e), c.key) << c.type;
  }
}

TEST_F(PropertyGroupsTest, MixedRadiiShowVariesAndAppliedRadiusKeepsEachCentre) {
  Circle(D(), 0, 10);
  Circle(D(), 50, 20);
  std::vector<Group> groups = BuildGroups(D());
  ASSERT_EQ(groups.size(), 1u);
  RowValues rows = ShownValues(groups[0]);
  EXPECT_EQ(rows[kRowRadius].kind, RowValue::Kind::Varies);
  // Both circles have colour 1, so this row shows a real value beside the radius that varies.
  EXPECT_EQ(rows[kRowColour].kind, RowValue::Kind::Index);
  EXPECT_FALSE(CollectChanges(groups[0], rows, false)) << "varies left in place is no change";
  // The other rows keep their shown values, so the radius is the sole change to be applied.
  rows[kRowRadius] = RowValue::Number(15);
  ASSERT_TRUE(ApplyChanges(groups, 0, rows, D()));
  for (int i = 0; i < 2; ++i) {
    VessaPoint centre{};
    double radius = 0, start = 0, sweep = 0;
    ASSERT_TRUE(D().GetAt(i)->GetCircleDefinition(centre, radius, start, sweep));
    EXPECT_NEAR(radius, 15, 1e-9);
    EXPECT_NEAR(centre.x, i == 0 ? 0 : 50, 1e-9) << "each circle keeps its centre";
    EXPECT_TRUE(D().GetAt(i)->IsSelected());
  }
  // ApplyChanges also updates the group it is given, so the row no longer counts as mixed and the
  // groups need not be built again.
  EXPECT_TRUE(groups[0].uniform[kRowRadius]) << "an applied row holds one value";
}

TEST_F(PropertyGroupsTest, MixedColoursAreLeftAloneUntilOneIsPicked) {
  Line(D(), 0, 1);
  Line(D(), 1, 3);
  std::vector<Group> groups = BuildGroups(D());
  RowValues rows = ShownValues(groups[0]);
  EXPECT_EQ(rows[kRowColour].kind, RowValue::Kind::Varies);
  // The untouched rows are applied as they are: the call returns false and the colours stay 1 and
  // 3.
  EXPECT_FALSE(ApplyChanges(groups, 0, rows, D()));
  EXPECT_EQ(D().GetAt(1)->GetColor(), 3);
  rows[kRowColour] = RowValue::Index(5);
  rows[kRowLinetypeScale] = RowValue::Number(0);
  ASSERT_TRUE(ApplyChanges(groups, 0, rows, D()));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(D().GetAt(i)->GetColor(), 5);
    EXPECT_FLOAT_EQ(D().GetAt(i)->GetLinetypeScale(), 0.001f) << "a scale factor of 0 is applied as 0.001";
    EXPECT_TRUE(D().GetAt(i)->IsModified());
  }
}

TEST_F(PropertyGroupsTest, PointLimitsAndLockedLayers) {
  CLayer locked("LOCKED");
  locked.Lock = 1;
  // Add returns the index of the new layer, which is the number an element stores to refer to it.
  const int layer = D().GetLayerTable()->Add(locked, false);
  Point(D(), 0);
  // The locked point is selected as well and joins the same group; the lock takes effect at apply
  // time, not when groups are built.
  Point(D(), 5)->SetLayer(static_cast<std::int16_t>(layer));
  std::vector<Group> groups = BuildGroups(D());
  ASSERT_EQ(groups.size(), 1u);
  RowValues rows = ShownValues(groups[0]);
  rows[kRowPointSize] = RowValue::Number(0);
  rows[kRowPointRotation] = RowValue::Number(-30);
  rows[kRowColour] = RowValue::Index(2);
  // Returns true although one of the two points is skipped, so success does not mean that the
  // whole group was changed.
  ASSERT_TRUE(ApplyChanges(groups, 0, rows, D()));
  EXPECT_DOUBLE_EQ(D().GetAt(0)->GetPointData()->scale, 0.0001) << "a point size of 0 becomes 0.0001";
  EXPECT_DOUBLE_EQ(D().GetAt(0)->GetPointData()->value, 0.0) << "a negative rotation becomes 0";
  EXPECT_EQ(D().GetAt(0)->GetColor(), 2);
  EXPECT_NE(D().GetAt(1)->GetColor(), 2) << "an element on a locked layer keeps its values";
  EXPECT_DOUBLE_EQ(D().GetAt(1)->GetPointData()->scale, 1.0);
}

}  // namespace property_groups_test
