// The CAD document behind its drawing view's questions.
#include "docwindows/view/CadViewDocument.h"

#include "docwindows/document/DocCad.h"
#include "drawing/document/Disegno.h"

namespace docwindows {

// Passes the view's questions straight on to the CAD document, and turns a change of the view
// count into adding or removing view_ itself.
CDisegnoCore* CadViewDocument::GetDrawing() { return document_.GetDisegno(); }

CElencoXRef* CadViewDocument::GetElencoXRef() { return document_.GetElencoXRef(); }

// Only the sign of delta counts: +3 still makes one AddView call, and 0 changes nothing.
void CadViewDocument::AddViewCount(int delta) {
  if (delta > 0) {
    document_.AddView(&view_);
  } else if (delta < 0) {
    document_.RemoveView(&view_);
  }
}

int CadViewDocument::GetViewCount() const { return document_.GetViewCount(); }

}  // namespace docwindows
