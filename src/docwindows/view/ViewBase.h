// CViewBase: the scroll view under the CAD and CAM drawing views. It keeps the state both share
// (docwindows::ViewState: canvas mapping, view transform, world rectangle, zoom and command
// fields), maps world to device, drives the integer scroll bars of the canvas and hands painting to
// its painter.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>

#include "annotation/render/CadDC.h"
#include "app/windows/ScrollZoomWnd.h"
#include "docwindows/frame/CommandPane.h"
#include "docwindows/view/ViewDocument.h"
#include "docwindows/view/ViewMouse.h"
#include "docwindows/view/ViewPainter.h"
#include "docwindows/view/ViewState.h"
#include "docwindows/view/ViewTimers.h"
#include "docwindows/view/ViewWindow.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/views/ViewHistory.h"
#include "settings/options/OpzioniGlobali.h"

class QMdiArea;
class QPaintDevice;
namespace paint {
struct ViewPaintState;
}

namespace docwindows {

// Where a view lives: the main frame (its client sizes the scroll pages) and the MDI area (its
// client sizes the canvas). Both borrowed; either may be null (the view's own window stands in).
struct ViewSite {
  QWidget* mainWindow = nullptr;
  QMdiArea* mdiArea = nullptr;
};

// The view's two timers and their periods.
inline constexpr int kViewTimer1Ms = 100;
inline constexpr int kViewTimer2Ms = 250;
// The zoom factors of the menu's Zoom + and Zoom -.
inline constexpr double kMenuZoomIn = 1.5;
inline constexpr double kMenuZoomOut = 0.666;

// The display switches of a view (menu commands of the view) with their defaults.
struct ViewSwitches {
  int showCadObjects = 1;
  int applyLineweight = 1;
  int originShown = 1;
  int rasterShown = 0;  // set at the initial update: the drawing has a raster file
  int printAreaShown = 0;
  int tilingGridShown = 0;
};

// The cursor resources of the views: over the client area, and elsewhere or under a context menu.
inline constexpr int kViewCursorResource = 134;
inline constexpr int kViewOtherCursorResource = 352;
// The cursor resource the view shows (the view's WM_SETCURSOR rule).
int ViewCursorResource(bool overClientArea, bool contextMenuOpen);

}  // namespace docwindows

class CViewBase : public CScrollZoomWnd, public docwindows::ViewWindow {
 public:
  // Raises the global count of open views.
  CViewBase(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent = nullptr);
  // Lowers the global count of open views.
  ~CViewBase() override;

  // Views constructed and not yet destroyed, over the process.
  static int OpenViewCount();

  docwindows::ViewState& State() { return state_; }
  const docwindows::ViewState& State() const { return state_; }
  docwindows::ViewDocument& Document() const { return *document_; }
  const docwindows::ViewSite& Site() const { return site_; }

  // ---- World to device, visible area, client and world
  long MondoADispositivoX(double x) const { return state_.MondoADispositivoX(x); }
  long MondoADispositivoY(double y) const { return state_.MondoADispositivoY(y); }
  void CalcolaScalaPagina() { state_.CalcolaScalaPagina(); }
  void AggiornaTrasformazione() { state_.AggiornaTrasformazione(TransformMargin()); }
  CRettangolo GetAreaVisibile() const { return state_.GetAreaVisibile(ClientRect(), ScrollPosition()); }
  CPunto2D ClientToWorld(int x, int y) const { return state_.ClientToWorld(x, y, ScrollPosition()); }
  app::ScrollPoint WorldToClient(double x, double y) const { return state_.WorldToClient(x, y, ScrollPosition()); }

  // ---- Zoom (one routine serves both views)
  void ZoomFattore(double factor, bool anchorAtCursor);
  void ZoomFinestra(const CRettangolo& r, bool redraw);
  void ZoomCentrato(double factor);
  int ZoomPercentuale(int percent);
  void ZoomOltreLimite(double factor, double cx, double cy);
  // Menu Zoom + and Zoom - (about the window centre) and Zoom Extents.
  void OnZoomIn() { ZoomFattore(docwindows::kMenuZoomIn, false); }
  void OnZoomOut() { ZoomFattore(docwindows::kMenuZoomOut, false); }
  // Nothing while the last Zoom Extents still stands; otherwise the drawing's zoom extents (the
  // views add what they show beside the drawing) fitted to the client less 5 pixels.
  void OnZoomExtents();
  void ZoomExtents() override { OnZoomExtents(); }
  // Zoom Previous: back to the area shown before the last zoom of the view history (nothing
  // when the history holds none).
  void OnZoomPrevious();

