// The format combos' rules on a real drawing: a choice with nothing to change sets only the
// current value and leaves no undo step (the history before it stays); a choice changes the
// selected elements as one undoable step, deselecting those on a locked layer; fill colour and
// transparency touch regions only; the values the combos show for a selection.
#include <gtest/gtest.h>

#include "../DocWindowsTestSupport.h"
#include "docwindows/status/ComboChanges.h"
#include "drawing/container/Layer.h"
#include "drawing/element/CadElementTypes.h"

namespace combo_changes_test {

using docwindows::ComboAttribute;
using docwindows::CurrentValues;

// Runs combo choices against a real document and checks three things after each: the returned
// result, the elements' own attributes and the undo history. SetUp leaves a new drawing with
// nothing selected plus one locked and one open layer. Tests then fill the container through
// AddLine and AddRegion and pass ChooseComboValue a CurrentValues of their own, so no current
// value carries over from test to test. ValuesFromSelection is checked for the opposite direction,
// from selection to combo. The closing table test needs no drawing, since RowForValue works on
// plain lists of row values.
class ComboChangesTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    doc_ = std::make_unique<CDocCad>();
    ASSERT_TRUE(doc_->OnNewDocument());
    // The print area a new drawing has is not selected.
    for (int i = 0; i < Container().GetSize(); ++i) Container().GetAt(i)->Select(false, 0);
    CLayerTable& layers = *Container().GetLayerTable();
    // Add returns the index that elements store as their layer, so the lock is set through that
    // index on the table's own entry.
    lockedLayer_ = layers.Add(CLayer("Locked"), false);
    layers.GetAt(lockedLayer_)->Lock = 1;
    openLayer_ = layers.Add(CLayer("Open"), false);
  }
  CDisegno& Drawing() { return *doc_->GetDisegno(); }
  CVessaCurves& Container() { return *Drawing().GetContainer(); }
  // The element is filled in place inside the container. Tests keep the returned reference while
  // adding more elements and even read it after Undo, so they depend on elements staying at their
  // address.
  CCadElement& AddLine(int layer, int colour, bool selected) {
    CCadElement* e = Container().NewElement();
    e->SetLineCurve(VessaPoint{0.0, 0.0}, VessaPoint{10.0, 5.0});
    e->SetLayer(static_cast<std::int16_t>(layer));
    e->SetColor(static_cast<std::int16_t>(colour));
    if (selected) e->Select(true, 0);
    return *e;
  }
  // Regions go on the open layer, so a lock never decides whether their fill changes. The boundary
  // is a circle of radius 5, and SetRegion must report 1. EXPECT is used because a fatal ASSERT
  // cannot return from a function with a result.
  CCadElement& AddRegion(int fill, int transparency, bool selected) {
    CCadElement circle(0);
    circle.SetCircleCurve(VessaPoint{50.0, 50.0}, 5.0);
    CCadElement* e = Container().NewElement();
    EXPECT_EQ(e->SetRegion(circle, true, false, 0), 1);
    e->SetLayer(static_cast<std::int16_t>(openLayer_));
    e->SetFillColor(static_cast<std::int16_t>(fill));
    e->SetFillTransparency(transparency);
    if (selected) e->Select(true, 0);
    return *e;
  }
  int UndoCount() { return Drawing().GetUndoStack().GetUndoCount(); }

  // Destroyed with the fixture object, which googletest does after TearDown, so the drawing is
  // still alive while the base class tears down.
  std::unique_ptr<CDocCad> doc_;
  int lockedLayer_ = 0;
  int openLayer_ = 0;
};

TEST_F(ComboChangesTest, AChoiceWithoutSelectionSetsOnlyTheCurrentValueAndLeavesNoStep) {
  CCadElement& line = AddLine(openLayer_, 3, false);
  // Counted after the line is added, so only steps caused by the choice can make a difference.
  const int steps = UndoCount();
  CurrentValues current;
  const auto r = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::Colour, 5);
  EXPECT_EQ(r.changed, 0);
  EXPECT_FALSE(r.stepRecorded);
  EXPECT_EQ(current.colour, 5);  // the choice is the colour of new elements
  EXPECT_EQ(line.GetColor(), 3);
  EXPECT_EQ(UndoCount(), steps);
}

