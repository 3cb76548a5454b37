// Opening the layers manager on a drawing of a CAD or CAM window: the drawing's palette,
// lineweights, categories and loaded external references handed over, and the palette written
// back only after OK.
#pragma once

class CDisegnoCore;
class CDocCad;
class CElencoXRef;
class QWidget;

namespace docwindows {
// Runs the layers manager modally on the drawing; QDialog::Accepted when its changes were kept
// (the palette goes back to the drawing, which is marked modified), Rejected otherwise and when
// the drawing has no layer table. xrefs (may be null) are the referenced drawings whose layers
// are listed beside its own; cam fixes the linetype and lineweight cells.
int OpenLayersManager(CDisegnoCore& drawing, CElencoXRef* xrefs, bool cam, QWidget* parent);
// The same on the CAD document's drawing and references; after OK the document is marked changed
// and its views redrawn.
int OpenLayersManager(CDocCad& document, QWidget* parent);
}  // namespace docwindows
