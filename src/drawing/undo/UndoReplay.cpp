// CUndoDisegno, replay side: each step kind played backwards (undo) or forwards (redo) against the
// container and the CAM toolpath list. Element states are read back from the snapshot slots into
// scratch elements first, so a slot that cannot be read refuses the step before anything changes.
#include <cmath>
#include <new>
#include <set>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementTransforms.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"

namespace {

// Reads one record per listed element from f and, when all of them could be read, puts each
// element back into that state. A second record of the same element is a later state of it and
// is left out: the first one is the state before the step.
bool ApplyRecords(CFile& f, const CVessaCurves& container, const std::vector<CCadElement*>& targets) {
  // The scratch elements are owned here, so an early return frees those already read and no target
  // has been touched by then.
  std::vector<std::unique_ptr<CCadElement>> states;
  states.reserve(targets.size());
  for (CCadElement* target : targets) {
    auto state = std::make_unique<CCadElement>(0);
    // Records carry no index: the n-th record must belong to the n-th target, so the list has to
    // be in the order the records were written. Comparing ids catches a slot and a list that have
    // drifted apart.
    if (state->Read(f, container, false) != 1 || state->GetId() != target->GetId()) return false;
    states.push_back(std::move(state));
  }
  std::set<std::int32_t> done;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // With targets 7, 9, 7 the third record is read, to keep the stream in step, but not applied:
    // element 7 takes the state of the first record.
    if (!done.insert(targets[i]->GetId()).second) continue;
    targets[i]->Copy(*states[i]);
    targets[i]->SetErased(states[i]->GetErased());
  }
  return true;
}

// Writes the current record of every listed element into the slot.
bool WriteRecords(CSnapshotCompresso& slot, const std::vector<CCadElement*>& elements) {
  // The estimate is 200 bytes per element plus 2000, so 3 elements ask for 2600 bytes; the request
  // is capped at 64 MiB. An element listed twice is written twice, because ApplyRecords expects
  // one record per list entry.
  CMioMemFile* f =
      slot.Create(static_cast<std::uint32_t>(std::min<std::size_t>(elements.size() * 200 + 2000, 64u << 20)));
  if (!f) return false;
  try {
    for (const CCadElement* e : elements) e->Write(*f);
  } catch (const std::bad_alloc&) {
    // A half-written file would run out of records during a later replay, so it is dropped whole.
    slot.Release();
    return false;
  }
  return true;
}
}  // namespace

// Dispatches on the step kind. Moves, rotations, scalings and mirrors are inverted by calculation,
// changes are read back from slots, and the restore flag matters only to the kinds that end in
// UndoTail.
UndoOutcome CUndoDisegno::Undo(CVessaCurves& container, bool restore, UndoToolpathList* toolpaths) {
  if (!valid_) return UndoOutcome::kInvalidStep;
  switch (kind_) {
    case kUndoMove:
      // An id that is no longer found is skipped here, whereas the kinds that go through
      // CollectListed refuse the whole step. A move by (5, -2) is undone by moving each element by
      // (-5, 2).
      for (std::int32_t id : ids_)
        if (CCadElement* e = container.FindById(id)) MoveElement(*e, -amount_[0], -amount_[1]);
      return UndoOutcome::kDone;
    case kUndoErase:
      container.RestoreErased(eraseNumber_, reErasedIds_);
      return UndoTail(container, restore);
    case kUndoChange:
      return UndoChange(container, ids_);
    case kUndoAttributes:
      return UndoAttributes(container);
    case kUndoRotate:
    case kUndoScale:
    case kUndoMirror:
      return UndoMap(container);
    case kUndoMoveAll:
      container.TranslateAll(-amount_[0], -amount_[1]);
      return UndoOutcome::kDone;
    case kUndoChangeErase: {
      // The change part goes first: if it is refused, the tail does not run and the elements the
      // step added stay in the container.
      const UndoOutcome o = UndoChange(container, ids_);
      return o == UndoOutcome::kDone ? UndoTail(container, restore) : o;
    }
    case kUndoBridges:
      return UndoBridges(container);
    case kUndoToolpaths:
      return UndoToolpathsStep(container, toolpaths);
    default:
      // Kinds without a declared action inside 1..19 record nothing; outside it they are generic.
      if (kind_ >= 1 && kind_ <= 19) return UndoOutcome::kDone;
      // Reached by kind 0 and by numbers outside 1 to 19. Commit gave these either a record of the
      // added elements or a full snapshot, and UndoTail picks whichever is there.
      return UndoTail(container, restore);
  }
}