  // ---- Redraw and the running command
  // The view's redraw: the cached picture dropped and the window repainted (force: at once).
  void Ridisegna(bool force);
  void Ridisegna() override { Ridisegna(false); }
  // Ends the running command: idle state, no option word, the command records deleted.
  void TerminaComando();
  // A failure caught in a handler: the trace text goes to the trace log and the command ends.
  void GestisciEccezione(const std::string& traceText, const std::string& what = {});
  // ---- The command pane and the keys both views hand to it
  // The command pane under the view; null until the interpreter's pane registered itself, and
  // once its widget went.
  docwindows::CommandPane* GetEditPanel() const;
  // The pane registers itself (null: it goes).
  void SetEditPanel(docwindows::CommandPane* pane);
  // A character typed in the view goes to the command pane, unless the left or the middle button
  // is down; the pane takes the focus.
  void OnChar(unsigned character);
  // The navigation commands 33174-33197 with the modifiers held now (Backspace is the pane's).
  void OnTastoComando(int command, bool shift, bool ctrl);
  // A scroll step of one bar (OnScroll), after which no pan is in progress.
  void OnHScroll(unsigned code);
  void OnVScroll(unsigned code);
  // Types keyword into the command pane and runs the pane's line (echoed as typed input).
  void EseguiComando(const std::string& keyword);
  // Runs the pane's current line; nothing while the left or the middle button is down.
  void EseguiRigaComando();
  // Cancels the running command (without a pane: the view's command ends).
  void AnnullaComando();
  // Printable keys typed in the view reach the command pane only while it is 1.
  int typedKeys_ = 1;
  // WM_ERASEBKGND: nothing is erased.
  bool OnEraseBkgnd() const { return true; }
  bool IsInitialised() const { return initialised_; }
  // The frame's activation sets and clears it (the frame also redraws and sets the cursor).
  void SetViewActive(bool active) { viewActive_ = active ? 1 : 0; }

  // ---- Scroll area: page = half the main window's client, line = a fifteenth of it.
  void ImpostaAreaScroll(int cx, int cy) override;
  void ImpostaPosizioneScroll(int x, int y, bool scroll) override;
  // The bars' scroll commands, public for the mouse's border scrolling (the CAD view adds growth).
  using CScrollZoomWnd::OnScroll;

  // ---- Messages: the format's text filled with the argument's text (once, or twice).
  static std::string FormatMessaggio1(int formatId, int argumentId);
  static std::string FormatMessaggio2(int formatId, int argumentId);

  // ---- The document
  CDisegnoCore* GetDisegnoCore() const { return document_->GetDrawing(); }
  CElencoXRef* GetElencoXRef() const { return document_->GetElencoXRef(); }

  // ---- Cursor: the window-class cursor, changed only when it differs.
  void ImpostaCursoreClasse(int cursorResource);
  int GetCursoreClasse() const { return classCursor_; }
  // The view's WM_SETCURSOR: 134 over the client area without a context menu, else 352.
  void OnSetCursor(bool overClientArea);
  int GetShownCursor() const { return shownCursor_; }
  int contextMenuOpen = 0;

  // ---- Painting: the painter takes the paint events; the drawing entry ends with its document.
  void SetPainter(std::unique_ptr<docwindows::ViewPainter> painter);
  docwindows::ViewPainter* GetPainter() const { return painter_.get(); }
  // The drawing entry used for printing, preview and the painter's cache: returns at once while a
  // page is drawn; otherwise stores the painter and the device facts, recomputes the world size
  // and the paper size, and draws the document through the painter.
  void OnDraw(QPainter& painter) override;
  // A print job begins on device: its page size in tenths of a millimetre.
  void OnBeginPrinting(const QPaintDevice& device);
  // A print job ended: the view is redrawn.
  void OnEndPrinting() { Ridisegna(false); }
  // The painter handed to the drawing entry now (null outside it).
  QPainter* GetCurrentDC() const { return currentDC_; }
  // The background of screen drawing (COLORREF).
  std::uint32_t backgroundColour = 0xFFFFFF;

  // ---- Timers
  // The clocks the timers read (the system's by default; a test injects its own).
  void SetClock(docwindows::ViewClock clock) { clock_ = std::move(clock); }
  const docwindows::ViewClock& Clock() const { return clock_; }
  // The painting's state (null without the program's painter).
  paint::ViewPaintState* PaintState() const;
  std::int64_t panStartTick_ = 0;  // ms of the view clock when the pan began
  int backupsStarted_ = 0;         // backup steps the timers started

