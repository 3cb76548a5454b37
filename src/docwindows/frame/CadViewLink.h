// The drawing view of a CAD window as its document and frame see it: the CAD view with the
// screen painting, and the link that answers ICadDocumentView for it (DocumentViewLink.h).
#pragma once
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/frame/DocumentViewLink.h"

class CDocCad;
class CViewCad;
class QWidget;

namespace docwindows {

using CadViewLink = DocumentViewLink<CViewCad>;

// The program's CAD view of document inside parent (the frame's splitter), painted through the
// off-screen caches, sized by the main frame and its MDI area.
ICadDocumentView* MakeCadView(CDocCad& document, QWidget* parent);

}  // namespace docwindows
