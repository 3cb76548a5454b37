// Area clearance of a region: parallel passes at an angle joined into zigzags and followed by the
// finishing contour (method 0), or rings offset inward step by step joined into spirals (method
// 1). Links between passes or rings are made only where the whole link stays inside the region
// the tool centre may reach; elsewhere the tool lifts and a new path begins.
#pragma once
#include <memory>

#include "kernel/Records.h"

class CCadElement;
class CToolpathParam;
class CVessaCurves;

namespace cam {

// Each returns at once unless the element is a region with machining attributes. The kernel's
// tolerances are set for the offsets and put back on return.
void GenerateAreaClearancePaths(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
void GenerateAreaClearancePathsAlt(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);

// The straight stretches of the passes at angle theta, step apart, inside the boundary
// polylines (those of the region shrunk by the offset and one step), from the farthest pass on
// the positive side to the farthest on the negative side.
void BuildParallelPasses(CCadElement& region, CVessaCurves& boundary, CVessaCurves& output, double theta, double step);
// The rings of the region shrunk by off, then by step again and again, depth first: each
// resulting region's outer boundary and holes, then everything inside it. Polylines with
// layer -id.
void BuildOffsetRings(CCadElement& region, CVessaCurves& rings, double off, double step, int id);

// Where the tool centre may go: the region shrunk by off (its holes grown), as regions.
class CentreRegion {
 public:
  CentreRegion(CCadElement& region, double off);
  // Over the shrunk regions made already.
  explicit CentreRegion(std::unique_ptr<CVessaCurves> regions);
  ~CentreRegion();
  CentreRegion(const CentreRegion&) = delete;
  CentreRegion& operator=(const CentreRegion&) = delete;
  // True when the straight link from a to b lies wholly inside: its midpoint inside one of the
  // regions, and no crossing of their outlines farther than kLinkEndSlack from both ends.
  bool HoldsLink(const VessaPoint& a, const VessaPoint& b) const;

 private:
  std::unique_ptr<CVessaCurves> regions_;
};

}  // namespace cam
