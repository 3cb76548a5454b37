// The pick index of an element container: a uniform grid over the boxes of the elements, kept by
// array position, that answers which elements can lie within a distance of a point without a walk
// over every element. It brings itself up to date when asked: a change of the element array
// (adding, removing, reading, restoring) builds it anew, and a change of an element's geometry
// (noted in the geometry change log) moves just that element.
#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Records.h"

class CCadElement;
class CVessaCurvesBase;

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
    std::int32_t cellX0, cellY0, cellX1, cellY1;  // cells it was entered in (placed and not large)
    std::uint8_t place;                           // in the grid, in the large list or unplaced
    std::uint8_t listed;                          // the lists that hold the position (bits)
    std::uint32_t seen;                           // the query that last listed it
  };
  void Sync(const CVessaCurvesBase& container, PickBoxRule rule);
  void Rebuild(const CVessaCurvesBase& container, PickBoxRule rule);
  void Enter(int position);
  void Leave(int position);
  void Reposition(const CVessaCurvesBase& container, int position);
  std::int32_t CellX(double x) const;
  std::int32_t CellY(double y) const;
  void List(int position);

  bool built_ = false;
  const CVessaCurvesBase* container_ = nullptr;
  PickBoxRule rule_ = nullptr;
  std::uint64_t arrayStamp_ = 0;
  std::uint64_t changeSequence_ = 0;
  bool idsRise_ = true;
  std::vector<Slot> slots_;
  double originX_ = 0, originY_ = 0, cell_ = 1;
  std::int32_t columns_ = 0, rows_ = 0;
  std::vector<std::vector<int>> cells_;
  std::vector<int> large_;     // placed, but over too many cells
  std::vector<int> unplaced_;  // always candidates
  std::uint32_t query_ = 0;
  std::vector<int> result_;
};

}  // namespace drawing
