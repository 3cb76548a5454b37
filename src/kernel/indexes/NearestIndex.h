// Nearest points of one chain for many queries (the validity test of every offset sample asks the
// source): the edges binned by their boxes in a uniform grid, searched ring by ring outward with
// pruning by box distance, so a query costs the few edges near it instead of every edge. The
// answer is VessaChainNearestPoint's, exactly: see NearestIndex.cpp for why and when it falls back.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "kernel/indexes/CurveTree.h"

#include "kernel/regions/ClassifyNearestInternal.h"

class VessaNearestIndex {
 public:
  // Candidates up to this many working tolerances beyond the nearest distance are replayed in
  // chain order: wide enough that a query rarely needs the scan, narrow enough that only the edges
  // at the nearest place are measured.
  static constexpr double kDefaultBand = 256.0;
  // A query the band could not settle is tried again with the band this many times wider, twice,
  // before the scan answers it.
  static constexpr double kRetryWidening = 4.0;

  // Over the chain's edges as they are now: neither edges nor curves may change while it is used.
  // Any band gives the scan's answers; a narrow one sends more queries to the scan (tests).
  // Without a grid every query sorts out the edges by their boxes alone: for a few queries that
  // costs less than filing the edges in cells.
  explicit VessaNearestIndex(const VessaChain* chain, double band = kDefaultBand, bool grid = true);

  // As VessaChainNearestPoint(chain, q, withEnds, position, point). One query at a time.
  bool NearestPoint(const VessaPoint& q, bool withEnds, VessaChainPosition* position, VessaPoint& point) const;
  // The same rule's whole answer (point, tangent, distance).
  void Find(const VessaPoint& q, bool withEnds, vessa_nearest::Nearest& best) const;

  // Whether some candidate of the chain (the foot on an edge, or an edge's end) lies nearer to q
  // than r: the same answer as measuring every edge, which the reference scans do. Only the edges
  // a tree of the chain's runs finds near q are measured (long thin edges side by side fill the
  // grid's cells however small they are); it stops at the first one found.
  bool AnyNearer(const VessaPoint& q, double r) const;

  // Queries the grid could not settle and the plain scan answered.
  int Fallbacks() const { return fallbacks_; }

 private:
  // An edge with its box and a chord: every point of the curve lies within reach of the segment
  // from a to b (HUGE_VAL when nothing bounds it), which bounds a slanted edge's distance more
  // closely than its box.
  struct Entry {
    VessaEdge* edge;
    VessaBox box;
    VessaPoint a, b;
    double reach;
  };
  // An entry's start and end as candidates, measured on first use: their points and tangents do
  // not depend on the query.
  struct Ends {
    bool measured = false;
    bool ok[2] = {false, false};
    vessa_nearest::Nearest n[2];
  };
  struct Offer {
    int entry;
    int order;  // 0 foot, 1 start, 2 end: the order the scan offers them in
    vessa_nearest::Nearest n;
  };

  void Build(bool grid);
  // The cells a box (finite, within the grid) registers in, and every (cell, entry) registration.
  void CellRange(const VessaBox& box, int& x0, int& y0, int& x1, int& y1) const;
  template <class Fn>
  void ForEachRegistration(Fn&& fn) const;
  // The band times widen.
  bool Search(const VessaPoint& q, bool withEnds, double widen, vessa_nearest::Nearest& best) const;
  // Offers every entry not yet seen in the cells round q, ring by ring outward, to visit(entry);
  // after each ring, ringDone() returns false to stop. The walk also stops once the next ring lies
  // beyond reach() of q. False when q or the grid cannot be walked (the scan answers).
  template <class Visit, class RingDone, class Reach>
  bool WalkRings(const VessaPoint& q, double slack, Visit&& visit, RingDone&& ringDone, Reach&& reach) const;
  // Measures the entry's candidates; returns the smallest distance among them (HUGE_VAL: none).
  double Gather(int entry, const VessaPoint& q, bool withEnds) const;
  bool Replay(double limit, vessa_nearest::Nearest& best) const;
  // The lower bound of the entry's distance from q.
  double Bound(int entry, const VessaPoint& q) const;
  // The entry's end candidates, measured on first use.
  const Ends& EndsOf(int entry) const;
  // Whether the entry's end candidates (FootNearer: its foot) lie nearer to q than r.
  bool EndsNearer(int entry, const VessaPoint& q, double r) const;
  bool FootNearer(int entry, const VessaPoint& q, double r) const;

  const VessaChain* chain_;
  double band_;
  std::vector<Entry> entries_;  // edges with curves, in chain order
  double minX_ = 0.0, minY_ = 0.0, cell_ = 1.0, slack_ = 0.0;
  int nx_ = 0, ny_ = 0;
  std::vector<int> cellStart_;  // nx*ny + 1 offsets into cellEntries_
  std::vector<int> cellEntries_;
  mutable std::vector<unsigned> seen_;
  mutable std::vector<Ends> ends_;  // per entry
  mutable unsigned stamp_ = 0;
  mutable std::vector<Offer> offers_;
  mutable std::vector<std::pair<double, int>> ring_;  // (box distance, entry) of one ring
  mutable std::unique_ptr<VessaCurveTree> tree_;      // over the entries' curves, built when first asked
  mutable std::vector<int> near_;
  mutable int fallbacks_ = 0;
};
