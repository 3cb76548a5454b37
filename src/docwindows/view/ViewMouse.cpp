// The key flags of a drawing view's mouse messages (see ViewMouse.h).
#include "docwindows/view/ViewMouse.h"

namespace docwindows {

unsigned MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  unsigned flags = 0;
  if (buttons & Qt::LeftButton) flags |= 0x1;
  if (buttons & Qt::RightButton) flags |= 0x2;
  if (modifiers & Qt::ShiftModifier) flags |= 0x4;
  if (modifiers & Qt::ControlModifier) flags |= 0x8;
  if (buttons & Qt::MiddleButton) flags |= 0x10;
  return flags;
}

}  // namespace docwindows
