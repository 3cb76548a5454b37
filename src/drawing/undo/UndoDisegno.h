// Undo and redo of a drawing: CUndoDisegno records one editing step (what the command changes,
// bulky states in five compressed snapshot slots) and replays it backwards or forwards;
// CPilaUndo is the per-drawing stack of steps with its base step and capacity.
#pragma once
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drawing/services/UndoServices.h"
#include "drawing/undo/SnapshotCompresso.h"
#include "drawing/values/PointList.h"

class CCadElement;
class CVessaCurves;

// Step kinds (CDisegno::BeginUndoOperation declares them).
enum UndoKind : std::int32_t {
  kUndoGeneric = 0,       // nothing recorded up front; the commit decides
  kUndoMove = 1,          // ids, dx, dy
  kUndoErase = 3,         // erase number, erase marks, re-erased ids
  kUndoChange = 4,        // RecordElement before each change
  kUndoAttributes = 6,    // one attribute record per element, the new values on the step
  kUndoRotate = 8,        // ids, pivot, angle; records of the elements the map cannot undo
  kUndoScale = 9,         // ids, base, factor; as 8
  kUndoMirror = 11,       // ids, the two points of the line; as 8
  kUndoMoveAll = 12,      // dx, dy of the whole drawing
  kUndoEraseNumber = 13,  // only takes a new erase number (as 3 and 16); no command here records it
  kUndoChangeErase = 16,  // as 4, with a new erase number
  kUndoBridges = 18,      // CAM bridge edits
  kUndoToolpaths = 19,    // CAM toolpath list
};

// What an undo or a redo came to. Only kDone changed the drawing.
enum class UndoOutcome {
  kDone,
  kNothingToDo,     // no step to undo (only the base step) or to redo
  kInvalidStep,     // a listed element no longer exists: the step cannot restore its state
  kNoSnapshot,      // the state before the step was never recorded (full snapshot without one below)
  kSnapshotFailed,  // a snapshot needed for the replay could not be read
};
// True for the outcomes that refused a step (the caller tells the user).
inline bool IsRefused(UndoOutcome o) { return o != UndoOutcome::kDone && o != UndoOutcome::kNothingToDo; }

// Old values of one element before an attribute change (kind 6). -10: this value did not change.
struct UndoAttributeRecord {
  static constexpr std::int16_t kUnchanged = -10;
  std::int32_t id = 0;
  std::int16_t layer = kUnchanged;
  std::int16_t linetype = kUnchanged;
  std::int16_t lineweight = kUnchanged;
  std::int16_t colour = kUnchanged;
  std::int16_t fillColour = kUnchanged;
  std::int16_t fillTransparency = kUnchanged;
  std::int16_t hatchPattern = kUnchanged;
  std::unique_ptr<UndoStyle> textStyle;
  std::unique_ptr<UndoStyle> dimStyle;
};

// The values an attribute step applied; -10 = not changed.
struct UndoNewAttributes {
  std::int16_t layer = -10;
  std::int16_t linetype = -10;
  std::int16_t lineweight = -10;
  std::int16_t colour = -10;
  std::int16_t fillColour = -10;
  std::int16_t fillTransparency = -10;
  std::int16_t hatchPattern = -10;
};

class CUndoDisegno {
 public:
  // The five snapshot slots.
  enum Slot { kSlotAdded = 0, kSlotBefore = 1, kSlotAfter = 2, kSlotFull = 3, kSlotBlocks = 4 };

  // Every field at its initial value; the five slots bound to the step's lock.
  CUndoDisegno();
  // Takes the lock (waiting for any running compression) before the slots are freed.
  virtual ~CUndoDisegno();
  CUndoDisegno(const CUndoDisegno&) = delete;
  CUndoDisegno& operator=(const CUndoDisegno&) = delete;

  // ---- What the drawing object and the commands set
  void SetKind(std::int32_t kind) { kind_ = kind; }
  std::int32_t GetKind() const { return kind_; }
  // The container's last id when the step began; larger ids were added by the step.
  void SetFirstId(std::int32_t id) { firstId_ = id; }
  std::int32_t GetFirstId() const { return firstId_; }
  // A suspended step records nothing when committed (a drawing's base step).
  void SetSuspended(bool on) { suspended_ = on; }
  bool IsSuspended() const { return suspended_; }
  void SetEraseNumber(std::int16_t n) { eraseNumber_ = n; }
  std::int16_t GetEraseNumber() const { return eraseNumber_; }
  // For CVessaCurves::EraseAt: ids erased again by this step after an earlier restore.
  std::list<std::int32_t>& ReErasedIds() { return reErasedIds_; }
  void SetCamOperation(std::int32_t operation) { camOperation_ = operation; }
  std::int32_t GetCamOperation() const { return camOperation_; }