// Mirrors Undo with the signs turned round. The kinds that replay from slots depend on an earlier
// Undo, which is what fills the after slot and refreshes the added-elements slot.
UndoOutcome CUndoDisegno::Redo(CVessaCurves& container, UndoToolpathList* toolpaths) {
  if (!valid_) return UndoOutcome::kInvalidStep;
  switch (kind_) {
    case kUndoMove:
      for (std::int32_t id : ids_)
        if (CCadElement* e = container.FindById(id)) MoveElement(*e, amount_[0], amount_[1]);
      return UndoOutcome::kDone;
    case kUndoErase:
      // The sign of the erase number gives the direction: undo passes 12, redo passes -12.
      // Negation promotes to int, hence the cast back to 16 bits.
      container.RestoreErased(static_cast<std::int16_t>(-eraseNumber_), reErasedIds_);
      return RedoTail(container);
    case kUndoChange:
      return RedoChange(container, ids_);
    case kUndoAttributes:
      return RedoAttributes(container);
    case kUndoRotate:
    case kUndoScale:
    case kUndoMirror:
      return RedoMap(container);
    case kUndoMoveAll:
      container.TranslateAll(amount_[0], amount_[1]);
      return UndoOutcome::kDone;
    case kUndoChangeErase: {
      const UndoOutcome o = RedoChange(container, ids_);
      return o == UndoOutcome::kDone ? RedoTail(container) : o;
    }
    case kUndoBridges:
      return RedoBridges(container);
    case kUndoToolpaths:
      return RedoToolpathsStep(container, toolpaths);
    default:
      if (kind_ >= 1 && kind_ <= 19) return UndoOutcome::kDone;
      return RedoTail(container);
  }
}

