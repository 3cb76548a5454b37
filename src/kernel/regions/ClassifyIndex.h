// Many points classified against one fixed set of curves (the pieces of a region, the edges of a
// loop): the curves are indexed once (a tree of their runs), so each ray is cast only against the
// curves it can reach. The answers are those of VessaCurvesClassifyPoint and VessaChainClassifyPoint exactly.
#pragma once
#include <vector>

#include "kernel/chains/Chain.h"
#include "kernel/indexes/CurveTree.h"

class VessaRayIndex {
 public:
  // Over a list of curves (borrowed): ClassifyPoint answers as VessaCurvesClassifyPoint(curves, q).
  explicit VessaRayIndex(const VessaList* curves);
  // Over a closed chain's edge curves: ClassifyPoint answers as VessaChainClassifyPoint(chain, q),
  // the chain's orientation taken once here.
  explicit VessaRayIndex(const VessaChain* chain);
  // The same, the chain's orientation known to the caller (VessaChainOrientation(chain) == 0).
  VessaRayIndex(const VessaChain* chain, bool counterClockwise);
  ~VessaRayIndex();
  VessaRayIndex(const VessaRayIndex&) = delete;
  VessaRayIndex& operator=(const VessaRayIndex&) = delete;

  // The curves, their list and the chain's orientation must not change while the index is used.
  int ClassifyPoint(const VessaPoint& q) const;

 private:
  VessaRayIndex(const VessaList* curves, VessaList* owned, bool swapSides);

  const VessaList* curves_;
  VessaList* owned_;  // the chain's curve list, built here
  bool swapSides_;    // left and right exchanged, as for a chain that is not counter-clockwise
  std::vector<VessaCurve*> curveAt_;
  VessaCurveTree tree_;
  double reach_;        // the largest x any curve reaches
  double longestLine_;  // the largest size (|dx| + |dy|) of a line's whole carrier segment
};
