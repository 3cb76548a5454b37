// A drawing view's mouse through the command core (see DrawingViewMouse.h).
#include "commandviews/views/DrawingViewMouse.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleHints>
#include <cmath>
#include <cstdlib>

#include "app/errors/TraceLog.h"
#include "commands/constraints/HintSnapping.h"
#include "commands/dialogcommands/OriginMove.h"
#include "commands/editing/EditingPreview.h"
#include "commands/mouse/DynamicZoom.h"
#include "commands/mouse/HoverHighlight.h"
#include "commands/mouse/MouseModes.h"
#include "commands/mouse/MouseMove.h"
#include "commands/mouse/MouseReadout.h"
#include "commands/selection/ViewSelection.h"
#include "commands/states/StateCodes.h"
#include "docwindows/dialogs/PickObjectDialog.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/paint/PaintState.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/undo/UndoDisegno.h"
#include "editing/snap/SnapSearchTick.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands {
namespace {

// Milliseconds of the view's clock as the wrapping 32-bit tick counter.
mouse::TickClock TicksOf(const CViewBase& view) {
  // The lambda holds a reference, so the clock must not be read once the view is gone. The cast
  // keeps the low 32 bits: 4294967301 ms reads as 5, and the unsigned difference of two readings
  // stays right across the wrap.
  return [&view] { return static_cast<std::uint32_t>(view.Clock().milliseconds()); };
}

// What the "Select single object" dialog asks of the view: the candidate blinking over the
// view's picture, drawn by its dynamic layer.
class ViewPickBlink : public docwindows::PickBlinkView {
 public:
  ViewPickBlink(CViewBase& view, CVessaCurvesBase& container) : view_(view), container_(container) {}
  // The painter holds a pointer to shown_, which dies with this object, so the highlight has to
  // come off first.
  ~ViewPickBlink() override { ShowTemporaryHighlight(nullptr, 0, 0); }
  // A copy would take the original's highlight off the painter when it was destroyed, so copying
  // is ruled out.
  ViewPickBlink(const ViewPickBlink&) = delete;
  ViewPickBlink& operator=(const ViewPickBlink&) = delete;

  void RepaintNow() override { view_.viewport()->repaint(); }
  const CCadElement* FindElementById(std::int32_t id) const override { return container_.FindById(id); }
  void ShowTemporaryHighlight(const CCadElement* element, annotation::ColourRef colour, int penWidth) override {
    auto* painter = dynamic_cast<paint::CadViewPainter*>(view_.GetPainter());
    if (painter == nullptr) return;
    paint::DynamicLayerInput& dynamic = painter->Dynamic();
    if (element == nullptr) {
      dynamic.pickHighlight = nullptr;
    } else {
      // The element is copied into shown_ and the painter is pointed at the copy, so the next
      // candidate simply overwrites the last one. update() below only schedules a paint;
      // RepaintNow is the call that paints at once.
      shown_.Copy(*element);
      dynamic.pickHighlight = &shown_;
      dynamic.pickHighlightColour = static_cast<std::uint32_t>(colour);
      dynamic.pickHighlightWidth = penWidth;
    }
    view_.viewport()->update();
  }

 private:
  CViewBase& view_;
  CVessaCurvesBase& container_;
  CCadElement shown_{0};
};

}  // namespace

