// CGripDragState: the points a grip drag remembers when it begins, one entry per dragged element,
// so that the arcs beside a dragged vertex keep passing through the middle points they had then.
// The views own one for their lifetime; closing a path builds a temporary one of a single entry.
#pragma once
#include <cstdint>
#include <vector>

#include "drawing/values/PointList.h"

class CGripDragState {
 public:
  virtual ~CGripDragState() = default;

  // Empties every entry; the current entry number stays as the caller set it.
  void RemoveAll();
  // Appends an entry with nothing taken yet and both points at (0, 0) with the point flag 1.
  void AddEntry();
  int GetSize() const { return static_cast<int>(takenBefore_.size()); }

  // The entry the next grip move uses; the caller sets it before each call.
  void SetCurrentEntry(int entry) { current_ = entry; }
  int GetCurrentEntry() const { return current_; }

  // The current entry's remembered middle point of the arc segment that ends at the moved vertex
  // (for an arc element, its own middle point) with its taken flag. Null, taken false, when the
  // current entry number names no entry: the mover then works as if it had no drag state.
  CPunto2D* GetPointBefore(bool& taken);
  void SetTakenBefore();
  // The same for the arc segment that starts at the moved vertex.
  CPunto2D* GetPointAfter(bool& taken);
  void SetTakenAfter();

 private:
  bool HasCurrent() const { return current_ >= 0 && current_ < GetSize(); }

  // Four parallel arrays, one place per entry in the order the entries were added.
  std::vector<std::int32_t> takenBefore_;
  std::vector<std::int32_t> takenAfter_;
  CPointList pointBefore_;
  CPointList pointAfter_;
  int current_ = 0;
};
