// The kinds' own property rows without the dialog's window: texts (text, style chosen from the
// table, the local style and its two questions), rich-text boxes (a margin out of range ignored),
// regions (pattern rows against flood-fill rows), the geometry read-outs by kind, the vertices
// list with its islands, and a large selection compared element by element.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "annotation/AnnotationServices.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "docwindows/properties/PropertyGeometry.h"
#include "docwindows/properties/PropertyGroups.h"
#include "docwindows/properties/PropertyKindRows.h"
#include "docwindows/properties/PropertyRows.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementPayloads.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "platform/strings/StringIds.h"

namespace property_kind_rows_test {

using namespace docwindows::properties;

// Fills an in-memory drawing with selected elements and drives the property rows from that
// selection, with no window involved. BuildGroups turns the selection into groups, ShownValues
// reads a group's rows, CollectChanges tells whether typed values count as an edit, and
// ApplyChanges writes them back to the elements. The builder helpers select what they create,
// because an element has to be selected before the groups are built. Groups are a snapshot, so
// tests build them again after the selection or the drawing changes. Results are then checked on
// the elements themselves.
constexpr double kPi = 3.141592653589793;

CCadElement* Text(CVessaCurves& c, const std::string& text, const std::string& style = "Standard") {
  CCadElement* e = c.NewElement();
  CTextProperties props;
  props.text = text;
  props.height = 5;
  props.style.name = style;
  e->SetText(props);
  e->Select(true, 0);
  return e;
}

// Position and margin are parameters so that two boxes can differ in both: the margin gives a
// varying row, the position shows what an edit must leave alone.
CCadElement* RichBox(CVessaCurves& c, double x, double margin) {
  CCadElement* e = c.NewElement();
  RichTextArgs args;
  args.text = "{\\rtf1 Hello}";
  args.insertion.x = x;
  args.margin = margin;
  e->SetRichText(args);
  e->Select(true, 0);
  return e;
}

// Vertices go in first; the curve they form is then detached and handed back with the polyline
// type. A closed outline needs its first point repeated at the end.
CCadElement* Polyline(CVessaCurves& c, std::initializer_list<VessaPoint> points) {
  CCadElement* e = c.NewElement();
  for (const VessaPoint& p : points) e->AddVertexXY(p.x, p.y);
  e->SetCurve(e->DetachCurve(), kTypePolyline);
  e->Select(true, 0);
  return e;
}

// A square of side 10 starting at x serves as the boundary, a local element that ends with this
// function, while the region itself is created in the drawing. A hatch of -1 makes a flood fill; 0
// makes a pattern.
CCadElement* Region(CVessaCurves& c, double x, int hatch) {
  CCadElement boundary(0);
  for (VessaPoint p : {VessaPoint{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x, 0}}) boundary.AddVertexXY(p.x, p.y);
  boundary.SetCurve(boundary.DetachCurve(), kTypePolyline);
  CCadElement* e = c.NewElement();
  e->SetRegion(boundary, false, false, 0);
  e->SetHatchStyle(static_cast<std::int16_t>(hatch));
  e->Select(true, 0);
  return e;
}

class PropertyKindRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    drawing_ = std::make_unique<CVessaCurves>();
  }
  CVessaCurves& D() { return *drawing_; }
  // The only group of a one-kind selection.
  Group Only() {
    // Something must already be selected, since the first group is moved out of the result and
    // returned.
    std::vector<Group> groups = BuildGroups(D());
    EXPECT_EQ(groups.size(), 1u);
    return std::move(groups.front());
  }
  // Edits go to the group at index 0, which is the whole selection when one kind is selected.
  // Without a context no style question can be put.
  bool Apply(std::vector<Group>& groups, const RowValues& rows, const ChangeContext* context = nullptr) {
    return ApplyChanges(groups, 0, rows, D(), context);
  }
  // Held by pointer so that a test can swap in a fresh drawing midway. Element pointers taken from
  // the old drawing must not be used after that.
  std::unique_ptr<CVessaCurves> drawing_;
};

TEST_F(PropertyKindRowsTest, TextsShowMixedStringsAndTakeOneForAll) {
  CCadElement* a = Text(D(), "first");
  CCadElement* b = Text(D(), "second");
  std::vector<Group> groups = BuildGroups(D());
  ASSERT_EQ(groups.size(), 1u);
  const RowValues shown = ShownValues(groups[0]);
  // The two strings differ, so the row has no single value to show, while the style name is the
  // same for both and is shown as it is.
  EXPECT_EQ(shown.at(kRowText).kind, RowValue::Kind::Varies);
  EXPECT_EQ(shown.at(kRowTextStyle).text, "Standard");
  EXPECT_EQ(groups[0].shown[kRowLinetype], false) << "texts have no linetype rows";
  EXPECT_FALSE(CollectChanges(groups[0], {{kRowText, RowValue::Text("")}}, false)) << "an empty text is no edit";
  // A typed value replaces the differing strings of both texts.
  EXPECT_TRUE(Apply(groups, {{kRowText, RowValue::Text("both")}}));
  EXPECT_EQ(a->GetTextString(), "both");
  EXPECT_EQ(b->GetTextString(), "both");
}

