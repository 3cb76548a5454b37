// Subtracting regions: the region elements of one container less the regions of another that
// overlap them, as new regions of a result container. The mold code cuts its plates with it; the
// region chain sets it works on are also what the region offset hands back.
#pragma once
#include "editing/offsets/ChainConversion.h"

class CCadElement;
class CVessaCurves;

// The live regions (type 12) of container as kernel chain sets: each region's outline and holes
// copied and joined end to end within the geometric zero into closed chains, grouped into
// regions (a counter-clockwise outline followed by clockwise holes). Loops that do not close are
// left out. Appended to out.
void GetRegionChains(const CVessaCurves& container, editing::ChainSetList& out);
// The same for one region element (nothing for any other).
void GetRegionChains(CCadElement& region, editing::ChainSetList& out);

// subject less tool, appended to result. The tool elements are those of tool whose extents
// overlap the subject's in a rectangle wider and higher than the drawing tolerance. Without any,
// every live element of subject is copied into result on its current layer. Otherwise each
// region of subject, less every tool region (overlapping tools merged first), becomes new regions
// of result on its current layer: holes where the tools lie inside, nothing where they cover it,
// and the region itself when the kernel cannot subtract. Other elements of subject are not
// carried over then. Returns 1.
int SubtractRegions(CVessaCurves& result, CVessaCurves& subject, CVessaCurves& tool);
// SubtractRegions with a container holding a copy of element as the subject.
int SubtractRegionsFromElement(CVessaCurves& result, const CCadElement& element, CVessaCurves& tool);