// The double-click interval is held at 0 or more before the cast, since -1 would turn into
// 4294967295 ms. The click machine is built on the button tracker's buttonDown, which ClickAt
// relies on when it raises that flag by hand.
DrawingViewMouse::DrawingViewMouse(CViewBase& view, CommandSession& session, ViewMouseHooks hooks)
    : view_(view),
      viewAlive_(&view),
      session_(session),
      hooks_(std::move(hooks)),
      buttons_(*this, TicksOf(view),
               static_cast<std::uint32_t>(std::max(0, QGuiApplication::styleHints()->mouseDoubleClickInterval()))),
      machine_(session, selection_, drag_, *this, hints_, buttons_.buttonDown) {
  // The painter gets the addresses of members, not copies. What later events change in them shows
  // at the next paint without registering again, but the object must stay where it is and the
  // destructor has to take each pointer back.
  if (auto* painter = dynamic_cast<paint::CadViewPainter*>(view_.GetPainter())) {
    paint::DynamicLayerInput& dynamic = painter->Dynamic();
    dynamic.tempElements = {&machine_.windowRubber, &rubberLine_, &machine_.polygonOutline, &polygonFill_};
    dynamic.tempContainers = {&drag_.dragCopies, &hintDisplay_, &referenceLines_};
    dynamic.snapHints = &hints_;
    dynamic.snapCandidates = &candidateMarkers_;
    painter->SetInfoBoxes(&infoBoxes_);
  }
  selection_.chooseOne = [this](const editing::HitsAt& hits) { return ChooseOne(hits); };
  view_.onMouse = [this](const docwindows::ViewMouseEvent& event) { OnMouse(event); };
  view_.onSnapSearch = [this] { SearchForOSnap(); };
}

DrawingViewMouse::~DrawingViewMouse() {
  // The view's drawing goes with its window: its snap search is dropped (a drawing made later at
  // the same address starts afresh).
  if (searchedDrawing_ != nullptr) editing::SnapSearchesOfDrawings().Forget(searchedDrawing_);
  // With the view already destroyed there are no callbacks or painter left to detach, and view_
  // would refer to a dead object. The snap search above is dropped first because that step does
  // not touch the view.
  if (viewAlive_.isNull()) return;
  view_.onMouse = nullptr;
  view_.onSnapSearch = nullptr;
  if (auto* painter = dynamic_cast<paint::CadViewPainter*>(view_.GetPainter())) {
    painter->Dynamic().snapCandidates = nullptr;
    painter->SetInfoBoxes(nullptr);
    painter->Dynamic().tempElements.clear();
    painter->Dynamic().tempContainers.clear();
    painter->Dynamic().snapHints = nullptr;
  }
}

