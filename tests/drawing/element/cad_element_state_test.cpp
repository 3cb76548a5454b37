// Drawing element state: defaults, the colour range rule, resets, what a copy carries and what it
// keeps its own, the selection flags, the erase mark and the type filter.
#include <gtest/gtest.h>

#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"

namespace {

// Makes a new curve on each call, so no two elements share one. The tests also use it for types
// that are not lines, where only the type number matters.
VessaCurvePtr Segment() { return VessaCurvePtr(VessaCurveNewLine({0, 0}, {1, 0})); }

TEST(CadElementState, FreshElementDefaults) {
  const CCadElement e(42);
  EXPECT_EQ(e.GetId(), 42);
  EXPECT_EQ(e.GetType(), kTypeNone);
  EXPECT_EQ(e.GetLayer(), 0);
  EXPECT_EQ(e.GetLinetype(), -1);
  EXPECT_EQ(e.GetLineweight(), -1);
  EXPECT_EQ(e.GetColor(), -1);
  EXPECT_EQ(e.GetLinetypeScale(), 1.0f);
  EXPECT_EQ(e.GetCurve(), nullptr);
  EXPECT_EQ(e.GetDisplayCurve(), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(e.GetData()));
  EXPECT_EQ(e.GetFlags(), 0);
  EXPECT_EQ(e.GetErased(), 0);
  EXPECT_EQ(e.View().gripColour, 0xFF0000u);
  EXPECT_EQ(e.View().markPoint.flag, 1);
  // Compares the whole array, so a changed or shifted slot is noticed. The defaults are not all
  // zero: slot 2 starts at -1 and slot 5 at 1.
  EXPECT_EQ(e.View().viewFlags, (std::array<std::int32_t, 7>{0, 0, -1, 0, 0, 1, 0}));
  EXPECT_EQ(e.View().viewWords, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
}

TEST(CadElementState, ColourOutsidePaletteAndIndirectCodesBecomesSeven) {
  struct Case {
    std::int16_t set, stored;
  };
  // Values from -2 to 255 are stored as given. The rows sit on both sides of each limit, and the
  // two extremes of the 16-bit type are there to catch a range check that wraps.
  for (const Case c : {Case{-3, 7}, Case{256, 7}, Case{-32768, 7}, Case{32767, 7}, Case{-2, -2}, Case{-1, -1},
                       Case{0, 0}, Case{255, 255}}) {
    CCadElement e(1);
    e.SetColor(c.set);
    EXPECT_EQ(e.GetColor(), c.stored) << c.set;
  }
}

// Gives each attribute a value different from its default, then adds a curve, a selection and an
// erase mark. A reset or copy that forgets one of them therefore shows up in the tests below.
void Dress(CCadElement& e) {
  e.SetGeometry(kTypeLine, Segment(), {});
  e.SetLayer(3);
  e.SetLinetype(2);
  e.SetLineweight(35);
  e.SetColor(5);
  e.SetLinetypeScale(2.0f);
  e.Select(true, 1);
  e.SetErased(4);
}

TEST(CadElementState, ResetWithBothArgumentsClearsIdAndAttributes) {
  CCadElement e(9);
  Dress(e);
  e.Reset(true, true);
  EXPECT_EQ(e.GetId(), 0);
  EXPECT_EQ(e.GetLayer(), 0);
  EXPECT_EQ(e.GetLinetype(), -1);
  EXPECT_EQ(e.GetLineweight(), -1);
  EXPECT_EQ(e.GetColor(), -1);
  EXPECT_EQ(e.GetLinetypeScale(), 1.0f);
  EXPECT_EQ(e.GetType(), kTypeNone);
  EXPECT_EQ(e.GetErased(), 0);
}

// The geometry, type, flags and erase mark go even when both arguments are false. Only the id and
// the five attributes depend on the arguments.
TEST(CadElementState, ResetWithoutArgumentsKeepsIdAndAttributes) {
  CCadElement e(9);
  Dress(e);
  e.Reset(false, false);
  EXPECT_EQ(e.GetId(), 9);
  EXPECT_EQ(e.GetLayer(), 3);
  EXPECT_EQ(e.GetLinetype(), 2);
  EXPECT_EQ(e.GetLineweight(), 35);
  EXPECT_EQ(e.GetColor(), 5);
  EXPECT_EQ(e.GetLinetypeScale(), 2.0f);
  EXPECT_EQ(e.GetType(), kTypeNone);
  EXPECT_EQ(e.GetCurve(), nullptr);
  EXPECT_EQ(e.GetFlags(), 0);
  EXPECT_EQ(e.GetErased(), 0);
}

TEST(CadElementState, CopyOfErasedElementIsLiveWithItsOwnIdAndLists) {
  CCadElement source(7);
  Dress(source);
  source.WorkPoints().AddXY(1, 1, 1);
  source.AuxPoints().AddXY(2, 2, 1);
  source.View().viewText = "tag";
  source.View().viewWords[2] = 12;
  source.View().viewFlags[CCadElement::kShowFrame] = 1;
  source.View().penStyle = 2;
  source.View().penWidth = 3;
  source.View().markPoint.x = 5;
  source.View().gripColour = 0x00FF00;
  source.View().viewValues[1] = 8;

  CCadElement copy(70);
  // A point in the target's own list, to show that the copy empties that list as well as not
  // bringing the source's points across.
  copy.WorkPoints().AddXY(9, 9, 1);
  copy.Copy(source);
  EXPECT_EQ(copy.GetId(), 70);
  EXPECT_EQ(copy.GetErased(), 0);
  EXPECT_FALSE(copy.IsErased());
  EXPECT_EQ(copy.GetFlags(), source.GetFlags());
  EXPECT_TRUE(copy.IsSelected());     // live copy of a selected element
  EXPECT_FALSE(source.IsSelected());  // an erased element never counts as selected
  EXPECT_EQ(copy.WorkPoints().GetSize(), 0);
  EXPECT_EQ(copy.AuxPoints().GetSize(), 0);
  EXPECT_EQ(copy.GetLinetypeScale(), 2.0f);
  EXPECT_EQ(copy.View().viewText, "tag");
  EXPECT_EQ(copy.View().viewWords[2], 12);
  EXPECT_EQ(copy.View().viewFlags[CCadElement::kShowFrame], 1);
  EXPECT_EQ(copy.View().penStyle, 2);
  EXPECT_EQ(copy.View().penWidth, 3);
  EXPECT_EQ(copy.View().markPoint.x, 5);
  EXPECT_EQ(copy.View().gripColour, 0x00FF00u);
  EXPECT_EQ(copy.View().viewValues[1], 8);

  copy.Copy(copy);  // copying onto itself keeps everything
  // A copy that cleared its target before reading the source would lose the type and curve here,
  // as both are the same object.
  EXPECT_EQ(copy.GetType(), kTypeLine);
  EXPECT_NE(copy.GetCurve(), nullptr);
}

TEST(CadElementState, CopyAttributesCopiesOnlyTheFive) {
  CCadElement source(1), target(2);
  Dress(source);
  target.CopyAttributes(source);
  EXPECT_EQ(target.GetLayer(), 3);
  EXPECT_EQ(target.GetColor(), 5);
  EXPECT_EQ(target.GetLinetype(), 2);
  EXPECT_EQ(target.GetLineweight(), 35);
  EXPECT_EQ(target.GetLinetypeScale(), 2.0f);
  EXPECT_EQ(target.GetType(), kTypeNone);
  // Taking over attributes neither marks the target as modified nor brings the source's selection
  // with it.
  EXPECT_EQ(target.GetFlags(), 0);
}

// One call of Select, with the complete flag byte before and after it, so that bits which should
// stay untouched are checked too. The name becomes part of the test's name and must be unique and
// made of letters and digits.
struct SelectCase {
  const char* name;
  std::uint8_t before;
  bool on;
  int mode;
  std::uint8_t after;
  bool emptiesWorkPoints;
};

class SelectTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectTest, SetsAndClearsTheSelectionBits) {
  const SelectCase& c = GetParam();
  CCadElement e(1);
  // Reach the starting flags through the public operations.
  if (c.before & kElemSelected) e.Select(true, (c.before & kElemGrips) ? 1 : ((c.before & kElemSelectedMode2) ? 2 : 0));
  e.SetShowTangents((c.before & kElemShowTangents) != 0);
  e.SetModifiedFlag((c.before & kElemModified) != 0);
  e.SetDrawn((c.before & kElemDrawn) != 0);
  // Stops the test if the public setters did not produce the wanted byte, since the result after
  // Select would then say nothing about the case.
  ASSERT_EQ(e.GetFlags(), c.before);
  e.WorkPoints().AddXY(1, 2, 1);
  e.Select(c.on, c.mode);
  EXPECT_EQ(e.GetFlags(), c.after);
  EXPECT_EQ(e.WorkPoints().GetSize(), c.emptiesWorkPoints ? 0 : 1);
}

// Selected is 0x01, tangents 0x04, grips 0x08 and mode 2 0x20. Switching off with mode 0 turns
// 0x1D into 0x10, while mode 1 leaves the tangents bit. Grips and mode 2 replace each other: 0x21
// becomes 0x09 with mode 1, and 0x09 becomes 0x21 with mode 2. Switching off empties the work
// points; switching on keeps them.
INSTANTIATE_TEST_SUITE_P(Cases, SelectTest,
                         testing::Values(SelectCase{"OffMode0ClearsGripsAndTangents", 0x1D, false, 0, 0x10, true},
                                         SelectCase{"OffMode0ClearsMode2AndTangents", 0x35, false, 0, 0x10, true},
                                         SelectCase{"OffMode1KeepsTangents", 0x0D, false, 1, 0x04, true},
                                         SelectCase{"OnMode1SetsGrips", 0x21, true, 1, 0x09, false},
                                         SelectCase{"OnMode2ClearsGrips", 0x09, true, 2, 0x21, false},
                                         SelectCase{"OnMode0PlainSelection", 0x12, true, 0, 0x13, false}),
                         [](const testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST(CadElementState, EraseMarkAndSelectionQueries) {
  CCadElement e(1);
  e.Select(true, 1);
  EXPECT_TRUE(e.IsSelectedActive());
  e.SetErased(-3);  // brought back by undo
  EXPECT_FALSE(e.IsErased());
  EXPECT_TRUE(e.IsSelected());
  // Only a mark above zero means erased; 0 and negative marks are live. While erased, the element
  // reports no selection even though it was selected before.
  e.SetErased(3);
  EXPECT_TRUE(e.IsErased());
  EXPECT_FALSE(e.IsSelected());
  EXPECT_FALSE(e.IsSelectedActive());
  // Selecting an erased element still records the selection, which shows once the mark is back to
  // 0. Mode 0 replaces the earlier mode 1, so the element is selected but not active.
  e.Select(true, 0);
  e.SetErased(0);
  EXPECT_TRUE(e.IsSelected());
  EXPECT_FALSE(e.IsSelectedActive());
}

TEST(CadElementState, GeometryChangeMarksModifiedAndEmptiesPointLists) {
  CCadElement e(1);
  e.WorkPoints().AddXY(1, 1, 1);
  e.AuxPoints().AddXY(1, 1, 1);
  ASSERT_TRUE(e.SetGeometry(kTypeLine, Segment(), {}));
  EXPECT_TRUE(e.IsModified());
  EXPECT_EQ(e.WorkPoints().GetSize(), 0);
  EXPECT_EQ(e.AuxPoints().GetSize(), 0);
  e.SetModifiedFlag(false);
  EXPECT_FALSE(e.IsModified());
}

TEST(CadElementState, TypeFilterBits) {
  struct Case {
    std::int16_t type;
    std::uint32_t mask;
    bool passes;
  };
  // Up to type 13 the bit is type - 1. Types 14 and 15 share 0x1000 with 13, and 16 to 23 use type
  // - 1 again. From 25 on it is type - 2, so 25 gives 0x800000 and 28 gives 0x4000000.
  for (const Case c : {Case{1, 0x1, true}, Case{2, 0x1, false}, Case{12, 0x800, true}, Case{13, 0x1000, true},
                       Case{14, 0x1000, true}, Case{15, 0x1000, true}, Case{16, 0x7000, false}, Case{16, 0x8000, true},
                       Case{17, 0x10000, true}, Case{23, 0x400000, true}, Case{25, 0x800000, true},
                       Case{26, 0x1000000, true}, Case{27, 0x2000000, true}, Case{28, 0x4000000, true},
                       Case{28, 0x3FFFFFF, false}, Case{24, 0xFFFFFFFF, false}, Case{0, 0xFFFFFFFF, false}}) {
    CCadElement e(1);
    // These two rows leave the element without a type, and such an element passes no filter, not
    // even one with all bits set.
    if (c.type != 0 && c.type != 24) {
      ASSERT_TRUE(e.SetGeometry(c.type, Segment(), {}));
    }
    EXPECT_EQ(e.MatchesTypeFilter(c.mask) != 0, c.passes) << c.type << " mask " << std::hex << c.mask;
  }
}

TEST(CadElementState, CurveAndInfiniteLineTypes) {
  for (int type = 1; type <= 28; ++type) {
    if (type == 24) continue;
    CCadElement e(1);
    ASSERT_TRUE(e.SetGeometry(static_cast<std::int16_t>(type), Segment(), {}));
    // SetGeometry takes the same line for each type, so the answer comes from the type number and
    // not from the curve. Types 2 and 3 count as curves and as infinite lines at once.
    const bool notCurve =
        type == 10 || type == 14 || (type >= 17 && type <= 23) || type == 25 || type == 26 || type == 27;
    EXPECT_EQ(e.IsCurveType(), !notCurve) << type;
    EXPECT_EQ(e.IsInfiniteLine(), type == 2 || type == 3) << type;
  }
}

}  // namespace
