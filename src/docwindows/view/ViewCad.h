// CViewCad: the drawing view of a CAD window (the upper pane of its frame's splitter): the members
// the CAD view adds to the base with their defaults, construction, initial update, destruction and
// the drawing entry. Zoom, redraw and the command record stack are the base's.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "docwindows/view/ViewBase.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/Services.h"

class CDisegno;

namespace docwindows {

// The scratch elements and containers of the running command; the user menu's command items.
inline constexpr int kTemporaryElements = 5;
inline constexpr int kUserCommandItems = 10;

}  // namespace docwindows

class CViewCad : public CViewBase, public IDocumentView {
 public:
  // Members with their defaults, the snap switches loaded from the settings, the snap-search
  // container made, and the initial canvas from the MDI area.
  CViewCad(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent = nullptr);
  // Runs OnDestroy when the frame did not.
  ~CViewCad() override;

  CDisegno* GetDisegno() const;

  // The world rectangle becomes the drawing's extents fitted to the canvas; timers start; the
  // view is counted in the document's view count and left idle.
  void OnInitialUpdate();
  // Kills the timers and lowers the document's view count (once).
  void OnDestroy();

  // ---- Printing: File/Print (57607), Print preview (57609), the print area's printer.
  void OnFilePrint();
  void OnFilePrintPreview();
  int ImpostaStampante();

  // ---- IDocumentView
  void RefillCombos() override {}
  void SetWorkRect(const CRettangolo& work) override { workRect_ = work; }
  const CRettangolo& GetWorkRect() const { return workRect_; }

  // ---- Members of the CAD view
  std::array<std::unique_ptr<CCadElement>, docwindows::kTemporaryElements> m_aTempElements;
  std::array<std::unique_ptr<CVessaCurves>, docwindows::kTemporaryElements> m_aTempContainers;
  std::array<std::string, docwindows::kUserCommandItems> m_aUserCommandTexts;
  std::string m_strSavedCommandLine;
  int m_bObjectPick = 0;
  QWidget* m_pStatusDialogBar = nullptr;  // not owned; made by the frame's activation
  int m_bSyntheticMove = 0;
  int m_bTypedKeys = 1;
  std::unique_ptr<CCadElement> m_pMarkedElement;
  int m_nFlashCount = 0;

 protected:
  void OnTimer(int timerNumber) override;
  // Zoom Extents adds the external references' extents.
  CRettangolo ZoomExtentsRect() override;

 private:
  CRettangolo workRect_;
};
