// Points read off an element at regular spacing: N sample points spread along it, and Point
// elements dividing it into N equal parts.
#pragma once
#include <cstdint>
#include <string>

#include "drawing/values/PointList.h"

class CCadElement;
class CVessaCurves;

namespace editing {
// What the dividing points look like: the Point element's kind, style, scale and symbol, a base
// rotation (radians), and whether each point turns with the element's direction there.
struct DivideSettings {
  std::int32_t kind = 0;
  std::int32_t style = 0;
  double scale = 1.0;
  std::string symbolName;
  double angle = 0;
  bool align = false;
};
}  // namespace editing

// Appends n >= 2 points spread along the element and returns how many the type promises: a line's
// ends and n - 2 even steps between; a circle from one step after angle 0 round to angle 0; a
// point n times; paths, splines, ellipses, shapes, regions, texts boxes and images evenly by length
// from the start to the end. Construction lines, rays, texts and dimensions give none (0). An
// element shorter than 1 mm gives n points from its start to its end, or n copies of the centre
// of its extents when its ends lie outside them. 0 for n < 2 and for an element without a curve.
int SamplePoints(CCadElement& element, CPointList& points, int n);
// Adds Point elements to container dividing the element into n equal parts: n - 1 for a line or an
// open element, n for a circle or a closed element (the first at its start). Returns their number;
// 0 for other types, for n < 1 and when the parts would be shorter than the geometric zero.
int Divide(CCadElement& element, CVessaCurves& container, int n, const editing::DivideSettings& settings);