  // ---- docwindows::ViewWindow
  PixelRect ClientRect() const override;
  PixelRect WindowRect() const override;
  app::ScrollPoint CursorPos() const override;
  app::ScrollPoint ScrollPosition() const override;
  void RepaintNow() override;
  int TransformMargin() const override;
  const CRettangolo* WorkingAreaLimits() const override;

  // The child-frame sizes the canvas rules use, from the style of the MDI area (or the view).
  docwindows::FrameMetrics GetFrameMetrics() const;
  // The MDI area's client (the view's own size without one) and the main window's client.
  app::ScrollSize MdiClientSize() const;
  app::ScrollSize MainClientSize() const;

  // ---- Members both views carry (the derived views list theirs)
  int redrawPending_ = 0;
  CCadDC screenDc_;  // screen render context
  CCadDC printDc_;   // print render context
  CViewHistory viewHistory_;
  std::string currentCommand_;
  docwindows::ViewSwitches switches_;
  int viewActive_ = 0;
  int paintCount_ = 0;
  CSnapAttivi activeSnaps_;
  std::int64_t lastHistoryTime_ = 0;    // ms of the steady clock, construction time
  std::int64_t lastPrintDrawTime_ = 0;  // ms of the steady clock, the last drawing entry
  int timer1_ = 0;                      // Qt timer ids; 0 when not running
  int timer2_ = 0;
  // Where the view's button presses, releases and moves go (the command interpreter sets it).
  std::function<void(const docwindows::ViewMouseEvent&)> onMouse;
  // One step of the object-snap search, run on every tick of either timer (the command
  // interpreter sets it).
  std::function<void()> onSnapSearch;
  // The marked element timer 2 flashes (owned; empty: no curve): the mouse keeps in it a copy of
  // the element under the cursor. The flash counter chooses the colour by its parity; the mouse
  // restarts it for every new element.
  std::unique_ptr<CCadElement> markedElement_ = std::make_unique<CCadElement>(0);
  int flashCount_ = 0;
  // EvidenziaElemento of the flash: the dynamic layer draws the marked element in colour
  // (COLORREF) from now on and the window is repainted over its cached picture.
  void EvidenziaElemento(std::uint32_t colour);
  // The colour the dynamic layer draws the marked element in; none before the first flash.
  std::optional<std::uint32_t> MarkedFlashColour() const { return flashColour_; }

 protected:
  // The initial update both views share: view count, the world rectangle from the drawing's
  // extents fitted to the canvas, the raster switch, the timers.
  void InitialUpdateCommon();
  // Kills the timers and lowers the document's view count, once.
  void DestroyCommon();
  // What Zoom Extents shows: the drawing's zoom extents (and what the view adds).
  virtual CRettangolo ZoomExtentsRect();
  // Timer 1 (100 ms) and timer 2 (250 ms) of the view.
  virtual void OnTimer(int timerNumber) { (void)timerNumber; }
  void timerEvent(QTimerEvent* event) override;
  // The steps both views' ticks share, in their order: the pending redraw, the main frame's
  // command states, the view history, the quick-paint and timed redraws, then the backup step
  // when backupsOn and more than intervalSeconds passed since the drawing's last backup.
  void TimerCommonSteps(int backupsOn, int intervalSeconds);
  // Timer 2's last step: a marked element with a curve is drawn in the colour of the flash
  // counter's parity, and the counter goes on.
  void FlashMarkedElement();
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // A new size lets Zoom Extents work again.
  void resizeEvent(QResizeEvent* event) override;
  // The views tell double clicks themselves: a double click arrives as a second press.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // Moves, presses and releases go to onMouse when it is set.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // Navigation keys scroll and zoom; Enter, Esc, Backspace and typed characters go to the pane.
  void keyPressEvent(QKeyEvent* event) override;
  bool MouseButtonsHeld() const;

  docwindows::ViewState state_;
  QPainter* currentDC_ = nullptr;
  docwindows::ViewClock clock_ = docwindows::SystemViewClock();

 private:
  docwindows::ViewDocument* document_;  // borrowed: the document outlives its views
  docwindows::ViewSite site_;
  std::unique_ptr<docwindows::ViewPainter> painter_;
  docwindows::CommandPane* pane_ = nullptr;  // borrowed, valid while paneWidget_ lives
  QPointer<QWidget> paneWidget_;
  std::optional<std::uint32_t> flashColour_;
  int classCursor_ = docwindows::kViewCursorResource;
  int shownCursor_ = docwindows::kViewCursorResource;
  bool movingBarsOnly_ = false;
  bool initialised_ = false;
  bool destroyed_ = false;  // ImpostaPosizioneScroll without scrolling the content
};