TEST_F(PropertyKindRowsTest, TextStyleChosenByNameFromTheTable) {
  auto* table = dynamic_cast<CTabellaStiliTesto*>(D().GetTextStyleTable());
  ASSERT_NE(table, nullptr);
  CStileTesto wide;
  wide.name = "Wide";
  wide.widthFactor = 2.0f;
  // The style has to be in the table before the row is applied, because the row carries no more
  // than a name.
  table->Add(wide);
  CCadElement* a = Text(D(), "a");
  CCadElement* b = Text(D(), "b");
  std::vector<Group> groups = BuildGroups(D());
  ChangeContext context;
  context.container = &D();
  // The combo's items read two blanks before the name.
  EXPECT_TRUE(Apply(groups, {{kRowTextStyle, RowValue::Text("  Wide")}}, &context));
  // The leading blanks are dropped before the lookup: "  Wide" finds "Wide".
  EXPECT_EQ(a->GetTextStyleName(), "Wide");
  // The factor comes from the table entry, so this shows that the style's values reach the text
  // along with its name.
  EXPECT_FLOAT_EQ(b->GetTextStyle()->widthFactor, 2.0f);
}

// A chosen style and an edited local style for several texts: the first question decides for
// the chosen one, on No the second for the local one.
TEST_F(PropertyKindRowsTest, ChosenAndLocalTextStyleAskInTurn) {
  auto* table = dynamic_cast<CTabellaStiliTesto*>(D().GetTextStyleTable());
  CStileTesto wide;
  wide.name = "Wide";
  wide.widthFactor = 2.0f;
  table->Add(wide);
  // Shares the name "Standard" with the texts' own style, so the oblique angle of 0.25 is what
  // tells an applied local style from an untouched text.
  CStileTesto local;
  local.name = "Standard";
  local.obliqueAngle = 0.25f;
  // Each case gives the number of texts, the answers to the two questions, the questions expected
  // in order, and the resulting style. With two texts and answers No then Yes, both questions
  // appear and the texts end as "Standard" with angle 0.25; with two times No they keep angle 0.
  const struct {
    int texts;
    bool reapply, applyLocal;
    std::vector<int> asked;
    const char* nameAfter;
    float obliqueAfter;
  } cases[] = {
      {2, true, false, {platform::kStrReapplyTextStyle}, "Wide", 0.0f},
      {2, false, true, {platform::kStrReapplyTextStyle, platform::kStrApplyLocalTextStyle}, "Standard", 0.25f},
      {2, false, false, {platform::kStrReapplyTextStyle, platform::kStrApplyLocalTextStyle}, "Standard", 0.0f},
      {1, true, true, {}, "Standard", 0.25f},  // one text: the local style wins unasked
  };
  for (const auto& c : cases) {
    // Every case starts from a new drawing, so styles applied by the previous one cannot leak in.
    // The new drawing has its own table, hence "Wide" is added again.
    drawing_ = std::make_unique<CVessaCurves>();
    dynamic_cast<CTabellaStiliTesto*>(D().GetTextStyleTable())->Add(wide);
    for (int i = 0; i < c.texts; ++i) Text(D(), "t");
    std::vector<Group> groups = BuildGroups(D());
    groups[0].changed[kRowTextStyleButton] = true;  // what "Modify object(s) style...." leaves
    std::vector<int> asked;
    ChangeContext context;
    context.container = &D();
    context.localTextStyle = &local;
    // Logs the message and answers according to which question it is. The name passed is the
    // chosen style's in both questions, even in the one about the local style.
    context.ask = [&](int message, const std::string& name) {
      asked.push_back(message);
      EXPECT_EQ(name, "Wide");
      return message == platform::kStrReapplyTextStyle ? c.reapply : c.applyLocal;
    };
    Apply(groups, {{kRowTextStyle, RowValue::Text("  Wide")}}, &context);
    // Comparing the whole list checks the order of the questions and also that none is asked
    // needlessly, as in the case with one text.
    EXPECT_EQ(asked, c.asked) << c.texts << c.reapply << c.applyLocal;
    for (int i = 0; i < D().GetSize(); ++i) {
      EXPECT_EQ(D().GetAt(i)->GetTextStyleName(), c.nameAfter) << c.texts << c.reapply << c.applyLocal;
      EXPECT_FLOAT_EQ(D().GetAt(i)->GetTextStyle()->obliqueAngle, c.obliqueAfter);
    }
  }
}

