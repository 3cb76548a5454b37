// The outline layout of the automatic reference holes (see HoleOutlineLayout.h).
#include "wingui/HoleOutlineLayout.h"

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "editing/ContainerLayerOps.h"
#include "editing/PolylineSampling.h"
#include "editing/RegionOffset.h"

// Offsets a region to get the candidate paths, takes the first after sorting by area and samples
// it into points. The offset is negative to shrink the mold region and positive to grow the
// cutting one, which is built on a copy of the outline; if that copy cannot become a region, no
// results remain and the answer is false.
bool OutlineHolePoints(CCadElement& moldOutline, CCadElement& cuttingOutline, int distanceReference,
                       double distance, int count, std::vector<PuntoMM>& out) {
  out.clear();
  CVessaCurves results;
  if (distanceReference == kHoleDistanceOuterEdge) {
    OffsetRegionToPolylines(moldOutline, results, -distance, false);
  } else {
    CCadElement boundary(0), region(0);
    boundary.Copy(cuttingOutline);
    if (region.SetRegion(boundary, false, false, 0)) OffsetRegionToPolylines(region, results, distance, false);
  }
  if (results.GetSize() == 0) return false;
  SortByArea(results, false);
  CCadElement& path = *results.GetAt(0);
  const bool closed = path.IsClosed();
  CPointList points;
  SamplePoints(path, points, closed ? count + 1 : count);
  // The last sample of a closed path falls on its start and is dropped: count 4 takes 5 samples
  // and keeps 4.
  const int kept = closed ? points.GetSize() - 1 : points.GetSize();
  for (int i = 0; i < kept; ++i) out.push_back(PuntoMM{points[i]->x, points[i]->y});
  return true;
}