// Copies the state of the view, session, drawing and global options into the inputs of selection,
// snapping and the click machine. It runs at the start of each event, so a changed option takes
// effect with the next one. The container may come out null, which callers test before going on.
void DrawingViewMouse::Refresh(unsigned flags) {
  flags_ = flags;
  CDisegnoCore* drawing = view_.GetDisegnoCore();
  selection_.container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  selection_.kind = session_.Kind();
  selection_.mapping = ClientMapping();
  selection_.settings = {g_GlobalOptions.PickBoxSizePixel, g_GlobalOptions.GripSizePixel,
                         g_GlobalOptions.MagnifyFactor};
  selection_.controlHeld = (flags & mouse::kFlagControl) != 0;
  selection_.stretchVertices = &stretchVertices_;
  selection_.hoverElement = view_.markedElement_.get();
  if (selection_.container != nullptr) selection_.typeFilter = selection_.container->GetTypeFilter();

  options_.pickBoxPixels = g_GlobalOptions.PickBoxSizePixel;
  options_.magnifyFactor = g_GlobalOptions.MagnifyFactor;
  options_.autosnapMarkerPixels = g_GlobalOptions.AutosnapmarkerSizePixel;
  options_.gripPixels = g_GlobalOptions.GripSizePixel;
  options_.gridSizeX = g_GlobalOptions.GridSizeX;
  options_.gridSizeY = g_GlobalOptions.GridSizeY;
  options_.gridOffsetX = g_GlobalOptions.GridOffsetX;
  options_.gridOffsetY = g_GlobalOptions.GridOffsetY;
  options_.gridAngle = g_GlobalOptions.GridAngle;
  options_.polarOffset = g_GlobalOptions.PolarSnapOffset;
  options_.polarStep = g_GlobalOptions.PolarSnapStep;
  options_.polarRelative = g_GlobalOptions.PolarSnapRelative;
  options_.useOtherAngles = g_GlobalOptions.PolarSnapUsaAltriAngoli;
  // The list is rebuilt on each event; without the clear it would grow with every mouse move. Only
  // the x of each stored point is used, as the angle.
  options_.otherAngles.clear();
  for (int i = 0; i < g_GlobalOptions.PolarSnapAltriAngoli.GetSize(); ++i)
    options_.otherAngles.push_back(g_GlobalOptions.PolarSnapAltriAngoli.GetAt(i)->x);
  hints_.SetGridAngle(g_GlobalOptions.GridAngle);
  buttons_.SetRightButtonOptions({g_GlobalOptions.APPLICA_RIGHTCLICK_ENTER, g_GlobalOptions.RitardoPopUpMenuMillisec});

  const CSnapAttivi& snaps = view_.activeSnaps_;
  constraints::CursorSnapState& s = snapState_;
  s.pointInput = session_.pointInput;
  s.pointStage = session_.pointStage;
  s.runningCommand = session_.runningCommand;
  s.lastPoint = session_.lastPoint;
  s.clickPoint = session_.clickPoint;
  s.buttonDown = buttons_.buttonDown;
  s.pressGrabbed = drag_.dragMode != selection::kDragNone;
  s.pressX = buttons_.pressPixel.x, s.pressY = buttons_.pressPixel.y;
  s.trackingBase = session_.trackingBase;
  s.objectSnapOn = snaps.ObjectSnap != 0;
  s.gridSnapOn = snaps.GridSnap != 0;
  s.polarOn = snaps.PolarSnap != 0;
  s.smartPolarOn = snaps.SmartPolarSnap != 0;
  s.orthoOn = snaps.OrthoSnap != 0;
  s.controlHeld = selection_.controlHeld;
  s.stretchActive = selection_.stretchActive;
  machine_.polar45 = snaps.SmartPolarSnap45 != 0;
  candidates_.SetSettings({g_GlobalOptions.SecondiDiVitaOSnapElements, g_GlobalOptions.SecondiDiVitaOSnapElementsFar,
                           g_GlobalOptions.AbilitaMultiOSnap != 0, 0.0});
  if (auto* painter = dynamic_cast<paint::CadViewPainter*>(view_.GetPainter())) {
    painter->Dynamic().objectSnapOn = s.objectSnapOn;
    painter->Dynamic().snapPointCurrent = s.pointInput;
  }
  machine_.maxPolylineSegments = g_GlobalOptions.MaxNumLineePolilineaPerVT2PuntiMezzo;
  // Comes after selection_.mapping is set above; built earlier, the grip view would follow the
  // scroll and zoom of the previous event.
  machine_.gripView = editing::GripViewFor(selection_.mapping, false, kDefaultPolylineHandleLimit);
}

// The view transform leaves out the scroll position, so this adds it to the origin. Dividing by
// the scale turns pixels into world units: a scroll of 200 with scaleX 4 moves originX by 50. The
// scales must not be zero.
CScalaVideo DrawingViewMouse::ClientMapping() const {
  CScalaVideo mapping = view_.State().viewTransform;
  const app::ScrollPoint scroll = view_.ScrollPosition();
  mapping.originX += scroll.x / mapping.scaleX;
  mapping.originY += scroll.y / mapping.scaleY;
  return mapping;
}

// Moves and presses call this with consume false, a button release with true. Snapping works on
// local copies of the pixel, and cursorPixel_ takes what is left in them, while the caller keeps
// the raw position. Refresh must have run first, because options_, snapState_ and the container
// are read as it left them.
int DrawingViewMouse::SnapAt(mouse::Pixel at, bool consume) {
  constraints::CursorSnapSources sources;
  sources.candidates = &candidates_;
  sources.hints = &hints_;
  sources.drawing = selection_.container;
  sources.stretchVertices = &stretchVertices_;
  sources.hintDisplay = &hintDisplay_;
  int column = at.x, row = at.y;
  const int drag =
      constraints::ApplicaSnapCursore(cursor_, column, row, consume, ClientMapping(), options_, snapState_, sources);
  cursorPixel_ = {column, row};
  return drag;
}