  // Puts an id at the head of the id list (the list is newest first).
  void AddElementId(std::int32_t id) { ids_.push_front(id); }
  const std::list<std::int32_t>& GetIds() const { return ids_; }
  void SetMove(double dx, double dy);
  // The displacement of a move (kinds 2 and 12).
  CPunto2D GetMove() const { return {amount_[0], amount_[1]}; }
  void SetRotation(const CPunto2D& pivot, double angle);
  void SetScale(const CPunto2D& base, double factor);
  void SetMirror(const CPunto2D& p1, const CPunto2D& p2);

  // Kind 6: the old values of one element (newest last) and the values the step applied.
  void AddAttributeRecord(std::unique_ptr<UndoAttributeRecord> record);
  UndoNewAttributes& NewAttributes() { return newAttributes_; }
  void SetNewTextStyle(std::unique_ptr<UndoStyle> style) { newTextStyle_ = std::move(style); }
  void SetNewDimStyle(std::unique_ptr<UndoStyle> style) { newDimStyle_ = std::move(style); }
  // Kind 18: copies of the changed elements' bridges before the change.
  void SetBridgeList(std::unique_ptr<UndoBridgeList> bridges) { bridges_ = std::move(bridges); }

  // Before an element changes (kinds 4, 16): its record (with its erase mark) is appended to slot B
  // (a new memory file of countHint x 200 + 2000 bytes for the first), its id goes to the head of
  // the id list and its generated toolpaths are removed. The slot's file, or null when it could
  // not be made (that part of the step then stays unrecorded).
  CMioMemFile* RecordElement(CCadElement& element, int countHint);
  // Kinds 8, 9 and 11: an element the step's map changed in a way its inverse cannot take back
  // (its type changed, or points merged). before holds its record as it was before the map
  // (written to a memory file that carries erase marks); it is appended to slot B and the id goes
  // to the step's snapshot list instead of the id list, so undo and redo put this element back
  // from records as a change step does. False when the slot could not take it.
  bool RecordUnmappable(std::int32_t id, const CMemFile& before, int countHint);
  const std::list<std::int32_t>& GetSnapshotIds() const { return snapshotIds_; }
  // Kind 19: slot B gets the toolpath list.
  CMioMemFile* RecordToolpaths(const UndoToolpathList& toolpaths);

  void SetName(const std::string& name) { name_ = name; }
  void SetNameFromResource(int id);
  const std::string& GetName() const { return name_; }

  bool IsFullSnapshot() const { return fullSnapshot_; }
  bool AddedElementsRecorded() const { return addedRecorded_; }
  // 0 after an undo found a listed element missing: the step is neither undone nor redone.
  bool IsValid() const { return valid_ != 0; }

  // ---- Replay
  // Records what the kind leaves to the end of the command (added elements, full container).
  void Commit(CVessaCurves& container, const UndoToolpathList* toolpaths);
  // Plays the step backwards. With restore (steps with a full snapshot only) the container
  // becomes this step's full snapshot. Anything but kDone left the drawing as it was.
  UndoOutcome Undo(CVessaCurves& container, bool restore, UndoToolpathList* toolpaths);
  UndoOutcome Redo(CVessaCurves& container, UndoToolpathList* toolpaths);
  // Appends "COMPRIMI_UNDO" to the trace log and starts the compression of each slot.
  void CompressSnapshots();

  // The slots, for the document save and for tests.
  CSnapshotCompresso& GetSlot(Slot slot) { return slots_[slot]; }

 private:
  // The common tails of undo and redo.
  UndoOutcome UndoTail(CVessaCurves& container, bool restore);
  UndoOutcome RedoTail(CVessaCurves& container);
  // Kinds 8, 9 and 11: the recorded elements from their records, the others by the map.
  UndoOutcome UndoMap(CVessaCurves& container);
  UndoOutcome RedoMap(CVessaCurves& container);
  // The listed elements of kinds 8, 9 and 11 through the step's map, or backwards through its inverse.
  void MapListed(CVessaCurves& container, bool backwards);
  // Kinds 4 and 16 over the id list; kinds 8, 9 and 11 over the snapshot list.
  UndoOutcome UndoChange(CVessaCurves& container, const std::list<std::int32_t>& ids);
  UndoOutcome RedoChange(CVessaCurves& container, const std::list<std::int32_t>& ids);
  // Slot B opened for appending (a new file of countHint x 200 + 2000 bytes for the first record).
  CMioMemFile* BeforeSlotForAppend(int countHint);
  UndoOutcome UndoBridges(CVessaCurves& container);
  UndoOutcome RedoBridges(CVessaCurves& container);
  UndoOutcome UndoAttributes(CVessaCurves& container);
  UndoOutcome RedoAttributes(CVessaCurves& container);
  UndoOutcome UndoToolpathsStep(CVessaCurves& container, UndoToolpathList* toolpaths);
  UndoOutcome RedoToolpathsStep(CVessaCurves& container, UndoToolpathList* toolpaths);
  // Finds every listed element, oldest first; on a missing one the step becomes invalid.
  bool CollectListed(CVessaCurves& container, const std::list<std::int32_t>& ids, std::vector<CCadElement*>& out);
  void Invalidate();
  void RecordAdded(CVessaCurves& container);
  void DropToolpaths(CVessaCurves& container);

