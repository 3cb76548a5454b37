// The drawing view of a CAD or CAM window as its document and frame see it: the link that answers
// ICadDocumentView for the view (CViewCad, CViewCam). It is a child of the view, so it goes with
// it; it puts the view into its document's list at the initial update and takes it out when it
// goes.
#pragma once
#include <QObject>

#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocumentViews.h"

namespace docwindows {

template <class ViewClass>
class DocumentViewLink : public QObject, public ICadDocumentView {
 public:
  DocumentViewLink(ViewClass& view, DocumentViews& document) : QObject(&view), view_(view), document_(document) {}
  ~DocumentViewLink() override { document_.RemoveView(this); }

  ViewClass& View() const { return view_; }

  QWidget* ViewWidget() override { return &view_; }
  void OnInitialUpdate() override {
    view_.OnInitialUpdate();
    document_.AddView(this);
  }
  void Ridisegna(bool force) override { view_.Ridisegna(force); }
  void SetViewActive(bool active) override { view_.SetViewActive(active); }
  void ImpostaCursoreClasse(int cursorResource) override { view_.ImpostaCursoreClasse(cursorResource); }
  void SetRedrawPending() override { view_.redrawPending_ = 1; }
  void ZoomExtents() override { view_.OnZoomExtents(); }
  void ZoomIn() override { view_.OnZoomIn(); }
  void ZoomOut() override { view_.OnZoomOut(); }
  void RefillCombos() override { view_.RefillCombos(); }
  void SetWorkRect(const CRettangolo& work) override { view_.SetWorkRect(work); }

 private:
  ViewClass& view_;
  DocumentViews& document_;
};

}  // namespace docwindows
