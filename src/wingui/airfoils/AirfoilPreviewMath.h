// The airfoil preview of the archive windows without a window: the six lines of figures under
// the preview, and the outline mapped into a pixel rectangle (chord across the width less a
// margin each side, chord line at mid-height), as the preview dialog and the archive list draw it.
#pragma once
#include <array>
#include <string>
#include <vector>

class CProfilo;

namespace wingui {

struct PuntoPixel {
  int x = 0, y = 0;
  bool operator==(const PuntoPixel&) const = default;
};

// Maximum thickness and camber with their positions (the record's values), leading-edge radius,
// trailing-edge thickness, and the point counts of the upper and lower surfaces.
std::array<std::string, 6> AirfoilPreviewRows(const CProfilo& airfoil);

// The outline through the upper-surface points in order and back through the lower-surface points
// from the last to the first, mapped into the rectangle [left, right) x [top, bottom): a chord of
// 100 spans the width less margin on both sides; each coordinate rounds as trunc(scale v + 0.499).
std::vector<PuntoPixel> AirfoilOutlinePixel(const CProfilo& airfoil, int left, int top, int right, int bottom,
                                            int margin);

}  // namespace wingui
