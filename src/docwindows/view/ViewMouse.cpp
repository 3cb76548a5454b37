// The key flags of a drawing view's mouse messages and their events (see ViewMouse.h).
#include "docwindows/view/ViewMouse.h"

#include <QMouseEvent>

namespace docwindows {

// Converts Qt mouse events into ViewMouseEvent records with a packed flag word. ViewMouseEventOf
// combines this function with ButtonOf; left held with CTRL, for example, gives 0x9.
unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton) flags |= 0x1;
  if (buttons & Qt::RightButton) flags |= 0x2;
  if (modifiers & Qt::ShiftModifier) flags |= 0x4;
  if (modifiers & Qt::ControlModifier) flags |= 0x8;
  if (buttons & Qt::MiddleButton) flags |= 0x10;
  return flags;
}

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::None;
  }
}

}  // namespace

// button() names the button that changed and buttons() those still held, so releasing left with
// SHIFT down gives Left with flags 0x4. A move has no changed button and gives None.
ViewMouseEvent ViewMouseEventOf(MouseAction action, const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  return {action, ButtonOf(event.button()), MouseKeyFlags(event.buttons(), event.modifiers()), at.x(), at.y()};
}

}  // namespace docwindows
