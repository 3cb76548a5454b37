// The pick and window selections of a view: the choice among several candidates, the drag
// direction that makes a window inside-only or crossing, SHIFT toggling, the grip limit, the CAM
// view's material block and the pick tolerance under CTRL.
#include <gtest/gtest.h>

#include "../mouse/MouseTestSupport.h"
#include "drawing/container/Layer.h"
#include "drawing/values/SortedPointIndex.h"

namespace view_selection_test {

using namespace mouse_test_support;
using commands::selection::PickResult;
using commands::selection::Seleziona;
using commands::selection::SelezionaEx;

class ViewSelection : public DrawingTest {};

// The x of the two corners decides: a second corner further right means inside, one further left
// or at the same x means crossing.
TEST_F(ViewSelection, TheWindowsDragDirectionDecidesInsideOrCrossing) {
  Line(10, 10, 20, 10);  // 1: wholly inside the window (5, 5)-(30, 30)
  Line(20, 20, 60, 20);  // 2: leaves it to the right
  struct Case {
    const char* name;
    CPunto2D first, second;
    Ids expected;
  };
  const Case cases[] = {
      {"left to right: inside only", At(5, 5), At(30, 30), {1}},
      {"right to left: crossing", At(30, 30), At(5, 5), {1, 2}},
      {"straight down (equal x): crossing", At(30, 30), At(30, 5), {2}},
      {"straight up (equal x): crossing", At(30, 5), At(30, 30), {2}},
  };
  for (const Case& c : cases) {
    DeselectAll();
    Seleziona(view, c.first, c.second, false, kSelectWithGrips);
    EXPECT_EQ(Selected(), c.expected) << c.name;
  }
}

TEST_F(ViewSelection, APickSelectsWithGripsAndShiftTogglesIt) {
  const std::int32_t id = Line(10, 10, 50, 10).GetId();
  PickResult pick = SelezionaEx(view, At(30, 12), false, kSelectWithGrips);
  EXPECT_EQ(pick.result, 1);
  EXPECT_EQ(pick.id, id);
  EXPECT_EQ(WithGrips(), Ids{id});
  // The result is again 1 although the element is now deselected: it reports that the pick hit
  // something, not that something is selected.
  pick = SelezionaEx(view, At(30, 12), true, kSelectWithGrips);
  EXPECT_EQ(pick.result, 1);
  EXPECT_EQ(Selected(), Ids{}) << "SHIFT deselects a selected element";
  // A miss gives 0 and sets both id and segment to -1, so a caller cannot take up the values of an
  // earlier pick.
  pick = SelezionaEx(view, At(30, 40), false, kSelectWithGrips);
  EXPECT_EQ(pick.result, 0);
  EXPECT_EQ(pick.id, -1);
  EXPECT_EQ(pick.segment, -1);
}

TEST_F(ViewSelection, OverlappingElementsAskWhichOneAndCancellingChangesNothing) {
  Line(10, 10, 50, 10);
  const std::int32_t second = Line(10, 10, 50, 10).GetId();
  int asked = 0;
  // The callback captures this by reference, so the later change to 1 alters its reply without
  // setting it again. The reply is an index into the hits, and -1 stands for a cancelled choice.
  int answer = -1;
  view.chooseOne = [&](const editing::HitsAt& hits) {
    ++asked;
    EXPECT_EQ(hits.ids.size(), 2u);
    return answer;
  };
  // Cancelling returns -1, apart from the 0 of a miss, so a caller can tell that elements were
  // there but none was chosen.
  EXPECT_EQ(SelezionaEx(view, At(30, 10), false, kSelectWithGrips).result, -1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Selected(), Ids{});
  answer = 1;
  EXPECT_EQ(SelezionaEx(view, At(30, 10), false, kSelectWithGrips).id, second);
  EXPECT_EQ(Selected(), Ids{second});
}

TEST_F(ViewSelection, AShiftPickThatDeselectsDropsTheElementsStretchVertices) {
  CCadElement& line = Line(10, 10, 50, 10);
  const CCadElement& other = Line(10, 30, 50, 30);
  line.Select(true, kSelectWithGrips);
  CIndicePunti vertices;
  vertices.Insert(line.GetId(), 0, At(10, 10));
  // The second vertex belongs to an element that is not even selected. It must stay, which shows
  // that vertices are dropped by element id and the list is not simply emptied.
  vertices.Insert(other.GetId(), 1, At(50, 30));
  view.stretchVertices = &vertices;
  view.stretchActive = true;
  SelezionaEx(view, At(30, 10), true, kSelectWithGrips);
  ASSERT_EQ(vertices.GetSize(), 1);
  EXPECT_EQ(vertices.GetAt(0)->elementId, other.GetId());
}

TEST_F(ViewSelection, AWindowOverMoreThanTenElementsLeavesThemWithoutGrips) {
  // The larger count runs first on an emptied drawing. Its 12 lines reach y = 21, still within the
  // window up to 30, so all are selected in both rounds and the limit affects the grips alone.
  for (int n : {12, 5}) {
    drawing.RemoveAll();
    for (int i = 0; i < n; ++i) Line(10, 10 + i, 20, 10 + i);
    Seleziona(view, At(5, 5), At(30, 30), false, kSelectWithGrips);
    EXPECT_EQ(static_cast<int>(Selected().size()), n);
    EXPECT_EQ(WithGrips().empty(), n > kGripDisplayLimit) << n << " elements";
  }
}

TEST_F(ViewSelection, ControlWidensThePickButNotTheGripTolerance) {
  Line(10, 10, 50, 10);
  // With CTRL the box of 5 grows to 5 * 3 = 15. The pick at y = 22 is 12 from the line at y = 10,
  // so it misses the plain box and hits the widened one.
  view.settings.magnifyFactor = 3;
  // The plain pick box is 5 pixels: 12 pixels away needs the magnifier.
  EXPECT_EQ(SelezionaEx(view, At(30, 22), false, kSelectWithGrips).result, 0);
  view.controlHeld = true;
  EXPECT_EQ(SelezionaEx(view, At(30, 22), false, kSelectWithGrips).result, 1);
  // CTRL is still held here, so a grip tolerance that followed the magnifier would come out three
  // times as large.
  EXPECT_DOUBLE_EQ(commands::selection::GripTolerance(view), 4.0);
}

class CamSelection : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    view.kind = commands::ViewKind::Cam;
    // The block must be drawn before the circle to get the reserved id. Swapped, the circle would
    // be the one that cannot be selected.
    block = Rectangle(0, 0, 80, 60).GetId();  // the material block, id 1
    part = Circle(40, 30, 10).GetId();
  }
  std::int32_t block = 0, part = 0;
};