// A move leaves early because MouseMove schedules its own repaint; presses and releases go on to
// the refresh hook and a repaint. A standard exception ends here and is handed to the view, so it
// does not travel on into the caller. The reported handler name follows the action only, so a
// middle press is also reported as OnLButtonDown.
void DrawingViewMouse::OnMouse(const docwindows::ViewMouseEvent& event) {
  if (view_.GetDisegnoCore() == nullptr) return;
  Refresh(event.flags);
  if (selection_.container == nullptr) return;
  const mouse::Pixel at{event.x, event.y};
  try {
    if (event.action == docwindows::MouseAction::Move) {
      rawPixel_ = at;
      // With the middle button down drag stays 1 and snapping is skipped, so cursor_ keeps its
      // value during a pan. Otherwise drag is 1 only if SnapAt returned 1 and the left button is
      // held; a plain move with no button gives 0.
      int drag = 1;
      if ((event.flags & mouse::kFlagMiddle) == 0)
        drag = SnapAt(at, false) == 1 && (event.flags & mouse::kFlagLeft) != 0 ? 1 : 0;
      // Must run before lastMovePixel_ is overwritten, since it compares the new pixel with the
      // previous one. Swapped, each move would look like no movement.
      HoverHighlight(at);
      lastMovePixel_ = at;
      MouseMove(at, event.flags, drag, false);
      return;
    }
    if (event.action == docwindows::MouseAction::Press) {
      // A press the window system sent without a move to it first: the cursor goes there.
      if (event.button == docwindows::MouseButton::Left) SnapAt(at, false);
      switch (event.button) {
        case docwindows::MouseButton::Left:
          buttons_.OnLButtonDown(event.flags, at);
          break;
        case docwindows::MouseButton::Middle:
          buttons_.OnMButtonDown(event.flags, at);
          break;
        case docwindows::MouseButton::Right:
          buttons_.OnRButtonDown(event.flags, at);
          break;
        case docwindows::MouseButton::None:
          break;
      }
    } else {
      switch (event.button) {
        case docwindows::MouseButton::Left:
          buttons_.OnLButtonUp(event.flags, at);
          break;
        case docwindows::MouseButton::Middle:
          buttons_.OnMButtonUp(event.flags, at);
          break;
        case docwindows::MouseButton::Right:
          buttons_.OnRButtonUp(event.flags, at);
          break;
        case docwindows::MouseButton::None:
          break;
      }
    }
    if (hooks_.refresh) hooks_.refresh();
    view_.viewport()->update();
  } catch (const std::exception& e) {
    const bool move = event.action == docwindows::MouseAction::Move;
    view_.GestisciEccezione(TraceName(move                                             ? "OnMouseMove"
                                      : event.action == docwindows::MouseAction::Press ? "OnLButtonDown"
                                                                                       : "OnLButtonUp"),
                            e.what());
  }
}

// Puts the cursor on the exact world point without snapping. The simulated flag keeps MouseMove
// out of its window-drag and panning branches, so only previews and the readout follow.
void DrawingViewMouse::MoveTo(const CPunto2D& world) {
  if (view_.GetDisegnoCore() == nullptr) return;
  Refresh(0);
  if (selection_.container == nullptr) return;
  cursor_ = world;
  cursorPixel_ = WorldToClient(world);
  MouseMove(cursorPixel_, 0, 0, true);
}

void DrawingViewMouse::ClickAt(const CPunto2D& world) {
  MoveTo(world);
  if (selection_.container == nullptr) return;
  // The click machine sees the button as held for the length of this one call, as in a real press.
  // The pixel {-1, -1} is passed because no mouse position belongs to this click.
  buttons_.buttonDown = true;
  machine_.GestisciClick(world.x, world.y, {-1, -1}, 0, 0);
  buttons_.buttonDown = false;
  if (hooks_.refresh) hooks_.refresh();
  view_.Ridisegna(false);
}

