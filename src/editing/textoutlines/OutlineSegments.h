// The segment work behind turning the outlines of a single-line engraving font back into strokes:
// cusps where an outline folds back on itself, long segments split where another one ends on
// them, and segments that retrace another one backwards.
#pragma once
#include <vector>

#include "drawing/values/Segment.h"

// Two directions count as exactly opposite within this angle (radians).
inline constexpr double kCuspAngle = 0.005;

namespace editing {
// The segments of a list in order (arcs with centre, radius, angles).
std::vector<CSegmento> SegmentsOf(const CElencoSegmenti& list);
}  // namespace editing

// Indexes of the segments that start at a cusp: the segment's start direction is the previous
// segment's end direction turned by pi, within kCuspAngle (wrapped into [-pi, pi)). The first
// segment is compared with the last.
std::vector<int> FindPathCusps(const std::vector<CSegmento>& segments);

namespace editing {
// True when point lies on the segment within distance (mm): on a line between its ends, on an
// arc within its sweep.
bool LiesOnSegment(const CSegmento& segment, const VessaPoint& point, double distance);

// Splits long segments where another long one starts or ends on them: for each segment p at least
// minLength long, the first other segment t at least as long whose start (then end) point is
// neither end of p (|dx| + |dy| above the geometric zero) and lies on p within 2 x tolerance cuts
// p there into two, and the first half is examined again. At most maxSplits cuts in all.
void SplitAtTouchingEnds(std::vector<CSegmento>& segments, double minLength, double tolerance, int maxSplits);

// Drops each segment that runs back over an earlier kept one (its start on the other's end and
// its end on the other's start, the four coordinate differences summing below tolerance, and the
// middles, which the segments must carry, as close): of a stroke drawn forth and back one pass
// stays, while two arcs that close a circle both stay.
void RemoveReversedSegments(std::vector<CSegmento>& segments, double tolerance);
}  // namespace editing
