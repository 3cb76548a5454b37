// The three stages of a profiling toolpath on a region: the contours offset by the allowance and
// the tool radius (first list), the contours cut at the bridges (second list) and the
// pre-drilling points at the plunges (third list); and the stage 3 of the other kinds.
#pragma once

class CCadElement;
class CToolpathParam;
class CVessaCurves;

namespace cam {

// Each returns at once unless the element is a region with machining attributes.
void GenerateProfilingPaths(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
void GenerateProfilingStage2(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
void GenerateProfilingStage3(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
// Any element with machining attributes: with the pre-drill flag, a point at the start of every
// stage-1 path of the toolpath.
void GenerateStage3(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);

// The stage-1 offset distance: allowance + kProfilingToleranceShare x the model tolerance (mm,
// converted together) + the tool radius.
double ProfilingOffset(const CToolpathParam& toolpath, const CVessaCurves& container);

}  // namespace cam
