// Container operations and vertex edits as commands record them in the drawing's undo: undoing
// gives back the ids, order, erase state and geometry from before the command, redoing the state
// it left.
#include <gtest/gtest.h>

#include <functional>

#include "../PolylineTestSupport.h"
#include "../TransformTestSupport.h"
#include "../UndoTestSupport.h"
#include "editing/ContainerLayerOps.h"
#include "editing/cutting/ContainerJoin.h"
#include "editing/vertices/VertexEdit.h"

namespace container_vertex_undo_test {

constexpr double kJoinTolerance = 0.01;

bool Differs(const std::vector<UndoElementState>& a, const std::vector<UndoElementState>& b) {
  if (a.size() != b.size()) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const UndoElementState &x = a[i], &y = b[i];
    if (x.id != y.id || x.type != y.type || x.live != y.live || x.left != y.left || x.right != y.right ||
        x.top != y.top || x.bottom != y.bottom || x.length != y.length)
      return true;
  }
  return false;
}

// Two touching lines, a polyline with a line at its end, a large and a small closed square on
// layer "Parts", a square region and a spline: ids 1 to 8.
class ContainerUndo : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    const auto parts = static_cast<std::int16_t>(c.GetLayerTable()->Add(CLayer("Parts"), false));
    Add(*MakeLine({0, 0}, {10, 0}));
    Add(*MakeLine({10, 0}, {10, 10}));
    Add(*MakePolyline({{0, 20}, {10, 20}, {20, 25}}));
    Add(*MakeLine({20, 25}, {30, 25}));
    Add(*MakePolyline({{40, 0}, {60, 0}, {60, 20}, {40, 20}, {40, 0}})).SetLayer(parts);
    Add(*MakePolyline({{70, 0}, {72, 0}, {72, 2}, {70, 2}, {70, 0}})).SetLayer(parts);
    auto square = MakePolyline({{80, 0}, {90, 0}, {90, 10}, {80, 10}, {80, 0}});
    ASSERT_EQ(c.NewElement()->SetRegion(*square, true, false, 0), 1);
    CPointList fit;
    fit.AddXY(0, 40, 1), fit.AddXY(10, 45, 1), fit.AddXY(20, 40, 1);
    ASSERT_EQ(c.NewElement()->SetSplineFitPoints(&fit), 1);
    undo.Start();
  }
  void TearDown() override {
    undo.Clear();
    c.RemoveAll();
    EditingTest::TearDown();
  }
  CCadElement& Add(const CCadElement& e) { return *c.GetAt(c.AddCopy(e, nullptr, CVessaCurves::kKeepLayer)); }
  // One command whose effect must show, then undo, redo and undo again.
  void ExpectUndoRestores(const std::function<void()>& step) {
    const auto before = UndoStateOf(c);
    step();
    undo.End();
    const auto after = UndoStateOf(c);
    ASSERT_TRUE(Differs(before, after)) << "the step changed nothing";
    ASSERT_EQ(undo.stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c), before, "undone");
    ASSERT_EQ(undo.stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c), after, "redone");
    ASSERT_EQ(undo.stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c), before, "undone again");
  }
  // A vertex edit of element id, recorded before it changes.
  std::function<void()> Edit(std::int32_t id, std::function<void(CCadElement&)> edit) {
    return [this, id, edit] {
      undo.Begin(kUndoChange);
      CCadElement& e = *c.FindById(id);
      undo.current->RecordElement(e, 1);
      edit(e);
    };
  }

  CVessaCurves c;
  DrawingUndo undo{c};
};

TEST_F(ContainerUndo, AJoinIsUndoneWithItsIdsAndRedone) {
  undo.Begin(kUndoChangeErase);
  undo.current->SetEraseNumber(1);
  // The two lines become a new polyline; the polyline grows in place over the line at its end.
  undo.ExpectUndoRedo([&] { EXPECT_EQ(JoinTouching(c, kJoinTolerance, undo.current.get()), 2); });
}

TEST_F(ContainerUndo, EveryVertexEditAndLayerOperationIsUndoneAndRedone) {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"move polyline vertices", Edit(3,
                                      [](CCadElement& e) {
                                        EXPECT_TRUE(MoveVertices(e, 1, 2, {0, 2}));
                                      })},
      {"move a fit point", Edit(8, [](CCadElement& e) { EXPECT_TRUE(MoveVertices(e, 0, 3, {1})); })},
      {"move a region vertex", Edit(7, [](CCadElement& e) { EXPECT_TRUE(MoveVertices(e, 1, 1, {2})); })},
      {"delete a polyline vertex", Edit(3, [](CCadElement& e) { EXPECT_EQ(DeleteVertex(e, 1), 1); })},
      {"delete a region vertex", Edit(7, [](CCadElement& e) { EXPECT_EQ(DeleteVertex(e, 1), 1); })},
      {"insert a polyline vertex", Edit(3,
                                        [](CCadElement& e) {
                                          EXPECT_EQ(InsertVertex(e, {5, 21}), 1);
                                        })},
      {"insert a fit point", Edit(8,
                                  [](CCadElement& e) {
                                    EXPECT_EQ(InsertVertex(e, {25, 38}), 1);
                                  })},
      {"insert a region vertex", Edit(7,
                                      [](CCadElement& e) {
                                        EXPECT_EQ(InsertVertex(e, {85, -1}), 1);
                                      })},
      {"remove a layer's elements",
       [this] {
         undo.Begin(kUndoErase);
         undo.current->SetEraseNumber(2);
         EXPECT_EQ(RemoveLayerElements(c, "parts", undo.current.get()), 2);
       }},
      {"move a layer's elements",
       [this] {
         undo.Begin(kUndoMove);
         EXPECT_EQ(MoveLayerElements(c, c.GetLayerTable()->FindByName("Parts"), 3, -4, undo.current.get()), 2);
       }},
      {"sort by area",
       [this] {
         // A generic step is undone from the full snapshot of the step below it.
         undo.Begin(kUndoGeneric);
         undo.End();
         undo.Begin(kUndoGeneric);
         SortByArea(c, true);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ExpectUndoRestores(step.run);
  }
}

}  // namespace container_vertex_undo_test
