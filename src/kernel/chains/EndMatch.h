// Nearest-end matching for growing a chain from loose pieces (chaining curves, regrouping offset
// edges): every piece's two ends filed once by quantised position (a hash of cells), so each step
// looks at the few ends near the chain's ends instead of measuring every loose piece again. The
// cells are several tolerances wide, so a point's reach mostly falls in one cell: a look costs
// one or two probes of the table, which on a large drawing are the cache misses that count.
#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Records.h"

class VessaEndMatcher {
 public:
  // Up to this many pieces a scan costs less than filing the ends: the callers scan them.
  static constexpr int kScanUpTo = 16;

  // Matches reach at most `tolerance` (mm). Every cell the reach of an asked point touches is
  // looked at, so tolerance matching stays exact whatever the cells' width.
  explicit VessaEndMatcher(double tolerance);

  // Adds piece `item` (pieces are numbered in their list order: on a tie the lower number wins,
  // as the first one met wins in a scan of the list).
  void Add(int item, const VessaPoint& start, const VessaPoint& end);
  // Room for this many pieces' ends, made once before adding them.
  void Reserve(int pieces);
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
  };
  // An end as added, and as filed once sealed (grouped by cell, without the key the cell holds).
  struct End {
    Key key;
    int item;
    int which;  // 0 start, 1 end
    VessaPoint point;
  };
  struct Filed {
    VessaPoint point;
    int item;
    int which;
  };
  // One occupied cell: its ends are filed_[begin, end).
  struct Slot {
    Key key{};
    int begin = -1, end = -1;
  };

  Key KeyOf(const VessaPoint& p) const;
  // Files the ends by cell (counted into an open-addressing table, then placed: no sort).
  void Seal() const;
  const Slot* Find(const Key& k) const;
  void Look(const VessaPoint& from, int firstRank, const std::vector<signed char>* senses, int sign, int& item,
            int& rank, double& best) const;

  double tolerance_;
  double cell_;
  bool usable_ = true;
  std::vector<End> ends_;
  mutable std::vector<Filed> filed_;
  mutable std::vector<Slot> table_;  // power-of-two size, at most half full
  mutable bool sealed_ = false;
  std::vector<char> removed_;
};
