// What the CAD document and its frame ask of a view that shows the document: redraws, the initial
// update, the activation switch and the zoom commands of the window's menu. The drawing view
// implements it (or an adapter over it does), so the document never reaches into the view's class.
#pragma once
#include "drawing/services/Services.h"

class QWidget;

class ICadDocumentView : public IDocumentView {
 public:
  // The widget placed in the frame's splitter (owned by its Qt parent).
  virtual QWidget* ViewWidget() = 0;
  // After the document is ready: the view takes the drawing's extents and starts its timers.
  virtual void OnInitialUpdate() = 0;
  // Redraws the view; force redraws at once rather than on the next timer tick.
  virtual void Ridisegna(bool force) = 0;
  // Set and cleared by the frame's activation.
  virtual void SetViewActive(bool active) = 0;
  // The view's window-class cursor becomes the cursor resource (134 while its frame is active,
  // 352 after).
  virtual void ImpostaCursoreClasse(int cursorResource) = 0;
  // The next timer tick redraws the view (the frame moved).
  virtual void SetRedrawPending() = 0;
  // The window's zoom commands.
  virtual void ZoomExtents() = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
};
