// The candidate test every picking and selection walk shares: live, not a print area, on a layer
// that exists and is on and selectable, and of a type the container's filter lets through.
#pragma once

class CCadElement;
class CVessaCurvesBase;

namespace editing {
// A container without tables (a block's own elements) has no layers to refuse an element.
bool IsPickable(const CVessaCurvesBase& container, const CCadElement& element);
}  // namespace editing
