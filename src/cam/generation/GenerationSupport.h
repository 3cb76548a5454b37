// What every toolpath generator shares: the toolpath's values converted to drawing units, the
// arc fitting rule, the check that an element is one a generator machines, the copying of a
// generated path into a path list and the point elements of drilling and pre-drilling.
#pragma once
#include "kernel/Records.h"

class CCadElement;
class CToolpathParam;
class CVessaCurves;
class CVessaCurvesBase;

namespace cam {

// The toolpath's values in the drawing's unit.
struct GenerationValues {
  int id = 0;
  double tol = 0;     // the toolpath's tolerance
  double width = 0;   // W: the tool's cutting width at the final depth
  double radius = 0;  // R = W / 2
  double allowance = 0;
  double depth = 0;  // the final depth
  double step = 0;   // the tool's stepover
};
GenerationValues ComputeValues(const CToolpathParam& toolpath, const CVessaCurvesBase& container);

// True for an element with machining attributes whose type is the given one (a region, type 12,
// must also carry its region data).
bool IsMachinedRegion(CCadElement& element);
bool HasMachining(CCadElement& element);

// Deletes the toolpath's paths from the first and third lists and copies the container's unit
// record into the first and second lists: how every stage-1 generator starts.
void StartStage1(CCadElement& element, const CToolpathParam& toolpath, const CVessaCurvesBase& container);

// The arc fitting rule: with tol above kSmallestArcFitTolerance, unless element is marked
// arc-rendered with a tolerance of at least tol, every polyline is fitted with arcs within tol.
void FitArcsByRule(CVessaCurves& paths, CCadElement& element, double tol);
void FitArcsByRule(CCadElement& path, CCadElement& element, double tol);

// A copy of source appended to list with layer -id and the colour index; the copy.
CCadElement& AppendPathCopy(CVessaCurves& list, const CCadElement& source, int id, int colour);
// A point element (kind 0, style 0, scale kDrillPointScale, no name) at p with layer -id.
void AppendDrillPoint(CVessaCurves& list, const VessaPoint& p, int id);

}  // namespace cam
