// The views of a document (see DocumentViews.h).
#include "docwindows/document/DocumentViews.h"

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "docwindows/document/CadDocumentView.h"

namespace docwindows {

// Keeps borrowed view pointers in registration order, with no null and no duplicate. A redraw
// walks the whole list, and the active view is found by matching view widgets against the current
// MDI subwindow. A view must be removed before it is destroyed, because later walks call through
// the stored pointers.
void DocumentViews::AddView(ICadDocumentView* view) {
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
}

void DocumentViews::RemoveView(ICadDocumentView* view) {
  const auto it = std::find(views_.begin(), views_.end(), view);
  if (it != views_.end()) views_.erase(it);
}

void DocumentViews::AggiornaTutteLeViste() {
  for (ICadDocumentView* view : views_) view->Ridisegna(true);
}

ICadDocumentView* DocumentViews::ActiveView() const {
  if (views_.empty()) return nullptr;
  if (auto* frame = dynamic_cast<CMainFrame*>(app::AppMainWindow())) {
    if (QMdiSubWindow* active = frame->MdiArea().currentSubWindow()) {
      for (ICadDocumentView* view : views_) {
        // isAncestorOf is strict: the view's widget must lie inside the subwindow, not be it.
        if (QWidget* w = view->ViewWidget(); w != nullptr && active->isAncestorOf(w)) return view;
      }
    }
  }
  return views_.back();
}

}  // namespace docwindows
