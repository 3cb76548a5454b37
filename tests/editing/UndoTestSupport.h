// Helpers of the tests that run element operations through the drawing's undo: the undo stack and
// its current recorder over a container, stepped the way commands step it, and a check that
// undoing a step gives back the ids, types, erase state and geometry from before it and redoing
// it the state it left.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/queries/ElementMeasures.h"

// What undo must restore of one element.
struct UndoElementState {
  std::int32_t id;
  std::int16_t type;
  bool live;
  double left, bottom, right, top, length;
};

inline std::vector<UndoElementState> UndoStateOf(CVessaCurves& c) {
  std::vector<UndoElementState> out;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement& e = *c.GetAt(i);
    const CRettangolo b = e.GetExtents();
    out.push_back({e.GetId(), e.GetType(), !e.IsErased(), b.left, b.bottom, b.right, b.top, GetLength(e)});
  }
  return out;
}

inline void ExpectSameUndoState(const std::vector<UndoElementState>& a, const std::vector<UndoElementState>& b,
                                const char* what) {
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

// The undo stack of a drawing whose container is borrowed. Start takes the base step of what the
// container holds; each Begin ... End pair is one recorded step. Clear before the container goes.
class DrawingUndo {
 public:
  explicit DrawingUndo(CVessaCurves& container) : c_(container) {}
  ~DrawingUndo() { Clear(); }
  DrawingUndo(const DrawingUndo&) = delete;
  DrawingUndo& operator=(const DrawingUndo&) = delete;

  void Start() {
    current = std::make_unique<CUndoDisegno>();
    current->SetSuspended(true);
    current->SetFirstId(c_.GetLastId());
    End();
  }
  void Begin(std::int32_t kind) {
    current->SetKind(kind);
    current->SetFirstId(c_.GetLastId());
  }
  void End() {
    current = stack.PushStep(c_, std::move(current), nullptr);
    current->SetFirstId(c_.GetLastId());
  }
  // Frees the steps and the curves their snapshots hold.
  void Clear() {
    current.reset();
    stack.SetCapacity(1);
  }

  // Runs one step, then checks undo, redo and undo again against the states before and after it.
  // The step must add elements (the check would pass vacuously otherwise).
  void ExpectUndoRedo(const std::function<void()>& step) {
    const auto before = UndoStateOf(c_);
    step();
    End();
    const auto after = UndoStateOf(c_);
    ASSERT_GT(after.size(), before.size()) << "the step added nothing";
    ASSERT_EQ(stack.PopUndo(c_, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c_), before, "undone");
    ASSERT_EQ(stack.PopRedo(c_, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c_), after, "redone");
    ASSERT_EQ(stack.PopUndo(c_, nullptr), UndoOutcome::kDone);
    ExpectSameUndoState(UndoStateOf(c_), before, "undone again");
  }

  CPilaUndo stack;
  std::unique_ptr<CUndoDisegno> current;

 private:
  CVessaCurves& c_;
};
