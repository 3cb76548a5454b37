// The mouse messages of a drawing view as the command interpreter takes them: what happened,
// which button, the key flags of the message and the client position in pixels.
#pragma once
#include <Qt>

class QMouseEvent;

namespace docwindows {

enum class MouseAction { Press, Release, Move };
enum class MouseButton { None, Left, Middle, Right };

struct ViewMouseEvent {
  MouseAction action = MouseAction::Move;
  MouseButton button = MouseButton::None;
  unsigned flags = 0;  // 0x1 left, 0x2 right, 0x4 SHIFT, 0x8 CTRL, 0x10 middle held
  int x = 0;
  int y = 0;
};

// The key flags of a message with the buttons held and the modifiers.
unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// A Qt mouse event as the command interpreter takes it.
ViewMouseEvent ViewMouseEventOf(MouseAction action, const QMouseEvent& event);

}  // namespace docwindows
