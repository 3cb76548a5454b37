// The OK of the two elliptic wizards, without a window: the computed curves are cut into the
// panels from the selected one to the last on a copy of the chain, and the project's panels take
// the copy only when every panel still has a valid outline.
#pragma once
#include "drawing/element/CadElement.h"
#include "wingui/elliptic/EllipticCurves.h"

class CArrayPannelli;

namespace wingui {

// The LE and/or TE results (as `edges` says) become the panels' edge curves and end positions.
// False, panels untouched: a result missing or not cut at a panel's ends (silently), or a panel
// whose edges then cross (message 64608 with its name).
// OK of every outline edit: true when every panel's LE and TE still enclose an outline; otherwise
// message 64608 names the first panel refused (error icon) and false.
bool VerifyPanelOutlines(const CArrayPannelli& panels);

bool ApplyEllipticPlanform(CArrayPannelli& panels, int selected, int edges, EllipticPlanformCurves& curves);

// The dihedral result becomes the panels' dihedral curves, each panel taking its dihedral from
// the elevation along its piece. False, panels untouched, as for the planform.
bool ApplyEllipticDihedral(CArrayPannelli& panels, int selected, CCadElement& curve);

}  // namespace wingui
