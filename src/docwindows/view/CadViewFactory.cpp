// The factory of the CAD windows' views.
#include "docwindows/view/CadViewFactory.h"

#include "app/frame/MainFrame.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"

namespace docwindows {

// The returned factory holds the frame by reference, so the frame must outlive it. Each call makes
// a new view with a painter of its own.
CadViewFactory MakeCadViewFactory(CMainFrame& frame) {
  return [&frame](CDocCad& document, QWidget* parent) -> ICadDocumentView* {
    auto* view = new CViewCad(document, ViewSite{&frame, &frame.MdiArea()}, parent);
    view->SetPainter(std::make_unique<paint::CadViewPainter>());
    return view;
  };
}

}  // namespace docwindows
