// What the per-element snap handlers share: the running best point and its recording, the
// straight and arc pieces of any curve (an arc record counts as one arc piece), and the loops of
// an element (a region's outline and holes; any other element alone).
#pragma once
#include <vector>

#include "drawing/values/Segment.h"
#include "editing/snap/SnapElement.h"

class CCadElement;

namespace snapdetail {

// One handler's best point so far.
struct BestPoint {
  VessaPoint cursor;
  double halfWidth = kNoSnapSquare;
  double best = kSnapFarSquared;
  VessaPoint point{0.0, 0.0};
  bool found = false;
  bool Offer(const VessaPoint& p) {
    if (!KeepNearerPoint(halfWidth, p, cursor, best, point)) return false;
    found = true;
    return true;
  }
};

// Adds the best point (if any) as a candidate of the mode for the element; true when added.
bool Record(const BestPoint& best, CCadElement& element, std::uint32_t mode, CElencoOSnap& list);

// The pieces of the curve (null: the element's display curve), mids filled: one per straight or
// arc segment of a line, arc or path record; none for other kinds.
std::vector<CSegmento> PiecesOf(CCadElement& element, const VessaCurve* curve = nullptr);
// The region itself and its holes, or the element alone.
std::vector<CCadElement*> LoopsOf(CCadElement& element);

}  // namespace snapdetail
