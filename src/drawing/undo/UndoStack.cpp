// CPilaUndo: the per-drawing stack of undo steps with its redo list and capacity. Only the two
// newest steps keep their snapshots uncompressed; a step that cannot be played is refused and
// stays where it is, so the lists always tell what the drawing really went through.
#include "drawing/undo/UndoDisegno.h"

#include <algorithm>

#include "drawing/container/VessaCurves.h"
#include "platform/strings/StringTable.h"

CPilaUndo::~CPilaUndo() {
  redo_.clear();
  undo_.clear();
}

void CPilaUndo::SetCapacity(int n) {
  if (n < capacity_) {
    undo_.clear();
    redo_.clear();
  }
  capacity_ = n;
}

void CPilaUndo::SetCapacityKeepingNewest(int n) {
  capacity_ = n;
  const std::size_t kept = static_cast<std::size_t>(std::max(n, 0));
  while (undo_.size() > kept + 1) undo_.pop_back();  // the newest n steps and the state below them
  while (redo_.size() > kept) redo_.pop_back();
}

void CPilaUndo::PushOnUndo(std::unique_ptr<CUndoDisegno> step) {
  if (capacity_ < static_cast<int>(undo_.size()) && !undo_.empty()) undo_.pop_back();
  undo_.push_front(std::move(step));
}

std::unique_ptr<CUndoDisegno> CPilaUndo::PushStep(CVessaCurves& container, std::unique_ptr<CUndoDisegno> recorder,
                                                  const UndoToolpathList* toolpaths) {
  if (undo_.size() > 1 && capacity_ > 1) (*std::next(undo_.begin()))->CompressSnapshots();
  if (!recorder) recorder = std::make_unique<CUndoDisegno>();
  recorder->Commit(container, toolpaths);
  PushOnUndo(std::move(recorder));
  redo_.clear();
  return std::make_unique<CUndoDisegno>();
}

UndoOutcome CPilaUndo::PopUndo(CVessaCurves& container, UndoToolpathList* toolpaths) {
  if (!CanUndo()) return UndoOutcome::kNothingToDo;
  CUndoDisegno& p = *undo_.front();
  CUndoDisegno& q = **std::next(undo_.begin());
  UndoOutcome outcome;
  if (!p.IsValid()) {
    outcome = UndoOutcome::kInvalidStep;
  } else if (p.IsFullSnapshot()) {
    // The state before p is the full snapshot of the step below it, or nowhere at all.
    outcome = q.IsFullSnapshot() ? q.Undo(container, true, toolpaths) : UndoOutcome::kNoSnapshot;
  } else {
    outcome = p.Undo(container, false, toolpaths);
  }
  if (outcome == UndoOutcome::kDone) redo_.splice(redo_.begin(), undo_, undo_.begin());
  return outcome;
}

UndoOutcome CPilaUndo::PopRedo(CVessaCurves& container, UndoToolpathList* toolpaths) {
  if (!CanRedo()) return UndoOutcome::kNothingToDo;
  const UndoOutcome outcome = redo_.front()->Redo(container, toolpaths);
  if (outcome == UndoOutcome::kDone) {
    std::unique_ptr<CUndoDisegno> step = std::move(redo_.front());
    redo_.pop_front();
    PushOnUndo(std::move(step));
  }
  return outcome;
}

void CPilaUndo::SetCurrentName(const std::string& name) {
  if (CanUndo()) undo_.front()->SetName(name);
}

void CPilaUndo::SetCurrentNameFromResource(int id) {
  if (CanUndo()) undo_.front()->SetNameFromResource(id);
}

std::string CPilaUndo::GetUndoName() const { return CanUndo() ? undo_.front()->GetName() : std::string(); }

std::string CPilaUndo::GetRedoName() const { return CanRedo() ? redo_.front()->GetName() : std::string(); }
