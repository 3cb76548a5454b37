// The mouse buttons of a drawing view as the command interpreter's gestures: the view's own
// double-click test, the click-or-drag rule, the right button's Enter-or-menu rule, and the
// button handlers that feed the click state machine. Window-free: the clock is injected.
#pragma once
#include <cstdint>
#include <functional>

#include "drawing/values/PointList.h"

namespace commands::mouse {

// Key flags of a mouse message.
inline constexpr unsigned kFlagLeft = 0x1;
inline constexpr unsigned kFlagRight = 0x2;
inline constexpr unsigned kFlagShift = 0x4;
inline constexpr unsigned kFlagControl = 0x8;
inline constexpr unsigned kFlagMiddle = 0x10;

// A client position in pixels.
struct Pixel {
  int x = -1;
  int y = -1;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The wrapping 32-bit millisecond tick counter.
using TickClock = std::function<std::uint32_t()>;

// True when now comes less than interval after earlier; unsigned, so right across the wrap.
bool WithinInterval(std::uint32_t now, std::uint32_t earlier, std::uint32_t interval);
// The left button's double click: within the interval and nearer than kDoubleClickPixels to the
// previous press on both axes.
bool IsLeftDoubleClick(std::uint32_t now, std::uint32_t lastPress, std::uint32_t interval, Pixel previous, Pixel press);
// 1 when the press was seen and it grabbed something (drag mode not 0) or the point lies
// kDragStartPixels or more from the press on either axis; else 0.
int DragResult(bool pressSeen, int dragMode, Pixel press, Pixel point);

// Options of the right button ("APPLICA_RIGHTCLICK_ENTER", "RitardoPopUpMenuMillisec").
struct RightButtonOptions {
  int rightClickEnter = 0;
  int longestEnterMs = 200;
};
// A right release is Enter when the option is on, the button was held at most the limit and
// SHIFT is not held; otherwise it opens the context menu.
bool RightClickIsEnter(const RightButtonOptions& options, std::uint32_t pressTime, std::uint32_t releaseTime,
                       unsigned flags);

// What the button handlers ask of their view.
class ButtonTarget {
 public:
  virtual ~ButtonTarget() = default;
  virtual bool CommandRuns() const = 0;
  // The press hit test (TrovaCosaHoCliccato) at a client pixel: 0 refuses the release's click.
  virtual int HitTest(Pixel at) = 0;
  // The client pixel and the world point of the snapped cursor.
  virtual Pixel CursorPixel() const = 0;
  virtual CPunto2D CursorPoint() const = 0;
  // The cursor snapping of a release at the pixel; updates the cursor point, returns the drag.
  virtual int SnapRelease(Pixel at) = 0;
  virtual void Click(const CPunto2D& world, Pixel at, unsigned flags, int drag) = 0;
  // Snap hints and the base point at the cursor for a press with no command running.
  virtual void PressHints() = 0;
  // The markers the press clears (snap marker, grip-drag flag, base-point-fixed flag).
  virtual void ClearPressMarkers() = 0;
  virtual void Properties() = 0;
  virtual void PanBy(int dx, int dy) = 0;
  // Puts back the running code a pan put aside, clears the delayed redraw and redraws.
  virtual void EndPan() = 0;
  virtual void ZoomExtents() = 0;
  virtual void Enter() = 0;
  virtual void ContextMenu(Pixel at) = 0;
  virtual void ClearDelayedRedraw() = 0;
  // A middle press grabs nothing: drag mode 0.
  virtual void ResetDragMode() = 0;
};

// The mouse members of a view and its button handlers.
class MouseButtons {
 public:
  MouseButtons(ButtonTarget& target, TickClock clock, std::uint32_t doubleClickInterval)
      : target_(target), clock_(std::move(clock)), interval_(doubleClickInterval) {}

  void OnLButtonDown(unsigned flags, Pixel at);
  void OnLButtonUp(unsigned flags, Pixel at);
  // A left double click, from the own test or from the window system.
  void OnLButtonDblClk(unsigned flags, Pixel at);
  void OnMButtonDown(unsigned flags, Pixel at);
  void OnMButtonUp(unsigned flags, Pixel at);
  void OnRButtonDown(unsigned flags, Pixel at);
  void OnRButtonUp(unsigned flags, Pixel at);

  void SetRightButtonOptions(const RightButtonOptions& options) { right_ = options; }
  void SetDoubleClickInterval(std::uint32_t interval) { interval_ = interval; }

  Pixel pressPixel;  // the last left press that was not a double click
  Pixel dragOrigin;  // where the current left or middle drag started
  std::uint32_t lastLeftPress = 0;
  std::uint32_t lastMiddlePress = 0;
  std::uint32_t lastRightPress = 0;
  bool buttonDown = false;
  bool pressSeen = false;
  int clickAllowed = 1;
  CPunto2D pressPoint;

 private:
  void LButtonDown(unsigned flags, Pixel at);
  void LButtonUp(unsigned flags, Pixel at);

  ButtonTarget& target_;
  TickClock clock_;
  std::uint32_t interval_;
  RightButtonOptions right_;
};

}  // namespace commands::mouse
