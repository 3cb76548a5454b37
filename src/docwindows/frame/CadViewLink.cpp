// The CAD view's link to its document and frame (see CadViewLink.h).
#include "docwindows/frame/CadViewLink.h"

#include <memory>

#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"

namespace docwindows {

// Builds a CAD view with its painter and returns the link through which document and frame reach
// it. When the main window is no CMainFrame, the MDI area is not set and the view is still made.
ICadDocumentView* MakeCadView(CDocCad& document, QWidget* parent) {
  ViewSite site;
  site.mainWindow = app::AppMainWindow();
  if (auto* frame = dynamic_cast<CMainFrame*>(site.mainWindow)) site.mdiArea = &frame->MdiArea();
  auto* view = new CViewCad(document, site, parent);
  view->SetPainter(std::make_unique<paint::CadViewPainter>());
  return new CadViewLink(*view, document);
}

}  // namespace docwindows
