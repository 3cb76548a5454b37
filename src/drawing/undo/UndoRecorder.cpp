// CUndoDisegno, recording side: what a command tells the step before it changes the drawing, what
// the commit adds at its end, the snapshot slots and the common tails that bring back or remove
// the elements a step added and restore full snapshots.
#include <cmath>
#include <new>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "platform/strings/StringTable.h"

namespace {
// Initial sizes of the snapshot memory files; each file grows as needed.
constexpr std::uint32_t kBytesPerElement = 200;
constexpr std::uint32_t kBytesPerBridgeElement = 1000;

std::uint32_t GrowSize(std::int64_t count, std::uint32_t perItem, std::uint32_t extra) {
  const std::int64_t bytes = std::max<std::int64_t>(count, 0) * perItem + extra;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(bytes, 64 << 20));
}
}  // namespace

CUndoDisegno::CUndoDisegno() {
  for (CSnapshotCompresso& slot : slots_) slot.SetLock(&lock_);
}

CUndoDisegno::~CUndoDisegno() {
  // Each release waits for that slot's worker, which holds lock_ while it compresses. Taking
  // lock_ here as well would deadlock against a worker still waiting for it.
  for (CSnapshotCompresso& slot : slots_) slot.Release();
}

void CUndoDisegno::SetMove(double dx, double dy) {
  amount_[0] = dx;
  amount_[1] = dy;
}

void CUndoDisegno::SetRotation(const CPunto2D& pivot, double angle) {
  point1_ = pivot;
  amount_[0] = angle;
}

void CUndoDisegno::SetScale(const CPunto2D& base, double factor) {
  point1_ = base;
  amount_[0] = factor;
}

void CUndoDisegno::SetMirror(const CPunto2D& p1, const CPunto2D& p2) {
  point1_ = p1;
  point2_ = p2;
}

void CUndoDisegno::AddAttributeRecord(std::unique_ptr<UndoAttributeRecord> record) {
  if (record) attributeRecords_.push_back(std::move(record));
}

void CUndoDisegno::SetNameFromResource(int id) { name_ = platform::LoadString(id); }

CMioMemFile* CUndoDisegno::BeforeSlotForAppend(int countHint) {
  CSnapshotCompresso& slot = slots_[kSlotBefore];
  if (!slot.HasData()) return slot.Create(GrowSize(countHint, kBytesPerElement, 2000));
  CMioMemFile* f = slot.GetForRead();
  if (f) f->Seek(0, CFile::SeekFrom::End);
  return f;
}

CMioMemFile* CUndoDisegno::RecordElement(CCadElement& element, int countHint) {
  CSnapshotCompresso& slot = slots_[kSlotBefore];
  CMioMemFile* f = BeforeSlotForAppend(countHint);
  ids_.push_front(element.GetId());
  GetUndoServices().RemoveElementToolpaths(element);
  if (!f) return nullptr;
  try {
    element.Write(*f);
  } catch (const std::bad_alloc&) {
    // The records already there no longer match the id list: the step cannot restore anything.
    slot.Release();
    return nullptr;
  }
  return f;
}

bool CUndoDisegno::RecordUnmappable(std::int32_t id, const CMemFile& before, int countHint) {
  CSnapshotCompresso& slot = slots_[kSlotBefore];
  CMioMemFile* f = BeforeSlotForAppend(countHint);
  if (!f) return false;
  try {
    f->Write(before.Data(), before.GetLength());
  } catch (const std::bad_alloc&) {
    // The records already there no longer match the lists: the step cannot restore anything.
    slot.Release();
    Invalidate();
    return false;
  }
  snapshotIds_.push_front(id);
  return true;
}

CMioMemFile* CUndoDisegno::RecordToolpaths(const UndoToolpathList& toolpaths) {
  CSnapshotCompresso& slot = slots_[kSlotBefore];
  CMioMemFile* f = slot.Create(5000);
  if (!f) return nullptr;
  try {
    toolpaths.Write(*f);
  } catch (const std::bad_alloc&) {
    slot.Release();
    return nullptr;
  }
  return f;
}

void CUndoDisegno::RecordAdded(CVessaCurves& container) {
  CSnapshotCompresso& slot = slots_[kSlotAdded];
  CMioMemFile* f = slot.Create(GrowSize(container.GetLastId() - firstId_, kBytesPerElement, 200));
  if (!f) return;
  try {
    container.WriteFileFrom(*f, firstId_);
    addedRecorded_ = true;
  } catch (const std::bad_alloc&) {
    slot.Release();
  }
}

