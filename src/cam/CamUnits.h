// The unit factors of the CAM records and the two conversions every generator uses: tool and
// toolpath records keep lengths in millimetres and rates in millimetres per second, whatever
// unit the drawing or the user sees.
#pragma once

namespace cam {

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kInchesPerMillimetre = 0.03937007874015748;

}  // namespace cam

// value x 0.03937007874015748 with the inch flag (the container's IsInch), else the value.
inline double MmToDrawingUnits(double value, bool inch) { return inch ? value * cam::kInchesPerMillimetre : value; }
// value x 25.4 with the inch flag, else the value.
inline double DrawingUnitsToMm(double value, bool inch) { return inch ? value * cam::kMillimetresPerInch : value; }