// Previews that follow the cursor are updated first, then a held button may drag grips, scroll or
// pan, and last come the tooltip and readout. Both cursor_ and the container must already be set
// by the caller.
void DrawingViewMouse::MouseMove(mouse::Pixel at, unsigned flags, int drag, bool simulated) {
  const bool left = (flags & mouse::kFlagLeft) != 0, middle = (flags & mouse::kFlagMiddle) != 0;
  // A left drag that grabbed nothing draws a selection (or zoom) window from the press point, as
  // a click there and a second click would; only the middle button pans.
  const bool windowDrag = left && !middle && drag == 1 && !simulated && buttons_.buttonDown && buttons_.pressSeen &&
                          drag_.dragMode == selection::kDragNone && machine_.DragWindow(buttons_.pressPoint);
  // While the bridge parameters window waits for its corner, the rubber band starts at the
  // session's second picked point; in other states it starts at the click machine's first corner.
  const CPunto2D& corner =
      session_.stateCode == BridgeParamsWindowCorner ? session_.pickedPoints[1] : machine_.windowCorner1;
  mouse::UpdateWindowRubberBand(machine_.windowRubber, session_.stateCode, session_.runningCommand, corner, cursor_);
  if (session_.stateCode == PolygonVertices) {
    mouse::UpdatePolygonFill(polygonFill_, session_.commandPoints, session_.windowPolygon, cursor_);
  } else {
    // Outside the polygon state the fill is emptied on each move, so it disappears with the first
    // move after the command has left that state.
    polygonFill_.Reset(false, false);
  }
  zoom::FollowDynamicZoom(session_, machine_.polygonOutline, cursor_);
  if (session_.stateCode == DistSecondPoint) mouse::UpdateRubberLine(rubberLine_, session_.pickedPoints[0], cursor_);
  if (edits::ShowsRubberLine(session_)) mouse::UpdateRubberLine(rubberLine_, edits::RubberLineBase(session_), cursor_);
  edits::FollowCursor(session_, cursor_);  // the editing commands' dragged copies

  // Dragging a selection or grips gets the first chance. Only when that step declines, with drag 1
  // and a button held, is the movement used for border scrolling or panning. A window drag skips
  // the whole block, or the view would move under the rubber band.
  if ((buttons_.pressSeen || middle) && !simulated && !windowDrag) {
    mouse::DragStep step{
        session_, drag_, *selection_.container,    cursor_,           pressCopy1_, pressCopy2_, buttons_.dragOrigin, at,
        left,     drag,  selection_.stretchActive, machine_.gripView, &rubberLine_};
    if (!mouse::DragSelectionOrGrips(step) && drag == 1 && (left || middle)) {
      const QPoint topLeft = view_.viewport()->mapToGlobal(QPoint(0, 0));
      const QRect client = view_.viewport()->rect();
      const app::ScrollPoint scroll = view_.ScrollPosition();
      mouse::BorderInput in;
      // The window and pointer are in screen coordinates, while the delta is the old position
      // minus the new. Dragging from x 100 to x 90 gives 10, which PanBy adds to the scroll, so
      // the picture follows the pointer to the left.
      in.window = {topLeft.x(), topLeft.y(), topLeft.x() + client.width(), topLeft.y() + client.height()};
      in.pointer = {topLeft.x() + at.x, topLeft.y() + at.y};
      in.delta = {buttons_.dragOrigin.x - at.x, buttons_.dragOrigin.y - at.y};
      in.scroll = {scroll.x, scroll.y};
      in.client = {client.width(), client.height()};
      // A scroll bar's maximum leaves out the visible part, so the client size is added back: a
      // maximum of 800 with 200 visible pixels gives a total of 1000.
      in.total = {view_.horizontalScrollBar()->maximum() + client.width(),
                  view_.verticalScrollBar()->maximum() + client.height()};
      const mouse::BorderAction action = mouse::BorderScrollOrPan(in);
      if (action.pan) {
        // The interrupted command is saved on the first pan step only. Saving again on the next
        // step would store kPanDrag itself, and EndPan would then bring back the pan. The second
        // test covers a saved value that was itself 0.
        if (machine_.previousRunning == 0 && session_.runningCommand != running::kPanDrag) {
          machine_.previousRunning = session_.runningCommand;
        }
        session_.runningCommand = running::kPanDrag;
        PanBy(in.delta.x, in.delta.y);
      } else {
        // A low byte of 0xFF means the horizontal part of the code is unused, so the vertical bar
        // is taken: 0x01FF picks the vertical bar, 0xFF01 the horizontal one.
        QScrollBar* bar = (action.code & 0xFFu) != 0xFFu ? view_.horizontalScrollBar() : view_.verticalScrollBar();
        const int step = bar->singleStep();
        // The bar's single step is borrowed to carry the distance of this one scroll and put back
        // afterwards, otherwise later single steps of the bar would keep the border-scroll size.
        bar->setSingleStep(std::abs(action.n));
        view_.OnScroll(action.code, bar->sliderPosition(), true);
        bar->setSingleStep(step);
      }
      // The origin moves along with the pointer so that the next delta covers only the new
      // movement. If it stayed put, moves of 10 and then 5 pixels would scroll by 10 and then 15.
      buttons_.dragOrigin = at;
      pressCopy1_ = cursor_;
    }
  }
  TestoTooltipSnap();
  ShowReadout();
  view_.viewport()->update();
}

