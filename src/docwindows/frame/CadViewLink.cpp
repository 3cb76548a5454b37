// The CAD view's link to its document and frame (see CadViewLink.h).
#include "docwindows/frame/CadViewLink.h"

#include <memory>

#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"

namespace docwindows {

CadViewLink::CadViewLink(CViewCad& view, CDocCad& document) : QObject(&view), view_(view), document_(document) {}

CadViewLink::~CadViewLink() { document_.RemoveView(this); }

QWidget* CadViewLink::ViewWidget() { return &view_; }

void CadViewLink::OnInitialUpdate() {
  view_.OnInitialUpdate();
  document_.AddView(this);
}

void CadViewLink::Ridisegna(bool force) { view_.Ridisegna(force); }
void CadViewLink::SetViewActive(bool active) { view_.SetViewActive(active); }
void CadViewLink::ImpostaCursoreClasse(int cursorResource) { view_.ImpostaCursoreClasse(cursorResource); }
void CadViewLink::SetRedrawPending() { view_.redrawPending_ = 1; }
void CadViewLink::ZoomExtents() { view_.OnZoomExtents(); }
void CadViewLink::ZoomIn() { view_.OnZoomIn(); }
void CadViewLink::ZoomOut() { view_.OnZoomOut(); }
void CadViewLink::RefillCombos() { view_.RefillCombos(); }
void CadViewLink::SetWorkRect(const CRettangolo& work) { view_.SetWorkRect(work); }

ICadDocumentView* MakeCadView(CDocCad& document, QWidget* parent) {
  ViewSite site;
  site.mainWindow = app::AppMainWindow();
  if (auto* frame = dynamic_cast<CMainFrame*>(site.mainWindow)) site.mdiArea = &frame->MdiArea();
  auto* view = new CViewCad(document, site, parent);
  view->SetPainter(std::make_unique<paint::CadViewPainter>());
  return new CadViewLink(*view, document);
}

}  // namespace docwindows
