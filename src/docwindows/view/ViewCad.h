// CViewCad: the drawing view of a CAD window (the upper pane of its frame's splitter): the members
// the CAD view adds to the base with their defaults, construction, initial update, destruction and
// the drawing entry, its timers, keys, wheel and scrolling, the cross-hair cursor and the seam to
// the command interpreter. Zoom, redraw and the command record stack are the base's.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "docwindows/view/ViewBase.h"
#include "docwindows/view/ViewInput.h"
#include "docwindows/view/ViewMouse.h"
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

  // ---- Timers, keys, wheel and scrolling
  // One tick of timer 1 (100 ms) or timer 2 (250 ms): the view's background work in its order.
  void OnTimer(int timerNumber) override;
  // The wheel: SHIFT scrolls, CTRL scrolls across, otherwise zoom at the cursor.
  void OnMouseWheel(int delta, bool shift, bool ctrl);
  // The bars' scroll commands: a pan begins, the area grows past its ends, then the scroll runs.
  bool OnScroll(unsigned codes, int trackPosition, bool doScroll) override;
  // The cross-hair cursor at (x, y) pixels of painter (the dynamic layer's), in XOR; only while
  // the program allows cursor drawing, no quick picture shows and the view is active.
  void DisegnaCursore(QPainter& painter, double x, double y);
  // The cursor: the wheel's position while a wheel turn zooms, else the mouse's.
  app::ScrollPoint CursorPos() const override;

  // ---- The command interpreter's seam
  // Runs keyword at once: 1 when the interpreter knows it, 0 (nothing done) otherwise.
  int ParseCommand(const std::string& keyword, int echo);
  // Whether a keyword command can run (an interpreter knows it).
  bool KnowsKeyword(const std::string& keyword) const;
  // ---- Printing: File/Print (57607), Print preview (57609), the print area's printer.
  void OnFilePrint();
  void OnFilePrintPreview();
  int ImpostaStampante();

  // ---- IDocumentView
  void RefillCombos() override;
  void SetWorkRect(const CRettangolo& work) override { workRect_ = work; }
  const CRettangolo& GetWorkRect() const { return workRect_; }

  // ---- Members of the CAD view
  std::array<std::unique_ptr<CCadElement>, docwindows::kTemporaryElements> tempElements_;
  std::array<std::unique_ptr<CVessaCurves>, docwindows::kTemporaryElements> tempContainers_;
  std::array<std::string, docwindows::kUserCommandItems> userCommandTexts_;
  std::string savedCommandLine_;
  int objectPick_ = 0;
  QPointer<QWidget> statusDialogBar_;  // not owned; made by each activation, null once it went
  int syntheticMove_ = 0;
  int cursorNudge_ = 0;
  // The combos' filler, called by RefillCombos (the frame's format bar sets it).
  std::function<void(CViewCad&)> refillCombos;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  // A real mouse move ends the synthetic one and gives the view the focus (the command pane, its
  // sibling, keeps it while the user types there).
  void mouseMoveEvent(QMouseEvent* event) override;
  // Zoom Extents adds the external references' extents.
  CRettangolo ZoomExtentsRect() override;

 private:
  CRettangolo workRect_;
  std::optional<app::ScrollPoint> eventCursor_;
};
