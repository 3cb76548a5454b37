// The running-command codes of the mouse gestures that are not commands: the selection window,
// the pan by drag, the dragged selection and the grabbed or following grips.
#pragma once
#include "commands/states/StateCodes.h"  // kGripsGrabbed (7)

namespace commands::running {
inline constexpr int kSelectionWindow = 4;
inline constexpr int kPanDrag = 5;
inline constexpr int kSelectionDrag = 6;
inline constexpr int kGripsFollow = 8;
}  // namespace commands::running