UndoOutcome CUndoDisegno::UndoMap(CVessaCurves& container) {
  // The elements kept as records first: a record that cannot be read refuses the step before
  // any element is mapped back.
  if (!snapshotIds_.empty()) {
    // UndoChange also saves the present state of these elements in the after slot, which RedoMap
    // reads later.
    const UndoOutcome o = UndoChange(container, snapshotIds_);
    if (o != UndoOutcome::kDone) return o;
  }
  // RecordUnmappable puts an id on the snapshot list instead of the id list, so elements just
  // restored from records are not mapped a second time.
  MapListed(container, true);
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoMap(CVessaCurves& container) {
  if (!snapshotIds_.empty()) {
    // As in the undo, the part that can fail comes first; the mapping that follows reports no
    // failure.
    const UndoOutcome o = RedoChange(container, snapshotIds_);
    if (o != UndoOutcome::kDone) return o;
  }
  MapListed(container, false);
  return UndoOutcome::kDone;
}

void CUndoDisegno::MapListed(CVessaCurves& container, bool backwards) {
  // amount_[0] holds an angle or a factor depending on the kind, so both readings are prepared and
  // the kind tests in the loop choose the one that applies.
  const double angle = backwards ? -amount_[0] : amount_[0];
  // A factor the undo cannot invert was refused by the scale: those elements never changed.
  const bool scales = IsInvertibleScale(amount_[0]);
  // A scale by 4 is undone with 0.25 about the same base point. For other kinds this value goes
  // unused.
  const double factor = backwards ? 1.0 / amount_[0] : amount_[0];
  for (std::int32_t id : ids_) {
    CCadElement* e = container.FindById(id);
    if (!e) continue;
    if (kind_ == kUndoRotate) RotateElement(*e, point1_, angle);
    if (kind_ == kUndoScale && scales) ScaleElement(*e, point1_, factor);
    // A reflection is its own inverse, so undo and redo make the same call and the direction plays
    // no part.
    if (kind_ == kUndoMirror) MirrorElement(*e, point1_, point2_);
  }
}

// Swaps the listed elements from their present state to the recorded one, keeping the present
// state for redo. The caller chooses the list, which must match the records in slot B entry for
// entry.
UndoOutcome CUndoDisegno::UndoChange(CVessaCurves& container, const std::list<std::int32_t>& ids) {
  std::vector<CCadElement*> listed;
  // A missing element invalidates the step for good: both id lists are cleared, and later calls to
  // Undo or Redo stop at the valid_ test.
  if (!CollectListed(container, ids, listed)) return UndoOutcome::kInvalidStep;
  if (listed.empty()) return UndoOutcome::kDone;
  CMioMemFile* before = slots_[kSlotBefore].GetForRead();
  if (!before) return UndoOutcome::kSnapshotFailed;
  // The after state is kept in a separate file until the before state has been read whole.
  CSnapshotCompresso& after = slots_[kSlotAfter];
  // Must come before ApplyRecords, which overwrites the very elements being saved here.
  if (!WriteRecords(after, listed)) return UndoOutcome::kSnapshotFailed;
  if (!ApplyRecords(*before, container, listed)) {
    after.Release();
    return UndoOutcome::kSnapshotFailed;
  }
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoChange(CVessaCurves& container, const std::list<std::int32_t>& ids) {
  std::vector<CCadElement*> listed;
  if (!CollectListed(container, ids, listed)) return UndoOutcome::kInvalidStep;
  if (listed.empty()) return UndoOutcome::kDone;
  // The before slot is left alone, so the step can be undone again after this redo.
  CMioMemFile* after = slots_[kSlotAfter].GetForRead();
  if (!after || !ApplyRecords(*after, container, listed)) return UndoOutcome::kSnapshotFailed;
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::UndoAttributes(CVessaCurves& container) {
  // Runs from newest to oldest so that the oldest value wins. If a layer went 1, 2, 3, the records
  // hold 1 and then 2; going backwards sets 2, then 1.
  for (auto it = attributeRecords_.rbegin(); it != attributeRecords_.rend(); ++it) {
    const UndoAttributeRecord& r = **it;
    CCadElement* e = container.FindById(r.id);
    if (!e) continue;
    constexpr std::int16_t kSame = UndoAttributeRecord::kUnchanged;
    if (r.layer != kSame) e->SetLayer(r.layer);
    if (r.linetype != kSame) e->SetLinetype(r.linetype);
    if (r.lineweight != kSame) e->SetLineweight(r.lineweight);
    if (r.colour != kSame) e->SetColor(r.colour);
    if (r.fillColour != kSame) e->SetFillColor(r.fillColour);
    if (r.fillTransparency != kSame) e->SetFillTransparency(r.fillTransparency);
    if (r.hatchPattern != kSame) e->SetHatchStyle(r.hatchPattern);
    if (r.textStyle) r.textStyle->ApplyTo(*e);
    if (r.dimStyle) r.dimStyle->ApplyTo(*e);
    // The display list may have been built with the values just replaced, so it is discarded.
    e->FreeDisplayList();
  }
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoAttributes(CVessaCurves& container) {
  const UndoNewAttributes& n = newAttributes_;
  constexpr std::int16_t kSame = UndoAttributeRecord::kUnchanged;
  // One set of new values serves all records, so order does not matter here. Which fields are set
  // depends on newAttributes_ alone, not on what each record marks as unchanged.
  for (const auto& record : attributeRecords_) {
    CCadElement* e = container.FindById(record->id);
    if (!e) continue;
    if (n.layer != kSame) e->SetLayer(n.layer);
    if (n.linetype != kSame) e->SetLinetype(n.linetype);
    if (n.lineweight != kSame) e->SetLineweight(n.lineweight);
    if (n.colour != kSame) e->SetColor(n.colour);
    if (n.fillColour != kSame) e->SetFillColor(n.fillColour);
    if (n.fillTransparency != kSame) e->SetFillTransparency(n.fillTransparency);
    if (n.hatchPattern != kSame) e->SetHatchStyle(n.hatchPattern);
    if (newTextStyle_) newTextStyle_->ApplyTo(*e);
    if (newDimStyle_) newDimStyle_->ApplyTo(*e);
    e->FreeDisplayList();
  }
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::UndoBridges(CVessaCurves& container) {
  std::vector<CCadElement*> listed;
  if (!CollectListed(container, ids_, listed)) return UndoOutcome::kInvalidStep;
  // Every element must still have machining data before anything is written or cleared; one
  // without it invalidates the whole step.
  for (CCadElement* e : listed)
    if (!e->GetMachining(false)) {
      Invalidate();
      return UndoOutcome::kInvalidStep;
    }
  CMioMemFile* before = slots_[kSlotBefore].GetForRead();
  if (!before) return UndoOutcome::kSnapshotFailed;
  CSnapshotCompresso& after = slots_[kSlotAfter];
  CMioMemFile* f = after.Create(static_cast<std::uint32_t>(std::min<std::size_t>(listed.size() * 1000, 64u << 20)));
  if (!f) return UndoOutcome::kSnapshotFailed;
  UndoServices& services = GetUndoServices();
  try {
    // The present bridges are saved before the clearing below. They serve the redo, and also the
    // rollback if the old ones cannot be read.
    services.WriteBridges(listed, *f);
  } catch (const std::bad_alloc&) {
    after.Release();
    return UndoOutcome::kSnapshotFailed;
  }
  for (CCadElement* e : listed) services.ClearBridges(*e);
  // Reading adds bridges to elements that were just emptied; without the clearing first, old and
  // new ones could end up together.
  if (!services.ReadBridgesInto(*before, container)) {
    // The bridges are gone from the elements: give them back the ones they had a moment ago.
    for (CCadElement* e : listed) services.ClearBridges(*e);
    if (CMioMemFile* now = after.GetForRead()) services.ReadBridgesInto(*now, container);
    after.Release();
    DropToolpaths(container);
    return UndoOutcome::kSnapshotFailed;
  }
  DropToolpaths(container);
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoBridges(CVessaCurves& container) {
  CMioMemFile* after = slots_[kSlotAfter].GetForRead();
  if (!after) return UndoOutcome::kSnapshotFailed;
  UndoServices& services = GetUndoServices();
  // Used before the read and again in the rollback, where a failed read may have left some bridges
  // behind. Elements that are gone or have no machining data are passed over.
  const auto clearListed = [&] {
    for (std::int32_t id : ids_)
      if (CCadElement* e = container.FindById(id); e && e->GetMachining(false)) services.ClearBridges(*e);
  };
  clearListed();
  if (!services.ReadBridgesInto(*after, container)) {
    // Back to the state before the step, which undo left in place.
    clearListed();
    if (CMioMemFile* before = slots_[kSlotBefore].GetForRead()) services.ReadBridgesInto(*before, container);
    DropToolpaths(container);
    return UndoOutcome::kSnapshotFailed;
  }
  // Does nothing when camOperation_ is still -1; otherwise the toolpaths of that operation are
  // removed, on the failure path as well, since the bridges were rewritten there too.
  DropToolpaths(container);
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::UndoToolpathsStep(CVessaCurves& container, UndoToolpathList* toolpaths) {
  // The list belongs to the caller and may be null; the step is then refused before any slot is
  // touched.
  if (!toolpaths) return UndoOutcome::kSnapshotFailed;
  CMioMemFile* before = slots_[kSlotBefore].GetForRead();
  if (!before) return UndoOutcome::kSnapshotFailed;
  CSnapshotCompresso& after = slots_[kSlotAfter];
  CMioMemFile* f = after.Create(5000);
  if (!f) return UndoOutcome::kSnapshotFailed;
  try {
    // The current list goes into the after slot before Read replaces it, otherwise redo would have
    // nothing to return to.
    toolpaths->Write(*f);
  } catch (const std::bad_alloc&) {
    after.Release();
    return UndoOutcome::kSnapshotFailed;
  }
  toolpaths->Read(*before);
  DropToolpaths(container);
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoToolpathsStep(CVessaCurves& container, UndoToolpathList* toolpaths) {
  if (!toolpaths) return UndoOutcome::kSnapshotFailed;
  // Only UndoToolpathsStep fills this slot for kind 19, so redo relies on that undo having run.
  CMioMemFile* after = slots_[kSlotAfter].GetForRead();
  if (!after) return UndoOutcome::kSnapshotFailed;
  toolpaths->Read(*after);
  DropToolpaths(container);
  return UndoOutcome::kDone;
}
