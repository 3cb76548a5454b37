// One undo step of moving 100,000 elements: recording the step (ids and vector), pushing it, and
// undoing and redoing it, so the time per iteration is one undo plus one redo of the whole move.
#include <benchmark/benchmark.h>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/undo/UndoDisegno.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr int kMovedElements = 100'000;

void BM_UndoRedoMoveOf100kElements(benchmark::State& state) {
  CVessaCurves c;
  for (int i = 0; i < kMovedElements; ++i) {
    CCadElement* e = c.NewElement();
    const double x = i % 1000, y = i / 1000;
    e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine(VessaPoint{x, y}, VessaPoint{x + 0.5, y + 0.5})),
                   std::monostate{});
  }
  CPilaUndo stack;
  auto current = std::make_unique<CUndoDisegno>();
  current->SetSuspended(true);
  current = stack.PushStep(c, std::move(current), nullptr);
  current->SetKind(kUndoMove);
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    MoveElement(*e, 3, 4);
    current->AddElementId(e->GetId());
  }
  current->SetMove(3, 4);
  current = stack.PushStep(c, std::move(current), nullptr);
  for (auto _ : state) {
    benchmark::DoNotOptimize(stack.PopUndo(c, nullptr));
    benchmark::DoNotOptimize(stack.PopRedo(c, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * 2 * kMovedElements);
}
BENCHMARK(BM_UndoRedoMoveOf100kElements)->Unit(benchmark::kMillisecond);

}  // namespace