TEST_F(ComboChangesTest, TheColourEveryElementHasDropsTheOperationButKeepsEarlierSteps) {
  AddLine(openLayer_, 4, true);
  AddLine(openLayer_, 4, true);
  // Without a step already in the history, a choice that wrongly cleared the whole stack would go
  // unnoticed here.
  Drawing().PushUndo();  // an earlier editing step
  const int steps = UndoCount();
  ASSERT_TRUE(Drawing().GetUndoStack().CanUndo());
  CurrentValues current;
  const auto r = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::Colour, 4);
  EXPECT_EQ(r.changed, 0);
  EXPECT_EQ(current.colour, 4);
  // Only the operation the choice opened is dropped: the history stays undoable.
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_TRUE(Drawing().GetUndoStack().CanUndo());
  EXPECT_EQ(Drawing().GetRecorder()->GetKind(), kUndoGeneric);
}

TEST_F(ComboChangesTest, LockedLayerElementsAreDeselectedAndTheRestChangeAsOneUndoableStep) {
  CCadElement& locked = AddLine(lockedLayer_, 2, true);
  CCadElement& a = AddLine(openLayer_, 2, true);
  CCadElement& b = AddLine(openLayer_, 3, true);
  CCadElement& unselected = AddLine(openLayer_, 2, false);
  const int steps = UndoCount();
  CurrentValues current;
  // Differs from the lines' colours 2 and 3 and from the chosen 6, so the later check shows that
  // neither the choice nor an element overwrote it.
  current.colour = -1;
  const auto r = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::Colour, 6);
  // Of four lines three are selected; one of those is on the locked layer, which leaves two to
  // change.
  EXPECT_EQ(r.changed, 2);
  EXPECT_EQ(r.locked, 1);
  EXPECT_FALSE(locked.IsSelected());
  EXPECT_EQ(locked.GetColor(), 2);
  EXPECT_EQ(a.GetColor(), 6);
  EXPECT_EQ(b.GetColor(), 6);
  EXPECT_EQ(unselected.GetColor(), 2);
  EXPECT_EQ(current.colour, -1);  // after a change the current colour is the one before
  EXPECT_EQ(r.commandLineText, "Modified Color in 2 objects");
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Drawing().GetUndoStack().GetUndoName(), "Modifying Color in 2 objects");
  // The two lines started with different colours, so getting 2 and 3 back shows that one undo
  // restores each element's own value.
  ASSERT_EQ(Drawing().Undo(), UndoOutcome::kDone);
  EXPECT_EQ(a.GetColor(), 2);
  EXPECT_EQ(b.GetColor(), 3);
}

TEST_F(ComboChangesTest, ALayerChoiceMovesTheSelectionAndKeepsTheCurrentLayer) {
  CCadElement& line = AddLine(0, 1, true);
  CLayerTable& layers = *Container().GetLayerTable();
  const int before = layers.GetCurrentIndex();
  CurrentValues current;
  current.layer = before;
  const auto r = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::Layer, openLayer_);
  EXPECT_EQ(r.changed, 1);
  EXPECT_EQ(line.GetLayer(), openLayer_);
  EXPECT_EQ(layers.GetCurrentIndex(), before);
  EXPECT_EQ(current.layer, before);
  EXPECT_EQ(r.commandLineText, "Modified Linetype in 1 objects");
}

