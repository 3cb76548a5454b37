// CadViewDocument: the CAD document as its drawing view asks for it: the drawing, the external
// references, and the registration of the view at its initial update (the document's view count
// follows its list of views).
#pragma once
#include "docwindows/view/ViewDocument.h"

class CDocCad;
class ICadDocumentView;

namespace docwindows {

class CadViewDocument : public ViewDocument {
 public:
  // view is the view that this link serves (borrowed; it owns the link).
  CadViewDocument(CDocCad& document, ICadDocumentView& view) : document_(document), view_(view) {}

  CDisegnoCore* GetDrawing() override;
  CElencoXRef* GetElencoXRef() override;
  // +1 registers the view with the document, -1 takes it off.
  void AddViewCount(int delta) override;
  int GetViewCount() const override;
  CDocCad& Document() const { return document_; }

 private:
  CDocCad& document_;
  ICadDocumentView& view_;
};

}  // namespace docwindows
