// The pick index of an element container: a uniform grid over the boxes of the elements that
// answers which elements can lie within a distance of a point without a walk over every element.
// It brings itself up to date when asked: the insertions and removals the container noted
// (ArrayEdit) and the changes of elements' geometry (the geometry change log) move just those
// elements; a change it cannot follow (a read, an exchange, ids that do not rise along the array)
// builds it anew.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/Records.h"

class CCadElement;
class CVessaCurvesBase;

// One insertion or removal of an element in a container's array, kept so an index over the
// elements (the pick index) can follow a few edits without looking at every element again.
struct ArrayEdit {
  const CCadElement* element;  // only compared, never followed: a removed one is gone
  std::int32_t id;             // the element's id at the edit
  bool added;
  std::uint64_t change;  // the gate's change count the edit belongs to
};

namespace drawing {

// The box a pick of the element can land in, for an element whose pick stays within its curve:
// true with the box; false for an element the index cannot place (always a candidate).
using PickBoxRule = bool (*)(CCadElement& element, VessaBox& box);

class ElementPickIndex {
 public:
  ElementPickIndex();
  ~ElementPickIndex();
  ElementPickIndex(const ElementPickIndex&) = delete;
  ElementPickIndex& operator=(const ElementPickIndex&) = delete;

  // The array positions, rising, of every element whose box grown by reach holds (x, y), and of
  // every element the rule could not place. The list lives until the next call.
  const std::vector<int>& Candidates(const CVessaCurvesBase& container, PickBoxRule rule, double x, double y,
                                     double reach);

 private:
  struct Slot {
    VessaBox box;
    const CCadElement* element;                   // only compared; null for a free slot
    std::int32_t id;                              // the element's id (the key of slotOfId_)
    std::int32_t cellX0, cellY0, cellX1, cellY1;  // cells it was entered in (placed and not large)
    std::uint8_t place;                           // free, waiting, in the grid, large or unplaced
    std::uint8_t listed;                          // the lists that hold the slot (bits)
    std::uint32_t seen;                           // the query that last listed it
  };
  void Sync(const CVessaCurvesBase& container, PickBoxRule rule);
  void Rebuild(const CVessaCurvesBase& container, PickBoxRule rule);
  // Replays the container's insertions and removals; false when they cannot be followed.
  bool Follow(const CVessaCurvesBase& container, const std::vector<ArrayEdit>& edits);
  void Enter(int slot);
  void Leave(int slot);
  void Place(int slot, CCadElement& element);
  // The slot of each id while edits are followed: a table by id while ids are dense, else a hash.
  class IdSlots {
   public:
    void Reset(std::int32_t highestId, int elements);  // highestId < 0: hashed from the start
    int Find(std::int32_t id) const;                   // -1: none
    void Set(std::int32_t id, int slot, int elements);
    void Erase(std::int32_t id);

   private:
    bool dense_ = true;
    std::vector<std::int32_t> byId_;
    std::unordered_map<std::int32_t, std::int32_t> hashed_;
  };
  std::int32_t CellX(double x) const;
  std::int32_t CellY(double y) const;
  void List(int slot);

  bool built_ = false;
  const CVessaCurvesBase* container_ = nullptr;
  PickBoxRule rule_ = nullptr;
  std::uint64_t gateSerial_ = 0;
  std::uint64_t arrayStamp_ = 0;
  std::uint64_t arrayChanges_ = 0;
  std::uint64_t changeSequence_ = 0;
  // Ids rise along the array: edits are followed and slots found by id; otherwise slot i is array
  // position i and any array change builds the index anew.
  bool followsEdits_ = false;
  bool idsRise_ = true;
  bool slotsArePositions_ = true;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  IdSlots idSlots_;
  int live_ = 0;       // slots that hold an element
  int builtWith_ = 0;  // elements at the last build (the grid's measure)
  double originX_ = 0, originY_ = 0, cell_ = 1;
  std::int32_t columns_ = 0, rows_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<int> large_;     // placed, but over too many cells
  std::vector<int> unplaced_;  // always candidates
  std::uint32_t query_ = 0;
  std::vector<int> found_;  // slots of a query
  std::vector<std::int32_t> ids_;
  std::vector<ArrayEdit> edits_;
  std::vector<int> result_;
};

}  // namespace drawing