// toolpaths stays for the documented call from CPilaUndo::PushStep; nothing in a commit reads it.
void CUndoDisegno::Commit(CVessaCurves& container, const UndoToolpathList* /*toolpaths*/) {
  name_.clear();
  if (suspended_) return;
  const std::int32_t lastId = container.GetLastId();
  const bool added = lastId > firstId_ && lastId != 0;
  if (kind_ < 1 || kind_ > 19) {
    if (!added) {
      const CLayerTable* layers = container.GetLayerTable();
      const std::int64_t count = (layers ? layers->GetSize() : 0) + container.GetSize() + 1;
      CSnapshotCompresso& slot = slots_[kSlotFull];
      if (CMioMemFile* f = slot.Create(GrowSize(count, kBytesPerElement, 0))) {
        try {
          container.WriteFile(*f, false);
          fullSnapshot_ = true;
        } catch (const std::bad_alloc&) {
          slot.Release();
        }
      }
    } else {
      RecordAdded(container);
    }
  } else if (kind_ == kUndoErase || kind_ == kUndoChangeErase) {
    if (lastId > firstId_) RecordAdded(container);
  } else if (kind_ == kUndoBridges && bridges_) {
    CSnapshotCompresso& slot = slots_[kSlotBefore];
    if (CMioMemFile* f = slot.Create(GrowSize(static_cast<std::int64_t>(ids_.size()), kBytesPerBridgeElement, 0))) {
      try {
        bridges_->Write(*f);
      } catch (const std::bad_alloc&) {
        slot.Release();
      }
    }
  }
}

void CUndoDisegno::CompressSnapshots() {
  GetUndoServices().AddTraceLine("COMPRIMI_UNDO");
  for (CSnapshotCompresso& slot : slots_) slot.StartCompression();
}

UndoOutcome CUndoDisegno::UndoTail(CVessaCurves& container, bool restore) {
  if (addedRecorded_) {
    // Record the added elements as they are now, so that a redo brings back this state.
    CSnapshotCompresso& slot = slots_[kSlotAdded];
    CMioMemFile* f = slot.Create(GrowSize(container.GetLastId() - firstId_, kBytesPerElement, 200));
    if (!f) return UndoOutcome::kSnapshotFailed;
    try {
      container.WriteFileFrom(*f, firstId_);
    } catch (const std::bad_alloc&) {
      slot.Release();
      return UndoOutcome::kSnapshotFailed;
    }
    if (!restore) {
      // From the element with id first id + 1 (or where it would stand) to the end.
      bool found = false;
      const int from = container.SearchId(firstId_ + 1, found);
      for (int i = container.GetSize() - 1; i >= from && i >= 0; --i) container.RemoveAt(i);
    }
    return UndoOutcome::kDone;
  }
  if (!restore) return UndoOutcome::kDone;
  if (!fullSnapshot_) return UndoOutcome::kNoSnapshot;
  CMioMemFile* f = slots_[kSlotFull].GetForRead();
  // ReadFile changes the container only when the whole stream was read.
  if (!f || container.ReadFile(*f, nullptr, true, false, false) == 0) return UndoOutcome::kSnapshotFailed;
  return UndoOutcome::kDone;
}

UndoOutcome CUndoDisegno::RedoTail(CVessaCurves& container) {
  if (addedRecorded_) {
    CMioMemFile* f = slots_[kSlotAdded].GetForRead();
    if (!f || container.ReadFile(*f, nullptr, false, false, false) == 0) return UndoOutcome::kSnapshotFailed;
  }
  if (fullSnapshot_) {
    CMioMemFile* f = slots_[kSlotFull].GetForRead();
    if (!f || container.ReadFile(*f, nullptr, true, false, false) == 0) return UndoOutcome::kSnapshotFailed;
  }
  return UndoOutcome::kDone;
}

bool CUndoDisegno::CollectListed(CVessaCurves& container, const std::list<std::int32_t>& ids,
                                 std::vector<CCadElement*>& out) {
  out.clear();
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    CCadElement* e = container.FindById(*it);
    if (!e) {
      Invalidate();
      return false;
    }
    out.push_back(e);
  }
  return true;
}

void CUndoDisegno::Invalidate() {
  valid_ = 0;
  ids_.clear();
  snapshotIds_.clear();
}

void CUndoDisegno::DropToolpaths(CVessaCurves& container) {
  if (camOperation_ >= 0) GetUndoServices().RemoveToolpaths(container, camOperation_);
}