TEST_F(CamSelection, APickOnTheMaterialBlockAloneSelectsNothing) {
  ASSERT_EQ(block, commands::selection::kMaterialBlockId);
  // The point lies on the block's left edge, away from the circle, so the block is the sole
  // candidate and the pick counts as a miss. The next pick, at 40 + 10 = 50, is on the circle's
  // outline.
  EXPECT_EQ(SelezionaEx(view, At(0, 30), false, kSelectWithGrips).result, 0);
  EXPECT_EQ(Selected(), Ids{});
  EXPECT_EQ(SelezionaEx(view, At(50, 30), false, kSelectWithGrips).result, 1);
  EXPECT_EQ(Selected(), Ids{part});
  EXPECT_EQ(WithGrips(), Ids{}) << "the CAM view shows no grips after a pick";
}

TEST_F(CamSelection, AWindowOverTheWholeDrawingLeavesTheBlockUnselected) {
  // Both senses are needed: the window encloses the block as well as the circle, so neither inside
  // nor crossing would leave the block out by geometry.
  for (bool leftToRight : {true, false}) {
    DeselectAll();
    const CPunto2D a = At(-10, -10), b = At(100, 100);
    Seleziona(view, leftToRight ? a : b, leftToRight ? b : a, false, kSelectWithGrips);
    EXPECT_EQ(Selected(), Ids{part}) << (leftToRight ? "inside" : "crossing");
  }
}

TEST_F(ViewSelection, TheCurrentLayerSelectsItsElementsWhateverTheFilter) {
  CCadElement& a = Line(10, 10, 20, 10);
  CCadElement& b = Line(10, 20, 20, 20);
  const int other = drawing.GetLayerTable()->Add(CLayer("Other"), false);
  b.SetLayer(static_cast<std::int16_t>(other));
  // An empty filter would let no type through, so the selection of a below shows that selecting by
  // layer does not consult it.
  commands::selection::ImpostaFiltroTipi(view, 0);
  EXPECT_EQ(drawing.GetTypeFilter(), 0u);
  commands::selection::SelezionaLayerCorrente(view);
  EXPECT_EQ(Selected(), Ids{a.GetId()});
  EXPECT_EQ(WithGrips(), Ids{});
  // The filter is changed on the drawing behind the view's back. LeggiFiltroTipi must return that
  // value and also bring view.typeFilter up to date.
  drawing.SetTypeFilter(0xFFu);
  EXPECT_EQ(commands::selection::LeggiFiltroTipi(view), 0xFFu);
  EXPECT_EQ(view.typeFilter, 0xFFu);
}

}  // namespace view_selection_test
