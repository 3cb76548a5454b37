// The snap switches' rules (see SnapToggles.h).
#include "docwindows/status/SnapToggles.h"

#include "docwindows/commands/CommandTable.h"

namespace docwindows {

namespace {

// Any nonzero value counts as on, so the result is exactly 0 or 1: 5 gives 0, and 0 gives 1.
std::int32_t Flip(std::int32_t on) { return on != 0 ? 0 : 1; }

}  // namespace

// Exclusive or flips only the given bit: 0x3 with 0x2 gives 0x1, and a second call gives 0x3
// again.
void ToggleSnapMode(CSnapAttivi& snaps, std::int32_t bit) { snaps.ObjectSnapModes ^= bit; }

// Clears everything SnapNoneChecked reads, so None is checked afterwards.
void SnapNone(CSnapAttivi& snaps, int& drawingSnapMode) {
  snaps.ObjectSnapModes = 0;
  snaps.GridSnap = 0;
  snaps.PolarSnap = 0;
  snaps.SmartPolarSnap = 0;
  snaps.ViewSwitch = 0;
  snaps.OrthoSnap = 0;
  drawingSnapMode = 0;
}

void ToggleObjectSnap(CSnapAttivi& snaps) { snaps.ObjectSnap = Flip(snaps.ObjectSnap); }

void ToggleGridSnap(CSnapAttivi& snaps, int& drawingSnapMode) {
  snaps.GridSnap = Flip(snaps.GridSnap);
  // Switching off ends here: the snaps cleared when it was switched on do not come back.
  if (snaps.GridSnap == 0) return;
  drawingSnapMode = 0;
  snaps.PolarSnap = 0;
  snaps.SmartPolarSnap = 0;
  snaps.ViewSwitch = 0;
  snaps.OrthoSnap = 0;
}

// Smart Polar is left alone, and its toggle leaves Polar alone, so both can be on together.
void TogglePolarSnap(CSnapAttivi& snaps) {
  snaps.PolarSnap = Flip(snaps.PolarSnap);
  if (snaps.PolarSnap == 0) return;
  snaps.GridSnap = 0;
  snaps.OrthoSnap = 0;
}

void ToggleSmartPolarSnap(CSnapAttivi& snaps) {
  snaps.SmartPolarSnap = Flip(snaps.SmartPolarSnap);
  if (snaps.SmartPolarSnap == 0) return;
  snaps.GridSnap = 0;
  snaps.OrthoSnap = 0;
}

void ToggleOrthoSnap(CSnapAttivi& snaps) {
  snaps.OrthoSnap = Flip(snaps.OrthoSnap);
  if (snaps.OrthoSnap == 0) return;
  snaps.PolarSnap = 0;
  snaps.SmartPolarSnap = 0;
  snaps.GridSnap = 0;
}

// ViewSwitch and ObjectSnap are not read, so None can be checked while either is on.
bool SnapNoneChecked(const CSnapAttivi& snaps, int drawingSnapMode) {
  return snaps.ObjectSnapModes == 0 && drawingSnapMode == 0 && snaps.GridSnap == 0 && snaps.PolarSnap == 0 &&
         snaps.OrthoSnap == 0 && snaps.SmartPolarSnap == 0;
}

// The SNAP mode matters only for None; other commands ignore it.
std::optional<bool> SnapCommandChecked(int id, const CSnapAttivi& s, int gridShown, int snapMode) {
  switch (id) {
    case kCmdShowGrid:
      return gridShown != 0;
    case kCmdGridSnap:
      return s.GridSnap != 0;
    case kCmdPolarSnap:
      return s.PolarSnap != 0;
    case kCmdSmartPolarSnap:
      return s.SmartPolarSnap != 0;
    case kCmdOrthoSnap:
      return s.OrthoSnap != 0;
    case kCmdObjectSnap:
      return s.ObjectSnap != 0;
    case kCmdSnapNone:
      return SnapNoneChecked(s, snapMode);
    case kCmdSnapEndPoint:
      return (s.ObjectSnapModes & kSnapEndPoint) != 0;
    case kCmdSnapMidPoint:
      return (s.ObjectSnapModes & kSnapMidPoint) != 0;
    case kCmdSnapNearest:
      return (s.ObjectSnapModes & kSnapNearest) != 0;
    case kCmdSnapNode:
      return (s.ObjectSnapModes & kSnapNode) != 0;
    case kCmdSnapVertex:
      return (s.ObjectSnapModes & kSnapVertex) != 0;
    default:
      // An empty result tells a command that is not a snap switch from a switch that is off.
      return std::nullopt;
  }
}

}  // namespace docwindows
