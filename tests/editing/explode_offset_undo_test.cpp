// Explode and offset as commands record them in the drawing's undo: undoing gives back the same
// ids, types and geometry as before the command, redoing the state the command left.
#include <gtest/gtest.h>

#include <functional>

#include "PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/ElementExplode.h"
#include "editing/ElementMeasures.h"
#include "editing/ElementOffset.h"

namespace {

// A copy of plain values, which stays comparable after the element has been changed, erased or
// restored. Extents and length stand for the geometry; the curve itself is not compared point by
// point.
struct ElementState {
  std::int32_t id;
  std::int16_t type;
  bool live;
  double left, bottom, right, top, length;
};

std::vector<ElementState> State(CVessaCurves& c) {
  std::vector<ElementState> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    // Erased elements that the container still lists are recorded with live set to false, not
    // skipped, so an erase shows up as a changed flag.
    CCadElement& e = *c.GetAt(i);
    const CRettangolo b = e.GetExtents();
    out.push_back({e.GetId(), e.GetType(), !e.IsErased(), b.left, b.bottom, b.right, b.top, GetLength(e)});
  }
  return out;
}

void ExpectSame(const std::vector<ElementState>& a, const std::vector<ElementState>& b, const char* what) {
  // The loop indexes b by the size of a, so unequal sizes must stop here. The ASSERT leaves this
  // helper only; the calling test goes on.
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(testing::Message() << what << ", element " << i);
    EXPECT_EQ(a[i].id, b[i].id);
    EXPECT_EQ(a[i].type, b[i].type);
    EXPECT_EQ(a[i].live, b[i].live);
    EXPECT_NEAR(a[i].left, b[i].left, 1e-9);
    EXPECT_NEAR(a[i].bottom, b[i].bottom, 1e-9);
    EXPECT_NEAR(a[i].right, b[i].right, 1e-9);
    EXPECT_NEAR(a[i].top, b[i].top, 1e-9);
    EXPECT_NEAR(a[i].length, b[i].length, 1e-9);
  }
}

// The drawing's undo stack, its current recorder and a container with a polyline with an arc, a
// circle, an ellipse and a square region.
class ExplodeOffsetUndo : public EditingTest {
 public:
  void SetUp() override {
    EditingTest::SetUp();
    auto polyline = MakePolyline({{0, 0}, {10, 0, 0.5}, {10, 10}, {0, 10}});
    // The id is read from the copy in the container, found through the index that AddCopy returns,
    // because the local polyline is not the element the commands will work on.
    polylineId = c.GetAt(c.AddCopy(*polyline, nullptr, CVessaCurves::kKeepLayer))->GetId();
    CCadElement* circle = c.NewElement();
    circle->SetCircleCurve({30, 0}, 4);
    circleId = circle->GetId();
    // The ellipse's id is not stored. The explode case reaches it as circleId + 1, so it must stay
    // the first element created after the circle.
    c.NewElement()->SetEllipse({50, 0}, 6, 3, 0.3);
    auto square = MakePolyline({{0, 20}, {10, 20}, {10, 30}, {0, 30}, {0, 20}});
    CCadElement* region = c.NewElement();
    ASSERT_EQ(region->SetRegion(*square, true, false, 0), 1);
    regionId = region->GetId();
    current = std::make_unique<CUndoDisegno>();
    current->SetSuspended(true);
    current->SetFirstId(c.GetLastId());
    current = stack.PushStep(c, std::move(current), nullptr);
  }
  void TearDown() override {
    current.reset();
    stack.SetCapacity(1);  // frees the steps and the curves their snapshots hold
    c.RemoveAll();
    EditingTest::TearDown();
  }
  // Call this before the command's first change, because the container's last id is noted as it
  // stands at that moment.
  void Begin(std::int32_t kind) {
    current->SetKind(kind);
    current->SetFirstId(c.GetLastId());
  }
  void End() {
    // The finished recorder goes to the stack, and the one PushStep returns takes its place for
    // the next command.
    current = stack.PushStep(c, std::move(current), nullptr);
    current->SetFirstId(c.GetLastId());
  }

  CVessaCurves c;
  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> current;
  std::int32_t polylineId = 0, circleId = 0, regionId = 0;
};

TEST_F(ExplodeOffsetUndo, UndoRestoresIdsAndGeometryAndRedoTheResult) {
  struct Case {
    const char* name;
    std::function<void(ExplodeOffsetUndo&)> run;
  };
  const Case cases[] = {
      {"explode: pieces added, the source erased, curved elements converted in place",
       [](ExplodeOffsetUndo& f) {
         f.Begin(kUndoChangeErase);
         // The same number 1 is passed to EraseById below.
         f.current->SetEraseNumber(1);
         for (std::int32_t id : {f.polylineId, f.circleId, f.circleId + 1, f.regionId}) {
           CCadElement* e = f.c.FindById(id);
           // A result of 0 skips the erase, so an element that was not exploded into pieces, such
           // as one converted in place, stays in the drawing.
           if (!Explode(*e, f.c, f.current.get(), 4)) continue;
           // The command removes what was exploded; its record keeps it alive for the undo.
           f.current->RecordElement(*e, 4);
           f.c.EraseById(id, 1, f.current->ReErasedIds());
         }
       }},
      {"offset: new elements beside their sources",
       [](ExplodeOffsetUndo& f) {
         f.Begin(kUndoGeneric);
         for (std::int32_t id : {f.polylineId, f.circleId, f.regionId})
           EXPECT_EQ(OffsetToContainerByChains(*f.c.FindById(id), f.c, 0.5, false), 1);
       }},
  };
  // Both cases use the same drawing. The last undo of the first case must therefore bring back the
  // starting state, or the second would begin from exploded elements.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto before = State(c);
    k.run(*this);
    End();
    const auto after = State(c);
    // A command that added nothing would let the undo and redo comparisons pass without proving
    // anything.
    ASSERT_GT(after.size(), before.size());
    ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    ExpectSame(State(c), before, "undone");
    ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
    ExpectSame(State(c), after, "redone");
    // Undoing a second time shows that the redo put the step back in a state that can be undone
    // again.
    ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
    ExpectSame(State(c), before, "undone again");
  }
}

}  // namespace
