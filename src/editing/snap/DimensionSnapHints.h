// The snap hints of dimensions (linear, arc-length, ordinate, angular, radius), leader texts and
// leaders for a grabbed grip: the rows of the hint tables that read the payload's grips and its
// stored angles, centre and radii.
#pragma once
#include "editing/snap/SnapHintWriter.h"

class CCadElement;

namespace editing {
// Point grip g of a dimension of types 17 to 21.
void AddDimensionGripHints(CCadElement& element, int g, HintWriter& w);
// Point grip g of a leader text: through the end of segment g - 1 (the last segment's end beyond
// them), along its stored angle; nothing for grip 0.
void AddLeaderTextGripHints(CCadElement& element, int g, HintWriter& w);
// Handle grip g of a dimension of types 17 to 22.
void AddDimensionHandleHints(CCadElement& element, int g, HintWriter& w);
// Handle grip g of a leader: about the middle of its segment from vertex g (the last segment's
// when g is the last vertex, first across the last vertex at the stored angle).
void AddLeaderHandleHints(CCadElement& element, int g, HintWriter& w);
}  // namespace editing
