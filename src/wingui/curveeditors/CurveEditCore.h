// What the outline and dihedral editor windows decide, without a window: the edit copies of a
// panel's curves with their control-point markers and tangent handles, the grip snap, the hit
// test, the click state machine (drag as click-move-click clamped inside the panel's span, add and
// delete a control point, measure) and writing an edit back into the panel. World = panel + origin.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "editing/grips/ElementGrips.h"

class CDisegno;

namespace wingui {

// Command states of the editor windows.
enum class EditState { kIdle = 0, kMeasureFirst = 1, kMeasureSecond = 2, kDragging = 3, kAdding = 4, kDeleting = 5 };
// What the running command is.
enum class EditKind { kNone = 0, kMeasuring = 1, kDragging = 2, kAdding = 3, kDeleting = 4 };
// What the last hit test found.
enum class EditPick { kNothing = 0, kMarker = 1, kCurve = 2 };

// An internal control point never leaves the panel's span less this much (mm) on either side:
// a point on the end of the span would break the chain with the next panel.
inline constexpr double kDragMargin = 2.0;
// Markers: point elements of this size; tangent handles are green, the rest keep the blue.
inline constexpr double kMarkerSize = 5.0;
inline constexpr std::uint32_t kHandleColour = 0x00FF00;  // COLORREF green
// The edit copies of the curves and the tangent lines.
inline constexpr std::int16_t kEditCurveColour = 7;
inline constexpr int kEditCurveThickness = 2;
inline constexpr std::int16_t kTangentLineColour = 3;

// What a released click did; the window answers it (signals, redraw, reset).
enum class ClickOutcome {
  kNothing,         // no pending press, or a click that picks nothing
  kMeasureStarted,  // the first point of a measurement is taken
  kMeasured,        // the second point ended it; the status text holds the result
  kDragStarted,     // a marker follows the pointer until the next click
  kDropped,         // a drag ended without a panel to write into
  kCurveWritten,    // an edit went into the panel's curve(s)
  kRefused,         // an add or a delete was refused (its message shown); the command stays
};

// World lengths the pointer tests use: the pick box and the grip size mapped from pixels.
struct PickReach {
  double pick = 0.0;
  double grip = 0.0;
  editing::GripView view;
};

// One edited curve: its drawing (the curve first, then its markers), its tangent lines, and what
// the last hit test found in it.
struct CurveTrack {
  CurveTrack();
  ~CurveTrack();
  std::unique_ptr<CDisegno> drawing;
  CCadElement startLine{0}, endLine{0};
  int markerId = -1;
  bool curveHit = false;
  CCadElement* panelCurve = nullptr;  // where an edit goes; null without a panel
};

class CurveEditCore {
 public:
  // trackCount curves in priority order: where two are hit at once, the later one wins (the TE
  // over the LE).
  explicit CurveEditCore(int trackCount);
  ~CurveEditCore();

  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  CurveTrack& Track(int index) { return *tracks_[index]; }
  // The edit copy of the track's curve (first element of its drawing), or null.
  CCadElement* Curve(int index) const;

  // ---- The panel: its curves (one per track, written back by edits) and its span in panel x.
  // An empty list: no panel selected.
  void SetPanel(const std::vector<CCadElement*>& curves, double xStart, double xEnd);
  bool HasPanel() const { return hasPanel_; }
  void SetOrigin(VessaPoint origin) { origin_ = origin; }
  VessaPoint Origin() const { return origin_; }

  // Rebuilds every track from the panel: a copy of its curve moved by the origin and the markers.
  void LoadCurves();
  // Shows the given curves (null or without a type: none) with no markers, for a wizard's preview.
  void ShowPreview(const std::vector<const CCadElement*>& curves);
  // Back to idle: hover, command, pick result, clamps, rubber line and info text cleared.
  void Reset();

