// The CAD view's timers, wheel and scrolling; the keys both views hand to their command pane and
// the seam to the command interpreter. The decisions are ViewTimers, ViewInput and ScrollGrowth;
// this file joins them to the window.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <exception>

#include "docwindows/commands/KeywordInterpreter.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ScrollGrowth.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/DisegnoCore.h"
#include "settings/options/OpzioniGlobali.h"

using namespace docwindows;

namespace docwindows {
namespace {

KeywordInterpreter* g_interpreter = nullptr;  // user-interface thread only

}  // namespace

// Only the pointer is kept, so the interpreter must outlive its registration; passing null makes
// KnowsKeyword answer false for every keyword.
void SetKeywordInterpreter(KeywordInterpreter* interpreter) { g_interpreter = interpreter; }
KeywordInterpreter* GetKeywordInterpreter() { return g_interpreter; }

}  // namespace docwindows

bool CViewBase::MouseButtonsHeld() const {
  // The right button does not count: characters and Return still reach the command pane while it
  // is down.
  return (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::MiddleButton)) != 0;
}

// ---- Timers

void CViewCad::OnTimer(int timerNumber) {
  // A standard exception ends this tick only: the steps after the throw are skipped, the error is
  // reported, and the next tick starts from the top. Nothing of that type escapes into Qt's event
  // loop.
  try {
    // This drawing model keeps no raster bitmap cached for printing.
    if (onSnapSearch) onSnapSearch();
    TimerCommonSteps(g_GlobalOptions.CAD_BACKUP, g_GlobalOptions.SecondsBetweenBackupsCad);
    // The flag is cleared after the move, so each request is served once; a tick that threw in an
    // earlier step leaves it set for the next one.
    if (cursorNudge_) {
      QCursor::setPos(QCursor::pos());
      cursorNudge_ = 0;
    }
    if (!viewActive_) ImpostaCursoreClasse(kViewOtherCursorResource);
    // Both timers run the steps above, but only timer 2 flashes the marked element, so the flash
    // keeps that timer's pace.
    if (timerNumber == 2) FlashMarkedElement();
  } catch (const std::exception& e) {
    GestisciEccezione("CViewCad::OnTimer", e.what());
  }
}

// ---- Typed characters, keys and the wheel

void CViewBase::OnChar(unsigned character) {
  docwindows::CommandPane* pane = GetEditPanel();
  // The character is dropped, not queued, when there is no pane or a left or middle button is
  // down.
  if (pane == nullptr || MouseButtonsHeld()) return;
  pane->TypeCharacter(character, typedKeys_ != 0);
}

void CViewBase::OnTastoComando(int command, bool shift, bool ctrl) {
  // Backspace edits the command line, so it leaves before NavigationAction and SHIFT or CTRL make
  // no difference to it. Without a pane it does nothing.
  if (command == kCmdBackspace) {
    if (docwindows::CommandPane* pane = GetEditPanel()) pane->Backspace();
    return;
  }
  const ViewInputAction action = NavigationAction(command, shift, ctrl);
  switch (action.kind) {
    case ViewInputAction::Kind::ZoomAtCursor:
      ZoomFattore(action.factor, true);
      break;
    case ViewInputAction::Kind::ScrollHorizontal:
      OnHScroll(action.code);
      break;
    case ViewInputAction::Kind::ScrollVertical:
      OnVScroll(action.code);
      break;
    case ViewInputAction::Kind::None:
      break;
  }
}

void CViewCad::OnMouseWheel(int delta, bool shift, bool ctrl) {
  const ViewInputAction action = WheelAction(delta, shift, ctrl);
  if (action.kind == ViewInputAction::Kind::ZoomAtCursor) {
    ZoomFattore(action.factor, true);
  } else if (action.kind == ViewInputAction::Kind::ScrollHorizontal) {
    OnHScroll(action.code);
  } else if (action.kind == ViewInputAction::Kind::ScrollVertical) {
    OnVScroll(action.code);
  }
}

namespace {

// Zero means the key does not navigate. keyPressEvent tests for it, so no command listed here may
// have the value 0.
int NavigationCommandOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return kCmdLeft;
    case Qt::Key_Right:
      return kCmdRight;
    case Qt::Key_Up:
      return kCmdUp;
    case Qt::Key_Down:
      return kCmdDown;
    case Qt::Key_PageUp:
      return kCmdPageUp;
    case Qt::Key_PageDown:
      return kCmdPageDown;
    case Qt::Key_Home:
      return kCmdHome;
    case Qt::Key_End:
      return kCmdEnd;
    case Qt::Key_Backspace:
      return kCmdBackspace;
    default:
      return 0;
  }
}

}  // namespace

