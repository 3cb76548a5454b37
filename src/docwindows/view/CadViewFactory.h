// The drawing view of each CAD window the main frame opens: a CViewCad in the frame's MDI area,
// painting through the cached painter.
#pragma once
#include "docwindows/frame/ChildFrameCad.h"

class CMainFrame;

namespace docwindows {

// Makes, for a document, its CViewCad with the painter of the CAD view; the view sizes its
// canvas by the frame's MDI area and its scroll pages by the frame.
CadViewFactory MakeCadViewFactory(CMainFrame& frame);

}  // namespace docwindows
