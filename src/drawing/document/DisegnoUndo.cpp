// The undo side that only a CAD drawing has: the repair of style indexes the elements restored by
// an undo or a redo may no longer find, and erasing an element by its id.
#include "drawing/document/Disegno.h"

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

void CDisegno::AfterUndoStep(CVessaCurves& container) { ClearDanglingStyles(container); }

void CDisegno::EraseElementById(std::int32_t id) {
  if (!GetContainer()) return;
  if (!recorder_ || recorder_->GetKind() != kUndoErase) BeginUndoOperation(kUndoErase);
  GetContainer()->EraseById(id, recorder_->GetEraseNumber(), recorder_->ReErasedIds());
}
