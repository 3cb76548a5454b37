// The end of a grip drag: the dragged copy goes back into the drawing with one undo record, and
// undo gives back the element's stored record byte for byte, redo the dragged one. A drag that
// changed nothing records nothing.
#include <gtest/gtest.h>

#include "../UndoTestSupport.h"
#include "GripMoveTestSupport.h"
#include "drawing/container/VessaCurves.h"

namespace {

class GripDragUndo : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    undo.Start();
  }
  void TearDown() override {
    undo.Clear();
    c.RemoveAll();
    EditingTest::TearDown();
  }
  CCadElement& Add(const CCadElement& e) { return *c.GetAt(c.AddCopy(e, nullptr, CVessaCurves::kKeepLayer)); }

  CVessaCurves c;
  DrawingUndo undo{c};
};

// How the view drags: a copy of the selected element takes every mouse move.
using DragMoves = std::function<void(CCadElement& copy, OneDrag& drag)>;

DragMoves PointGrip(int grip, std::vector<VessaPoint> cursors) {
  return [grip, cursors](CCadElement& copy, OneDrag& drag) {
    for (const VessaPoint& p : cursors) MoveGripAndUpdate(copy, p, grip, -1, editing::GripView{}, drag.feedback);
  };
}

DragMoves HandleGrip(int grip, std::vector<VessaPoint> cursors) {
  return [grip, cursors](CCadElement& copy, OneDrag& drag) {
    for (const VessaPoint& p : cursors) MoveGripAndUpdate(copy, p, -1, grip, editing::GripView{}, drag.feedback);
  };
}

TEST_F(GripDragUndo, UndoGivesBackTheRecordByteForByte) {
  struct Case {
    const char* name;
    ElementBuilder build;
    DragMoves drag;
  };
  const Case cases[] = {
      {"line end",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       PointGrip(1, {{5, 5}, {7, 3}})},
      {"arc end", MakeQuarterArc, PointGrip(0, {{12, 1}, {11, -2}})},
      {"arc radius", MakeQuarterArc,
       [](CCadElement& copy, OneDrag& drag) {
         MoveArcRadiusGrip(copy, {14, 9}, 0, drag.feedback);
       }},
      {"circle centre",
       [] {
         return MakeCircle({5, 5}, 10);
       },
       HandleGrip(0, {{6, 6}, {8, 1}})},
      {"polyline vertex beside an arc",
       [] {
         return MakePolyline({{0, 0, 0.4}, {10, 0}, {10, 10}});
       },
       PointGrip(1, {{12, 1}, {13, -1}})},
      {"spline tangent", [] { return MakeSpline(true); }, HandleGrip(1, {{33, 2}})},
      {"ellipse turned", MakeEllipse, HandleGrip(1, {{5, 5}, {3, 9}})},
      {"elliptical arc end", MakeEllipticalArc, HandleGrip(4, {{-10, 10}})},
      {"smart shape corner", [] { return MakeShape(0); }, PointGrip(1, {{24, 12}})},
      {"region hole edge", MakeRegionWithHole, HandleGrip(5, {{62, 50}, {65, 52}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CCadElement& e = Add(*k.build());
    ASSERT_TRUE(e.GetCurve());
    const std::int32_t id = e.GetId();
    const auto before = RecordOf(e);

    CCadElement copy(id);
    copy.Copy(e);
    OneDrag drag;
    k.drag(copy, drag);
    undo.Begin(kUndoChange);
    ASSERT_TRUE(editing::ApplyGripDrag(c, copy, undo.current.get()));
    undo.End();
    const auto after = RecordOf(*c.FindById(id));
    ASSERT_NE(after, before) << "the drag changed nothing";
    EXPECT_EQ(after, RecordOf(copy)) << "the drawing took the dragged geometry";

    ASSERT_EQ(undo.stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    EXPECT_EQ(RecordOf(*c.FindById(id)), before);
    ASSERT_EQ(undo.stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    EXPECT_EQ(RecordOf(*c.FindById(id)), after);
  }
}

TEST_F(GripDragUndo, ADragThatChangedNothingRecordsNothing) {
  CCadElement& e = Add(*MakeQuarterArc());
  e.Select(true, 1);
  const auto before = RecordOf(e);
  CCadElement copy(e.GetId());
  copy.Copy(e);
  OneDrag drag;
  // The start dropped on the end (refused), then a mouse move with no grip: the copy is marked
  // changed, but its record is what it was.
  MoveGripAndUpdate(copy, {0, 10}, 0, -1, editing::GripView{}, drag.feedback);
  MoveGripAndUpdate(copy, {5, 5}, -1, -1, editing::GripView{}, drag.feedback);
  ASSERT_TRUE(copy.IsModified());
  undo.Begin(kUndoChange);
  EXPECT_FALSE(editing::ApplyGripDrag(c, copy, undo.current.get()));
  EXPECT_TRUE(undo.current->GetIds().empty()) << "no element was recorded";
  EXPECT_EQ(RecordOf(e), before);

  // Erased elements are no drag's target.
  CCadElement moved(e.GetId());
  moved.Copy(e);
  ASSERT_TRUE(MoveHandleGrip(moved, {8, 8}, 0, editing::GripView{}, drag.feedback));
  e.SetErased(1);
  EXPECT_FALSE(editing::ApplyGripDrag(c, moved, undo.current.get()));
  EXPECT_TRUE(undo.current->GetIds().empty());
}

}  // namespace