  std::int32_t firstId_ = 0;
  bool suspended_ = false;
  std::int32_t kind_ = 0;
  std::list<std::int32_t> ids_;
  std::list<std::int32_t> snapshotIds_;  // kinds 8, 9, 11: restored from records, newest first
  std::list<std::int32_t> reErasedIds_;
  std::int32_t camOperation_ = -1;
  double amount_[2] = {0.0, 0.0};  // dx, dy; or the angle or factor in [0]
  CPunto2D point1_;
  CPunto2D point2_;
  std::int16_t eraseNumber_ = 0;
  std::vector<std::unique_ptr<UndoAttributeRecord>> attributeRecords_;
  UndoNewAttributes newAttributes_;
  std::unique_ptr<UndoStyle> newTextStyle_;
  std::unique_ptr<UndoStyle> newDimStyle_;
  std::unique_ptr<UndoBridgeList> bridges_;
  std::string name_;
  std::int32_t valid_ = 1;
  bool fullSnapshot_ = false;
  bool addedRecorded_ = false;
  // Declared before the slots so that it outlives them: their workers hold it.
  std::mutex lock_;
  std::array<CSnapshotCompresso, 5> slots_;
};

class CPilaUndo {
 public:
  // Capacity when a document is built, and the default of the option "MaxNumUndo".
  static constexpr int kInitialCapacity = 10;
  static constexpr int kDefaultMaxNumUndo = 50;

  explicit CPilaUndo(int capacity = kInitialCapacity) : capacity_(capacity) {}
  ~CPilaUndo();
  CPilaUndo(const CPilaUndo&) = delete;
  CPilaUndo& operator=(const CPilaUndo&) = delete;

  int GetCapacity() const { return capacity_; }
  // A smaller capacity deletes every step of both lists first (the base step too: the drawing
  // pushes a new one).
  void SetCapacity(int n);
  // Sets the capacity keeping the newest steps: a smaller one drops only the oldest undo steps
  // beyond it (as a push does) and the redo steps farthest from the current state beyond it.
  void SetCapacityKeepingNewest(int n);

  // Commits the recorder (a new one when null), pushes it (dropping the oldest step beyond the
  // capacity), deletes every redo step and returns a fresh current recorder. The step below the
  // newest compresses its snapshots first.
  std::unique_ptr<CUndoDisegno> PushStep(CVessaCurves& container, std::unique_ptr<CUndoDisegno> recorder,
                                         const UndoToolpathList* toolpaths);
  // Undoes the newest step and moves it to the redo list. A step that cannot restore the state
  // before it is refused: it stays where it is, nothing changes, and the outcome says why.
  UndoOutcome PopUndo(CVessaCurves& container, UndoToolpathList* toolpaths);
  // Redoes the newest redo step and moves it back to the undo list; refused steps stay.
  UndoOutcome PopRedo(CVessaCurves& container, UndoToolpathList* toolpaths);

  // More than the base step on the undo list.
  bool CanUndo() const { return undo_.size() > 1; }
  bool CanRedo() const { return !redo_.empty(); }
  void SetCurrentName(const std::string& name);
  void SetCurrentNameFromResource(int id);
  std::string GetUndoName() const;
  std::string GetRedoName() const;

  int GetUndoCount() const { return static_cast<int>(undo_.size()); }
  int GetRedoCount() const { return static_cast<int>(redo_.size()); }
  // The newest step (null when none), for the drawing object and tests.
  CUndoDisegno* GetNewestUndo() const { return undo_.empty() ? nullptr : undo_.front().get(); }
  CUndoDisegno* GetNewestRedo() const { return redo_.empty() ? nullptr : redo_.front().get(); }

 private:
  void PushOnUndo(std::unique_ptr<CUndoDisegno> step);

  int capacity_;
  std::list<std::unique_ptr<CUndoDisegno>> undo_;  // newest at the front; the back is the base step
  std::list<std::unique_ptr<CUndoDisegno>> redo_;  // newest at the front
};
