// The curve editor windows' decisions; see CurveEditCore.h. Markers are point elements of the
// track's drawing selected with grips, so the container's own pick and grip searches find them;
// their first view word says what they stand for (an internal grip 1..n-2, or a tangent handle).
#include "wingui/curveeditors/CurveEditCore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/transforms/ElementTransform.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/viewer/ViewerMath.h"

namespace wingui {

namespace {

// The container's type filter: point elements (the markers), then the curves (polylines and
// splines), then everything again.
constexpr std::uint32_t kPointFilter = TypeFilterBits(kTypePoint);
constexpr std::uint32_t kCurveFilter = TypeFilterBits(kTypePolyline) | TypeFilterBits(kTypeSpline);
constexpr std::uint32_t kAllFilter = 0xFFFFFFFFu;
constexpr int kSelectionWithGrip = 1;
// The marker's view word that holds its meaning, and the word of a curve end's tangent handle.
constexpr int kMarkerWord = 0;
// Stands for no marker in a track's markerId. DeleteMarker also passes it as a word when nothing
// was picked.
constexpr int kNoMarker = -1;
constexpr int kMillimetreDecimals = 2;
constexpr int kInchDecimals = 3;
constexpr int kMeasureLength = 200;

// A positive word is the index of a grip in the curve's grip list; a negative one is a tangent
// handle.
int Word(const CCadElement& marker) { return marker.View().viewWords[kMarkerWord]; }

// Reads the marker's position through the circle definition and drops the radius and angles. On
// false the caller must not use the point.
bool MarkerPoint(const CCadElement& marker, VessaPoint& at) {
  double radius = 0, start = 0, sweep = 0;
  return marker.GetCircleDefinition(at, radius, start, sweep);
}

// The curve has to be in the container before its markers, because TrackCurve and
// BuildControlPoints take element 0 as the curve.
CCadElement* NewMarker(CVessaCurves& container, VessaPoint at, int word) {
  CCadElement* marker = container.NewElement();
  PointArgs args;
  args.position = at;
  args.scale = kMarkerSize;
  marker->SetPoint(args);
  marker->Select(true, kSelectionWithGrip);
  // Markers are drawn on every paint; the grip search only looks at drawn elements.
  marker->SetDrawn(true);
  marker->View().viewWords[kMarkerWord] = word;
  return marker;
}

void EmptyLine(CCadElement& line) { line.Reset(false, false); }

// The dotted line from a tangent handle to the curve end it belongs to (its mark point).
void SetTangentLineTo(CCadElement& line, const CCadElement& marker) {
  VessaPoint at;
  if (!MarkerPoint(marker, at)) return;
  // The far end of the line comes from the marker's mark point, so BuildControlPoints fills that
  // in before it calls this.
  const CPunto2D& anchor = marker.View().markPoint;
  SetLine(line, CPunto2D{at.x, at.y}, anchor, kTypeLine);
  line.SetColor(kTangentLineColour);
  line.View().penStyle = kPenDot;
}

// Turns a panel curve into an edit copy in world coordinates, leaving the source untouched.
// WriteBack is the inverse: it subtracts the same origin and drops the edit colour and pen width.
CCadElement* CopyIntoDrawing(CVessaCurves& container, const CCadElement& curve, VessaPoint origin) {
  CCadElement* copy = container.NewElement();
  copy->Copy(curve);
  copy->SetColor(kEditCurveColour);
  copy->View().penWidth = kEditCurveThickness;
  Move(*copy, origin.x, origin.y);
  copy->SetDrawn(true);
  return copy;
}

// The edit copy of the track's curve: the first element of its drawing, when it has a type.
CCadElement* TrackCurve(const CurveTrack& track) {
  CVessaCurves* container = track.drawing->GetContainer();
  if (container == nullptr || container->GetSize() == 0) return nullptr;
  CCadElement* curve = container->GetAt(0);
  return curve && curve->GetType() != kTypeNone ? curve : nullptr;
}

}  // namespace

CurveTrack::CurveTrack() : drawing(std::make_unique<CDisegno>()) { drawing->Initialize("", nullptr); }
// Defined here because the header only forward-declares CDisegno, and unique_ptr needs the
// complete type to delete it.
CurveTrack::~CurveTrack() = default;

CurveEditCore::CurveEditCore(int trackCount) {
  for (int i = 0; i < trackCount; ++i) tracks_.push_back(std::make_unique<CurveTrack>());
}

CurveEditCore::~CurveEditCore() = default;

CCadElement* CurveEditCore::Curve(int index) const { return TrackCurve(*tracks_[index]); }

// Stores the pointers without owning them, so the curves must stay alive until the next SetPanel.
// Tracks beyond the end of the list get null. The edit copies do not change until LoadCurves runs.
void CurveEditCore::SetPanel(const std::vector<CCadElement*>& curves, double xStart, double xEnd) {
  hasPanel_ = !curves.empty();
  xStart_ = xStart;
  xEnd_ = xEnd;
  for (int i = 0; i < TrackCount(); ++i)
    tracks_[i]->panelCurve = i < static_cast<int>(curves.size()) ? curves[i] : nullptr;
}

void CurveEditCore::LoadCurves() {
  for (auto& track : tracks_) {
    CVessaCurves& container = *track->drawing->GetContainer();
    // The old markers go together with the old curve, so the marker id kept from the last hit test
    // is dropped as well.
    container.RemoveAll();
    track->markerId = kNoMarker;
    if (hasPanel_ && track->panelCurve != nullptr && track->panelCurve->GetType() != kTypeNone)
      CopyIntoDrawing(container, *track->panelCurve, origin_);
    // Also called for a track left without a curve, since it clears the tangent lines before it
    // returns.
    BuildControlPoints(*track);
  }
}

void CurveEditCore::BuildControlPoints(CurveTrack& track) {
  EmptyLine(track.startLine);
  EmptyLine(track.endLine);
  CVessaCurves& container = *track.drawing->GetContainer();
  if (container.GetSize() == 0) return;
  CCadElement& curve = *container.GetAt(0);
  CPointList grips;
  GetGrips(curve, grips, true);
  const int n = grips.GetSize();
  // The first and last grips are the curve's ends and get no marker. With 5 grips the markers
  // carry words 1, 2 and 3; with 2 or fewer there are none.
  for (int i = 1; i + 1 < n; ++i) NewMarker(container, {grips[i]->x, grips[i]->y}, i);
  // Only splines have tangent handles. The test on n also protects grips[n - 1] below.
  if (curve.GetType() != kTypeSpline || n == 0) return;
  const CPointList handles = GetHandleGrips(curve, editing::GripView{});
  for (int k = 0; k < handles.GetSize(); ++k) {
    CCadElement* marker = NewMarker(container, {handles[k]->x, handles[k]->y}, k == 0 ? kStartHandle : kEndHandle);
    marker->View().gripColour = kHandleColour;
    // The first handle belongs to the first grip and the other to the last; that end becomes the
    // fixed end of the tangent line.
    const CPunto2D& end = *grips[k == 0 ? 0 : n - 1];
    marker->View().markPoint = CPunto2D{end.x, end.y};
    SetTangentLineTo(k == 0 ? track.startLine : track.endLine, *marker);
  }
}

// Leaves panelCurve alone, so LoadCurves can bring the panel back afterwards. Without markers a
// press finds at most a curve, and no drag can start from a preview.
void CurveEditCore::ShowPreview(const std::vector<const CCadElement*>& curves) {
  for (int i = 0; i < TrackCount(); ++i) {
    CurveTrack& track = *tracks_[i];
    CVessaCurves& container = *track.drawing->GetContainer();
    container.RemoveAll();
    track.markerId = kNoMarker;
    EmptyLine(track.startLine);
    EmptyLine(track.endLine);
    const CCadElement* curve = i < static_cast<int>(curves.size()) ? curves[i] : nullptr;
    if (curve != nullptr && curve->GetType() != kTypeNone) CopyIntoDrawing(container, *curve, origin_);
  }
}

// The status text, the panel, the origin and the tracks are kept, so a prompt or result stays
// readable after the command ends.
void CurveEditCore::Reset() {
  hover_ = false;
  state_ = EditState::kIdle;
  kind_ = EditKind::kNone;
  pick_ = EditPick::kNothing;
  clampX_ = clampY_ = false;
  infoText_.clear();
  EmptyLine(rubber_);
}

void CurveEditCore::Enter(EditState state, EditKind kind) {
  state_ = state;
  kind_ = kind;
  SetStatus(platform::LoadString(state == EditState::kMeasureFirst ? platform::kStrMeasureFirstPoint
                                 : state == EditState::kAdding     ? platform::kStrClickToAddControlPoint
                                                                   : platform::kStrClickControlPointToDelete));
}

void CurveEditCore::SnapToGrip(VessaPoint pointer, const PickReach& reach) {
  working_ = pointer;
  hover_ = false;
  // Snapping works with no command running and while deleting, where the pointer has to land on a
  // marker. Measuring, adding and dragging use the raw pointer.
  if (kind_ != EditKind::kNone && state_ != EditState::kDeleting) return;
  // The more generous reach counts: a pick of 3 and a grip of 5 search within 5.
  const double distance = std::max(reach.pick, reach.grip);
  for (auto& track : tracks_) {
    editing::GripHit hit;
    // Each search starts from the pointer and not from working_, so a snap in one track does not
    // shift the next search. The loop runs on after a hit, which lets the later track win.
    if (FindGripAt(*track->drawing->GetContainer(), pointer.x, pointer.y, distance, hit, reach.view) == nullptr)
      continue;
    working_ = {hit.x, hit.y};
    hover_ = true;
    hoverPoint_ = working_;
  }
}

VessaPoint CurveEditCore::ClampDragPoint(VessaPoint p) const {
  // The lower bound is applied last and wins when the bounds cross. A span of 0 to 3 with a margin
  // of 2 gives low 2 and high 1, and every x becomes 2.
  if (clampX_) p.x = std::max(std::min(p.x, xHigh_), xLow_);
  if (clampY_) p.y = std::max(std::min(p.y, yHigh_), yLow_);
  return p;
}

void CurveEditCore::HitTest(VessaPoint at, double pickDistance) {
  pick_ = EditPick::kNothing;
  // A drag ends with a second press, which comes through here too. Returning before the loop below
  // keeps the markerId values of the first press, which the commit needs to know what it moves.
  if (kind_ != EditKind::kNone && kind_ != EditKind::kAdding && kind_ != EditKind::kDeleting) return;
  for (auto& track : tracks_) {
    track->markerId = kNoMarker;
    track->curveHit = false;
  }
  // Markers of every track (a marker on both curves is found in both), the later track first.
  for (auto it = tracks_.rbegin(); it != tracks_.rend(); ++it) {
    CVessaCurves& container = *(*it)->drawing->GetContainer();
    // Narrows the pick to markers, so the curve running beneath a marker cannot be returned in its
    // place.
    container.SetTypeFilter(kPointFilter);
    if (CCadElement* marker = PickAt(container, at.x, at.y, pickDistance, false, nullptr, nullptr)) {
      (*it)->markerId = marker->GetId();
      pick_ = EditPick::kMarker;
    }
  }
  // Else the curves, the later track winning.
  for (auto it = tracks_.rbegin(); pick_ == EditPick::kNothing && it != tracks_.rend(); ++it) {
    // The loop stops at the first curve found, so at most one track has curveHit set, and none has
    // when a marker was hit.
    CVessaCurves& container = *(*it)->drawing->GetContainer();
    container.SetTypeFilter(kCurveFilter);
    if (PickAt(container, at.x, at.y, pickDistance, false, nullptr, nullptr) != nullptr) {
      (*it)->curveHit = true;
      pick_ = EditPick::kCurve;
    }
  }
  // The filter belongs to the container and outlasts this call, so it is opened again for the next
  // search.
  for (auto& track : tracks_) track->drawing->GetContainer()->SetTypeFilter(kAllFilter);
}

// The snapped and clamped point stays in working_, where the next Press runs its hit test. The
// clamp acts during a drag only, as Reset clears its flags.
void CurveEditCore::PointerMoved(VessaPoint pointer, const PickReach& reach, bool ortho, bool inches) {
  infoText_.clear();
  SnapToGrip(pointer, reach);
  working_ = ClampDragPoint(working_);
  TrackPointer(working_, ortho, inches);
}

void CurveEditCore::Press(const PickReach& reach) {
  hover_ = false;
  buttonDown_ = true;
  HitTest(working_, reach.pick);
  pressSeen_ = true;
}

ClickOutcome CurveEditCore::Release(VessaPoint pointer, const PickReach& reach, bool ortho, bool inches) {
  if (!pressSeen_) return ClickOutcome::kNothing;
  // The click takes the snapped point without the drag clamp; MoveControlPoint applies the clamp
  // itself.
  SnapToGrip(pointer, reach);
  const ClickOutcome outcome = Click(working_);
  // Tracking after the click lets the new state act at once: a drag just started moves its marker
  // to the click point, and a measurement just started shows its zero length.
  TrackPointer(clickPoint_, ortho, inches);
  // Cleared after the click, because Click ignores a call made while the button is not down.
  buttonDown_ = false;
  return outcome;
}

void CurveEditCore::TrackPointer(VessaPoint p, bool ortho, bool inches) {
  inches_ = inches;
  if (state_ == EditState::kMeasureSecond) {
    const viewer::WorldPoint end = viewer::MeasureEnd({measureStart_.x, measureStart_.y}, {p.x, p.y}, ortho);
    // Kept because the click that ends the measurement reads this end, with ortho already applied,
    // and not its own point.
    measureEnd_ = {end.x, end.y};
    SetLine(rubber_, CPunto2D{measureStart_.x, measureStart_.y}, CPunto2D{end.x, end.y}, kTypeLine);
    infoText_ = FormatMeasure(measureStart_, measureEnd_, inches);
    status_ = platform::LoadString(platform::kStrMeasureSecondPoint) + infoText_;
  } else if (state_ == EditState::kDragging) {
    MoveControlPoint(p);
  }
}

ClickOutcome CurveEditCore::Click(VessaPoint at) {
  if (!buttonDown_) return ClickOutcome::kNothing;
  clickPoint_ = at;
  switch (state_) {
    case EditState::kMeasureFirst:
      // Both ends start equal, so the measurement is zero until the pointer is tracked.
      measureStart_ = measureEnd_ = at;
      status_ = platform::LoadString(platform::kStrMeasureSecondPoint);
      state_ = EditState::kMeasureSecond;
      return ClickOutcome::kMeasureStarted;
    case EditState::kMeasureSecond:
      // Uses the unit and the end of the last tracking step, so the result agrees with the readout
      // shown before the click.
      status_ = FormatMeasure(measureStart_, measureEnd_, inches_);
      state_ = EditState::kIdle;
      kind_ = EditKind::kNone;
      EmptyLine(rubber_);
      return ClickOutcome::kMeasured;
    case EditState::kDragging:
      return Finish(CommitControlPointMove(at) ? ClickOutcome::kCurveWritten : ClickOutcome::kDropped);
    case EditState::kAdding:
      return Finish(InsertAt(at));
    case EditState::kDeleting:
      return Finish(DeleteMarker());
    case EditState::kIdle:
      return StartDrag();
  }
  return ClickOutcome::kNothing;
}

ClickOutcome CurveEditCore::Finish(ClickOutcome outcome) {
  // A finished edit leaves the command; the curves are shown again from the panel.
  if (outcome == ClickOutcome::kCurveWritten || outcome == ClickOutcome::kDropped) {
    Reset();
    LoadCurves();
  }
  return outcome;
}

ClickOutcome CurveEditCore::StartDrag() {
  // Needs a marker found by the press and no other command; a click on a curve alone does nothing.
  if (kind_ != EditKind::kNone || pick_ != EditPick::kMarker) return ClickOutcome::kNothing;
  kind_ = EditKind::kDragging;
  state_ = EditState::kDragging;
  for (auto& track : tracks_) {
    if (!hasPanel_ || track->markerId == kNoMarker) continue;
    const CCadElement* marker = track->drawing->GetContainer()->FindById(track->markerId);
    if (marker == nullptr || Word(*marker) <= 0) continue;
    // Internal control points stay inside the span; tangent handles move freely.
    clampX_ = true;
    clampY_ = false;
    // The span is in panel x and the pointer in world x, so the origin is added. A span of 0 to 50
    // with origin x 100 and margin 2 allows 102 to 148.
    xLow_ = xStart_ + origin_.x + kDragMargin;
    xHigh_ = xEnd_ + origin_.x - kDragMargin;
  }
  return ClickOutcome::kDragStarted;
}

// Moves the picked marker in each track that has one, together with its edit copy. A marker found
// on both curves therefore moves both. The panel is not touched until the commit.
void CurveEditCore::MoveControlPoint(VessaPoint p) {
  p = ClampDragPoint(p);
  for (auto& track : tracks_) {
    if (track->markerId == kNoMarker) continue;
    CCadElement* marker = track->drawing->GetContainer()->FindById(track->markerId);
    CCadElement* curve = TrackCurve(*track);
    if (marker == nullptr || curve == nullptr) continue;
    PointArgs args;
    args.position = p;
    args.scale = kMarkerSize;
    marker->SetPoint(args);
    const int word = Word(*marker);
    if (word < 0) SetTangentLineTo(word == kStartHandle ? track->startLine : track->endLine, *marker);
    editing::GripMoveFeedback feedback;
    // The word of an internal marker is the grip index itself. For a handle the complement gives
    // the index: -1 becomes 0 and -2 becomes 1.
    if (word > 0)
      MoveGrip(*curve, p, word, feedback);
    else
      MoveHandleGrip(*curve, p, ~word, editing::GripView{}, feedback);
  }
}

void CurveEditCore::WriteBack(CurveTrack& track) const {
  CCadElement* curve = TrackCurve(track);
  CCadElement* panel = track.panelCurve;
  if (curve == nullptr || panel == nullptr) return;
  // The panel's curve keeps its own colour and view state: only the shape is the edit's.
  const std::int16_t colour = panel->GetColor();
  // Taken by value, since Copy overwrites the panel curve before the state is put back.
  const ElementViewState view = panel->View();
  panel->Copy(*curve);
  panel->SetColor(colour);
  panel->View() = view;
  // Back from world to panel coordinates: with origin (100, 20), the world point (130, 25) is
  // stored as (30, 5).
  Move(*panel, -origin_.x, -origin_.y);
}

bool CurveEditCore::CommitControlPointMove(VessaPoint p) {
  // Applies the release point once more, so what is written matches the click and not the last
  // pointer move.
  MoveControlPoint(p);
  bool written = false;
  for (auto& track : tracks_) {
    // Without a panel nothing is written and the result is false, which Click reports as a dropped
    // drag.
    if (!hasPanel_ || track->markerId == kNoMarker) continue;
    WriteBack(*track);
    written = true;
  }
  return written;
}

ClickOutcome CurveEditCore::InsertAt(VessaPoint p) {
  CurveTrack* target = nullptr;
  for (auto it = tracks_.rbegin(); target == nullptr && it != tracks_.rend(); ++it)
    if ((*it)->curveHit) target = it->get();
  // Stays null when the press hit no curve. InsertControlPoint has to refuse that, because a
  // success goes on to use target.
  CCadElement* curve = nullptr;
  if (hasPanel_ && target != nullptr) curve = TrackCurve(*target);
  if (!InsertControlPoint(curve, p)) return ClickOutcome::kRefused;
  WriteBack(*target);
  return ClickOutcome::kCurveWritten;
}

ClickOutcome CurveEditCore::DeleteMarker() {
  bool deleted = false;
  for (auto& track : tracks_) {
    if (!hasPanel_ || track->markerId == kNoMarker) continue;
    const CCadElement* marker = track->drawing->GetContainer()->FindById(track->markerId);
    if (marker == nullptr) continue;
    // The marker's word doubles as the index of the control point to delete. A marker picked in
    // several tracks is deleted from each, so curves sharing a point stay joined.
    if (!DeleteControlPoint(TrackCurve(*track), Word(*marker))) return ClickOutcome::kRefused;
    WriteBack(*track);
    deleted = true;
  }
  // A click on no marker (or without a panel) is refused like a tangent handle.
  if (!deleted && !DeleteControlPoint(nullptr, kNoMarker)) return ClickOutcome::kRefused;
  return ClickOutcome::kCurveWritten;
}

int InfoBoxLeft(int pointerCanvasX, int pointerScreenX, int windowRightScreen, int textLength) {
  const int width = kInfoBoxCharWidth * textLength;
  // The overflow test is in screen pixels, the result in canvas pixels. Twenty characters take 140
  // pixels: at screen x 900 the box needs 1050, so a right edge of 1000 puts it on the left, while
  // 1050 still fits.
  if (pointerScreenX + width + kInfoBoxGap > windowRightScreen) return pointerCanvasX - width;
  return pointerCanvasX + kInfoBoxGap;
}

std::string FormatMeasure(VessaPoint start, VessaPoint end, bool inches) {
  // The viewer's readout keeps 2 decimals in inches too; the editors show 3 there.
  const double factor = inches ? viewer::kMillimetresToInches : 1.0;
  const int decimals = inches ? kInchDecimals : kMillimetreDecimals;
  const char* unit = inches ? "in" : "mm";
  // Converting the differences first puts the distance in the same unit; the angle does not depend
  // on the scale.
  const double dx = (end.x - start.x) * factor, dy = (end.y - start.y) * factor;
  char text[kMeasureLength];
  // From (0, 0) to (30, 40) in millimetres this gives dx 30.00, dy 40.00, d 50.00 and alpha 53.13.
  // Equal points give an angle of 0, as atan2 needs no division by dx.
  std::snprintf(text, sizeof text, "dx = %.*f %s, dy = %.*f %s, d = %.*f %s, alpha = %.2f\u00b0", decimals, dx, unit,
                decimals, dy, unit, decimals, std::sqrt(dx * dx + dy * dy), unit,
                std::atan2(dy, dx) * viewer::kDegreesPerRadian);
  return text;
}

}  // namespace wingui
