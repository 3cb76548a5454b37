// The views that show a CAD or CAM document, as the document keeps them: each view registers at
// its initial update and leaves at its destruction; the document redraws them all and answers the
// view of the active window.
#pragma once
#include <vector>

class ICadDocumentView;

namespace docwindows {

class DocumentViews {
 public:
  // A view already registered, or null, is left alone.
  void AddView(ICadDocumentView* view);
  void RemoveView(ICadDocumentView* view);
  const std::vector<ICadDocumentView*>& Views() const { return views_; }

  // Every view redrawn at once.
  void AggiornaTutteLeViste();
  // The view in the main frame's active MDI child; else the last view; null without views.
  ICadDocumentView* ActiveView() const;

 protected:
  ~DocumentViews() = default;

 private:
  std::vector<ICadDocumentView*> views_;  // borrowed
};

}  // namespace docwindows
