// What the element drawing gathers while it draws an element's geometry for the CAM marks drawn
// over it afterwards: start points and direction marks, in world units.
#pragma once
#include <vector>

namespace annotation {
struct DirectionMark {
  double x = 0, y = 0;
  double angle = 0;  // radians, the curve's direction there
};

struct ElementMarks {
  struct Point {
    double x = 0, y = 0;
  };
  std::vector<Point> starts;
  std::vector<DirectionMark> directions;
};
}  // namespace annotation
