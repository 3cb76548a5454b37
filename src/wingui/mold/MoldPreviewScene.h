// The two mold halves in a preview page's scene: cyan half A and green half B, one mesh per part
// named "Mold A" (or "Mold A - 1", "Mold A - 2"... for a half of several parts), laid out side by
// side with the top half for the mold type turned over, the scene's box from half A, the tree
// refilled and the view reset. The shape page shows the built halves, the last page the holed ones.
#pragma once

class CStlFile;

namespace wingui {

class CWizardStlPageBase;
struct MoldWizardStatus;

// Replaces the meshes of the page's "Solids" group by the halves a and b; the meshes share the
// halves' parts, so emptying the halves later cannot leave the scene dangling.
void ShowMoldHalves(CWizardStlPageBase& page, const MoldWizardStatus& s, const CStlFile& a, const CStlFile& b);

// The page's "Solids" meshes gone and the tree refilled (nothing when the group is empty already).
void EmptyMoldHalf(CWizardStlPageBase& page);

}  // namespace wingui