// The container is dereferenced without a test, so this may be called only after OnMouse has found
// it non-null.
void DrawingViewMouse::HoverHighlight(mouse::Pixel at) {
  if (!view_.markedElement_) return;
  mouse::HoverMove move;
  move.enabled = g_GlobalOptions.AbilitaCurvaLampeggianteSottoSelezione != 0;
  move.pointInput = session_.pointInput;
  move.at = at;
  move.lastMove = lastMovePixel_;
  move.cursor = cursor_;
  move.tolerance = selection::PickTolerance(selection_);
  mouse::UpdateHoverElement(*view_.markedElement_, view_.flashCount_, *selection_.container, move);
}

// Only an active view writes to the status bar, and nothing is shown when the top-level window is
// not a QMainWindow.
void DrawingViewMouse::ShowReadout() {
  if (view_.viewActive_ == 0) return;
  auto* main = qobject_cast<QMainWindow*>(view_.window());
  if (main == nullptr) return;
  const std::string text = mouse::ReadoutText(cursor_, selection_.container->GetUnitsAbbreviation(),
                                              session_.trackingBase, session_.clickPoint);
  main->statusBar()->showMessage(QString::fromUtf8(text.c_str()));
}

// Elements are emptied but stay registered with the painter, so they can be filled again at once.
// The snap hints survive while the session's savedStateFlag is set.
void DrawingViewMouse::ClearTemporaryElements() {
  drag_.Clear();
  stretchCopies_.RemoveAll();
  machine_.windowRubber.Reset(false, false);
  machine_.polygonOutline.Reset(false, false);
  rubberLine_.Reset(false, false);
  hintDisplay_.RemoveAll();
  infoBoxes_.clear();
  referenceLines_.RemoveAll();
  if (!session_.savedStateFlag) hints_.RemoveAll();
}

// ---- ButtonTarget

bool DrawingViewMouse::CommandRuns() const { return session_.runningCommand != running::kNone; }

// The pixel is ignored: the test uses cursor_ and the flags kept by Refresh, so the press must
// already have been snapped. Both press copies start at the cursor, so a drag begins with no
// displacement.
int DrawingViewMouse::HitTest(mouse::Pixel) {
  selection::PressContext press{
      selection_, session_,         drag_,          cursor_, (flags_ & mouse::kFlagShift) != 0, machine_.gripView,
      &hints_,    machine_.polar45, &stretchCopies_};
  pressCopy1_ = pressCopy2_ = cursor_;
  return selection::TrovaCosaHoCliccato(press);
}

