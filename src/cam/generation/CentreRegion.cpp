// The region the tool centre of an area clearance may reach, and the test of its links.
#include <cmath>

#include "cam/generation/AreaClearance.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/queries/ElementIntersect.h"

namespace cam {

// Holds the regions left when a region is offset by -off, and tests whether a straight link stays
// within one of them. The regions are either built here or handed over ready made. HoldsLink picks
// the region that contains the link's midpoint, then looks for crossings with that region's
// outline alone.
CentreRegion::CentreRegion(CCadElement& region, double off) : regions_(std::make_unique<CVessaCurves>()) {
  OffsetRegionToRegions(region, *regions_, -off, false);
}

// Takes ownership; the pointer must not be null, because HoldsLink dereferences it unchecked.
CentreRegion::CentreRegion(std::unique_ptr<CVessaCurves> regions) : regions_(std::move(regions)) {}

CentreRegion::~CentreRegion() = default;

bool CentreRegion::HoldsLink(const VessaPoint& a, const VessaPoint& b) const {
  const CPunto2D mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  CCadElement* holder = nullptr;
  for (int i = 0; i < regions_->GetSize() && !holder; ++i) {
    CCadElement& r = *regions_->GetAt(i);
    if (r.GetType() == kTypeRegion && r.IsInsideRegion(VessaPoint{mid.x, mid.y})) holder = &r;
  }
  if (!holder) return false;
  // No point of so short a link is farther than kLinkEndSlack from both ends, so the crossing test
  // below could never reject it.
  if (std::hypot(b.x - a.x, b.y - a.y) <= kLinkEndSlack) return true;
  CCadElement link(0);
  if (!SetLine(link, CPunto2D{a.x, a.y}, CPunto2D{b.x, b.y}, kTypeLine)) return false;
  CPointList crossings;
  Intersect(link, *holder, crossings, false);
  for (int i = 0; i < crossings.GetSize(); ++i) {
    const CPunto2D& p = *crossings[i];
    // Crossings near an end are allowed because paths may start or end on the outline itself, as
    // the outermost rings do.
    if (std::hypot(p.x - a.x, p.y - a.y) > kLinkEndSlack && std::hypot(p.x - b.x, p.y - b.y) > kLinkEndSlack)
      return false;
  }
  return true;
}

}  // namespace cam
