// Element transforms through the drawing's undo: each operation recorded as the commands record
// it, undone and redone, gives back the same ids, types, erase state and geometry, including a
// polyline split into pieces (the pieces go and the source comes back).
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "AngleTestSupport.h"
#include "TransformTestSupport.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/ElementConstruction.h"

namespace {


// The tests compare snapshots of a whole drawing around undo and redo. The fixture builds four
// elements and keeps an open undo record; Begin prepares that record, the operation changes the
// elements and fills it, and End pushes it on the stack and receives the next one. Each step is
// then undone and compared with the snapshot from before, and redone and compared with the one
// from after. The steps share one drawing, so each starts from the redone result of the previous
// one.
struct State {
  std::int32_t id;
  std::int16_t type;
  bool erased;
  VessaPoint start, end;
};

// Erased elements are listed too, so a split source stays in the list with its flag set. End
// points start at (0, 0), which keeps the comparison defined where a query sets nothing.
std::vector<State> Snapshot(CVessaCurves& c) {
  std::vector<State> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    State s{e.GetId(), e.GetType(), e.IsErased(), {0, 0}, {0, 0}};
    e.GetEndPoint(0, s.start);
    e.GetEndPoint(1, s.end);
    out.push_back(s);
  }
  return out;
}

// Elements are matched by position, so undo must restore order and count as well. A failed ASSERT
// leaves only this helper, not the calling test. The tolerance of 1e-7 allows for rounding.
void ExpectSame(const std::vector<State>& a, const std::vector<State>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    EXPECT_EQ(a[i].id, b[i].id);
    EXPECT_EQ(a[i].type, b[i].type);
    EXPECT_EQ(a[i].erased, b[i].erased);
    EXPECT_TRUE(Near(a[i].start, b[i].start.x, b[i].start.y, 1e-7));
    EXPECT_TRUE(Near(a[i].end, b[i].end.x, b[i].end.y, 1e-7));
  }
}

// A line, an arc, a circle and a polyline with an arc, under a drawing's undo stack.
class TransformUndo : public TransformTest {
 public:
  // Creation order matters: the tests find the line, arc, circle and polyline by the ids 1 to 4.
  // The polyline runs from (0, 0) to (10, 0), then along a half circle about (10, 5) up to (10,
  // 10).
  void SetUp() override {
    TransformTest::SetUp();
    SetLine(*c.NewElement(), Pt(0, 0), Pt(10, 3), kTypeLine);
    SetArcCentreSweep(*c.NewElement(), Pt(5, 0), Pt(0, 0), kPi / 3);
    c.NewElement()->SetCircleCurve({2, 2}, 3);
    CCadElement& poly = *c.NewElement();
    StartPolyline(poly, 0, 0);
    poly.AddVertexXY(10, 0);
    poly.AddArcSegment({10, 5}, 5, -kPi / 2, kPi, 1, false);
    current = std::make_unique<CUndoDisegno>();
    current->SetSuspended(true);
    current->SetFirstId(c.GetLastId());
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }
  // The drawing goes before the fixture counts the curve records left alive.
  void TearDown() override {
    current.reset();
    c.RemoveAll();
    TransformTest::TearDown();
  }
  void Begin(std::int32_t kind) {
    current->SetKind(kind);
    // Taken before the operation runs, so it marks the last id in use before any pieces are added.
    current->SetFirstId(c.GetLastId());
  }
  void End() {
    // The record is moved into the stack, and the one returned must be kept: without it current
    // would be null at the next Begin.
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }

  CVessaCurves c;
  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> current;
};

TEST_F(TransformUndo, EveryOperationUndoesAndRedoesToTheSameIdsAndGeometry) {
  const CPunto2D pivot = Pt(3, -2), other = Pt(7, 9);
  struct Step {
    const char* name;
    std::function<void(TransformUndo&)> run;
  };
  const std::vector<Step> steps = {
      {"move", [&](TransformUndo& f) {
         f.Begin(kUndoMove);
         // The comma keeps both calls inside the loop, so each id is recorded along with its move.
         for (int id : {1, 2, 3, 4}) Move(*f.c.FindById(id), 4, -1), f.current->AddElementId(id);
         // Must be the same displacement as applied above, as the step stores it once for all its
         // ids.
         f.current->SetMove(4, -1);
       }},
      {"rotate", [&](TransformUndo& f) {
         f.Begin(kUndoRotate);
         for (int id : {1, 2, 3, 4}) Rotate(*f.c.FindById(id), pivot, 0.8), f.current->AddElementId(id);
         f.current->SetRotation(pivot, 0.8);
       }},
      {"scale", [&](TransformUndo& f) {
         f.Begin(kUndoScale);
         for (int id : {1, 2, 3, 4}) Scale(*f.c.FindById(id), pivot, 2.5), f.current->AddElementId(id);
         f.current->SetScale(pivot, 2.5);
       }},
      {"mirror", [&](TransformUndo& f) {
         f.Begin(kUndoMirror);
         for (int id : {1, 2, 3, 4}) Mirror(*f.c.FindById(id), pivot, other), f.current->AddElementId(id);
         f.current->SetMirror(pivot, other);
       }},
      {"scale x y with a split", [&](TransformUndo& f) {
         f.Begin(kUndoChangeErase);
         // The same number goes to ScaleXY below. That call also gets the drawing and the record,
         // so no ids are added by hand here.
         f.current->SetEraseNumber(1);
         for (int id : {1, 2, 3, 4}) ScaleXY(*f.c.FindById(id), pivot, 2, 0.5, &f.c, f.current.get(), 1);
       }},
      {"transform with a split", [&](TransformUndo& f) {
         CMatrice2D m;
         m.RotateAbout(1, 1, 0.5);
         f.Begin(kUndoChangeErase);
         // Differs from the previous step's 1, which keeps the erasures of the two steps apart.
         f.current->SetEraseNumber(2);
         for (int id : {1, 2, 3, 4}) Transform(*f.c.FindById(id), m, &f.c, f.current.get(), 2);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const auto before = Snapshot(c);
    step.run(*this);
    End();
    const auto after = Snapshot(c);
    ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    current->SetFirstId(c.GetLastId());
    // Sizes are compared too, so pieces made by a split have to leave the drawing on undo, not
    // just be marked as erased.
    ExpectSame(Snapshot(c), before);
    ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    current->SetFirstId(c.GetLastId());
    ExpectSame(Snapshot(c), after);
  }
}

TEST_F(TransformUndo, SplitThroughUndoErasesTheSourceWithTheStepsNumber) {
  Begin(kUndoChangeErase);
  current->SetEraseNumber(5);
  CCadElement& poly = *c.FindById(4);
  ScaleXY(poly, Pt(0, 0), 2, 1, &c, current.get(), 5);
  EXPECT_EQ(poly.GetErased(), 5);
  // The four original elements, the erased source among them, plus one piece for each of its two
  // segments. Scaling x alone by 2 turns the half circle into half an ellipse with half axes 10
  // and 5, which a polyline's circular bulge cannot hold.
  EXPECT_EQ(c.GetSize(), 6);
}

}  // namespace
