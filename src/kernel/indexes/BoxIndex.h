// Which of many fixed boxes meet a given box, without testing them all: the boxes are filed once
// in a uniform grid, and a query looks only at the cells it covers. Answers are exactly those of
// VessaBoxOverlapWithin, in the order the boxes were given, so a loop over the answers visits
// the same boxes in the same order as a loop over all of them with that test would.
#pragma once
#include <vector>

#include "kernel/Records.h"

class VessaBoxIndex {
 public:
  explicit VessaBoxIndex(std::vector<VessaBox> boxes);

  // Indices, ascending, of the boxes b for which VessaBoxOverlapWithin(query, b, margin) holds.
  // Not safe to call from two threads at once on one index (the query keeps a visit mark).
  void Query(const VessaBox& query, double margin, std::vector<int>& out) const;

  int Count() const { return static_cast<int>(boxes_.size()); }
  const VessaBox& Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

 private:
  int Column(double x) const;
  int Row(double y) const;

  std::vector<VessaBox> boxes_;
  double x0_ = 0.0, y0_ = 0.0, inverseCell_ = 0.0;
  int columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_;  // cell c holds filed_[cellStart_[c] .. cellStart_[c + 1])
  std::vector<int> filed_;
  std::vector<int> everywhere_;  // boxes too large or not finite: looked at by every query
  mutable std::vector<unsigned> seen_;
  mutable unsigned query_ = 0;
};
