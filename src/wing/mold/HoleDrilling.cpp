// The reference holes cut into the mold halves (see HoleDrilling.h).
#include "wing/mold/HoleDrilling.h"

#include "wing/cutting/TaglioMesh.h"
#include "wing/mold/ReferenceHoles.h"
#include "wing/stl/StlFile.h"

namespace wing {

namespace {

// Chord tolerance of the hole cylinders, mm.
constexpr double kCylinderChord = 0.1;

// The result goes back into the mold's own part list, so the next hole cuts what this one left. A
// half without parts counts as success.
bool Subtract(CStlFile& mold, const CStlParte& cylinder) {
  CStlParte* solid = mold.parts_.GetAt(0);
  if (!solid) return true;  // nothing to drill
  CTaglioMesh mesh;
  return mesh.Differenza(*solid, cylinder, mold.parts_, true) != 0;
}

}  // namespace

bool ApplyToMolds(const CReferenceHole& hole, CStlFile& moldA, CStlFile& moldB, double z, double t) {
  // The heights come from the halves as they are now, earlier holes included. A plan with nothing
  // to drill returns true, and DrillHoles counts that hole too.
  const DrillPlan plan = PlanDrill(hole, z, moldA.parts_.GetBox().zmin, moldB.parts_.GetBox().zmax, t);
  if (!plan.drill) return true;
  CArrayStlParti cylinder;
  if (!CreaPrismaCerchio(cylinder, hole.x, hole.y, hole.diameter / 2.0, plan.bottom, plan.top, kCylinderChord))
    return false;
  const CStlParte* solid = cylinder.GetAt(0);
  if (!solid) return false;
  bool ok = true;
  // Subtract stands before ok in both lines, so half B is still cut when A failed, and the failure
  // is kept.
  if (plan.intoA) ok = Subtract(moldA, *solid) && ok;
  if (plan.intoB) ok = Subtract(moldB, *solid) && ok;
  return ok;
}

int DrillHoles(const CArrayReferenceHoles& holes, const CStlFile& moldA, const CStlFile& moldB, CStlFile& holedA,
               CStlFile& holedB, const PartingHeightAt& partingZ, double t, const std::function<void(int)>& afterHole) {
  holedA = moldA;
  holedB = moldB;
  int drilled = 0;
  for (int i = 0; i < holes.GetSize(); ++i) {
    const CReferenceHole& hole = *holes.GetAt(i);
    double z = 0.0;
    // Without a parting height the && stops before any cutting. afterHole still hears the index,
    // so a caller gets one call per hole, skipped or failed ones included.
    if (partingZ(hole.x, hole.y, z) && ApplyToMolds(hole, holedA, holedB, z, t)) ++drilled;
    if (afterHole) afterHole(i);
  }
  return drilled;
}

}  // namespace wing
