// The container's print-area operations: finding or making the current area, moving the current
// mark and refreshing every frame after the drawing changed.
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace {

bool IsLivePrintArea(const CCadElement& e) { return !e.IsErased() && e.GetType() == kTypePrintArea; }

// The first current live print area, else the first live one; null when there is none.
CCadElement* FindCurrentOrFirst(const CVessaCurves& c) {
  CCadElement* first = nullptr;
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    if (!IsLivePrintArea(*e)) continue;
    if (e->IsCurrentPrintArea()) return e;
    if (!first) first = e;
  }
  return first;
}

}  // namespace

std::int32_t CVessaCurves::FindCurrentPrintArea(std::int32_t& id, CDisegno* document) {
  if (CCadElement* e = FindCurrentOrFirst(*this)) return id = e->GetId();
  CCadElement* e = NewElement();
  e->SetDefaultPrintArea(this);
  // The new area is not an editing step: undo must not find it half-recorded.
  if (document) document->ResetUndo();
  return id = e->GetId();
}

std::int32_t CVessaCurves::FindCurrentPrintAreaCam(std::int32_t& id, CDisegnoCam* document) {
  if (CCadElement* e = FindCurrentOrFirst(*this)) return id = e->GetId();
  CCadElement* e = NewElement();
  e->SetDefaultPrintArea(this);
  if (document) document->ResetUndo();
  return id = e->GetId();
}

void CVessaCurves::SetCurrentPrintArea(std::int32_t id) {
  for (auto& e : elements_) {
    if (e->GetType() != kTypePrintArea) continue;
    if (e->IsCurrentPrintArea()) e->SetPrintAreaCurrent(false);
    if (e->GetId() == id) e->SetPrintAreaCurrent(true);
  }
}

void CVessaCurves::RefreshPrintAreas(RenderContext* context) {
  CCadElement* first = nullptr;
  bool currentSeen = false;
  for (auto& e : elements_) {
    if (!IsLivePrintArea(*e)) continue;
    e->BuildPrintAreaFrame(this, context);
    if (!first) first = e.get();
    if (e->IsCurrentPrintArea()) {
      if (currentSeen) e->SetPrintAreaCurrent(false);
      currentSeen = true;
    }
  }
  if (!currentSeen && first) first->SetPrintAreaCurrent(true);
  RecomputeExtents(false);
}