TEST_F(PropertyKindRowsTest, RichTextMarginOutOfRangeIsIgnored) {
  CCadElement* a = RichBox(D(), 0, 1);
  CCadElement* b = RichBox(D(), 300, 5);
  std::vector<Group> groups = BuildGroups(D());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].shown[kRowColour], false);
  EXPECT_EQ(ShownValues(groups[0]).at(kRowMargin).kind, RowValue::Kind::Varies);
  // Accepted margins are whole numbers from 0 to 100 with both ends included; 12.5 lies within the
  // range but is refused for its fraction.
  const struct {
    double typed;
    bool change;
  } cases[] = {{150, false}, {-1, false}, {12.5, false}, {100, true}, {0, true}};
  for (const auto& c : cases) {
    // A newly built group for each typed value keeps one case's edit from carrying over into the
    // next.
    std::vector<Group> copy = BuildGroups(D());
    EXPECT_EQ(CollectChanges(copy[0], {{kRowMargin, RowValue::Number(c.typed)}}, false), c.change) << c.typed;
  }
  // A refused margin must leave both boxes as they were, with their different values 1 and 5.
  EXPECT_FALSE(Apply(groups, {{kRowMargin, RowValue::Number(150)}}));
  EXPECT_DOUBLE_EQ(a->GetRichTextData()->margin, 1);
  EXPECT_DOUBLE_EQ(b->GetRichTextData()->margin, 5);
  groups = BuildGroups(D());
  EXPECT_TRUE(Apply(groups, {{kRowMargin, RowValue::Number(20)},
                             {kRowRichRotation, RowValue::Number(90)},
                             {kRowWhiteBackground, RowValue::Index(0)}}));
  for (CCadElement* e : {a, b}) {
    EXPECT_DOUBLE_EQ(e->GetRichTextData()->margin, 20);
    // The rotation row is typed in degrees and stored in radians, so 90 becomes half of pi.
    EXPECT_NEAR(e->GetRichTextData()->angle, kPi / 2, 1e-12);
    EXPECT_EQ(e->GetRichTextData()->whiteBackground, 0);
  }
  EXPECT_DOUBLE_EQ(b->GetRichTextData()->insertion.x, 300) << "each box keeps its place";
}

TEST_F(PropertyKindRowsTest, RegionsTakePatternOrFillRowsByTheirOwnStyle) {
  CCadElement* flood = Region(D(), 0, -1);
  CCadElement* hatched = Region(D(), 50, 0);
  // Remembered beforehand because the flood fill's angle has to be compared with its own earlier
  // value.
  const double angleBefore = flood->GetHatchAngle();
  std::vector<Group> groups = BuildGroups(D());
  EXPECT_EQ(ShownValues(groups[0]).at(kRowHatchStyle).kind, RowValue::Kind::Varies);
  // Both rows go to the same group in one call, and each region takes the one that fits its hatch
  // style: 45 degrees reaches the pattern as a quarter of pi, colour 9 reaches the flood fill.
  EXPECT_TRUE(Apply(groups, {{kRowHatchAngle, RowValue::Number(45)}, {kRowFillColour, RowValue::Index(9)}}));
  EXPECT_NEAR(hatched->GetHatchAngle(), kPi / 4, 1e-9);
  EXPECT_DOUBLE_EQ(flood->GetHatchAngle(), angleBefore) << "a flood fill takes no hatch angle";
  EXPECT_EQ(flood->GetFillColor(), 9);
  EXPECT_NE(hatched->GetFillColor(), 9) << "a pattern takes no fill colour";
}

TEST(PropertyRegionRows, EnablingFollowsTheHatchStyle) {
  // The first two flags belong to the pattern rows, the last two to the fill rows. A varying style
  // enables all four, since the selection may hold both sorts of region.
  const struct {
    RowValue style;
    std::array<bool, 4> enabled;
  } cases[] = {{RowValue::Index(-1), {false, false, true, true}},
               {RowValue::Index(3), {true, true, false, false}},
               {RowValue::Varies(), {true, true, true, true}}};
  for (const auto& c : cases) EXPECT_EQ(RegionRowsEnabled(c.style), c.enabled) << c.style.index;
}

