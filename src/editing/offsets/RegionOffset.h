// Offsetting a region (type 12) with its holes as one kernel chain set: a positive d grows the
// boundary and shrinks the holes. The kernel is asked under a ladder of base tolerances until its
// answer passes an area test; results come back as regions or as polylines. The kernel
// tolerances are the caller's again on every return.
#pragma once
#include "editing/offsets/ChainConversion.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"

class CCadElement;
class CVessaCurves;

// The base tolerances tried in turn (the factor is 10 throughout).
inline constexpr double kRegionOffsetBases[] = {1e-6, 1e-7, 1e-8, 1e-9, 1e-5, 1e-4};
// A grown region may exceed the area the boundary lengths and corner arcs predict by 5 %.
inline constexpr double kRegionOffsetAreaSlack = 1.05;
// Offsets closer to 0 than this (mm) copy the region.
inline constexpr double kRegionOffsetZero = tolerance::kZeroLength;

// The offset chain sets of a cleaned copy of the region (simplified within the drawing tolerance,
// spikes removed, loops snapped shut): the first result that passes IsValidRegionOffset, else the
// failed result whose closed chains are longest. option asks the kernel for corner mode 1 (sharp
// corners instead of arcs). Empty for a non-region, a NaN or infinite d, or when no chain set can
// be built.
editing::ChainSetList OffsetRegion(CCadElement& region, double d, bool option);

// The area test of a region offset. A0 = area of source, A1 = area of result, E = the expected
// change (each loop's length x |di| + pi di^2 when it grows, - pi di^2 when it shrinks, with
// di = d for the boundary and -d for the holes). Growing (d > 0): valid when the result is not
// empty and A0 < A1 < A0 + 1.05 E. Shrinking: an empty result is valid when the region was
// narrower or lower than 2|d| (extents: the source's box); otherwise A0 - 1.05 E < A1 < A0.
bool IsValidRegionOffset(const VessaChainSet* source, const VessaList* result, double d, const VessaBox& extents);
// E above.
double ExpectedOffsetAreaChange(const VessaChainSet* source, double d);

// The worker of the two below: 0 for a non-region or a NaN or infinite d, else 1. |d| below
// kRegionOffsetZero copies the region (as a region, or as one polyline per loop keeping its
// fields). Otherwise regions carry
// the source's layer, colour, fill colour and transparency and hatch style, angle and scale;
// polylines come as each result region's holes (smallest first) and then its boundary.
int Offset(CCadElement& region, CVessaCurves& container, double d, bool asRegions, bool option);
int OffsetRegionToPolylines(CCadElement& region, CVessaCurves& container, double d, bool option);
int OffsetRegionToRegions(CCadElement& region, CVessaCurves& container, double d, bool option);
// The region offset by d, as OffsetRegionToRegions gives it into regions and as
// OffsetRegionToPolylines into outlines (one kernel offset for both), and that result offset by
// further again into furtherOutlines as polylines: each closed chain set of the first result is
// offset on its own, from its chains rather than from the region again. Corner mode 0 (arcs).
// 0 for a non-region or a NaN or infinite distance, else 1.
int OffsetRegionTwice(CCadElement& region, double d, double further, CVessaCurves& regions, CVessaCurves& outlines,
                      CVessaCurves& furtherOutlines);
