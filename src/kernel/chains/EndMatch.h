// Nearest-end matching for growing a chain from loose pieces (chaining curves, regrouping offset
// edges): every piece's two ends filed once by quantised position (a hash of cells), so each step
// looks at the few ends near the chain's ends instead of measuring every loose piece again.
#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Records.h"

class VessaEndMatcher {
 public:
  // Up to this many pieces a scan costs less than filing the ends: the callers scan them.
  static constexpr int kScanUpTo = 16;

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
  // False when no candidate lies within the tolerance. With `senses`, a piece whose entry is +1
  // (-1) times `sign` counts only by the candidates that use it as it runs, 10 and 1 (backwards,
  // 11 and 0); an entry 0 leaves the piece free.
  bool Best(const VessaPoint& s, const VessaPoint& e, int& item, int& code,
            const std::vector<signed char>* senses = nullptr, int sign = 1) const;

 private:
  struct Key {
    std::int64_t x, y;
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
    bool operator<(const Key& o) const { return x != o.x ? x < o.x : y < o.y; }
  };
  struct End {
    Key key;
    int item;
    int which;  // 0 start, 1 end
    VessaPoint point;
  };
  // One occupied cell: its ends are ends_[begin, end) once they are sorted by cell.
  struct Slot {
    Key key{};
    int begin = -1, end = -1;
  };

  Key KeyOf(const VessaPoint& p) const;
  // Sorts the ends by cell and files the occupied cells in an open-addressing table.
  void Seal() const;
  const Slot* Find(const Key& k) const;
  void Look(const VessaPoint& from, int firstRank, const std::vector<signed char>* senses, int sign, int& item,
            int& rank, double& best) const;

  double tolerance_;
  double cell_;
  bool usable_ = true;
  mutable std::vector<End> ends_;
  mutable std::vector<Slot> table_;  // power-of-two size, at most half full
  mutable bool sealed_ = false;
  std::vector<char> removed_;
};
