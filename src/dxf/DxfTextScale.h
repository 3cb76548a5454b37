// Text height scale between DXF and the program's texts: a DXF height is the cap height, the program's
// text height is the full em box, 1.2 times larger. Import multiplies by this factor, export divides,
// so a file read and written again keeps its heights.
#pragma once

namespace dxf {

inline constexpr double kDxfTextHeightFactor = 1.2;

}  // namespace dxf
