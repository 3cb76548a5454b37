// How the coordinate imports turn scanned lines into the two surfaces: the Selig order (trailing
// edge over the upper surface to the leading edge and back), the Lednicer order (counts, then
// each surface from the leading edge) and the check that each surface runs forward in x.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/values/PointList.h"

namespace airfoilfiles {

// A coordinate file's first x must exceed this (fraction or percent of chord) to give a scale.
inline constexpr double kMinFirstX = 0.01;
// How far back (percent of chord) x may step along a surface before it counts as running back.
inline constexpr double kBackStepTolerance = 0.01;
// How far (percent of chord) a point's x may lie before the leading edge or past the trailing
// edge: a line further out is no coordinate (a note "09/02/03 ..." scans as the point 9, 2).
inline constexpr double kFarBeyondChord = 50.0;

struct SeligRead {
  std::size_t next = 0;  // the first line not read
  bool lowerEndedAtText = false;
};

// Reads from lines[first] (whose scan gave x1 > kMinFirstX) in the Selig order into upper and
// lower, in percent, without exact repeats of the point before. The coordinates end at a point
// far beyond the chord (kFarBeyondChord) and, on the lower surface, at numbers after a blank or
// text line that would step back (a note or a stray point after the contour). upperNeedsFour: the upper surface ends at
// a forward step only once it holds four points (.DAT) instead of at any forward step (.COR). stopLowerAtText: the
// lower surface ends at the first line that does not scan (.COR) instead of skipping such lines (.DAT).
SeligRead ReadSelig(const std::vector<std::string_view>& lines, std::size_t first, bool upperNeedsFour,
                    bool stopLowerAtText, CPointList& upper, CPointList& lower);

// True when lines[first] is a Lednicer count line: two integral counts (the upper one at least 2)
// followed by a coordinate line near the leading edge.
bool IsLednicerCountLine(const std::vector<std::string_view>& lines, std::size_t first);

// Reads the surfaces after a Lednicer count line: the blocks of coordinate lines between blank
// lines are the upper and the lower surface; a file without the blank line is split by the counts.
void ReadLednicer(const std::vector<std::string_view>& lines, std::size_t countLine, CPointList& upper,
                  CPointList& lower);

// True when every surface runs from the leading edge towards the trailing edge: x never steps
// back by more than kBackStepTolerance.
bool SurfacesRunForward(const CPointList& upper, const CPointList& lower);

// How far (percent of chord) the lower surface may rise above the upper one at the same x before
// the contour counts as crossing itself (rounding of the files' last digit stays below it).
inline constexpr double kCrossingTolerance = 0.01;

// For surfaces that run forward: the first x (percent) at which a point of one surface lies on
// the wrong side of the other, the lower above the upper by more than kCrossingTolerance, so that
// the contour crosses itself; nullopt when it does not. Linear in the points.
std::optional<double> FirstCrossingX(const CPointList& upper, const CPointList& lower);

}  // namespace airfoilfiles