TEST_F(PropertyKindRowsTest, GeometryReadOutsByKind) {
  Polyline(D(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  Group closed = Only();
  std::vector<ReadOut> rows = GeometryReadOuts(closed);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, platform::kStrRowPerimeter);
  // Four sides of 10 give 40, and the enclosed area is 100.
  EXPECT_NEAR(rows[0].value, 40, 1e-9);
  EXPECT_EQ(rows[1].label, platform::kStrRowArea);
  EXPECT_EQ(rows[1].unit, ReadOut::Unit::Area);
  // Compared without its sign, so the test does not depend on the direction in which the outline
  // runs.
  EXPECT_NEAR(std::fabs(rows[1].value), 100, 1e-9);
  EXPECT_TRUE(HasVerticesList(closed));
  // The square is still selected, so the selection now holds two polylines. The new one is 5 long
  // (a 3-4-5 triangle), which makes the total 40 + 5 = 45, and the labels change to the totals.
  Polyline(D(), {{0, 0}, {3, 4}});
  std::vector<Group> groups = BuildGroups(D());
  rows = GeometryReadOuts(groups[0]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, platform::kStrRowTotalLength);
  EXPECT_NEAR(rows[0].value, 45, 1e-9);
  EXPECT_EQ(rows[1].label, platform::kStrRowTotalArea);
  EXPECT_FALSE(HasVerticesList(groups[0])) << "several elements have no vertices list";
}

TEST_F(PropertyKindRowsTest, CircleReadOutsAndCentre) {
  CCadElement* e = D().NewElement();
  e->SetCircleCurve({4, 7}, 15);
  e->Select(true, 0);
  const std::vector<ReadOut> rows = GeometryReadOuts(Only());
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].key, kRowRadius);
  EXPECT_TRUE(rows[0].editable);
  // With radius 15 the circumference is 2 * pi * 15 = 94.2478 and the area is pi * 225 = 706.8583.
  EXPECT_NEAR(rows[2].value, 94.2478, 1e-4);
  EXPECT_NEAR(rows[3].value, 706.8583, 1e-4);
  EXPECT_EQ(rows[4].key, kRowX);
  EXPECT_NEAR(rows[4].value, 4, 1e-9);
  // The centre is shown but not enabled, unlike the radius, which can be edited.
  EXPECT_FALSE(rows[4].enabled);
  EXPECT_NEAR(rows[5].value, 7, 1e-9);
}

TEST_F(PropertyKindRowsTest, VerticesListWithAnglesAndLengths) {
  CCadElement* e = Polyline(D(), {{0, 0}, {3, 4}, {3, 0}});
  const std::vector<VertexLine> lines = VertexLines(*e);
  ASSERT_GE(lines.size(), 3u);
  // The list may open with an island line, which is skipped so that the checks start at the first
  // vertex.
  const std::size_t first = lines[0].island ? 1 : 0;
  EXPECT_EQ(lines[first].number, "1 ");
  // No segment leads to the first vertex, so its angle and length are zero. Later lines describe
  // the segment arriving from the vertex before.
  EXPECT_EQ(lines[first].angle, "0.0000");
  EXPECT_EQ(lines[first].length, "0.0000");
  EXPECT_EQ(lines[first + 1].x, "3.0000");
  // From (0, 0) to (3, 4) the direction is atan(4 / 3) = 53.1301 degrees and the length is 5,
  // padded with blanks on the left.
  EXPECT_EQ(lines[first + 1].angle, "53.1301");
  EXPECT_EQ(lines[first + 1].length, "         5.0000");
  // From (3, 4) straight down to (3, 0): angles carry a sign, so this reads -90 and not 270.
  EXPECT_EQ(lines[first + 2].angle, "-90.0000");
}

TEST_F(PropertyKindRowsTest, EveryElementOfALargeSelectionIsCompared) {
  constexpr int kLines = 501;
  for (int i = 0; i < kLines; ++i) {
    CCadElement* e = D().NewElement();
    e->SetLineCurve({0, double(i)}, {10, double(i)});
    e->SetCurve(e->DetachCurve(), kTypeLine);
    // Indices 0 to 499 get colour 1 and index 500 alone gets colour 2, so a comparison that
    // stopped after 500 elements would report one common colour.
    e->SetColor(static_cast<std::int16_t>(i == kLines - 1 ? 2 : 1));
    e->Select(true, 0);
  }
  std::vector<Group> groups = BuildGroups(D());
  EXPECT_EQ(ShownValues(groups[0]).at(kRowColour).kind, RowValue::Kind::Varies)
      << "the last line's other colour shows beyond the first 500";
  // The first line's colour typed in reaches the last line as well.
  EXPECT_TRUE(Apply(groups, {{kRowColour, RowValue::Index(1)}}));
  // The typed colour equals what the first 500 lines already have, so the edit must not be dropped
  // as unchanged on the strength of the first line.
  EXPECT_EQ(D().GetAt(kLines - 1)->GetColor(), 1);
}

}  // namespace property_kind_rows_test