// Snapping updates cursor_, but the drag result is worked out from the raw press and release
// pixels, so a snap that shifts the cursor does not count as mouse movement.
int DrawingViewMouse::SnapRelease(mouse::Pixel at) {
  SnapAt(at, true);
  return mouse::DragResult(buttons_.pressSeen, drag_.dragMode, buttons_.pressPixel, at);
}

void DrawingViewMouse::Click(const CPunto2D& world, mouse::Pixel at, unsigned flags, int drag) {
  machine_.GestisciClick(world.x, world.y, at, flags, drag);
  view_.Ridisegna(false);
}

void DrawingViewMouse::PressHints() {
  constraints::AggiungiSuggerimentiOrto(hints_, cursor_, !session_.savedStateFlag);
  if (machine_.polar45) constraints::AggiungiSuggerimenti45(hints_, cursor_, false);
  // The press point also serves as the first picked point, from which MouseMove draws the rubber
  // line in the DistSecondPoint state.
  session_.pickedPoints[0] = cursor_;
}

void DrawingViewMouse::ClearPressMarkers() {
  snapState_.markerShown = false;
  drag_.gripDrag = false;
  drag_.baseFixed = false;
}

void DrawingViewMouse::Properties() {
  if (hooks_.properties) hooks_.properties();
}

void DrawingViewMouse::PanBy(int dx, int dy) {
  const app::ScrollPoint scroll = view_.ScrollPosition();
  view_.ImpostaPosizioneScroll(scroll.x + dx, scroll.y + dy, true);
}

// Gives the session back the command that the first pan step put aside, and zeroes the saved value
// so the next pan can save again. The pan mark is cleared before the redraw, so that the redraw no
// longer finds a pan in progress.
void DrawingViewMouse::EndPan() {
  session_.runningCommand = machine_.previousRunning;
  machine_.previousRunning = 0;
  ClearDelayedRedraw();
  view_.Ridisegna(false);
}

void DrawingViewMouse::ClearDelayedRedraw() {
  if (paint::ViewPaintState* paint = view_.PaintState()) paint->panInProgress = 0;
}

void DrawingViewMouse::ZoomExtents() { view_.OnZoomExtents(); }

void DrawingViewMouse::Enter() {
  if (hooks_.enter) hooks_.enter();
}

void DrawingViewMouse::ContextMenu(mouse::Pixel at) {
  if (contextMenu_) contextMenu_(at);
}

// ---- ClickHost

void DrawingViewMouse::ZoomWindow(const CRettangolo& world) { view_.ZoomFinestra(world, true); }

mouse::Pixel DrawingViewMouse::WorldToClient(const CPunto2D& world) const {
  const app::ScrollPoint p = view_.WorldToClient(world.x, world.y);
  return {p.x, p.y};
}

// Unlike MoveTo this is not marked as simulated, so a grip or selection drag can still follow the
// cursor. With drag 0 it cannot scroll or pan the view.
void DrawingViewMouse::MouseMoveAfterClick(const CPunto2D& cursor) {
  cursor_ = cursor;
  MouseMove(WorldToClient(cursor), 0, 0, false);
}

// Writes the global options, so the new origin is not tied to this view. This object's own
// options_ picks it up at the next Refresh.
void DrawingViewMouse::SetGridOrigin(double x, double y) {
  g_GlobalOptions.GridOffsetX = x;
  g_GlobalOptions.GridOffsetY = y;
}

void DrawingViewMouse::AddTracePoint(const std::string& text) { ::AddTraceLine(text); }

double DrawingViewMouse::VisibleHeight() const { return view_.GetAreaVisibile().Height(); }

// Must be paired with EndUndo, which ends the use begun here and pushes the step. RecordElement
// and RecordMove belong between the two and do nothing when the drawing has no recorder.
void DrawingViewMouse::BeginUndo(int operationKind) {
  if (CDisegnoCore* drawing = view_.GetDisegnoCore()) {
    drawing->BeginUndoOperation(operationKind);
    drawing->BeginUse();
  }
}

