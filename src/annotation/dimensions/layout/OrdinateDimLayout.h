// Layout of an ordinate dimension (element type 19) over plain points: the choice between the X
// and the Y kind, the measured distance from the origin, the text angle and the leader that runs
// from near the feature to the edge of the text box centred on the leader's end.
#pragma once
#include <array>
#include <cstdint>

#include "kernel/Records.h"

namespace annotation {
enum OrdinateDimKind : std::int32_t {
  kOrdinateDimAutomatic = 0,
  kOrdinateDimX = 1,  // measures |dx|, leader vertical
  kOrdinateDimY = 2,  // measures |dy|, leader horizontal
};

// The stored geometry of an ordinate dimension, in the payload's member order.
struct OrdinateDimGeometry {
  VessaPoint origin{0.0, 0.0};
  VessaPoint feature{0.0, 0.0};
  VessaPoint leaderEnd{0.0, 0.0};
  std::array<std::int32_t, 2> reserved{};
  std::int32_t kind = kOrdinateDimAutomatic;
  std::uint8_t textAngleFixed = 0;
  double textAngle = 0.0;  // radians
  double measured = 0.0;   // not stored
};

// The values of the dimension style the ordinate layout reads (lengths before the overall scale).
struct OrdinateDimStyleValues {
  double overallScale = 1.0;
  double arrowSize = 0.0;
  double textGap = 0.0;
  double extensionOffset = 0.0;  // the leader starts this far from the feature
};
}  // namespace annotation

namespace annotation {
// An automatic kind becomes X when the leader end lies more above or below the feature than
// beside it, else Y; so does any kind that is neither X nor Y, which measures nothing and has no
// leader direction. An X or Y kind stays.
void ResolveOrdinateDimKind(OrdinateDimGeometry& g);
}  // namespace annotation

// Sets and returns the measured value: |F.x - O.x| for X, |F.y - O.y| for Y; other kinds keep it.
double UpdateOrdinateDimValue(annotation::OrdinateDimGeometry& g);

namespace annotation {
// Sets the text angle (unless fixed, then only wrapped into [-pi/2, pi/2]) and returns the leader
// Q0, Q1, E', S for a text block of total size width x height: a piece along the measuring
// direction, a jog to the text's level, and one arrow size into the text box edge.
std::array<VessaPoint, 4> LayoutOrdinateDim(OrdinateDimGeometry& g, const OrdinateDimStyleValues& style, double width,
                                            double height);
}  // namespace annotation
