// The undo entry points of a CAD drawing: pushing the current recorder as a step, undo and redo
// with the repair of style indexes the restored elements may no longer find, declaring a step's
// kind, erasing through the recorder, and the change counters.
#include "drawing/Disegno.h"

namespace {

// An index past the table or naming an unnamed entry (a style deleted since the step).
bool IsDangling(const IStyleTable* table, int index) {
  return index >= 0 && (!table || index >= table->GetSize() || table->GetName(index).empty());
}

// After an undo or a redo, such linetype indexes draw by layer and such hatch styles fill flat.
void ClearDanglingStyles(CVessaCurves& c) {
  const IStyleTable* linetypes = c.GetLinetypeTable();
  const IStyleTable* hatches = c.GetHatchLibrary();
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    if (IsDangling(linetypes, e->GetLinetype())) e->SetLinetype(-1);
    if (IsDangling(hatches, e->GetHatchStyle())) e->SetHatchStyle(-1);
  }
}

}  // namespace

void CDisegno::RaiseChanges(int n) {
  changes_ += n;
  backup_.AddChanges(n);
}

void CDisegno::SetModified() { RaiseChanges(1); }

void CDisegno::CopyIdCounterToRecorder() {
  if (recorder_ && GetContainer()) recorder_->SetFirstId(GetContainer()->GetLastId());
}

void CDisegno::PushUndo() {
  if (!GetContainer()) content_.container = std::make_unique<CVessaCurves>();
  recorder_ = undoStack_->PushStep(*GetContainer(), std::move(recorder_), nullptr);
  CopyIdCounterToRecorder();
  RaiseChanges(1);
  SetTolerancesFromExtents();
}

UndoOutcome CDisegno::Undo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const UndoOutcome outcome = undoStack_->PopUndo(*GetContainer(), nullptr);
  if (outcome != UndoOutcome::kDone) return outcome;
  CopyIdCounterToRecorder();
  RaiseChanges(-1);
  ClearDanglingStyles(*GetContainer());
  return outcome;
}

UndoOutcome CDisegno::Redo() {
  if (!GetContainer()) return UndoOutcome::kNothingToDo;
  const UndoOutcome outcome = undoStack_->PopRedo(*GetContainer(), nullptr);
  if (outcome != UndoOutcome::kDone) return outcome;
  CopyIdCounterToRecorder();
  RaiseChanges(1);
  ClearDanglingStyles(*GetContainer());
  return outcome;
}

void CDisegno::ResetUndo() {
  recorder_ = std::make_unique<CUndoDisegno>();
  CopyIdCounterToRecorder();
}

void CDisegno::BeginUndoOperation(int kind) {
  if (!recorder_) recorder_ = std::make_unique<CUndoDisegno>();
  if (recorder_->GetKind() == kind) return;
  recorder_->SetKind(kind);
  CopyIdCounterToRecorder();
  if (kind == 3 || kind == 13 || kind == 16) {
    ++operationNumber_;
    recorder_->SetEraseNumber(operationNumber_);
  }
}

int CDisegno::EraseSelected(bool includePrintAreas) {
  if (!GetContainer()) return 0;
  BeginUndoOperation(kUndoErase);
  return GetContainer()->EraseSelected(recorder_->GetEraseNumber(), recorder_->ReErasedIds(), includePrintAreas);
}

void CDisegno::EraseElementAt(int index) {
  if (!GetContainer()) return;
  if (!recorder_ || recorder_->GetKind() != kUndoErase) BeginUndoOperation(kUndoErase);
  GetContainer()->EraseAt(index, recorder_->GetEraseNumber(), recorder_->ReErasedIds());
}

void CDisegno::EraseElementById(std::int32_t id) {
  if (!GetContainer()) return;
  if (!recorder_ || recorder_->GetKind() != kUndoErase) BeginUndoOperation(kUndoErase);
  GetContainer()->EraseById(id, recorder_->GetEraseNumber(), recorder_->ReErasedIds());
}