void CViewBase::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  // The named keys are tested before the text. Backspace, Return and Escape can carry a control
  // character below 0x80 as their text, which the last test would otherwise pass on as typed.
  if (const int command = NavigationCommandOfKey(event->key()); command != 0) {
    OnTastoComando(command, (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0);
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    EseguiRigaComando();
  } else if (event->key() == Qt::Key_Escape) {
    AnnullaComando();
  } else if (const QString text = event->text();
             text.size() == 1 && text.at(0).unicode() < 0x80 &&
             (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
    OnChar(text.at(0).unicode());  // a key with Ctrl or Alt is a command's, never a typed character
  } else {
    // The base decides about keys not handled here, so the event must not be accepted below.
    CScrollZoomWnd::keyPressEvent(event);
    return;
  }
  event->accept();
}

void CViewCad::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  // A sideways wheel reports its turn in x with y at 0: (0, 120) and (120, 0) both give 120. When
  // both are set, y wins.
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  const QPoint global = event->globalPosition().toPoint();
  // The zoom keeps the drawing point under the wheel's position.
  eventCursor_ = app::ScrollPoint{global.x(), global.y()};
  const Qt::KeyboardModifiers mods = event->modifiers();
  OnMouseWheel(delta, (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0);
  // The stored position is valid only during the call above; from here CursorPos follows the mouse
  // again.
  eventCursor_.reset();
  event->accept();
}

void CViewCad::mouseMoveEvent(QMouseEvent* event) {
  syntheticMove_ = 0;
  CViewBase::mouseMoveEvent(event);
  TakeFocus();
}

app::ScrollPoint CViewCad::CursorPos() const { return eventCursor_ ? *eventCursor_ : CViewBase::CursorPos(); }

// ---- Scrolling

bool CViewCad::OnScroll(unsigned codes, int trackPosition, bool doScroll) {
  paint::ViewPaintState* paint = PaintState();
  // Only the first scroll of a pan sets the start time; later ones leave it alone. The tick's
  // TimedRedrawStep works from that time and from this paint state.
  if (paint != nullptr && !paint->panInProgress) {
    paint->panInProgress = 1;
    panStartTick_ = clock_.milliseconds();
  }
  ScrollGrowthInput in;
  // One number carries both bars' codes, the horizontal in the low byte and the vertical in the
  // next: 0x0203 gives horizontal 3 and vertical 2.
  in.horizontalCode = codes & 0xFFu;
  in.verticalCode = (codes >> 8) & 0xFFu;
  in.position = ScrollPosition();
  in.maxPosition = {horizontalScrollBar()->maximum(), verticalScrollBar()->maximum()};
  in.page = GetPageSize();
  in.world = state_.worldRect;
  in.limits = WorkingAreaLimits();
  // The size of one pixel in world units is wanted without its sign, which an axis running against
  // the screen would make negative.
  in.worldPerPixelX = std::fabs(state_.viewTransform.ScreenToWorldLengthX(1.0));
  in.worldPerPixelY = std::fabs(state_.viewTransform.ScreenToWorldLengthY(1.0));
  const ScrollGrowth growth = GrowPastEnd(in);
  // The order matters: canvas and scroll area grow first, then the world rectangle, and the page
  // scale and transformation are recomputed from both before the repaint. The base's scroll comes
  // last, so it already finds the longer range and can pass the old end.
  if (growth.Grew()) {
    state_.canvasWidth += growth.growX;
    state_.canvasHeight += growth.growY;
    ImpostaAreaScroll(state_.canvasWidth, state_.canvasHeight);
    state_.SetWorldRect(growth.world);
    CalcolaScalaPagina();
    AggiornaTrasformazione();
    // The grown world no longer matches a zoom to the extents, so the mark of one is withdrawn.
    state_.zoomExtentsDone = 0;
    CViewBase::Ridisegna(false);
  }
  return CViewBase::OnScroll(codes, trackPosition, doScroll);
}

void CViewBase::OnHScroll(unsigned code) {
  // The other axis gets the no-scroll code. The call is virtual, so in a CAD view it passes
  // through the growth step and may begin a pan, which the next line ends at once.
  OnScroll(app::PackScrollCodes(code, kScrollNoCode), horizontalScrollBar()->sliderPosition(), true);
  if (paint::ViewPaintState* paint = PaintState()) paint->panInProgress = 0;
}

void CViewBase::OnVScroll(unsigned code) {
  OnScroll(app::PackScrollCodes(kScrollNoCode, code), verticalScrollBar()->sliderPosition(), true);
  if (paint::ViewPaintState* paint = PaintState()) paint->panInProgress = 0;
}

// ---- The command interpreter's seam

docwindows::CommandPane* CViewBase::GetEditPanel() const { return paneWidget_ ? pane_ : nullptr; }

// pane_ is not owned. GetEditPanel hands it out only while paneWidget_ is set, so a pane without a
// widget counts as no pane.
void CViewBase::SetEditPanel(docwindows::CommandPane* pane) {
  pane_ = pane;
  paneWidget_ = pane != nullptr ? pane->Widget() : nullptr;
}

int CViewCad::ParseCommand(const std::string& keyword, int echo) {
  // The keyword goes through the pane and not straight to the interpreter; with no pane the answer
  // is 0, as for an unknown keyword.
  docwindows::CommandPane* pane = GetEditPanel();
  return pane != nullptr ? pane->ParseCommand(keyword, echo != 0) : 0;
}

bool CViewCad::KnowsKeyword(const std::string& keyword) const {
  // This asks the shared interpreter and needs no pane, whereas ParseCommand does.
  return g_interpreter != nullptr && g_interpreter->Knows(keyword);
}

void CViewBase::EseguiComando(const std::string& keyword) {
  if (docwindows::CommandPane* pane = GetEditPanel()) pane->EseguiComando(keyword);
}

void CViewBase::EseguiRigaComando() {
  if (MouseButtonsHeld()) return;
  if (docwindows::CommandPane* pane = GetEditPanel()) pane->EseguiRigaComando();
}

void CViewBase::AnnullaComando() {
  // With a pane, the cancel is left to it entirely. Without one the view ends its own command and
  // repaints.
  if (docwindows::CommandPane* pane = GetEditPanel()) {
    pane->AnnullaComando();
    return;
  }
  TerminaComando();
  Ridisegna(false);
}
