// Nearest-end matching for growing a chain from loose pieces (chaining curves, regrouping offset
// edges): every piece's two ends hashed once by quantised position, so each step looks at the few
// ends near the chain's ends instead of measuring every loose piece again.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kernel/Records.h"

class VessaEndMatcher {
 public:
  // Matches reach at most `tolerance` (mm); the cells are twice that wide, so every end within
  // reach lies in one of the nine cells around the asked point and tolerance matching stays exact.
  explicit VessaEndMatcher(double tolerance);

  // Adds piece `item` (pieces are numbered in their list order: on a tie the lower number wins,
  // as the first one met wins in a scan of the list).
  void Add(int item, const VessaPoint& start, const VessaPoint& end);
  // Takes a piece out of every later match.
  void Remove(int item);
  // False when some point given (to Add, or asked about) cannot be placed in a cell: not finite,
  // or so far out that the cell arithmetic would round. The caller then scans instead.
  bool Usable() const { return usable_; }
  bool Placeable(const VessaPoint& p) const;

  // The match a scan of the pieces in list order picks for a chain from s to e: the smallest
  // distance over the candidates e-start (code 10), e-end (11), s-start (0), s-end (1), taken in
  // that order within a piece and in list order between pieces, the first smallest winning.
  // False when no candidate lies within the tolerance.
  bool Best(const VessaPoint& s, const VessaPoint& e, int& item, int& code) const;

 private:
  struct Key {
    std::int64_t x, y;
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct End {
    int item;
    int which;  // 0 start, 1 end
    VessaPoint point;
  };

  Key KeyOf(const VessaPoint& p) const;
  void Look(const VessaPoint& from, int firstRank, int& item, int& rank, double& best) const;

  double tolerance_;
  double cell_;
  bool usable_ = true;
  std::unordered_map<Key, std::vector<End>, KeyHash> cells_;
  std::vector<char> removed_;
};
