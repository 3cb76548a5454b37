// The snap switches of a drawing view as its menu commands and status strip change them: the
// object-snap mode bits, object snap on or off, and the Grid, Polar, Smart Polar and Ortho snaps
// that exclude one another, with the drawing's own SNAP mode.
#pragma once
#include <cstdint>
#include <optional>

#include "settings/options/OpzioniGlobali.h"

namespace docwindows {

// The object-snap mode bits the menus reach.
inline constexpr std::int32_t kSnapEndPoint = 0x1;
inline constexpr std::int32_t kSnapMidPoint = 0x2;
inline constexpr std::int32_t kSnapNearest = 0x80;
inline constexpr std::int32_t kSnapNode = 0x400;
inline constexpr std::int32_t kSnapVertex = 0x1000;

// End Point, Mid Point, Nearest, Node, Vertex: the bit toggles; nothing else changes.
void ToggleSnapMode(CSnapAttivi& snaps, std::int32_t bit);
// None: no mode bit; Grid, Polar, Smart Polar, the further switch and Ortho off, and the drawing's
// SNAP mode off. Object snap itself and Smart Polar 45 stay as they are.
void SnapNone(CSnapAttivi& snaps, int& drawingSnapMode);
// Enable Object snap: object snap on or off; the mode bits stay.
void ToggleObjectSnap(CSnapAttivi& snaps);
// Grid Snap: toggles; switched on, the drawing's SNAP mode, Polar, Smart Polar, the further
// switch and Ortho go off.
void ToggleGridSnap(CSnapAttivi& snaps, int& drawingSnapMode);
// Polar and Smart Polar: toggle; switched on, Grid and Ortho go off.
void TogglePolarSnap(CSnapAttivi& snaps);
void ToggleSmartPolarSnap(CSnapAttivi& snaps);
// Ortho: toggles; switched on, Polar, Smart Polar and Grid go off.
void ToggleOrthoSnap(CSnapAttivi& snaps);
// The check mark of None: no mode bit, the drawing's SNAP mode off, Grid, Polar, Ortho and Smart
// Polar off.
bool SnapNoneChecked(const CSnapAttivi& snaps, int drawingSnapMode);
// The check mark of a snap or grid command of either view (Show Grid, Grid, Polar, Smart Polar,
// Ortho and Object snap, None and the five mode bits) from its snaps, its grid's display and the
// SNAP mode None reads; none for another command.
std::optional<bool> SnapCommandChecked(int id, const CSnapAttivi& snaps, int gridShown, int snapMode);

}  // namespace docwindows