  void StartMeasure() { Enter(EditState::kMeasureFirst, EditKind::kMeasuring); }
  void StartAddPoint() { Enter(EditState::kAdding, EditKind::kAdding); }
  void StartDeletePoint() { Enter(EditState::kDeleting, EditKind::kDeleting); }
  EditState State() const { return state_; }
  EditKind Kind() const { return kind_; }
  EditPick Pick() const { return pick_; }

  // ---- The pointer (world points)
  // A move: the grip snap, the drag clamp, then the rubber line or the dragged marker follows.
  void PointerMoved(VessaPoint pointer, const PickReach& reach, bool ortho, bool inches);
  // A left press: the hit test at the working point (where the last move left it).
  void Press(const PickReach& reach);
  // The release: the grip snap at the release point, the click, and one more tracking step.
  ClickOutcome Release(VessaPoint pointer, const PickReach& reach, bool ortho, bool inches);

  // The pieces of the above, for tests and the window.
  void SnapToGrip(VessaPoint pointer, const PickReach& reach);
  VessaPoint ClampDragPoint(VessaPoint p) const;
  void HitTest(VessaPoint at, double pickDistance);
  ClickOutcome Click(VessaPoint at);
  void TrackPointer(VessaPoint p, bool ortho, bool inches);

  VessaPoint WorkingPoint() const { return working_; }
  bool Hover() const { return hover_; }
  VessaPoint HoverPoint() const { return hoverPoint_; }
  bool ClampX() const { return clampX_; }
  double ClampLow() const { return xLow_; }
  double ClampHigh() const { return xHigh_; }
  const CCadElement& RubberLine() const { return rubber_; }
  const std::string& InfoText() const { return infoText_; }
  void ClearInfoText() { infoText_.clear(); }
  // The window's status line; the window shows its prompts through SetStatus.
  const std::string& StatusText() const { return status_; }
  void SetStatus(const std::string& text) { status_ = text; }

 private:
  void Enter(EditState state, EditKind kind);
  void BuildControlPoints(CurveTrack& track);
  void MoveControlPoint(VessaPoint p);
  bool CommitControlPointMove(VessaPoint p);
  ClickOutcome InsertAt(VessaPoint p);
  ClickOutcome DeleteMarker();
  ClickOutcome StartDrag();
  ClickOutcome Finish(ClickOutcome outcome);
  void WriteBack(CurveTrack& track) const;

  std::vector<std::unique_ptr<CurveTrack>> tracks_;
  bool hasPanel_ = false;
  double xStart_ = 0.0, xEnd_ = 0.0;
  VessaPoint origin_{0, 0};
  EditState state_ = EditState::kIdle;
  EditKind kind_ = EditKind::kNone;
  EditPick pick_ = EditPick::kNothing;
  bool pressSeen_ = false, buttonDown_ = false;
  bool inches_ = false;  // the display unit of the last tracking step
  VessaPoint working_{0, 0}, clickPoint_{0, 0};
  bool hover_ = false;
  VessaPoint hoverPoint_{0, 0};
  bool clampX_ = false, clampY_ = false;
  double xLow_ = 0.0, xHigh_ = 0.0, yLow_ = 0.0, yHigh_ = 0.0;
  VessaPoint measureStart_{0, 0}, measureEnd_{0, 0};
  CCadElement rubber_{0};
  std::string infoText_, status_;
};

// The info box's left edge in canvas pixels: right of the pointer (pointer canvas x + the gap),
// or left of it (by the text's estimated width) when the box would pass the window's right edge.
inline constexpr int kInfoBoxGap = 10;
inline constexpr int kInfoBoxCharWidth = 7;
int InfoBoxLeft(int pointerCanvasX, int pointerScreenX, int windowRightScreen, int textLength);

// The measurement as the editor windows show it: 2 decimals in millimetres, 3 in inches.
std::string FormatMeasure(VessaPoint start, VessaPoint end, bool inches);

}  // namespace wingui