TEST_F(ComboChangesTest, FillColourAndTransparencyIgnoreSelectedElementsThatAreNoRegions) {
  CCadElement& line = AddLine(openLayer_, 1, true);
  CCadElement& region = AddRegion(-1, 25, true);
  CurrentValues current;
  const auto fill = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::FillColour, 9);
  EXPECT_EQ(fill.changed, 1);
  EXPECT_EQ(region.GetFillColor(), 9);
  // A fresh element supplies the untouched fill colour, so the test does not depend on what that
  // default is.
  EXPECT_EQ(line.GetFillColor(), CCadElement(0).GetFillColor());
  // Works on the same selection as the fill choice: a count of 1 also shows that the region stayed
  // selected after the first change.
  const auto transparency = docwindows::ChooseComboValue(Drawing(), current, ComboAttribute::Transparency, 60);
  EXPECT_EQ(transparency.changed, 1);
  EXPECT_EQ(region.GetFillTransparency(), 60);
  EXPECT_EQ(current.fillColour, -1);
  EXPECT_EQ(current.transparency, 25);
}

TEST_F(ComboChangesTest, TheSelectionsValuesMixWhereElementsDisagreeAndPrintAreasCountNot) {
  CurrentValues current;
  current.colour = 7;
  current.layer = 0;
  // Only the print area selected: the combos show the current values.
  for (int i = 0; i < Container().GetSize(); ++i) {
    // SetUp deselected the print area, so it has to be selected again here.
    if (Container().GetAt(i)->GetType() == kTypePrintArea) Container().GetAt(i)->Select(true, 0);
  }
  auto shown = docwindows::ValuesFromSelection(Container(), current, false);
  EXPECT_EQ(shown.colour, 7);
  EXPECT_EQ(shown.layer, 0);
  AddLine(openLayer_, 2, true);
  AddLine(openLayer_, 3, true);
  AddRegion(5, 40, true);
  shown = docwindows::ValuesFromSelection(Container(), current, false);
  // The two lines disagree, 2 against 3, while all three elements share the open layer and
  // therefore still give one layer value.
  EXPECT_EQ(shown.colour, docwindows::kMixedValue);
  EXPECT_EQ(shown.layer, openLayer_);
  // Only the region counts for fill and transparency, so its 5 and 40 show although two lines are
  // selected too.
  EXPECT_EQ(shown.fillColour, 5);
  EXPECT_EQ(shown.transparency, 40);
  // With the last argument true the current colour 7 comes back, even though the selection is
  // mixed.
  EXPECT_EQ(docwindows::ValuesFromSelection(Container(), current, true).colour, 7);
}

TEST(ComboRows, AValueSelectsItsRowByTheCombosRules) {
  const std::vector<int> colours = {-1, -2, 1, 2, 5, -4};
  struct Case {
    ComboAttribute attribute;
    std::vector<int> rows;
    // The row selected beforehand (keep) differs from the expected row except where keeping it is
    // the rule under test. For example, colour 5 is at index 4 of the list while keep is 0, so
    // returning keep would fail; -1 as a result means no row is selected.
    int value, keep, expected;
  };
  const Case cases[] = {
      {ComboAttribute::Colour, colours, docwindows::kMixedValue, 3, -1},
      {ComboAttribute::Colour, colours, -1, 3, 0},
      {ComboAttribute::Colour, colours, -2, 3, 1},
      {ComboAttribute::Colour, colours, 5, 0, 4},
      {ComboAttribute::Colour, colours, 9, 2, 2},  // no row: the selection stays
      {ComboAttribute::FillColour, {-1, 3, 4}, -1, 2, 0},
      {ComboAttribute::Layer, {0, 1, 2, -1}, 2, 0, 2},
      {ComboAttribute::Layer, {0, 1}, docwindows::kMixedValue, 1, -1},
      // A mixed transparency matches no percentage: the combo keeps its row.
      {ComboAttribute::Transparency, {0, 5, 10}, docwindows::kMixedValue, 2, 2},
      {ComboAttribute::Transparency, {0, 5, 10}, 10, 0, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docwindows::RowForValue(c.attribute, c.rows, c.value, c.keep), c.expected) << c.value;
}

}  // namespace combo_changes_test
