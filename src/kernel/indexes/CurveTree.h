// Which of many fixed curves come near a given curve or box, for curves given in the order a loop
// runs: a binary tree over runs of consecutive curves, each node bounded by an oriented box
// (turned along the run's main direction). Long thin edges side by side, whose upright boxes all
// overlap one another, each get a box as thin as the run, so a query meets only the runs that truly
// pass near it. Answers are a subset of VessaBoxIndex's for the same margin, holding every curve
// that comes within twice the margin of the query.
#pragma once
#include <memory>
#include <vector>

#include "kernel/Records.h"
#include "kernel/indexes/BoxIndex.h"

class VessaCurveTree {
 public:
  // The curves are borrowed and must not move or change while the tree is used. Given in loop
  // order (each loop's curves one after the other) the tree is tight; any order gives the same
  // answers, only more slowly. When lines are fewer than half the curves, nothing is bounded more
  // closely than by its box, and a grid of the boxes answers (the box test's answers exactly).
  explicit VessaCurveTree(std::vector<const VessaCurve*> curves);

  // Indices, ascending, of the curves c with VessaBoxOverlapWithin(query's box, c's box, margin)
  // but for some that stay further than 2 x margin from the query (every one within that is
  // among them). A line is
  // bounded by its own segment, any other curve by its box.
  void Query(const VessaCurve* query, double margin, std::vector<int>& out) const;
  void QueryBox(const VessaBox& query, double margin, std::vector<int>& out) const;
  // The same for the segment from a to b (its box, bounded by the segment itself).
  void QuerySegment(const VessaPoint& a, const VessaPoint& b, double margin, std::vector<int>& out) const;

  int Count() const { return static_cast<int>(curves_.size()); }

  // An oriented box: centre, unit main axis u, half sizes along u and along u turned left.
  struct Bound {
    VessaPoint centre{0, 0};
    VessaPoint axis{1, 0};
    double halfLength = 0.0, halfWidth = 0.0;
  };

 private:
  struct Node {
    VessaBox box;  // upright, around the bound: the quick first test
    Bound bound;
    int first = 0, last = 0;  // leaves first .. last - 1 (positions in order_)
    int left = -1, right = -1;
  };

  int Build(int first, int last);
  void Search(const Bound& query, const VessaBox& box, double margin, std::vector<int>& out) const;

  std::vector<const VessaCurve*> curves_;
  std::vector<VessaBox> boxes_;
  std::vector<Bound> leaves_;   // per curve
  std::vector<int> order_;      // the finite curves, in the order given
  std::vector<int> unbounded_;  // curves without a finite box: tested by box on every query
  std::vector<Node> nodes_;
  int root_ = -1;
  // Mostly curves other than lines: their bounds are their boxes, which the grid answers sooner.
  std::unique_ptr<VessaBoxIndex> grid_;
};
