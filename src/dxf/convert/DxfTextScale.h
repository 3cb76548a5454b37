// Text height scale between DXF and the program's texts: a DXF height is the cap height, the program's
// text height is the full em box, 1.2 times larger. Import multiplies by this factor, export divides,
// so a file read and written again keeps its heights.
#pragma once

namespace dxf {

inline constexpr double kDxfTextHeightFactor = 1.2;
// A text style's DXF height is drawn 1.5 times larger, the ratio of the program's cap height to
// the DXF text height; the style import multiplies by it and the export divides.
inline constexpr double kDxfStyleHeightFactor = 1.5;

}  // namespace dxf
