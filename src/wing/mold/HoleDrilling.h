// Drilling the reference holes into copies of the mold halves: each hole's cylinder subtracted
// from the halves its depths reach.
#pragma once
#include <functional>

class CReferenceHole;
class CArrayReferenceHoles;
class CStlFile;

namespace wing {

// Cuts the hole's cylinder (PlanDrill's heights around the parting height z) out of the first part
// of each half the hole drills. False when the cylinder cannot be made or a subtraction fails
// (that half then holds what the subtraction left, with its error shown). t: the wing tolerance.
bool ApplyToMolds(const CReferenceHole& hole, CStlFile& moldA, CStlFile& moldB, double z, double t);

// The parting height at a plan point; false where no hole may go.
using PartingHeightAt = std::function<bool(double x, double y, double& z)>;
// The holed halves become copies of the built halves, then every hole with a parting height is
// drilled (the others are skipped); afterHole hears each hole's index when given. Answers the
// number of holes drilled without failure.
int DrillHoles(const CArrayReferenceHoles& holes, const CStlFile& moldA, const CStlFile& moldB, CStlFile& holedA,
               CStlFile& holedB, const PartingHeightAt& partingZ, double t,
               const std::function<void(int)>& afterHole = {});

}  // namespace wing
