// The drawing view of a CAD window as its document and frame see it: the CAD view with the
// screen painting, and the link that answers ICadDocumentView for it (a child of the view, so it
// goes with it and takes the view out of its document).
#pragma once
#include <QObject>

#include "docwindows/document/CadDocumentView.h"

class CDocCad;
class CViewCad;
class QWidget;

namespace docwindows {

class CadViewLink : public QObject, public ICadDocumentView {
 public:
  CadViewLink(CViewCad& view, CDocCad& document);
  ~CadViewLink() override;

  CViewCad& View() const { return view_; }

  QWidget* ViewWidget() override;
  void OnInitialUpdate() override;
  void Ridisegna(bool force) override;
  void SetViewActive(bool active) override;
  void ImpostaCursoreClasse(int cursorResource) override;
  void SetRedrawPending() override;
  void ZoomExtents() override;
  void ZoomIn() override;
  void ZoomOut() override;
  void RefillCombos() override;
  void SetWorkRect(const CRettangolo& work) override;

 private:
  CViewCad& view_;
  CDocCad& document_;
};

// The program's CAD view of document inside parent (the frame's splitter), painted through the
// off-screen caches, sized by the main frame and its MDI area.
ICadDocumentView* MakeCadView(CDocCad& document, QWidget* parent);

}  // namespace docwindows
