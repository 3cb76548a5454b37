// A drawing view's object-snap search step, its candidate markers and the cursor tooltip
// (members of DrawingViewMouse, see DrawingViewMouse.h): the search runs from the view's timers over the
// elements the last paint drew, and the cursor snapping reads the candidates it leaves.
#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/errors/TraceLog.h"
#include "commands/mouse/ClickDetection.h"
#include "commands/states/StateCodes.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElementTypes.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapSearchTick.h"
#include "editing/snap/SnapTooltip.h"
#include "settings/options/OpzioniGlobali.h"

namespace commands {
namespace {

// The running command that shows no cursor readouts.
constexpr int kCommandWithoutTooltip = 10;

// The guides of a tracking candidate: towards its anchors, round its centre on an arc path.
void AddGuide(SnapMarkerRecord::Guide& guide, std::int32_t kind, const VessaPoint& anchor, const VessaPoint& centre) {
  // The slot counts as used from here on. The centre is copied for a straight guide too, and isArc
  // is what tells the two shapes apart.
  guide.present = true;
  guide.isArc = kind == kTrackingArc;
  guide.other.x = anchor.x, guide.other.y = anchor.y;
  guide.centre.x = centre.x, guide.centre.y = centre.y;
}

// Modes without tracking leave both guide slots as the record creates them. A plain extension
// fills slot 0 only; the two extended intersections fill slot 0 from the first anchor and slot 1
// from the second.
SnapMarkerRecord MarkerOf(const COSnapCandidato& candidate) {
  SnapMarkerRecord record;
  record.mode = static_cast<std::int32_t>(candidate.mode);
  record.point.x = candidate.point.x, record.point.y = candidate.point.y;
  const editing::SnapTracking& t = candidate.tracking;
  if (candidate.mode == kSnapExtension || candidate.mode == kSnapExtendedIntersection ||
      candidate.mode == kSnapExtendedSelfIntersection) {
    AddGuide(record.guides[0], t.firstKind, t.firstAnchor, t.firstCentre);
  }
  if (candidate.mode == kSnapExtendedIntersection || candidate.mode == kSnapExtendedSelfIntersection) {
    AddGuide(record.guides[1], t.secondKind, t.secondAnchor, t.secondCentre);
  }
  return record;
}

// The snap and reference-line functions take VessaPoint while the view and elements use CPunto2D;
// these two convert at that border.
VessaPoint Vessa(const CPunto2D& p) { return VessaPoint{p.x, p.y}; }
CPunto2D Point(const VessaPoint& p) {
  CPunto2D out;
  out.x = p.x, out.y = p.y;
  return out;
}

// Where the reference labels go from their anchors, in pixels.
constexpr int kLengthLabelLeftPixels = 25;
// Subtracted from y, because client pixels grow downwards: a label anchored at y 150 is put at
// 140.
constexpr int kLabelRisePixels = 10;

}  // namespace

// Gathers the state of the view and session into one input, lets the search update candidates_,
// then rebuilds the markers from them. Without a drawing, or with a painter that is not a
// CadViewPainter, it returns with the candidates untouched, as the search needs that painter's
// SnapSearch().
void DrawingViewMouse::SearchForOSnap() {
  CDisegnoCore* drawing = view_.GetDisegnoCore();
  auto* painter = dynamic_cast<paint::CadViewPainter*>(view_.GetPainter());
  if (drawing == nullptr || painter == nullptr) return;
  try {
    const CSnapAttivi& snaps = view_.activeSnaps_;
    editing::SnapTickInput input;
    input.pointInput = session_.pointInput;
    input.modeMask = static_cast<std::int32_t>(snaps.ObjectSnapModes);
    input.objectSnapOn = snaps.ObjectSnap != 0;
    input.cursor = Vessa(cursor_);
    input.lastPoint = Vessa(session_.lastPoint);
    // The aperture is an option in pixels; converting it at the current zoom keeps it the same
    // size on screen while its world size changes.
    input.aperture = ClientMapping().ScreenToWorldLengthX(g_GlobalOptions.AperturSizePixel);
    // A timer tick carries no key flags of its own, so the keyboard is asked directly.
    input.ctrlHeld = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
    input.magnifyFactor = g_GlobalOptions.MagnifyFactor;
    input.rubberBand = rubberLine_.GetCurve() != nullptr ? &rubberLine_ : nullptr;
    editing::SnapTickActions actions;
    // The replay starts from the raw pointer pixel and not from cursor_, which may already sit on
    // a snap point; the move is then snapped afresh against the current candidates.
    actions.replayMouseMove = [this] {
      docwindows::ViewMouseEvent move;
      move.flags =
          docwindows::MouseKeyFlags(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
      move.x = rawPixel_.x, move.y = rawPixel_.y;
      OnMouse(move);
    };
    // repaint() paints at once, where update() would only queue a paint event.
    actions.redrawNow = [this] { view_.viewport()->repaint(); };
    searchedDrawing_ = drawing;
    // The search state is looked up by drawing, while the candidates it fills belong to this
    // view's mouse.
    editing::SearchForOSnap(editing::SnapSearchesOfDrawings().For(drawing), painter->SnapSearch(), candidates_, input,
                            actions);
    // Skipped when the search throws: the markers of the previous step then stay, and the
    // exception is reported through the view instead of leaving the timer's call.
    RefreshCandidateMarkers();
  } catch (const std::exception& e) {
    view_.GestisciEccezione(TraceName("SearchForOSnap"), e.what());
  }
}

// Expired candidates go first so that they get no marker. The list is rebuilt whole, so marker i
// describes candidate i.
void DrawingViewMouse::RefreshCandidateMarkers() {
  candidates_.RemoveExpired();
  candidateMarkers_.clear();
  for (int i = 0; i < candidates_.GetSize(); ++i) candidateMarkers_.push_back(MarkerOf(candidates_.GetAt(i)));
}

// Both outputs are emptied before the first test, so every early return leaves no tooltip and no
// reference lines from an earlier move.
void DrawingViewMouse::TestoTooltipSnap() {
  infoBoxes_.clear();
  referenceLines_.RemoveAll();
  if (session_.pointStage == 0) return;
  const bool shapes = rubberLine_.GetCurve() != nullptr || machine_.windowRubber.GetCurve() != nullptr;
  // With no command, or only a pan drag, there is still a readout while a rubber line or a window
  // rubber is being drawn.
  if ((session_.runningCommand == running::kNone || session_.runningCommand == running::kPanDrag) && !shapes) return;
  if (session_.runningCommand == kCommandWithoutTooltip || session_.stateCode == MirrorKeepOriginals) return;
  if (CamView() && session_.stateCode == StartPointCurve) return;
  if (g_GlobalOptions.VisualizzaTooltipSuCursore != 0) CursorTooltip();
  // A window rubber alone is not enough here: the reference lines measure a segment and need the
  // rubber line.
  if (g_GlobalOptions.VisualizzaLineediRiferimento != 0 && rubberLine_.GetCurve() != nullptr) ReferenceLines();
}

// Reads snapState_ and cursor_ as the last snapping left them, so it belongs after the snap of the
// move being handled.
void DrawingViewMouse::CursorTooltip() {
  editing::SnapTooltipInput in;
  in.cadView = !CamView();
  in.objectSnapMode = static_cast<std::uint32_t>(snapState_.objectSnapKind);
  in.ortho = snapState_.orthoActive;
  in.polar = snapState_.polarFound;
  in.smartPolar = snapState_.smartPolar;
  in.hintText = snapState_.hintText;
  in.parallel = snapState_.parallelShown;
  in.lastPoint = Vessa(session_.lastPoint);
  in.cursor = Vessa(cursor_);
  const std::string text = editing::SnapTooltipText(in);
  const mouse::Pixel at = WorldToClient(cursor_);
  const QPoint screen = view_.viewport()->mapToGlobal(QPoint(at.x, at.y));
  // The viewport's right edge is taken in screen coordinates, to be comparable with screen.x();
  // at.x stays a client pixel.
  const int right = view_.viewport()->mapToGlobal(QPoint(view_.viewport()->width(), 0)).x();
  AggiungiTooltip(0, text, editing::SnapTooltipX(at.x, screen.x(), right, text.size()),
                  at.y + editing::kTooltipGapPixels);
}

// Appends to referenceLines_ and infoBoxes_ without clearing them; TestoTooltipSnap has emptied
// both before the call.
void DrawingViewMouse::ReferenceLines() {
  const editing::ReferenceLines lines =
      editing::BuildReferenceLines(Vessa(session_.pickedPoints[0]), Vessa(cursor_), view_.GetAreaVisibile().Width());
  if (!lines.shown) return;
  for (const editing::ReferenceSegment& segment : lines.lines) {
    CCadElement* e = referenceLines_.NewElement();
    SetLine(*e, Point(segment.from), Point(segment.to), kTypeLine);
    e->Select(true, 0);  // drawn highlighted
  }
  for (const editing::ReferenceArc& arc : lines.arcs) {
    double sweep = arc.endAngle - arc.startAngle;  // counter-clockwise from start to end
    // An arc that passes angle zero has an end smaller than its start. From 5.5 to 0.5 the
    // difference is -5.0, and adding 2 pi gives the sweep of about 1.28.
    if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
    CCadElement* e = referenceLines_.NewElement();
    // The element is already in the container when the arc is built, so a result of 0 has to take
    // it out again, or an element without its arc would be left among the lines.
    if (SetArcOrPolyline(*e, Point(arc.centre), arc.radius, arc.startAngle, sweep, 1) == 0) {
      referenceLines_.RemoveLast();
      continue;
    }
    e->Select(true, 0);
  }
  const mouse::Pixel length = WorldToClient(Point(lines.lengthAnchor));
  // With the length anchor at client pixel (200, 150) the label's corner lands at (175, 140).
  AggiungiTooltip(1, lines.lengthText, length.x - kLengthLabelLeftPixels, length.y - kLabelRisePixels);
  const mouse::Pixel angle = WorldToClient(Point(lines.angleAnchor));
  AggiungiTooltip(1, lines.angleText, angle.x + lines.angleShiftPixels, angle.y - kLabelRisePixels);
}

// x and y are the box's top left corner. Boxes are appended in call order, so the cursor tooltip
// comes before the length and angle labels.
void DrawingViewMouse::AggiungiTooltip(int kind, const std::string& text, int x, int y) {
  CRiquadroInfo box;
  box.SetFont(QStringLiteral("Verdana"), 12, QFont::Normal, false);
  box.lines = QStringList{QString::fromStdString(text)};
  box.left = x, box.top = y;
  box.background = kind == 0 ? QColor(255, 255, 225) : QColor(128, 255, 255);
  infoBoxes_.push_back(box);
}

}  // namespace commands