void DrawingViewMouse::RecordElement(std::int32_t id) {
  CDisegnoCore* drawing = view_.GetDisegnoCore();
  CUndoDisegno* recorder = drawing != nullptr ? drawing->GetRecorder() : nullptr;
  if (recorder == nullptr) return;
  // For a change the recorder is given the element itself, so the id must still be in the
  // container, and one that is not found is passed over. Other kinds of operation store just the
  // id, with no lookup.
  if (recorder->GetKind() == kUndoChange) {
    if (CCadElement* e = drawing->GetContainer()->FindById(id)) recorder->RecordElement(*e, 1);
  } else {
    recorder->AddElementId(id);
  }
}

void DrawingViewMouse::RecordMove(double dx, double dy) {
  CDisegnoCore* drawing = view_.GetDisegnoCore();
  if (CUndoDisegno* recorder = drawing != nullptr ? drawing->GetRecorder() : nullptr) recorder->SetMove(dx, dy);
}

void DrawingViewMouse::EndUndo(const std::string& name) {
  if (CDisegnoCore* drawing = view_.GetDisegnoCore()) {
    drawing->EndUse();
    drawing->PushUndo();
    // The name is set after the push so that it goes to the new step and not to an earlier one.
    drawing->GetUndoStack().SetCurrentName(name);
  }
}

// The CAM test comes first because the static_cast below relies on a CAM view holding a
// CDisegnoCam. The shift is passed negated: a move by (10, 5) shifts the origin by (-10, -5). The
// cursor and world rectangle are local copies, written back only if MoveOrigin succeeds, so a
// refusal leaves the view state as it was.
void DrawingViewMouse::MoveDrawing(double dx, double dy) {
  if (!CamView()) return;
  auto* drawing = static_cast<CDisegnoCam*>(view_.GetDisegnoCore());
  if (drawing == nullptr) return;
  CPunto2D cursor{view_.State().cursorX, view_.State().cursorY};
  CRettangolo world = view_.State().worldRect;
  if (!dialogcommands::MoveOrigin(*drawing, {-dx, -dy}, {&world, &cursor})) return;
  view_.State().cursorX = cursor.x;
  view_.State().cursorY = cursor.y;
  view_.State().SetWorldRect(world);
  view_.Ridisegna(true);
}

// Installed as the selection's chooseOne callback. Returns the dialog's choice, or -1 if there is
// no container or the dialog was not accepted.
int DrawingViewMouse::ChooseOne(const editing::HitsAt& hits) {
  if (selection_.container == nullptr) return -1;
  // The blink goes after the dialog, whose end takes the highlight off.
  ViewPickBlink blink(view_, *selection_.container);
  int chosen = -1;
  {
    CDialSelezionaOggetto dialog(&view_);
    dialog.ids_ = hits.ids;
    dialog.types_ = hits.types;
    dialog.view_ = &blink;
    if (dialog.exec() == QDialog::Accepted) chosen = dialog.chosen_;
  }
  view_.Ridisegna(true);
  return chosen;
}

// Looks up the container itself, so it does not depend on a mouse event having run Refresh before.
// The other selection inputs stay as the last Refresh left them.
void DrawingViewMouse::SelectCurrentLayer() {
  CDisegnoCore* drawing = view_.GetDisegnoCore();
  selection_.container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  if (selection_.container != nullptr) selection::SelezionaLayerCorrente(selection_);
}

bool DrawingViewMouse::CamView() const { return session_.Kind() == ViewKind::Cam; }

// In a CAM view OnMouseMove becomes CViewCam::OnMouseMove; all other view kinds get the CViewCad
// prefix.
std::string DrawingViewMouse::TraceName(const char* handler) const {
  return std::string(CamView() ? "CViewCam::" : "CViewCad::") + handler;
}

}  // namespace commands
